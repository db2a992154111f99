// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/LearningRules.h"
#include "quiz/LevelRules.h"

#include <climits>
#include <QSet>
#include <QTest>

namespace {
// Wraps a QStringList in a TStringList through SetStringList. Every pool, exclusion list and
// answer list below is built this way, so each test feeds the rules plain name lists.
TStringList Lines(const QStringList& Items) {
    TStringList Result;
    Result.SetStringList(Items);
    return Result;
}

// Pool lines /c/N.gif=Name N for N = 1..Count.
TStringList NumberedPool(int Count) {
    TStringList Pool;
    for (int N = 1; N <= Count; ++N)
        Pool.Add(QStringLiteral("/c/%1.gif=Name %1").arg(N));
    return Pool;
}

// A player's answers on one picture, oldest first: R right, W wrong.
QList<bool> Answered(const QString& History) {
    QList<bool> Right;
    for (const QChar C : History)
        Right.append(C == QLatin1Char('R'));
    return Right;
}

// How often each line of Pool comes out in Draws weighted draws of Count
// names from one seeded generator.
QList<int> DrawnTimes(const TStringList& Pool, const std::vector<int>& Weights, int Count,
                      int Draws, std::uint32_t Seed) {
    // There is one counter per pool position, all starting at zero, so the result lines up with
    // Pool and with Weights.
    QList<int> Times(Pool.Count(), 0);
    // One generator serves all the draws, so each draw continues the sequence of the last. The
    // whole table of counts is therefore fixed by Seed.
    std::mt19937 Generator(Seed);
    for (int Draw = 0; Draw < Draws; ++Draw) {
        const TStringList Drawn = DrawWeightedDistinctNames(Pool, Weights, Count, Generator);
        for (int I = 0; I < Drawn.Count(); ++I)
            ++Times[Pool.IndexOf(Drawn[I])];
    }
    return Times;
}
} // namespace

// Qt Test runs each private slot as a test. A slot named X_data adds the columns and rows that
// QFETCH reads in slot X, which then runs once per row.
class TestLevelRules : public QObject {
    Q_OBJECT

private slots:
    void excludeNames_data() {
        QTest::addColumn<QStringList>("Pool");
        QTest::addColumn<QStringList>("Excluded");
        QTest::addColumn<QStringList>("Left");
        // Chad appears twice so the rows can show that one excluded name removes one line only.
        const QStringList Pool{"Chad", "Peru", "Chad", "Oman"};
        // Matching ignores letter case: chad removes the first Chad and leaves the second in
        // place.
        QTest::newRow("one line per excluded name")
            << Pool << QStringList{"chad"} << QStringList{"Peru", "Chad", "Oman"};
        QTest::newRow("a name twice removes two lines")
            << Pool << QStringList{"Chad", "CHAD"} << QStringList{"Peru", "Oman"};
        QTest::newRow("unknown names ignored")
            << Pool << QStringList{"Fiji", "Oman"} << QStringList{"Chad", "Peru", "Chad"};
        // A list as long as the pool would leave nothing to play with.
        QTest::newRow("as long as the pool excludes nothing")
            << Pool << QStringList{"Chad", "Peru", "Oman", "Fiji"} << Pool;
        QTest::newRow("longer than the pool excludes nothing")
            << Pool << QStringList{"Chad", "Peru", "Oman", "Fiji", "Togo"} << Pool;
        QTest::newRow("nothing excluded") << Pool << QStringList{} << Pool;
    }
    void excludeNames() {
        QFETCH(QStringList, Pool);
        QFETCH(QStringList, Excluded);
        QFETCH(QStringList, Left);
        TStringList Names = Lines(Pool);
        // ExcludeNames changes Names in place; the exclusion list is a temporary that lasts only
        // for the call.
        ExcludeNames(Names, Lines(Excluded));
        QCOMPARE(Names.ToStringList(), Left);
    }

    void levelHoldsEveryAnswerPictureAndNoLineTwice_data() {
        QTest::addColumn<int>("PoolSize");
        QTest::addColumn<QStringList>("Answers");
        QTest::addColumn<int>("NImages");
        QTest::addColumn<int>("Expected");
        // Expected is the grid size, raised to the number of answers when they overflow the grid
        // and lowered to the pool size when the pool is short. For example, 3 answers on a grid of
        // 2 give 3, and a pool of 5 on a grid of 16 gives 5. The answer name 17 in small letters
        // checks that answers match captions in any letter case.
        QTest::newRow("grid of 16 from 40")
            << 40 << QStringList{"Name 3", "name 17", "Name 40"} << 16 << 16;
        QTest::newRow("answers fill the grid")
            << 10 << QStringList{"Name 1", "Name 2", "Name 3"} << 3 << 3;
        // The answer pictures come first even when they alone overflow the grid.
        QTest::newRow("more answers than cells")
            << 10 << QStringList{"Name 1", "Name 2", "Name 3"} << 2 << 3;
        QTest::newRow("pool shorter than grid") << 5 << QStringList{"Name 1"} << 16 << 5;
        QTest::newRow("no answers") << 12 << QStringList{} << 9 << 9;
    }
    void levelHoldsEveryAnswerPictureAndNoLineTwice() {
        QFETCH(int, PoolSize);
        QFETCH(QStringList, Answers);
        QFETCH(int, NImages);
        QFETCH(int, Expected);
        const TStringList Pool = NumberedPool(PoolSize);
        // Twenty-five seeds, each with its own generator, make the checks hold across many draws
        // and not for one sequence only.
        for (std::uint32_t Seed = 1; Seed <= 25; ++Seed) {
            std::mt19937 Generator(Seed);
            const TStringList Level = ChooseLevelEntries(Pool, Lines(Answers), NImages, Generator);
            QCOMPARE(Level.Count(), Expected);
            // Seen catches a line placed twice on the grid; the next check ties every line to the
            // pool.
            QSet<QString> Seen;
            for (int I = 0; I < Level.Count(); ++I) {
                QVERIFY2(!Seen.contains(Level[I]), qPrintable(Level[I]));
                Seen.insert(Level[I]);
                QVERIFY(Pool.IndexOf(Level[I]) >= 0);
            }
            for (const QString& Answer : Answers) {
                // section with index 1 keeps the text after the first space, so name 17 gives 17.
                // The check then looks for /c/17.gif=Name 17, the pool line whose caption matches
                // the answer.
                const int N = Answer.section(QLatin1Char(' '), 1).toInt();
                QVERIFY2(Seen.contains(QStringLiteral("/c/%1.gif=Name %1").arg(N)),
                         qPrintable(Answer));
            }
        }
    }

    void everyPictureOfASharedAnswerIsOnTheGrid() {
        // Cat and cat are captions of two pictures in different folders. The answer CAT must bring
        // both, which leaves one of the three cells for Dog, Owl, Eel or Ant.
        const TStringList Pool = Lines({"/a/1.gif=Cat", "/a/2.gif=Dog", "/b/1.gif=cat",
                                        "/b/2.gif=Owl", "/b/3.gif=Eel", "/b/4.gif=Ant"});
        std::mt19937 Generator(3);
        const TStringList Level = ChooseLevelEntries(Pool, Lines({"CAT"}), 3, Generator);
        QCOMPARE(Level.Count(), 3);
        QVERIFY(Level.IndexOf(QStringLiteral("/a/1.gif=Cat")) >= 0);
        QVERIFY(Level.IndexOf(QStringLiteral("/b/1.gif=cat")) >= 0);
    }

    // Answers that share their caption with several pictures took them all
    // before the fill, more than the grid has cells: answers ended up off
    // the grid.
    void sharedAnswersKeepEveryAnswerOnTheGrid() {
        // Three Cat and three Dog pictures with one Owl go on a grid of 4. The three answers need
        // at least three cells, so at most one more picture of a shared caption fits.
        const TStringList Pool =
            Lines({"/a/1.gif=Cat", "/a/2.gif=Cat", "/a/3.gif=Cat", "/a/4.gif=Dog", "/a/5.gif=Dog",
                   "/a/6.gif=Dog", "/a/7.gif=Owl", "/a/8.gif=Eel", "/a/9.gif=Ant"});
        for (std::uint32_t Seed = 1; Seed <= 25; ++Seed) {
            std::mt19937 Generator(Seed);
            const TStringList Level =
                ChooseLevelEntries(Pool, Lines({"Cat", "Dog", "Owl"}), 4, Generator);
            QCOMPARE(Level.Count(), 4);
            QStringList Captions;
            for (int I = 0; I < Level.Count(); ++I)
                Captions << Level[I].section(QLatin1Char('='), 1);
            for (const char* Answer : {"Cat", "Dog", "Owl"})
                QVERIFY2(Captions.contains(QLatin1String(Answer)), Answer);
        }
    }

    void randomFillEndsWhenThePoolRunsOutOfLines() {
        // Without a stop the fill drew forever: the pool has 3 different
        // lines (one repeated in other letter case) for a grid of 9.
        const TStringList Pool =
            Lines({"/a/1.gif=One", "/a/2.gif=Two", "/A/1.GIF=ONE", "/a/3.gif=Three"});
        std::mt19937 Generator(8);
        const TStringList Level = ChooseLevelEntries(Pool, Lines({"Two"}), 9, Generator);
        // /A/1.GIF=ONE differs from /a/1.gif=One only in letter case and counts as the same line,
        // so 3 lines fill the level, not 4.
        QCOMPARE(Level.Count(), 3);
        std::mt19937 Empty(8);
        // An empty pool gives an empty level even though an answer is named, with a generator
        // seeded like the first.
        QCOMPARE(ChooseLevelEntries(TStringList(), Lines({"Two"}), 9, Empty).Count(), 0);
    }

    void fixedSeedGivesFixedLevel() {
        const TStringList Pool = NumberedPool(30);
        // Two generators in the same state, given equal inputs, must produce the same level line
        // for line, order included.
        std::mt19937 First(77), Second(77);
        const QStringList A =
            ChooseLevelEntries(Pool, Lines({"Name 4", "Name 9"}), 12, First).ToStringList();
        const QStringList B =
            ChooseLevelEntries(Pool, Lines({"Name 4", "Name 9"}), 12, Second).ToStringList();
        QCOMPARE(A, B);
    }

    void shuffleKeepsTheLines() {
        TStringList Level = NumberedPool(20);
        std::mt19937 Generator(11);
        ShuffleLines(Level, Generator);
        QStringList Shuffled = Level.ToStringList();
        // With seed 11 the shuffled order differs from the pool order; this holds for this seed
        // and these 20 lines.
        QVERIFY(Shuffled != NumberedPool(20).ToStringList());
        // Sorting both lists compares them as collections: the shuffle may move lines but must not
        // add, drop or repeat any.
        Shuffled.sort();
        QStringList Original = NumberedPool(20).ToStringList();
        Original.sort();
        QCOMPARE(Shuffled, Original);
    }

    void pictureWeightFollowsTheLeitnerBoxes_data() {
        QTest::addColumn<QString>("History");
        QTest::addColumn<int>("Box");
        QTest::addColumn<int>("Weight");
        // The rows pin box and weight. A history starts in box 1, each right answer moves it up
        // one box to at most 4, and a miss drops it to 0. Every row fits a weight of 8, 4, 3, 2 or
        // 1 for boxes 0 to 4, plus the misses among the last ten answers. For example, WR is box
        // 1, so 4 + 1 = 5; twelve misses count only ten, so 8 + 10 = 18; WWWWWWRRRR is box 4 with
        // six misses, so 1 + 6 = 7.
        QTest::newRow("never asked") << "" << 1 << 4;
        QTest::newRow("missed once") << "W" << 0 << 9;
        QTest::newRow("right once") << "R" << 2 << 3;
        QTest::newRow("right twice") << "RR" << 3 << 2;
        QTest::newRow("right three times") << "RRR" << 4 << 1;
        QTest::newRow("right many times stays in the last box") << "RRRRRRR" << 4 << 1;
        QTest::newRow("a miss after a run of rights") << "RRRW" << 0 << 9;
        QTest::newRow("right after a miss") << "WR" << 1 << 5;
        QTest::newRow("missed five times running") << "WWWWW" << 0 << 13;
        QTest::newRow("missed ten times running") << "WWWWWWWWWW" << 0 << 18;
        QTest::newRow("misses count ten answers back at most") << "WWWWWWWWWWWW" << 0 << 18;
        QTest::newRow("missed often, known of late") << "WWWWWWRRRR" << 4 << 7;
        QTest::newRow("misses older than ten answers are forgotten") << "WWRRRRRRRRRR" << 4 << 1;
    }
    void pictureWeightFollowsTheLeitnerBoxes() {
        QFETCH(QString, History);
        QFETCH(int, Box);
        QFETCH(int, Weight);
        // Answered turns the history string into the oldest-first list that both functions read.
        QCOMPARE(LeitnerBox(Answered(History)), Box);
        QCOMPARE(PictureWeight(Answered(History)), Weight);
    }

    void weightedDrawIsPinnedBySeed() {
        // A change in the order of draws would give a player of a fixed
        // seed another practice game: pinned, with the pool line's objects.
        TStringList Pool;
        // Each line carries an object of 100 + N, so the check below can tell whether a drawn name
        // keeps the object of its pool line.
        for (int N = 1; N <= 8; ++N)
            Pool.Add(QStringLiteral("Name %1").arg(N), 100 + N);
        std::mt19937 Generator(2024);
        const TStringList Drawn =
            DrawWeightedDistinctNames(Pool, {1, 9, 1, 4, 1, 1, 18, 2}, 4, Generator);
        QCOMPARE(Drawn.ToStringList(), (QStringList{"Name 7", "Name 4", "Name 3", "Name 5"}));
        for (int I = 0; I < Drawn.Count(); ++I)
            QCOMPARE(Drawn.Objects(I), 100 + Drawn[I].mid(5).toInt());
        // A fresh generator with the same seed must repeat the draw exactly.
        std::mt19937 Again(2024);
        QCOMPARE(
            DrawWeightedDistinctNames(Pool, {1, 9, 1, 4, 1, 1, 18, 2}, 4, Again).ToStringList(),
            Drawn.ToStringList());
    }

    // Wide bounds on counts of a seeded draw: the heavy line must come out
    // far more often than a light one, never the light one more.
    void weightedDrawFavoursHeavyLines_data() {
        // Weights holds one weight per line, Lines the pool size, Count the names per draw, and
        // AtLeast and AtMost the per-line bounds on how often each line is drawn. In the first row
        // the weights sum to 27, so the heavy line is expected about 2000 × 18 / 27 ≈ 1333 times
        // and each light line about 74.
        QTest::addColumn<QList<int>>("Weights");
        QTest::addColumn<int>("Lines");
        QTest::addColumn<int>("Count");
        QTest::addColumn<QList<int>>("AtLeast");
        QTest::addColumn<QList<int>>("AtMost");
        // 2000 draws each; one name drawn: line i is expected 2000 × wi / Σw times.
        QTest::newRow("one heavy line of ten")
            << QList<int>{18, 1, 1, 1, 1, 1, 1, 1, 1, 1} << 10 << 1
            << QList<int>{1150, 20, 20, 20, 20, 20, 20, 20, 20, 20}
            << QList<int>{1500, 140, 140, 140, 140, 140, 140, 140, 140, 140};
        // 0 and -3 count as 1, so all four lines weigh 1 and each is expected 500 times, bounded
        // by 400 and 600.
        QTest::newRow("weights below one count as one")
            << QList<int>{0, -3, 1, 1} << 4 << 1 << QList<int>{400, 400, 400, 400}
            << QList<int>{600, 600, 600, 600};
        // An empty weight list gives every line the weight 1, with the same bounds as the row
        // above.
        QTest::newRow("missing weights count as one")
            << QList<int>{} << 4 << 1 << QList<int>{400, 400, 400, 400}
            << QList<int>{600, 600, 600, 600};
        // Two lines of INT_MAX sum past the range of int. Each is expected about 1000 times, and
        // the line of weight 1 almost never, at most 10 times.
        QTest::newRow("huge weights neither overflow nor drown the rest")
            << QList<int>{INT_MAX, INT_MAX, 1} << 3 << 1 << QList<int>{850, 850, 0}
            << QList<int>{1150, 1150, 10};
        // Three names of ten: the heavy one nearly always among them.
        QTest::newRow("three names, one heavy")
            << QList<int>{18, 1, 1, 1, 1, 1, 1, 1, 1, 1} << 10 << 3
            << QList<int>{1800, 300, 300, 300, 300, 300, 300, 300, 300, 300}
            << QList<int>{2000, 800, 800, 800, 800, 800, 800, 800, 800, 800};
    }
    void weightedDrawFavoursHeavyLines() {
        QFETCH(QList<int>, Weights);
        QFETCH(int, Lines);
        QFETCH(int, Count);
        QFETCH(QList<int>, AtLeast);
        QFETCH(QList<int>, AtMost);
        // Each draw takes Count distinct names. In the three-name row a line can therefore come
        // out at most once per draw, so at most 2000 times in all, which is the heavy line's upper
        // bound.
        const QList<int> Times = DrawnTimes(
            NumberedPool(Lines), std::vector<int>(Weights.begin(), Weights.end()), Count, 2000, 31);
        // Every line is checked against its own bounds; the message names the line and its count
        // when it falls outside them.
        for (int I = 0; I < Lines; ++I)
            QVERIFY2(Times[I] >= AtLeast[I] && Times[I] <= AtMost[I],
                     qPrintable(QStringLiteral("line %1 drawn %2 times").arg(I).arg(Times[I])));
    }

    void aMissedPictureIsDrawnMoreOften() {
        // Eight pictures the player knows (right twice), one of them missed
        // in the last two games: it must come up far more often than before.
        const TStringList Pool = NumberedPool(8);
        // All eight lines get the weight of two right answers, which is box 3 in the table above.
        std::vector<int> Known(8, PictureWeight(Answered(QStringLiteral("RR"))));
        std::vector<int> Missed = Known;
        // RRWW ends in a miss, which puts it in box 0 like every history ending in W in the weight
        // table. Index 5 thus becomes far heavier than the rest.
        Missed[5] = PictureWeight(Answered(QStringLiteral("RRWW")));
        // Both counts use seed 17 and two names per draw, so only the weight of index 5 differs
        // between them. Before the change, each index is expected about 2000 × 2 / 8 = 500 times.
        const QList<int> Before = DrawnTimes(Pool, Known, 2, 2000, 17);
        const QList<int> After = DrawnTimes(Pool, Missed, 2, 2000, 17);
        // After the miss, index 5 must come out more than twice as often as before, and more than
        // three times as often as any other index.
        QVERIFY2(After[5] > 2 * Before[5],
                 qPrintable(QStringLiteral("%1 against %2 times").arg(After[5]).arg(Before[5])));
        for (int I = 0; I < 8; ++I)
            if (I != 5)
                QVERIFY2(After[5] > 3 * After[I], qPrintable(QString::number(I)));
    }

    void weightedDrawRefusesAsTheDrawDoes_data() {
        QTest::addColumn<QStringList>("Names");
        QTest::addColumn<QList<int>>("Weights");
        QTest::addColumn<int>("Count");
        QTest::addColumn<bool>("Raises");
        // Raises says whether ENoValues is expected: a draw needs Count names that stay distinct
        // when letter case is ignored. Chad, CHAD and chad fold to one name, so this pool has 2
        // distinct names; Count 2 passes and Count 3 raises.
        QTest::newRow("enough distinct")
            << QStringList{"Chad", "CHAD", "chad", "Peru"} << QList<int>{1, 1, 1, 1} << 2 << false;
        // A heavy name already drawn must not be drawn again and again.
        QTest::newRow("heavy repeats of a drawn name")
            << QStringList{"Chad", "CHAD", "chad", "Peru"} << QList<int>{900, 900, 900, 1} << 2
            << false;
        QTest::newRow("repeats pass the line count")
            << QStringList{"Chad", "CHAD", "chad", "Peru"} << QList<int>{1, 1, 1, 1} << 3 << true;
        QTest::newRow("fewer lines than count")
            << QStringList{"Chad", "Peru"} << QList<int>{5, 5} << 3 << true;
        // An empty pool raises when one name is asked, but returns an empty list, without raising,
        // when none is asked.
        QTest::newRow("empty pool") << QStringList{} << QList<int>{} << 1 << true;
        QTest::newRow("nothing asked of an empty pool")
            << QStringList{} << QList<int>{} << 0 << false;
    }
    void weightedDrawRefusesAsTheDrawDoes() {
        QFETCH(QStringList, Names);
        QFETCH(QList<int>, Weights);
        QFETCH(int, Count);
        QFETCH(bool, Raises);
        // Ten seeds make sure neither the outcome nor the raise depends on one sequence.
        for (std::uint32_t Seed = 1; Seed <= 10; ++Seed) {
            std::mt19937 Generator(Seed);
            try {
                const TStringList Drawn = DrawWeightedDistinctNames(
                    Lines(Names), std::vector<int>(Weights.begin(), Weights.end()), Count,
                    Generator);
                // Reaching here means the draw returned, which fails any row that expects a raise.
                QVERIFY(!Raises);
                QCOMPARE(Drawn.Count(), Count);
                QSet<QString> Folded;
                for (int I = 0; I < Drawn.Count(); ++I)
                    Folded.insert(Drawn[I].toCaseFolded());
                // The set keeps Count entries only if no two drawn names differ in letter case
                // alone.
                QCOMPARE(Folded.size(), Count);
            } catch (const ENoValues& E) {
                QVERIFY(Raises);
                // The message text is checked as well as the exception type.
                QCOMPARE(E.Message(), QStringLiteral("No values to generate test"));
            }
        }
    }

    void savedLayoutAppliesNearItsSize_data() {
        QTest::addColumn<int>("Width");
        QTest::addColumn<int>("Height");
        QTest::addColumn<bool>("Applies");
        // Saved at 800 x 600.
        QTest::newRow("same size") << 800 << 600 << true;
        // The rows fit a difference under 15 in each of width and height: 14 off still applies,
        // while 15 off in any direction does not.
        QTest::newRow("10 wider, 10 lower") << 810 << 590 << true;
        QTest::newRow("14 off both ways") << 786 << 614 << true;
        QTest::newRow("15 wider") << 815 << 600 << false;
        QTest::newRow("15 higher") << 800 << 615 << false;
        QTest::newRow("15 narrower") << 785 << 600 << false;
    }
    void savedLayoutAppliesNearItsSize() {
        QFETCH(int, Width);
        QFETCH(int, Height);
        QFETCH(bool, Applies);
        // The saved size comes first, the current size second.
        QCOMPARE(IsNearSavedSize(800, 600, Width, Height), Applies);
    }

    void gridMinimumWidth_data() {
        QTest::addColumn<int>("GridWidth");
        QTest::addColumn<int>("PanelWidth");
        QTest::addColumn<bool>("TooNarrow");
        // The rows fit too narrow exactly when twice the grid width is below the panel width. So
        // 399 × 2 = 798 < 800 is too narrow, 400 × 2 = 800 is not, and 800 < 801 is too narrow
        // again.
        QTest::newRow("half exactly") << 400 << 800 << false;
        QTest::newRow("one short of half") << 399 << 800 << true;
        QTest::newRow("odd panel, half rounded down") << 400 << 801 << true;
        QTest::newRow("wide") << 700 << 800 << false;
    }
    void gridMinimumWidth() {
        QFETCH(int, GridWidth);
        QFETCH(int, PanelWidth);
        QFETCH(bool, TooNarrow);
        QCOMPARE(IsGridTooNarrow(GridWidth, PanelWidth), TooNarrow);
    }

    void timeWarning_data() {
        QTest::addColumn<int>("TimeLeft");
        QTest::addColumn<int>("Budget");
        QTest::addColumn<int>("Warning");
        // The rows fit Low once the time left is at most a quarter of the budget, and Critical
        // once it is at most a tenth. So 26 of 100 is None, 25 is Low and 10 is Critical. A budget
        // of 0 never warns, even with no time left.
        QTest::newRow("30 % left") << 30 << 100 << int(TTimeWarning::None);
        QTest::newRow("one past the last quarter") << 26 << 100 << int(TTimeWarning::None);
        QTest::newRow("the last quarter begins") << 25 << 100 << int(TTimeWarning::Low);
        QTest::newRow("20 % left") << 20 << 100 << int(TTimeWarning::Low);
        QTest::newRow("one past the last tenth") << 11 << 100 << int(TTimeWarning::Low);
        QTest::newRow("the last tenth begins") << 10 << 100 << int(TTimeWarning::Critical);
        QTest::newRow("5 % left") << 5 << 100 << int(TTimeWarning::Critical);
        QTest::newRow("time out") << 0 << 12 << int(TTimeWarning::Critical);
        QTest::newRow("no budget") << 0 << 0 << int(TTimeWarning::None);
    }
    void timeWarning() {
        QFETCH(int, TimeLeft);
        QFETCH(int, Budget);
        QFETCH(int, Warning);
        // TTimeWarning is compared as int, matching the int column the rows store.
        QCOMPARE(int(TimeWarning(TimeLeft, Budget)), Warning);
    }

    void defaults() {
        // The values pin the defaults. 600 and 601 giving 140 and 141 show the answer box height
        // follows the panel by a single pixel, and 96 equals 8 × 12.
        QCOMPARE(DefaultGridWidth(800), 532);
        QCOMPARE(DefaultAnswerBoxHeight(600), 140);
        QCOMPARE(DefaultAnswerBoxHeight(601), 141);
        QCOMPARE(LevelTimeBudget(8, 12), 96);
    }
};

// QTEST_MAIN builds the application object and runs every slot. The moc include is needed because
// a Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestLevelRules)
#include "test_levelrules.moc"
