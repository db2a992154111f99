// SPDX-License-Identifier: GPL-3.0-or-later
// The player's journal: what a game leaves in it, what is read back for the
// learning options and the Progress window, the CSV export, and a journal
// that cannot be kept.

#include "journal/GameJournal.h"
#include "journal/Journal.h"
#include "journal/JournalService.h"
#include "JournalRows.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sqlite3.h>

namespace {
const QDateTime T0 = QDateTime(QDate(2026, 3, 1), QTime(10, 0), QTimeZone::utc());

TJournalAnswer Answer(const QString& Picture, TAnswerOutcome Outcome, int Second,
                      const QString& Clicked = QString()) {
    TJournalAnswer A;
    A.Time = T0.addSecs(Second);
    A.Collection = QStringLiteral("/games/Birds/");
    A.Picture = Picture + QStringLiteral(".jpg");
    A.Asked = Picture;
    A.Outcome = Outcome;
    if (Outcome == TAnswerOutcome::Wrong) {
        A.ClickedCollection = A.Collection;
        A.ClickedPicture = Clicked + QStringLiteral(".jpg");
        A.ClickedName = Clicked;
    }
    return A;
}

TJournalGameStart Start(const QString& Key, const QString& Player, int Second = 0) {
    TJournalGameStart S;
    S.Key = Key;
    S.Player = Player;
    S.Start = T0.addSecs(Second);
    S.Collections = {QStringLiteral("/games/Birds/")};
    return S;
}

TJournalGameEnd End(int Second, int Score, TGameEnd How = TGameEnd::Over) {
    TJournalGameEnd E;
    E.End = T0.addSecs(Second);
    E.Score = Score;
    E.LevelsReached = 1;
    E.RecordedInHighScores = How == TGameEnd::Over && Score > 0;
    E.How = How;
    return E;
}

} // namespace

class TestJournal : public QObject {
    Q_OBJECT

private slots:
    void init();
    void aGameLeavesItsAnswersAndItsEnd();
    void playerNamesIgnoreCaseAsTheSettingsDo();
    void historiesKeepRightAndWrongInOrder();
    void progressSumsUpThePlayersGames();
    void csvFieldsWithCommasQuotesAndLineBreaksAreQuoted_data();
    void csvFieldsWithCommasQuotesAndLineBreaksAreQuoted();
    void csvExportsOnePlayerOrAll();
    void aLaterSchemaIsReadButNeverWritten();
    void aJournalThatCannotBeKeptIsToldOnceAndThePlayGoesOn_data();
    void aJournalThatCannotBeKeptIsToldOnceAndThePlayGoesOn();
    void aGameJournalAddsThisGameToThePast();

private:
    QString File() const { return FDir->filePath(QStringLiteral("journal.db")); }
    std::unique_ptr<QTemporaryDir> FDir;
};

void TestJournal::init() {
    FDir = std::make_unique<QTemporaryDir>();
}

void TestJournal::aGameLeavesItsAnswersAndItsEnd() {
    TJournal Journal(File());
    Journal.BeginGame(Start("g1", "Anna"));
    Journal.AddAnswers("g1", {Answer("Robin", TAnswerOutcome::Right, 5),
                              Answer("Wren", TAnswerOutcome::Wrong, 9, "Finch"),
                              Answer("Wren", TAnswerOutcome::Right, 12),
                              Answer("Owl", TAnswerOutcome::TimedOut, 96)});
    Journal.EndGame("g1", End(98, 3));
    // Answers of a game the journal never heard of go nowhere.
    Journal.AddAnswers("unknown", {Answer("Robin", TAnswerOutcome::Right, 5)});

    const QList<TJournalAnswer> Misses = Journal.Misses("g1");
    QCOMPARE(Misses.size(), 1);
    QCOMPARE(Misses[0].Asked, QString("Wren"));
    QCOMPARE(Misses[0].Picture, QString("Wren.jpg"));
    QCOMPARE(Misses[0].ClickedName, QString("Finch"));
    QCOMPARE(Misses[0].ClickedPicture, QString("Finch.jpg"));
    QCOMPARE(Misses[0].Time, T0.addSecs(9));

    const QList<QStringList> Rows = ParseCsv(Csv(Journal, "Anna"));
    QCOMPARE(Rows.size(), 5);
    QCOMPARE(Rows[0], (QStringList{"player", "game_started", "game_ended", "game_kind",
                                   "game_levels", "game_score", "game_end", "high_score",
                                   "answered_at", "collection", "picture", "asked", "result",
                                   "clicked_collection", "clicked_picture", "clicked_name"}));
    QCOMPARE(Rows[1], (QStringList{"Anna", "2026-03-01T10:00:00.000Z", "2026-03-01T10:01:38.000Z",
                                   "timed", "1", "3", "over", "yes", "2026-03-01T10:00:05.000Z",
                                   "/games/Birds/", "Robin.jpg", "Robin", "right", "", "", ""}));
    QCOMPARE(Rows[2].mid(10),
             (QStringList{"Wren.jpg", "Wren", "wrong", "/games/Birds/", "Finch.jpg", "Finch"}));
    QCOMPARE(Rows[4].mid(10, 3), (QStringList{"Owl.jpg", "Owl", "timed out"}));
}

void TestJournal::playerNamesIgnoreCaseAsTheSettingsDo() {
    TJournal Journal(File());
    Journal.BeginGame(Start("g1", "Anna"));
    Journal.AddAnswers("g1", {Answer("Robin", TAnswerOutcome::Right, 5)});
    Journal.BeginGame(Start("g2", "ANNA", 100));
    Journal.AddAnswers("g2", {Answer("Robin", TAnswerOutcome::Wrong, 105, "Wren")});
    Journal.BeginGame(Start("g3", "Élise", 200));
    Journal.AddAnswers("g3", {Answer("Owl", TAnswerOutcome::Right, 205)});
    Journal.BeginGame(Start("g4", "Ben", 300));
    Journal.AddAnswers("g4", {Answer("Owl", TAnswerOutcome::Right, 305)});

    // One player, under the spelling first seen; "STRASSE" is "Élise"
    // folded, as the settings store folds it.
    QCOMPARE(Journal.Players(), (QStringList{"Anna", "Ben", "Élise"}));
    QCOMPARE(Journal.Progress("anna").Player, QString("Anna"));
    QCOMPARE(Journal.Progress("anna").Answers, 2);
    QCOMPARE(Journal.Progress("ÉLISE").Answers, 1);

    Journal.ForgetPlayer("aNNa");
    QCOMPARE(Journal.Players(), (QStringList{"Ben", "Élise"}));
    QCOMPARE(Journal.Progress("Anna").Answers, 0);
    QVERIFY(Journal.Misses("g2").isEmpty());
    QCOMPARE(Journal.Progress("Ben").Answers, 1);
    QCOMPARE(ParseCsv(Csv(Journal, QString())).size(), 3);
}

void TestJournal::historiesKeepRightAndWrongInOrder() {
    TJournal Journal(File());
    Journal.BeginGame(Start("g1", "Anna"));
    Journal.AddAnswers("g1", {Answer("Robin", TAnswerOutcome::Right, 5),
                              Answer("Robin", TAnswerOutcome::Wrong, 6, "Owl"),
                              Answer("Wren", TAnswerOutcome::TimedOut, 7)});
    Journal.BeginGame(Start("g2", "Anna", 100));
    Journal.AddAnswers("g2", {Answer("Robin", TAnswerOutcome::Right, 105)});
    Journal.BeginGame(Start("g3", "Ben", 200));
    Journal.AddAnswers("g3", {Answer("Robin", TAnswerOutcome::Wrong, 205, "Owl")});

    const QHash<QString, TPictureHistory> Past = Journal.PictureHistories("anna");
    QStringList Pictures = Past.keys();
    Pictures.sort();
    QCOMPARE(Pictures, (QStringList{PictureKey("/games/Birds/", "Robin.jpg"),
                                    PictureKey("/games/Birds/", "Wren.jpg")}));
    QCOMPARE(Past.value("/games/Birds/Robin.jpg").RightInOrder, (QList<bool>{true, false, true}));
    // A name left unanswered at time up was not known in time: a miss.
    QCOMPARE(Past.value("/games/Birds/Wren.jpg").RightInOrder, QList<bool>{false});
    QVERIFY(Journal.PictureHistories("Nobody").isEmpty());
}

void TestJournal::progressSumsUpThePlayersGames() {
    TJournal Journal(File());
    Journal.BeginGame(Start("g1", "Anna"));
    Journal.AddAnswers("g1", {Answer("Robin", TAnswerOutcome::Right, 5),
                              Answer("Wren", TAnswerOutcome::Wrong, 9, "Finch"),
                              Answer("Wren", TAnswerOutcome::Wrong, 10, "Owl"),
                              Answer("Wren", TAnswerOutcome::Right, 12)});
    Journal.EndGame("g1", End(60, 7));
    // Abandoned: counted in the totals, no score to draw.
    TJournalGameStart Relaxed = Start("g2", "Anna", 100);
    Relaxed.Kind = TGameKind::Relaxed;
    Journal.BeginGame(Relaxed);
    TJournalAnswer Owl = Answer("Owl", TAnswerOutcome::Wrong, 110, "Robin");
    Owl.Collection = "/games/Owls/";
    Journal.AddAnswers("g2", {Owl});
    Journal.EndGame("g2", End(130, 0, TGameEnd::Abandoned));
    // Never ended (the run was killed): it counts to its last answer.
    Journal.BeginGame(Start("g3", "Anna", 200));
    Journal.AddAnswers("g3", {Answer("Robin", TAnswerOutcome::Right, 215)});
    Journal.BeginGame(Start("g4", "Ben", 300));
    Journal.AddAnswers("g4", {Answer("Robin", TAnswerOutcome::Wrong, 301, "Owl")});

    const TProgressSummary Summary = Journal.Progress("Anna");
    QCOMPARE(Summary.GamesPlayed, 3);
    QCOMPARE(Summary.Games.size(), 1);
    QCOMPARE(Summary.Games[0].Score, 7);
    QCOMPARE(Summary.Games[0].Start, T0);
    QCOMPARE(Summary.Answers, 6);
    QCOMPARE(Summary.RightAnswers, 3);
    QCOMPARE(Summary.SecondsPlayed, 60 + 30 + 15);
    QCOMPARE(Summary.Rates.size(), 2);
    QCOMPARE(Summary.Rates[0].Collection, QString("/games/Birds/"));
    QCOMPARE(Summary.Rates[0].Right, 3);
    QCOMPARE(Summary.Rates[0].Answers, 5);
    QCOMPARE(Summary.Rates[1].Collection, QString("/games/Owls/"));
    QCOMPARE(Summary.Rates[1].Right, 0);
    QCOMPARE(Summary.MostMissed.size(), 2);
    QCOMPARE(Summary.MostMissed[0].Picture, QString("Wren.jpg"));
    QCOMPARE(Summary.MostMissed[0].Name, QString("Wren"));
    QCOMPARE(Summary.MostMissed[0].Misses, 2);
    QCOMPARE(Summary.MostMissed[0].Answers, 3);
    QCOMPARE(Summary.MostMissed[1].Collection, QString("/games/Owls/"));

    // Twenty at most, the most missed first.
    Journal.BeginGame(Start("g5", "Cara"));
    QList<TJournalAnswer> Many;
    for (int P = 0; P < 30; ++P)
        for (int Miss = 0; Miss <= P % 5; ++Miss)
            Many.append(
                Answer(QString("P%1").arg(P, 2, 10, QChar('0')), TAnswerOutcome::Wrong, P, "X"));
    Journal.AddAnswers("g5", Many);
    const QList<TMissedPicture> Most = Journal.Progress("Cara").MostMissed;
    QCOMPARE(Most.size(), 20);
    QCOMPARE(Most.first().Picture, QString("P04.jpg"));
    QCOMPARE(Most.first().Misses, 5);
    QCOMPARE(Most.last().Misses, 2);
    QCOMPARE(Journal.Progress("Nobody").GamesPlayed, 0);
}

void TestJournal::csvFieldsWithCommasQuotesAndLineBreaksAreQuoted_data() {
    QTest::addColumn<QString>("Name");
    QTest::addColumn<QString>("Field");
    QTest::newRow("plain") << "Robin"
                           << "Robin";
    QTest::newRow("comma") << "Robin, European"
                           << "\"Robin, European\"";
    QTest::newRow("quote") << "The \"Red\" Kite"
                           << "\"The \"\"Red\"\" Kite\"";
    QTest::newRow("line feed") << "Two\nlines"
                               << "\"Two\nlines\"";
    QTest::newRow("carriage return") << "Two\r\nlines"
                                     << "\"Two\r\nlines\"";
    QTest::newRow("spaces and semicolons kept as they are") << " a; b "
                                                            << " a; b ";
    QTest::newRow("empty") << ""
                           << "";
}

void TestJournal::csvFieldsWithCommasQuotesAndLineBreaksAreQuoted() {
    QFETCH(QString, Name);
    QFETCH(QString, Field);
    QCOMPARE(CsvField(Name), Field);
    // The whole export reads back to the same name, player and picture alike.
    TJournal Journal(File());
    Journal.BeginGame(Start("g1", Name.isEmpty() ? "p" : Name));
    TJournalAnswer A = Answer("x", TAnswerOutcome::Wrong, 1, "y");
    A.Asked = Name;
    A.ClickedName = Name;
    A.Picture = Name + ".jpg";
    Journal.AddAnswers("g1", {A});
    const QList<QStringList> Rows = ParseCsv(Csv(Journal, QString()));
    QCOMPARE(Rows.size(), 2);
    QCOMPARE(Rows[1].size(), Rows[0].size());
    QCOMPARE(Rows[1][0], Name.isEmpty() ? QString("p") : Name);
    QCOMPARE(Rows[1][10], Name + ".jpg");
    QCOMPARE(Rows[1][11], Name);
    QCOMPARE(Rows[1][15], Name);
}

void TestJournal::csvExportsOnePlayerOrAll() {
    TJournal Journal(File());
    Journal.BeginGame(Start("g1", "Ben"));
    Journal.AddAnswers("g1", {Answer("Robin", TAnswerOutcome::Right, 5)});
    Journal.BeginGame(Start("g2", "Anna", 100));
    Journal.AddAnswers("g2", {Answer("Owl", TAnswerOutcome::Right, 105),
                              Answer("Wren", TAnswerOutcome::Right, 106)});
    const QList<QStringList> All = ParseCsv(Csv(Journal, QString()));
    QCOMPARE(All.size(), 4);
    QCOMPARE(All[1][0], QString("Anna"));
    QCOMPARE(All[3][0], QString("Ben"));
    QCOMPARE(ParseCsv(Csv(Journal, "ben")).size(), 2);
    // A player without a journal gets the header only.
    QCOMPARE(ParseCsv(Csv(Journal, "Cara")).size(), 1);
}

void TestJournal::aLaterSchemaIsReadButNeverWritten() {
    {
        TJournal Journal(File());
        Journal.BeginGame(Start("g1", "Anna"));
        Journal.AddAnswers("g1", {Answer("Robin", TAnswerOutcome::Right, 5)});
    }
    {
        // What a later release would leave: its own version number.
        sqlite3* Db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(File()).constData(), &Db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(Db, "PRAGMA user_version=2", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(Db);
    }
    TJournal Later(File());
    QCOMPARE(Later.Progress("Anna").Answers, 1);
    QVERIFY_THROWS_EXCEPTION(EJournalError, Later.BeginGame(Start("g2", "Anna")));
    QCOMPARE(Later.Progress("Anna").GamesPlayed, 1);
}

void TestJournal::aJournalThatCannotBeKeptIsToldOnceAndThePlayGoesOn_data() {
    QTest::addColumn<QString>("Damage");
    QTest::addColumn<bool>("SetAside");
    QTest::newRow("damaged file") << "garbage" << true;
    QTest::newRow("a folder where the file goes") << "folder" << true;
    QTest::newRow("folder gone") << "no folder" << false;
}

void TestJournal::aJournalThatCannotBeKeptIsToldOnceAndThePlayGoesOn() {
    QFETCH(QString, Damage);
    QFETCH(bool, SetAside);
    QString Path = File();
    if (Damage == "garbage") {
        QFile Out(Path);
        QVERIFY(Out.open(QIODevice::WriteOnly));
        Out.write(QByteArray(8192, 'x'));
    } else if (Damage == "folder") {
        QVERIFY(QDir().mkdir(Path));
    } else {
        Path = FDir->filePath("gone/journal.db");
    }
    QStringList Told;
    {
        TJournalService Service(Path);
        Service.Tell = [&Told](const QString& Text) { Told.append(Text); };
        TGameJournal Game(Service, Start(QString(), "Anna"), true);
        Game.Answer(Answer("Robin", TAnswerOutcome::Wrong, 5, "Owl"));
        Game.Answer(Answer("Robin", TAnswerOutcome::Right, 6));
        Game.End(End(10, 1));
        // The draw still has this game's answers.
        QCOMPARE(Game.HistoryOf("/games/Birds/", "Robin.jpg"), (QList<bool>{false, true}));
        QCOMPARE(Game.Misses().size(), 1);
        const TProgressSummary Summary =
            Service.Ask<TProgressSummary>([](TJournal& J) { return J.Progress("Anna"); }).result();
        Service.Flush();
        QCOMPARE(Told.size(), 1);
        if (SetAside) {
            QVERIFY2(Told[0].contains("set aside"), qPrintable(Told[0]));
            QVERIFY(Service.Usable());
            QCOMPARE(Summary.Answers, 2);
        } else {
            QVERIFY2(Told[0].contains("cannot be kept"), qPrintable(Told[0]));
            QVERIFY(!Service.Usable());
            QCOMPARE(Summary.Answers, 0);
        }
    }
    const QStringList Aside =
        QDir(FDir->path()).entryList({"journal.db.damaged-*"}, QDir::AllEntries);
    QCOMPARE(Aside.size(), SetAside ? 1 : 0);
}

void TestJournal::aGameJournalAddsThisGameToThePast() {
    TJournalService Service(File());
    QStringList Told;
    Service.Tell = [&Told](const QString& Text) { Told.append(Text); };
    {
        TGameJournal First(Service, Start(QString(), "Anna"), false);
        First.Answer(Answer("Robin", TAnswerOutcome::Wrong, 5, "Owl"));
        First.End(End(10, 0));
        First.End(End(20, 5, TGameEnd::Abandoned));
    }
    TGameJournal Second(Service, Start(QString(), "anna", 100), true);
    Second.Answer(Answer("Robin", TAnswerOutcome::Right, 105));
    Second.Answer(Answer("Owl", TAnswerOutcome::TimedOut, 196));
    QCOMPARE(Second.HistoryOf("/games/Birds/", "Robin.jpg"), (QList<bool>{false, true}));
    Second.Answer(Answer("Robin", TAnswerOutcome::Right, 197));
    QCOMPARE(Second.HistoryOf("/games/Birds/", "Robin.jpg"), (QList<bool>{false, true, true}));
    // The time-out on the owl counts as a miss.
    QCOMPARE(Second.HistoryOf("/games/Birds/", "Owl.jpg"), QList<bool>{false});
    QCOMPARE(Second.Misses().size(), 1);
    QCOMPARE(Second.Misses()[0].Outcome, TAnswerOutcome::TimedOut);
    Service.Flush();
    QVERIFY(Told.isEmpty());
    // The second end of a game changes nothing.
    const TProgressSummary Summary =
        Service.Ask<TProgressSummary>([](TJournal& J) { return J.Progress("Anna"); }).result();
    QCOMPARE(Summary.Games.size(), 1);
    QCOMPARE(Summary.Games[0].Score, 0);
    QCOMPARE(Summary.GamesPlayed, 2);
}

QTEST_GUILESS_MAIN(TestJournal)
#include "test_journal.moc"
