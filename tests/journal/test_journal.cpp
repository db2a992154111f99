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

// A connection of its own to the journal file: another program, or a look
// at what the file really holds.
class TOtherConnection {
public:
    explicit TOtherConnection(const QString& File) {
        sqlite3_open(QFile::encodeName(File).constData(), &FDb);
        sqlite3_busy_timeout(FDb, 5000);
    }
    ~TOtherConnection() { sqlite3_close(FDb); }
    TOtherConnection(const TOtherConnection&) = delete;
    TOtherConnection& operator=(const TOtherConnection&) = delete;

    int Exec(const char* Sql) { return sqlite3_exec(FDb, Sql, nullptr, nullptr, nullptr); }
    long long Number(const QByteArray& Sql) {
        sqlite3_stmt* Query = nullptr;
        long long Result = -1;
        if (sqlite3_prepare_v2(FDb, Sql.constData(), -1, &Query, nullptr) == SQLITE_OK &&
            sqlite3_step(Query) == SQLITE_ROW)
            Result = sqlite3_column_int64(Query, 0);
        sqlite3_finalize(Query);
        return Result;
    }

private:
    sqlite3* FDb = nullptr;
};

QByteArray FileBytes(const QString& Path) {
    QFile In(Path);
    return In.open(QIODevice::ReadOnly) ? In.readAll() : QByteArray();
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
    void csvTextThatASpreadsheetWouldRunIsMadeText_data();
    void csvTextThatASpreadsheetWouldRunIsMadeText();
    void aLaterSchemaIsReadButNeverWritten();
    void aJournalThatCannotBeKeptIsToldOnceAndThePlayGoesOn_data();
    void aJournalThatCannotBeKeptIsToldOnceAndThePlayGoesOn();
    void aGameJournalAddsThisGameToThePast();
    void aPicturesPastIsReadOldestFirst_data();
    void aPicturesPastIsReadOldestFirst();
    void theClassViewSumsUpEachPlayerAndEveryone();
    void wideValuesAreNotCutToInt_data();
    void wideValuesAreNotCutToInt();
    void csvExportIsStreamedWithProgressAndCanBeStopped_data();
    void csvExportIsStreamedWithProgressAndCanBeStopped();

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
    // A spreadsheet ends the row at a lone carriage return as well.
    QTest::newRow("lone carriage return") << "Two\rlines"
                                          << "\"Two\rlines\"";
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

void TestJournal::csvTextThatASpreadsheetWouldRunIsMadeText_data() {
    QTest::addColumn<QString>("Name");
    QTest::addColumn<bool>("Defused");
    QTest::newRow("equals") << "=HYPERLINK(\"http://x\",\"Robin\")" << true;
    QTest::newRow("plus") << "+1+1" << true;
    QTest::newRow("minus") << "-2+3" << true;
    QTest::newRow("at") << "@SUM(A1)" << true;
    QTest::newRow("tab") << "\t=1" << true;
    QTest::newRow("carriage return") << "\r=1" << true;
    QTest::newRow("inside the text") << "Robin=1" << false;
    QTest::newRow("a quote already") << "'Robin" << false;
}

void TestJournal::csvTextThatASpreadsheetWouldRunIsMadeText() {
    // Captions, folders, files and players went out as written: a name
    // starting with "=" was run by the spreadsheet that opened the export.
    QFETCH(QString, Name);
    QFETCH(bool, Defused);
    TJournal Journal(File());
    Journal.BeginGame(Start("g1", Name));
    TJournalAnswer A = Answer("x", TAnswerOutcome::Wrong, 1, "y");
    A.Collection = "/games/" + Name + "/";
    A.Picture = Name + ".jpg";
    A.Asked = Name;
    A.ClickedCollection = Name;
    A.ClickedPicture = Name;
    A.ClickedName = Name;
    Journal.AddAnswers("g1", {A});
    Journal.EndGame("g1", End(5, -3));
    const QList<QStringList> Rows = ParseCsv(Csv(Journal, Name));
    QCOMPARE(Rows.size(), 2);
    const QString Cell = Defused ? "'" + Name : Name;
    // Read back, the quote goes and the text is as the player wrote it.
    for (int Column : {0, 11, 13, 14, 15})
        QCOMPARE(Rows[1][Column], Cell);
    QCOMPARE(Rows[1][10], Cell + ".jpg");
    QCOMPARE(Rows[1][9], "/games/" + Name + "/");
    // Numbers stay numbers, a negative score too.
    QCOMPARE(Rows[1][5], QString("-3"));
    QCOMPARE(CsvText(Name), Cell);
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

void TestJournal::aPicturesPastIsReadOldestFirst_data() {
    QTest::addColumn<QString>("Way");
    QTest::newRow("read from the file") << "file";
    QTest::newRow("read ahead, then kept up to date") << "ahead";
    QTest::newRow("read ahead, then another program wrote") << "other";
    QTest::newRow("a game's own view of the past") << "game";
}

void TestJournal::aPicturesPastIsReadOldestFirst() {
    // The practice weights of a picture follow its answers in the order
    // given: read newest first, two early misses and a late right answer
    // looked like a picture just missed twice.
    QFETCH(QString, Way);
    const QString Robin = PictureKey("/games/Birds/", "Robin.jpg");
    const QList<bool> Expected = {false, false, true};
    TJournalService Service(File());
    const auto Past = [&] {
        return Service
            .Ask<QHash<QString, TPictureHistory>>(
                [](TJournal& J) { return J.PictureHistories("Anna"); })
            .result()
            .value(Robin)
            .RightInOrder;
    };
    Service.Post([](TJournal& J) {
        J.BeginGame(Start("g1", "Anna"));
        J.AddAnswers("g1", {Answer("Robin", TAnswerOutcome::Wrong, 5, "Owl")});
    });
    if (Way == "ahead" || Way == "other") {
        Service.ReadHistoriesAhead("Anna");
        QCOMPARE(Past(), QList<bool>{false});
    }
    if (Way == "other") {
        Service.Flush();
        TOtherConnection Other(File());
        QCOMPARE(Other.Exec("INSERT INTO answers(game, player, at, collection, picture, asked, "
                            "outcome) SELECT game, player, at + 1000, collection, picture, asked, "
                            "outcome FROM answers"),
                 SQLITE_OK);
        Service.Post([](TJournal& J) {
            J.BeginGame(Start("g2", "Anna", 100));
            J.AddAnswers("g2", {Answer("Robin", TAnswerOutcome::Right, 105)});
        });
        QCOMPARE(Past(), Expected);
        return;
    }
    Service.Post([](TJournal& J) {
        J.AddAnswers("g1", {Answer("Robin", TAnswerOutcome::Wrong, 6, "Owl")});
        J.BeginGame(Start("g2", "Anna", 100));
        J.AddAnswers("g2", {Answer("Robin", TAnswerOutcome::Right, 105)});
    });
    if (Way == "game") {
        TGameJournal Game(Service, Start(QString(), "Anna", 200), true);
        Game.Answer(Answer("Robin", TAnswerOutcome::Wrong, 205, "Owl"));
        QCOMPARE(Game.HistoryOf("/games/Birds/", "Robin.jpg"), Expected + QList<bool>{false});
        return;
    }
    QCOMPARE(Past(), Expected);
}

void TestJournal::theClassViewSumsUpEachPlayerAndEveryone() {
    TJournal Journal(File());
    Journal.BeginGame(Start("g1", "Ben"));
    Journal.AddAnswers("g1", {Answer("Robin", TAnswerOutcome::Right, 5),
                              Answer("Wren", TAnswerOutcome::Wrong, 9, "Owl"),
                              Answer("Owl", TAnswerOutcome::TimedOut, 40)});
    Journal.EndGame("g1", End(60, 4));
    TJournalGameStart Misses = Start("g2", "anna", 100);
    Misses.MissesOnly = true;
    Journal.BeginGame(Misses);
    Journal.AddAnswers("g2", {Answer("Wren", TAnswerOutcome::Right, 110)});
    Journal.EndGame("g2", End(130, 9));
    Journal.BeginGame(Start("g3", "Anna", 200));
    Journal.AddAnswers("g3", {Answer("Wren", TAnswerOutcome::Wrong, 210, "Robin")});
    Journal.EndGame("g3", End(215, 0, TGameEnd::Abandoned));

    const TProgressSummary All = Journal.ProgressOfAllPlayers();
    QVERIFY(All.AllPlayers);
    QVERIFY(All.Player.isEmpty());
    QCOMPARE(All.Players.size(), 2);
    const TPlayerTotals& Anna = All.Players[0];
    QCOMPARE(Anna.Player, QString("anna"));
    QCOMPARE(Anna.GamesPlayed, 2);
    QCOMPARE(Anna.Answers, 2);
    QCOMPARE(Anna.RightAnswers, 1);
    QCOMPARE(Anna.SecondsPlayed, 30 + 15);
    const TPlayerTotals& Ben = All.Players[1];
    QCOMPARE(Ben.Player, QString("Ben"));
    QCOMPARE(Ben.GamesPlayed, 1);
    QCOMPARE(Ben.Answers, 2);
    QCOMPARE(Ben.RightAnswers, 1);
    QCOMPARE(Ben.SecondsPlayed, 60);
    QCOMPARE(All.GamesPlayed, 3);
    QCOMPARE(All.Answers, 4);
    QCOMPARE(All.RightAnswers, 2);
    QCOMPARE(All.SecondsPlayed, 105);
    // Scores of every player's finished games in the order played, each
    // with its player and kind.
    QCOMPARE(All.Games.size(), 2);
    QCOMPARE(All.Games[0].Player, QString("Ben"));
    QCOMPARE(All.Games[0].Score, 4);
    QVERIFY(!All.Games[0].MissesOnly);
    QCOMPARE(All.Games[1].Player, QString("anna"));
    QVERIFY(All.Games[1].MissesOnly);
    QCOMPARE(All.Rates.size(), 1);
    QCOMPARE(All.Rates[0].Name, QString("Birds"));
    QCOMPARE(All.Rates[0].Right, 2);
    QCOMPARE(All.Rates[0].Answers, 4);
    // Wren was missed by both.
    QCOMPARE(All.MostMissed.size(), 1);
    QCOMPARE(All.MostMissed[0].Name, QString("Wren"));
    QCOMPARE(All.MostMissed[0].CollectionName, QString("Birds"));
    QCOMPARE(All.MostMissed[0].Misses, 2);
    QCOMPARE(All.MostMissed[0].Answers, 3);

    // One player's summary holds that player's row only.
    const TProgressSummary One = Journal.Progress("ANNA");
    QVERIFY(!One.AllPlayers);
    QCOMPARE(One.Player, QString("anna"));
    QCOMPARE(One.Players.size(), 1);
    QCOMPARE(One.Players[0].GamesPlayed, 2);
    QCOMPARE(One.Answers, 2);
    QCOMPARE(One.Games.size(), 1);
    QCOMPARE(One.MostMissed.size(), 1);
    QCOMPARE(One.MostMissed[0].Answers, 2);
    QVERIFY(Journal.Progress("Nobody").Players.isEmpty());
}

void TestJournal::wideValuesAreNotCutToInt_data() {
    QTest::addColumn<QByteArray>("Change");
    QTest::addColumn<qint64>("Score");
    QTest::addColumn<qint64>("Seconds");
    QTest::newRow("the highest int")
        << QByteArray("UPDATE games SET score = 2147483647") << qint64(2147483647) << qint64(60);
    QTest::newRow("a score past int")
        << QByteArray("UPDATE games SET score = 5000000000") << qint64(5000000000) << qint64(60);
    QTest::newRow("a score below int")
        << QByteArray("UPDATE games SET score = -5000000000") << qint64(-5000000000) << qint64(60);
    QTest::newRow("a game of a hundred years")
        << QByteArray("UPDATE games SET ended = started + 3155760000000") << qint64(7)
        << qint64(3155760000);
}

void TestJournal::wideValuesAreNotCutToInt() {
    // A score the file holds beyond int came out of the journal wrapped, and
    // the Progress window's arithmetic stopped the game.
    QFETCH(QByteArray, Change);
    QFETCH(qint64, Score);
    QFETCH(qint64, Seconds);
    {
        TJournal Journal(File());
        Journal.BeginGame(Start("g1", "Anna"));
        Journal.AddAnswers("g1", {Answer("Robin", TAnswerOutcome::Right, 5)});
        Journal.EndGame("g1", End(60, 7));
    }
    QCOMPARE(TOtherConnection(File()).Exec(Change.constData()), SQLITE_OK);
    TJournal Journal(File());
    const TProgressSummary Summary = Journal.Progress("Anna");
    QCOMPARE(Summary.Games.size(), 1);
    QCOMPARE(Summary.Games[0].Score, Score);
    QCOMPARE(Summary.SecondsPlayed, Seconds);
    QCOMPARE(Journal.ProgressOfAllPlayers().Players.value(0).SecondsPlayed, Seconds);
    QCOMPARE(ParseCsv(Csv(Journal, "Anna")).value(1).value(5), QString::number(Score));
}

void TestJournal::csvExportIsStreamedWithProgressAndCanBeStopped_data() {
    QTest::addColumn<int>("StopAfter");
    QTest::addColumn<bool>("FileBefore");
    QTest::newRow("written whole") << -1 << false;
    QTest::newRow("written over an older export") << -1 << true;
    QTest::newRow("stopped at the first batch") << 1 << false;
    QTest::newRow("stopped at the end, an older export kept") << 3 << true;
}

void TestJournal::csvExportIsStreamedWithProgressAndCanBeStopped() {
    QFETCH(int, StopAfter);
    QFETCH(bool, FileBefore);
    const QString Target = FDir->filePath("export.csv");
    if (FileBefore) {
        QFile Old(Target);
        QVERIFY(Old.open(QIODevice::WriteOnly));
        Old.write("older export\r\n");
    }
    TJournalService Service(File());
    Service.Post([](TJournal& J) {
        J.BeginGame(Start("g1", "Anna"));
        QList<TJournalAnswer> Many;
        for (int I = 0; I < 4500; ++I)
            Many.append(Answer(QString("P%1").arg(I % 50), TAnswerOutcome::Right, I));
        J.AddAnswers("g1", Many);
        J.BeginGame(Start("g2", "Ben"));
        J.AddAnswers("g2", {Answer("Robin", TAnswerOutcome::Right, 5)});
    });
    QList<QPair<qint64, qint64>> Told;
    const TCsvExport Result = Service
                                  .ExportCsv(Target, "anna",
                                             [&](qint64 Done, qint64 Total) {
                                                 Told.append({Done, Total});
                                                 return StopAfter < 0 || Told.size() < StopAfter;
                                             })
                                  .result();
    const QByteArray Written = FileBytes(Target);
    if (StopAfter < 0) {
        QCOMPARE(int(Result.Outcome), int(TCsvExportOutcome::Written));
        QVERIFY(Result.Error.isEmpty());
        // Told after each batch, then at the end.
        QCOMPARE(Told, (QList<QPair<qint64, qint64>>{{2000, 4500}, {4000, 4500}, {4500, 4500}}));
        const QString Whole =
            Service.Ask<QString>([](TJournal& J) { return Csv(J, "Anna"); }).result();
        QCOMPARE(QString::fromUtf8(Written), Whole);
        QCOMPARE(ParseCsv(Whole).size(), 4501);
    } else {
        QCOMPARE(int(Result.Outcome), int(TCsvExportOutcome::Stopped));
        QCOMPARE(Told.size(), StopAfter);
        QCOMPARE(Written, FileBefore ? QByteArray("older export\r\n") : QByteArray());
    }
    QCOMPARE(QDir(FDir->path()).entryList({"export*"}, QDir::Files),
             FileBefore || StopAfter < 0 ? QStringList{"export.csv"} : QStringList());

    // A folder that is not there: failed, with the system's reason, no file.
    const TCsvExport Failed =
        Service.ExportCsv(FDir->filePath("gone/export.csv"), QString()).result();
    QCOMPARE(int(Failed.Outcome), int(TCsvExportOutcome::Failed));
    QVERIFY(!Failed.Error.isEmpty());
    QVERIFY(!QFileInfo::exists(FDir->filePath("gone")));
}

QTEST_GUILESS_MAIN(TestJournal)
#include "test_journal.moc"
