// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/LevelRules.h"

#include <QSet>
#include <QTest>

namespace {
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
} // namespace

class TestLevelRules : public QObject {
    Q_OBJECT

private slots:
    void excludeNames_data() {
        QTest::addColumn<QStringList>("Pool");
        QTest::addColumn<QStringList>("Excluded");
        QTest::addColumn<QStringList>("Left");
        const QStringList Pool{"Chad", "Peru", "Chad", "Oman"};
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
        ExcludeNames(Names, Lines(Excluded));
        QCOMPARE(Names.ToStringList(), Left);
    }

    void levelHoldsEveryAnswerPictureAndNoLineTwice_data() {
        QTest::addColumn<int>("PoolSize");
        QTest::addColumn<QStringList>("Answers");
        QTest::addColumn<int>("NImages");
        QTest::addColumn<int>("Expected");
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
        for (std::uint32_t Seed = 1; Seed <= 25; ++Seed) {
            std::mt19937 Generator(Seed);
            const TStringList Level = ChooseLevelEntries(Pool, Lines(Answers), NImages, Generator);
            QCOMPARE(Level.Count(), Expected);
            QSet<QString> Seen;
            for (int I = 0; I < Level.Count(); ++I) {
                QVERIFY2(!Seen.contains(Level[I]), qPrintable(Level[I]));
                Seen.insert(Level[I]);
                QVERIFY(Pool.IndexOf(Level[I]) >= 0);
            }
            for (const QString& Answer : Answers) {
                const int N = Answer.section(QLatin1Char(' '), 1).toInt();
                QVERIFY2(Seen.contains(QStringLiteral("/c/%1.gif=Name %1").arg(N)),
                         qPrintable(Answer));
            }
        }
    }

    void everyPictureOfASharedAnswerIsOnTheGrid() {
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
        QCOMPARE(Level.Count(), 3);
        std::mt19937 Empty(8);
        QCOMPARE(ChooseLevelEntries(TStringList(), Lines({"Two"}), 9, Empty).Count(), 0);
    }

    void fixedSeedGivesFixedLevel() {
        const TStringList Pool = NumberedPool(30);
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
        QVERIFY(Shuffled != NumberedPool(20).ToStringList());
        Shuffled.sort();
        QStringList Original = NumberedPool(20).ToStringList();
        Original.sort();
        QCOMPARE(Shuffled, Original);
    }

    void savedLayoutAppliesNearItsSize_data() {
        QTest::addColumn<int>("Width");
        QTest::addColumn<int>("Height");
        QTest::addColumn<bool>("Applies");
        // Saved at 800 x 600.
        QTest::newRow("same size") << 800 << 600 << true;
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
        QCOMPARE(IsNearSavedSize(800, 600, Width, Height), Applies);
    }

    void gridMinimumWidth_data() {
        QTest::addColumn<int>("GridWidth");
        QTest::addColumn<int>("PanelWidth");
        QTest::addColumn<bool>("TooNarrow");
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
        QCOMPARE(int(TimeWarning(TimeLeft, Budget)), Warning);
    }

    void defaults() {
        QCOMPARE(DefaultGridWidth(800), 532);
        QCOMPARE(DefaultAnswerBoxHeight(600), 140);
        QCOMPARE(DefaultAnswerBoxHeight(601), 141);
        QCOMPARE(LevelTimeBudget(8, 12), 96);
    }
};

QTEST_MAIN(TestLevelRules)
#include "test_levelrules.moc"
