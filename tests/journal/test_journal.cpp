// SPDX-License-Identifier: GPL-3.0-or-later
// The player's journal: what a game leaves in it, what is read back for the
// learning options and the Progress window, the CSV export, and a journal
// that cannot be kept.

#include "core/ExeFolder.h"
#include "journal/GameJournal.h"
#include "journal/Journal.h"
#include "journal/JournalService.h"
#include "JournalRows.h"

#include <future>
#include <mutex>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sqlite3.h>
#include <sys/stat.h>
#include <thread>

namespace {
// A fixed UTC moment; every helper below adds whole seconds to it, so the times the export writes
// can be compared as exact strings.
const QDateTime T0 = QDateTime(QDate(2026, 3, 1), QTime(10, 0), QTimeZone::utc());

// Builds one answer in "/games/Birds/", the picture file being the name plus ".jpg". Only a wrong
// answer gets the clicked collection, picture and name; right and timed-out answers leave them
// null, and the export then writes those three fields empty.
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

// A game start with one collection; Kind and MissesOnly keep their defaults unless a test sets
// them, and the tests hand TGameJournal an empty key.
TJournalGameStart Start(const QString& Key, const QString& Player, int Second = 0) {
    TJournalGameStart S;
    S.Key = Key;
    S.Player = Player;
    S.Start = T0.addSecs(Second);
    S.Collections = {QStringLiteral("/games/Birds/")};
    return S;
}

// One level reached; the game counts as recorded in the high scores only when it ended as Over
// with a score above zero, so End(98, 3) exports "yes" while an abandoned game or a score of -3
// does not.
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
    // Opens a connection of its own with a five-second busy timeout, so a statement run while the
    // journal holds the file waits for it rather than failing at once with a busy code.
    explicit TOtherConnection(const QString& File) {
        sqlite3_open(QFile::encodeName(File).constData(), &FDb);
        sqlite3_busy_timeout(FDb, 5000);
    }
    ~TOtherConnection() { sqlite3_close(FDb); }
    TOtherConnection(const TOtherConnection&) = delete;
    TOtherConnection& operator=(const TOtherConnection&) = delete;

    // Returns SQLite's result code, which the tests compare with SQLITE_OK; sqlite3_exec runs each
    // statement of a script in turn, so a whole script such as FirstVersionTables goes through one
    // call.
    int Exec(const char* Sql) { return sqlite3_exec(FDb, Sql, nullptr, nullptr, nullptr); }
    // Gives the first column of the first row as a 64-bit integer, or -1 when the statement does
    // not prepare or yields no row, a value no count or version number takes. Finalizing a null
    // statement does nothing, so the failing path needs no branch of its own.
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

// The tables of the journal's first version, as that release made them:
// the journals players have today.
const char* const FirstVersionTables = R"sql(
PRAGMA journal_mode=WAL;
CREATE TABLE players(id INTEGER PRIMARY KEY, name TEXT NOT NULL, fold TEXT NOT NULL UNIQUE);
CREATE TABLE games(id INTEGER PRIMARY KEY, key TEXT NOT NULL UNIQUE, player INTEGER NOT NULL,
  started INTEGER NOT NULL, ended INTEGER, collections TEXT NOT NULL, kind INTEGER NOT NULL,
  misses_only INTEGER NOT NULL, levels INTEGER NOT NULL DEFAULT 0,
  score INTEGER NOT NULL DEFAULT 0, recorded INTEGER NOT NULL DEFAULT 0,
  how INTEGER NOT NULL DEFAULT 0);
CREATE INDEX games_of_player ON games(player);
CREATE TABLE answers(id INTEGER PRIMARY KEY, game INTEGER NOT NULL, player INTEGER NOT NULL,
  at INTEGER NOT NULL, collection TEXT NOT NULL, picture TEXT NOT NULL, asked TEXT NOT NULL,
  outcome INTEGER NOT NULL, clicked_collection TEXT, clicked_picture TEXT, clicked_name TEXT);
CREATE INDEX answers_of_game ON answers(game);
CREATE INDEX answers_of_player ON answers(player, collection, picture, at, outcome, asked);
PRAGMA user_version=1;
)sql";

// What the tests tell through: the worker calls it.
struct TToldTexts {
    // The returned function captures this object, so the object must outlive the service it is
    // handed to; the lock is there because the service's worker calls it while the test thread
    // reads.
    std::function<void(const QString&)> Tell() {
        return [this](const QString& Text) {
            std::lock_guard Lock(Mutex);
            Texts.append(Text);
        };
    }
    // Copies the list under the lock, so a QTRY loop polling it never sees a list half appended.
    QStringList Read() {
        std::lock_guard Lock(Mutex);
        return Texts;
    }
    std::mutex Mutex;
    QStringList Texts;
};

// A folder with the pictures of a collection.
void MakePictures(const QString& Folder, const QStringList& Names) {
    // The folder must end with "/", since each name is appended to it as it stands; a few bytes
    // are enough for the picture files to exist.
    QDir().mkpath(Folder);
    for (const QString& Name : Names) {
        QFile Out(Folder + Name);
        if (Out.open(QIODevice::WriteOnly))
            Out.write("picture");
    }
}

// Empty when the file cannot be opened, so a missing file and an empty one compare alike.
QByteArray FileBytes(const QString& Path) {
    QFile In(Path);
    return In.open(QIODevice::ReadOnly) ? In.readAll() : QByteArray();
}

} // namespace

class TestJournal : public QObject {
    Q_OBJECT

private slots:
    // Qt calls init before each test function and before each of its data rows, so every run
    // starts with a fresh temporary folder and no journal in it.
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
    void aMissesGameReadsBackAsOne_data();
    void aMissesGameReadsBackAsOne();
    void forgetHistoryLeavesNoRowOfThePlayer();
    void theEndOfTheRunLeavesEveryPostedWriteInTheFile_data();
    void theEndOfTheRunLeavesEveryPostedWriteInTheFile();
    void aJournalMovedWithItsFolderKeepsItsHistory_data();
    void aJournalMovedWithItsFolderKeepsItsHistory();
    void aFirstVersionJournalIsBroughtUpWithEveryRow();
    void aJournalWithTablesMissingGetsThem_data();
    void aJournalWithTablesMissingGetsThem();
    void aStrayCompanionIsSetAsideNotTheJournal_data();
    void aStrayCompanionIsSetAsideNotTheJournal();
    void aJournalHeldByAnotherProgramKeepsEveryWrite_data();
    void aJournalHeldByAnotherProgramKeepsEveryWrite();
    void aLaterVersionsJournalServesTheRunFromMemory();

private:
    QString File() const { return FDir->filePath(QStringLiteral("journal.db")); }
    std::unique_ptr<QTemporaryDir> FDir;
};

void TestJournal::init() {
    // Replacing the pointer deletes the previous temporary folder and everything left in it.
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

    // The journal's Misses gives back the wrong click alone: neither the right answers nor the
    // time-out are among them, and nothing sent under the unknown key shows up.
    const QList<TJournalAnswer> Misses = Journal.Misses("g1");
    QCOMPARE(Misses.size(), 1);
    QCOMPARE(Misses[0].Asked, QString("Wren"));
    QCOMPARE(Misses[0].Picture, QString("Wren.jpg"));
    QCOMPARE(Misses[0].ClickedName, QString("Finch"));
    QCOMPARE(Misses[0].ClickedPicture, QString("Finch.jpg"));
    QCOMPARE(Misses[0].Time, T0.addSecs(9));

    const QList<QStringList> Rows = ParseCsv(Csv(Journal, "Anna"));
    // One header row and four answer rows: the answer sent under "unknown" is nowhere in the
    // export.
    QCOMPARE(Rows.size(), 5);
    QCOMPARE(Rows[0], (QStringList{"player", "game_started", "game_ended", "game_kind",
                                   "game_levels", "game_score", "game_end", "high_score",
                                   "answered_at", "collection", "picture", "asked", "result",
                                   "clicked_collection", "clicked_picture", "clicked_name"}));
    // The end is 98 seconds after the start; a kind left at its default exports as "timed", an
    // Over end as "over", and a right answer's three clicked fields are empty.
    QCOMPARE(Rows[1], (QStringList{"Anna", "2026-03-01T10:00:00.000Z", "2026-03-01T10:01:38.000Z",
                                   "timed", "1", "3", "over", "yes", "2026-03-01T10:00:05.000Z",
                                   "/games/Birds/", "Robin.jpg", "Robin", "right", "", "", ""}));
    // Columns 10 to 15 are picture, asked, result, clicked collection, clicked picture and clicked
    // name.
    QCOMPARE(Rows[2].mid(10),
             (QStringList{"Wren.jpg", "Wren", "wrong", "/games/Birds/", "Finch.jpg", "Finch"}));
    QCOMPARE(Rows[4].mid(10, 3), (QStringList{"Owl.jpg", "Owl", "timed out"}));
}

// A name differing from another only in case joins that player's games; the player list comes
// sorted, each player under the spelling of its first game.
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

    // Forgetting under any casing removes the games of both spellings: their misses are gone, and
    // the all-player export keeps the header and the rows of the two players left.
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

    // Keys come from PictureKey; the lookups below show a key is the collection followed by the
    // file name.
    const QHash<QString, TPictureHistory> Past = Journal.PictureHistories("anna");
    QStringList Pictures = Past.keys();
    Pictures.sort();
    QCOMPARE(Pictures, (QStringList{PictureKey("/games/Birds/", "Robin.jpg"),
                                    PictureKey("/games/Birds/", "Wren.jpg")}));
    // The answers of both games run in time order across the games; another player's wrong answer
    // on the same picture is not in this player's history.
    QCOMPARE(Past.value("/games/Birds/Robin.jpg").RightInOrder, (QList<bool>{true, false, true}));
    // A name left unanswered at time up was not known in time: a miss.
    QCOMPARE(Past.value("/games/Birds/Wren.jpg").RightInOrder, QList<bool>{false});
    // A player the journal does not know gets an empty hash.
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

    // Three games are counted for this player and none of the other player's. Only the game ended
    // as Over gives a score point, so Games holds one.
    const TProgressSummary Summary = Journal.Progress("Anna");
    QCOMPARE(Summary.GamesPlayed, 3);
    QCOMPARE(Summary.Games.size(), 1);
    QCOMPARE(Summary.Games[0].Score, 7);
    QCOMPARE(Summary.Games[0].Start, T0);
    QCOMPARE(Summary.Answers, 6);
    QCOMPARE(Summary.RightAnswers, 3);
    // 60 seconds from the first game's start to its end, 30 from the second's start to its
    // abandonment, 15 from the third's start to its last answer.
    QCOMPARE(Summary.SecondsPlayed, 60 + 30 + 15);
    // Rates are kept per collection: Birds has 3 right of 5 answers (four from the first game, one
    // from the third), Owls 0 of 1.
    QCOMPARE(Summary.Rates.size(), 2);
    QCOMPARE(Summary.Rates[0].Collection, QString("/games/Birds/"));
    QCOMPARE(Summary.Rates[0].Right, 3);
    QCOMPARE(Summary.Rates[0].Answers, 5);
    QCOMPARE(Summary.Rates[1].Collection, QString("/games/Owls/"));
    QCOMPARE(Summary.Rates[1].Right, 0);
    // The picture missed twice in three answers leads; the owl picture, missed once, comes next.
    QCOMPARE(Summary.MostMissed.size(), 2);
    QCOMPARE(Summary.MostMissed[0].Picture, QString("Wren.jpg"));
    QCOMPARE(Summary.MostMissed[0].Name, QString("Wren"));
    QCOMPARE(Summary.MostMissed[0].Misses, 2);
    QCOMPARE(Summary.MostMissed[0].Answers, 3);
    QCOMPARE(Summary.MostMissed[1].Collection, QString("/games/Owls/"));

    // Twenty at most, the most missed first.
    Journal.BeginGame(Start("g5", "Cara"));
    QList<TJournalAnswer> Many;
    // Picture P gets P % 5 + 1 wrong answers, so six pictures each have 1, 2, 3, 4 and 5 misses.
    // The twenty kept are the six with 5, the six with 4, the six with 3 and two with 2, and P04
    // comes first among those with five.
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
    // A field gets quotes when it holds a comma, a quote or a line break, and a quote inside is
    // doubled; spaces, semicolons and the empty field go out bare.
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
    // An empty name is swapped for "p" as the player; the picture, asked and clicked name columns
    // (10, 11 and 15) carry the name itself.
    Journal.BeginGame(Start("g1", Name.isEmpty() ? "p" : Name));
    TJournalAnswer A = Answer("x", TAnswerOutcome::Wrong, 1, "y");
    A.Asked = Name;
    A.ClickedName = Name;
    A.Picture = Name + ".jpg";
    Journal.AddAnswers("g1", {A});
    const QList<QStringList> Rows = ParseCsv(Csv(Journal, QString()));
    QCOMPARE(Rows.size(), 2);
    // Each data row has as many fields as the header, so no line break inside a quoted field split
    // the row.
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
    // Rows are ordered by player name, not by time, so the game started later comes first here.
    const QList<QStringList> All = ParseCsv(Csv(Journal, QString()));
    QCOMPARE(All.size(), 4);
    QCOMPARE(All[1][0], QString("Anna"));
    QCOMPARE(All[3][0], QString("Ben"));
    // Picking one player ignores case: the lower-case name gives that player's one answer after
    // the header.
    QCOMPARE(ParseCsv(Csv(Journal, "ben")).size(), 2);
    // A player without a journal gets the header only.
    QCOMPARE(ParseCsv(Csv(Journal, "Cara")).size(), 1);
}

void TestJournal::csvTextThatASpreadsheetWouldRunIsMadeText_data() {
    // A name starting with =, +, -, @, a tab or a carriage return is written with a leading
    // apostrophe; one holding such a character further in, or already starting with an apostrophe,
    // is left as it is.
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
    // The picture column is prefixed before its ".jpg" as well, since the file name starts with
    // the name; the collection column starts with "/games/" and is left alone.
    QCOMPARE(Rows[1][10], Cell + ".jpg");
    QCOMPARE(Rows[1][9], "/games/" + Name + "/");
    // Numbers stay numbers, a negative score too.
    QCOMPARE(Rows[1][5], QString("-3"));
    // CsvText on its own gives the same cell as the full export.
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
        TOtherConnection Other(File());
        // Setting user_version one past SchemaVersion makes the file look as if a later release
        // had written it.
        QCOMPARE(Other.Exec(QByteArray("PRAGMA user_version=" +
                                       QByteArray::number(TJournal::SchemaVersion + 1))
                                .constData()),
                 SQLITE_OK);
    }
    // The bytes are read after that connection has closed, so the check at the end shows the
    // later-version journal put nothing into the file.
    const QByteArray Before = FileBytes(File());
    {
        TJournal Later(File());
        QVERIFY(Later.WrittenByLaterVersion());
        QCOMPARE(Later.Progress("Anna").Answers, 1);
        // Kept in memory, not in the file.
        Later.BeginGame(Start("g2", "Anna"));
        Later.AddAnswers("g2", {Answer("Robin", TAnswerOutcome::Wrong, 105, "Owl"),
                                Answer("Robin", TAnswerOutcome::TimedOut, 106)});
        Later.EndGame("g2", End(110, 0));
        QCOMPARE(Later.Progress("Anna").GamesPlayed, 1);
        QCOMPARE(Later.Misses("g2").size(), 1);
        // The time-out counts as a miss too.
        QCOMPARE(Later.PictureHistories("anna").value("/games/Birds/Robin.jpg").RightInOrder,
                 (QList<bool>{true, false, false}));
    }
    QCOMPARE(FileBytes(File()), Before);
    // Besides the file itself, no companion file is left in the folder once the journal closes.
    QCOMPARE(QDir(FDir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"journal.db"});
}

void TestJournal::aJournalThatCannotBeKeptIsToldOnceAndThePlayGoesOn_data() {
    QTest::addColumn<QString>("Damage");
    QTest::addColumn<bool>("SetAside");
    // "garbage" writes 8192 bytes that are no database, "folder" puts a folder where the file
    // goes, "no folder" points the journal into a folder that does not exist; only the first two
    // leave something to set aside.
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
        // Flush waits until the posted writes are done, so every message has been told before the
        // messages are counted.
        Service.Flush();
        QCOMPARE(Told.size(), 1);
        // With the bad file set aside the service starts a journal anew and holds both answers;
        // with the folder gone it is not usable and the summary is empty, though the game's own
        // history above still had the answers.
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
    // A set-aside file keeps the journal's name with a ".damaged-" suffix; none exists when
    // nothing was set aside.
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
        // The first game's second End changes nothing: the summary below shows its score of 0 and
        // only one game with a score.
        First.End(End(20, 5, TGameEnd::Abandoned));
    }
    // A lower-case spelling of the same name still reads the first game's past: its wrong answer
    // comes before this game's right one.
    TGameJournal Second(Service, Start(QString(), "anna", 100), true);
    Second.Answer(Answer("Robin", TAnswerOutcome::Right, 105));
    Second.Answer(Answer("Owl", TAnswerOutcome::TimedOut, 196));
    QCOMPARE(Second.HistoryOf("/games/Birds/", "Robin.jpg"), (QList<bool>{false, true}));
    Second.Answer(Answer("Robin", TAnswerOutcome::Right, 197));
    QCOMPARE(Second.HistoryOf("/games/Birds/", "Robin.jpg"), (QList<bool>{false, true, true}));
    // The time-out on the owl counts as a miss.
    QCOMPARE(Second.HistoryOf("/games/Birds/", "Owl.jpg"), QList<bool>{false});
    // The game's own Misses holds the time-out, unlike the journal's Misses seen in the first
    // test.
    QCOMPARE(Second.Misses().size(), 1);
    QCOMPARE(Second.Misses()[0].Outcome, TAnswerOutcome::TimedOut);
    Service.Flush();
    // A journal that works tells nothing.
    QVERIFY(Told.isEmpty());
    // The second end of a game changes nothing.
    const TProgressSummary Summary =
        Service.Ask<TProgressSummary>([](TJournal& J) { return J.Progress("Anna"); }).result();
    QCOMPARE(Summary.Games.size(), 1);
    QCOMPARE(Summary.Games[0].Score, 0);
    // Both games count as played; only the first, ended as Over, has a score point.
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
    // Reads this player's history of the robin picture through the service, waiting for the
    // answer.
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
        // Reading ahead keeps the player's histories at hand; the first check shows what they hold
        // at that point.
        Service.ReadHistoriesAhead("Anna");
        QCOMPARE(Past(), QList<bool>{false});
    }
    if (Way == "other") {
        Service.Flush();
        TOtherConnection Other(File());
        // Another connection copies every answer row with its time a second later (times are kept
        // in milliseconds), a second wrong answer the service never wrote; the expected history
        // then shows the histories read ahead are read again from the file, not only added to.
        QCOMPARE(Other.Exec("INSERT INTO answers(game, player, at, collection, picture, asked, "
                            "outcome) SELECT game, player, at + 1000, collection, picture, asked, "
                            "outcome FROM answers"),
                 SQLITE_OK);
        Service.Post([](TJournal& J) {
            J.BeginGame(Start("g2", "Anna", 100));
            J.AddAnswers("g2", {Answer("Robin", TAnswerOutcome::Right, 105)});
        });
        // The first miss, the copied miss, then the later game's right answer: false, false, true.
        QCOMPARE(Past(), Expected);
        return;
    }
    // The second miss a name run out of time: a miss too, whichever way the
    // past is read.
    Service.Post([](TJournal& J) {
        J.AddAnswers("g1", {Answer("Robin", TAnswerOutcome::TimedOut, 6)});
        J.BeginGame(Start("g2", "Anna", 100));
        J.AddAnswers("g2", {Answer("Robin", TAnswerOutcome::Right, 105)});
    });
    if (Way == "game") {
        TGameJournal Game(Service, Start(QString(), "Anna", 200), true);
        Game.Answer(Answer("Robin", TAnswerOutcome::Wrong, 205, "Owl"));
        // A game's HistoryOf gives the past first, then this game's own answers after it.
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
    // The player is shown under the lower-case spelling of the first game, the misses game.
    QCOMPARE(Anna.Player, QString("anna"));
    QCOMPARE(Anna.GamesPlayed, 2);
    // The timed-out owl is counted neither among the answers nor among the misses here: the other
    // player gave three answers and has two.
    QCOMPARE(Anna.Answers, 2);
    QCOMPARE(Anna.RightAnswers, 1);
    // 30 seconds for the misses game and 15 for the abandoned one.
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
    // Only games ended as Over are listed; the abandoned game is not.
    QCOMPARE(All.Games[0].Player, QString("Ben"));
    QCOMPARE(All.Games[0].Score, 4);
    QVERIFY(!All.Games[0].MissesOnly);
    QCOMPARE(All.Games[1].Player, QString("anna"));
    QVERIFY(All.Games[1].MissesOnly);
    // Rates are grouped under the collection's name, both players' answers together.
    QCOMPARE(All.Rates.size(), 1);
    QCOMPARE(All.Rates[0].Name, QString("Birds"));
    QCOMPARE(All.Rates[0].Right, 2);
    QCOMPARE(All.Rates[0].Answers, 4);
    // Wren was missed by both.
    QCOMPARE(All.MostMissed.size(), 1);
    QCOMPARE(All.MostMissed[0].Name, QString("Wren"));
    QCOMPARE(All.MostMissed[0].CollectionName, QString("Birds"));
    QCOMPARE(All.MostMissed[0].Misses, 2);
    // The three answers on that picture are one miss from each player and one right answer in the
    // misses game.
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
    // In the one-player view the same picture counts that player's two answers only.
    QCOMPARE(One.MostMissed[0].Answers, 2);
    QVERIFY(Journal.Progress("Nobody").Players.isEmpty());
}

void TestJournal::wideValuesAreNotCutToInt_data() {
    QTest::addColumn<QByteArray>("Change");
    QTest::addColumn<qint64>("Score");
    QTest::addColumn<qint64>("Seconds");
    // 2147483647 is the largest 32-bit int; the next two rows go past either end of it.
    QTest::newRow("the highest int")
        << QByteArray("UPDATE games SET score = 2147483647") << qint64(2147483647) << qint64(60);
    QTest::newRow("a score past int")
        << QByteArray("UPDATE games SET score = 5000000000") << qint64(5000000000) << qint64(60);
    QTest::newRow("a score below int")
        << QByteArray("UPDATE games SET score = -5000000000") << qint64(-5000000000) << qint64(60);
    // The end is set 3155760000000 ms after the start, that is 100 × 365.25 × 86400 = 3155760000
    // seconds, also past int; the score stays 7.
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
    // The temporary connection closes at the end of this statement, before the journal opens the
    // file again.
    QCOMPARE(TOtherConnection(File()).Exec(Change.constData()), SQLITE_OK);
    TJournal Journal(File());
    const TProgressSummary Summary = Journal.Progress("Anna");
    QCOMPARE(Summary.Games.size(), 1);
    QCOMPARE(Summary.Games[0].Score, Score);
    QCOMPARE(Summary.SecondsPlayed, Seconds);
    QCOMPARE(Journal.ProgressOfAllPlayers().Players.value(0).SecondsPlayed, Seconds);
    // Column 5 is game_score, exported in full.
    QCOMPARE(ParseCsv(Csv(Journal, "Anna")).value(1).value(5), QString::number(Score));
}

void TestJournal::csvExportIsStreamedWithProgressAndCanBeStopped_data() {
    QTest::addColumn<int>("StopAfter");
    QTest::addColumn<bool>("FileBefore");
    // StopAfter is the call of the callback that answers stop; -1 never stops. With 4500 answers
    // the third call is the last one, after every row has been made.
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
                                                 // The callback returns true to go on: always when
                                                 // StopAfter is negative, otherwise until its
                                                 // StopAfter-th call.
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
        // The file written equals Csv's own text: the header and 4500 rows.
        QCOMPARE(QString::fromUtf8(Written), Whole);
        QCOMPARE(ParseCsv(Whole).size(), 4501);
    } else {
        QCOMPARE(int(Result.Outcome), int(TCsvExportOutcome::Stopped));
        QCOMPARE(Told.size(), StopAfter);
        // A stopped export leaves the older file as it was, or no file at all.
        QCOMPARE(Written, FileBefore ? QByteArray("older export\r\n") : QByteArray());
    }
    // No other file whose name starts with "export" is left, so a stopped run leaves nothing half
    // written.
    QCOMPARE(QDir(FDir->path()).entryList({"export*"}, QDir::Files),
             FileBefore || StopAfter < 0 ? QStringList{"export.csv"} : QStringList());

    // A folder that is not there: failed, with the system's reason, no file.
    const TCsvExport Failed =
        Service.ExportCsv(FDir->filePath("gone/export.csv"), QString()).result();
    QCOMPARE(int(Failed.Outcome), int(TCsvExportOutcome::Failed));
    QVERIFY(!Failed.Error.isEmpty());
    // The missing folder is not made.
    QVERIFY(!QFileInfo::exists(FDir->filePath("gone")));
}

void TestJournal::aMissesGameReadsBackAsOne_data() {
    QTest::addColumn<bool>("MissesOnly");
    QTest::addColumn<TGameKind>("Kind");
    QTest::newRow("an ordinary game") << false << TGameKind::Timed;
    QTest::newRow("a misses game") << true << TGameKind::Timed;
    QTest::newRow("a relaxed misses game") << true << TGameKind::Relaxed;
}

void TestJournal::aMissesGameReadsBackAsOne() {
    QFETCH(bool, MissesOnly);
    QFETCH(TGameKind, Kind);
    {
        TJournal Journal(File());
        TJournalGameStart Game = Start("g1", "Anna");
        Game.MissesOnly = MissesOnly;
        Game.Kind = Kind;
        Journal.BeginGame(Game);
        Journal.EndGame("g1", End(30, 5));
        const QList<TGamePoint> Games = Journal.Progress("Anna").Games;
        QCOMPARE(Games.size(), 1);
        QCOMPARE(Games[0].MissesOnly, MissesOnly);
        QCOMPARE(Games[0].Kind, Kind);
    }
    // The journal closed at the end of the block above; the file holds MissesOnly as 0 or 1.
    QCOMPARE(TOtherConnection(File()).Number("SELECT misses_only FROM games"), MissesOnly ? 1 : 0);
}

void TestJournal::forgetHistoryLeavesNoRowOfThePlayer() {
    // Forget History that removed the games but kept every answer of the
    // player passed: the window and the export read answers through games.
    {
        TJournalService Service(File());
        for (const char* Player : {"Annabel", "Ben"}) {
            TGameJournal Game(Service, Start(QString(), Player), false);
            Game.Answer(Answer("Robin", TAnswerOutcome::Right, 5));
            Game.Answer(Answer("Wren", TAnswerOutcome::Wrong, 6, "Owl"));
            Game.End(End(10, 3));
        }
        // The service's destructor at the end of the block finishes this write before the file is
        // read.
        Service.Post([](TJournal& J) { J.ForgetPlayer("ANNABEL"); });
    }
    TOtherConnection Other(File());
    // No player, game or answer row of the forgotten player is left, nor any game or answer row
    // pointing at a player or game that is gone.
    QCOMPARE(Other.Number("SELECT COUNT(*) FROM players WHERE name = 'Annabel'"), 0);
    QCOMPARE(Other.Number("SELECT COUNT(*) FROM games WHERE player NOT IN "
                          "(SELECT id FROM players)"),
             0);
    QCOMPARE(Other.Number("SELECT COUNT(*) FROM answers WHERE player NOT IN "
                          "(SELECT id FROM players) OR game NOT IN (SELECT id FROM games)"),
             0);
    // The other player keeps all of theirs.
    QCOMPARE(Other.Number("SELECT COUNT(*) FROM players"), 1);
    QCOMPARE(Other.Number("SELECT COUNT(*) FROM games"), 1);
    QCOMPARE(Other.Number("SELECT COUNT(*) FROM answers"), 2);
    // Nor is the name left in the file's free space.
    const QByteArray Bytes = FileBytes(File());
    // Both the stored name and its lower-case fold are looked for in the raw bytes.
    QVERIFY(!Bytes.contains("Annabel") && !Bytes.contains("annabel"));
}

void TestJournal::theEndOfTheRunLeavesEveryPostedWriteInTheFile_data() {
    QTest::addColumn<bool>("ProgramsJournal");
    QTest::newRow("a service ended") << false;
    QTest::newRow("the program's journal closed") << true;
}

void TestJournal::theEndOfTheRunLeavesEveryPostedWriteInTheFile() {
    // A worker that stopped at the end of the run with writes still queued
    // lost the last games: the run ends while the worker is still busy.
    QFETCH(bool, ProgramsJournal);
    // JournalFile() follows the exe folder, so the program's journal lands in the temporary
    // folder; the guard sets the folder back however the test ends.
    SetExeFolder(FDir->path());
    const auto Restore = qScopeGuard([] { SetExeFolder(QString()); });
    QCOMPARE(JournalFile(), File());
    auto Own = ProgramsJournal ? nullptr : std::make_unique<TJournalService>(File());
    TJournalService& Service = ProgramsJournal ? Journal() : *Own;
    std::promise<void> Open;
    std::shared_future<void> Gate = Open.get_future().share();
    // The first job blocks the worker until the gate opens, ten seconds at most, so the 40 games
    // below queue up behind it.
    Service.Post([Gate](TJournal&) { Gate.wait_for(std::chrono::seconds(10)); });
    for (int G = 0; G < 40; ++G) {
        TGameJournal Game(Service, Start(QString(), "Anna", G * 100), false);
        Game.Answer(Answer("Robin", TAnswerOutcome::Right, G * 100 + 5));
        Game.End(End(G * 100 + 10, 1));
    }
    // Opens the gate 300 ms later, while the close or the destructor below is already under way.
    std::thread Opener([&Open] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        Open.set_value();
    });
    if (ProgramsJournal)
        CloseJournal();
    else
        Own.reset();
    Opener.join();
    TOtherConnection Other(File());
    // All 40 games, with how = 1, and their 40 answers are in the file.
    QCOMPARE(Other.Number("SELECT COUNT(*) FROM games WHERE how = 1"), 40);
    QCOMPARE(Other.Number("SELECT COUNT(*) FROM answers"), 40);
}

void TestJournal::aJournalMovedWithItsFolderKeepsItsHistory_data() {
    QTest::addColumn<bool>("OwnPlayerFolder");
    QTest::addColumn<QString>("Moved");
    QTest::addColumn<QString>("Shown");
    QTest::newRow("the game's own folder moved, the player's files in it") << false << "game"
                                                                           << "Birds/";
    QTest::newRow("installed: the game folder moved") << true << "game"
                                                      << "Birds/";
    QTest::newRow("installed: the player's folder moved") << true << "player"
                                                          << "Birds (mine)/";
}

void TestJournal::aJournalMovedWithItsFolderKeepsItsHistory() {
    // The journal kept whole paths: after the game folder moved, Progress
    // showed each collection twice and the missed pictures' files were not
    // found; the export named this machine's folders.
    QFETCH(bool, OwnPlayerFolder);
    QFETCH(QString, Moved);
    QFETCH(QString, Shown);
    const QString Base = FDir->path() + "/";
    // Without a folder of its own the player's root is the game root.
    const auto Roots = [&](const QString& Game, const QString& Player) {
        return TJournalRoots{Base + Game, OwnPlayerFolder ? Base + Player : Base + Game};
    };
    const TJournalRoots Old = Roots("stick/Tandrel/", "home/tandrel/");
    const TJournalRoots New = Moved == "game" ? Roots("disk/Tandrel/", "home/tandrel/")
                                              : Roots("stick/Tandrel/", "newhome/tandrel/");
    const auto BirdsOf = [&](const TJournalRoots& R) {
        // The collection sits under whichever root the row moves.
        return (Moved == "player" ? R.PlayerFolder : R.GameFolder) + "Birds/";
    };
    // A collection under neither root, whose path the journal keeps whole.
    const QString Outside = Base + "elsewhere/Fish/";
    MakePictures(BirdsOf(Old), {"Robin.jpg", "Wren.jpg"});
    QVERIFY(QDir().mkpath(Old.PlayerFolder));
    const QString File = Old.PlayerFolder + "journal.db";
    {
        TJournal Journal(File, Old);
        TJournalGameStart Game = Start("g1", "Anna");
        Game.Collections = {BirdsOf(Old), Outside};
        Journal.BeginGame(Game);
        TJournalAnswer Miss = Answer("Wren", TAnswerOutcome::Wrong, 5, "Robin");
        Miss.Collection = Miss.ClickedCollection = BirdsOf(Old);
        TJournalAnswer Fish = Answer("Cod", TAnswerOutcome::Right, 6);
        Fish.Collection = Outside;
        Journal.AddAnswers("g1", {Miss, Fish});
        Journal.EndGame("g1", End(10, 1));
    }
    // The moved root's folder is renamed, the new parent folder being made first.
    const QString Moving = Moved == "game" ? "stick/Tandrel" : "home";
    const QString To = Moved == "game" ? "disk/Tandrel" : "newhome";
    QVERIFY(QDir().mkpath(QFileInfo(Base + To).path()));
    QVERIFY(QDir().rename(Base + Moving, Base + To));

    // Reopened with the new roots, the same file must resolve the first game's rows below them.
    TJournal Journal(New.PlayerFolder + "journal.db", New);
    TJournalGameStart Game = Start("g2", "Anna", 100);
    Game.Collections = {BirdsOf(New)};
    Journal.BeginGame(Game);
    TJournalAnswer Right = Answer("Wren", TAnswerOutcome::Right, 105);
    Right.Collection = BirdsOf(New);
    Journal.AddAnswers("g2", {Right});

    const TProgressSummary Summary = Journal.Progress("Anna");
    // Both games' answers in the moved collection merge into one rate under its new path, 2
    // answers; the outside collection is the other rate.
    QCOMPARE(Summary.Rates.size(), 2);
    const auto Birds = std::find_if(Summary.Rates.cbegin(), Summary.Rates.cend(),
                                    [](const TCollectionRate& R) { return R.Name == "Birds"; });
    QVERIFY(Birds != Summary.Rates.cend());
    QCOMPARE(Birds->Collection, BirdsOf(New));
    QCOMPARE(Birds->Answers, 2);
    QCOMPARE(Summary.Rates[Birds == Summary.Rates.cbegin() ? 1 : 0].Collection, Outside);
    QCOMPARE(Summary.MostMissed.size(), 1);
    const TMissedPicture& Missed = Summary.MostMissed[0];
    // The missed picture's file, and below the clicked one, are found under the new root.
    QVERIFY2(QFileInfo::exists(Missed.Collection + Missed.Picture), qPrintable(Missed.Collection));
    QCOMPARE(Missed.Answers, 2);
    const QList<TJournalAnswer> Misses = Journal.Misses("g1");
    QCOMPARE(Misses.size(), 1);
    QVERIFY(QFileInfo::exists(Misses[0].Collection + Misses[0].Picture));
    QVERIFY(QFileInfo::exists(Misses[0].ClickedCollection + Misses[0].ClickedPicture));
    QCOMPARE(
        Journal.PictureHistories("Anna").value(PictureKey(BirdsOf(New), "Wren.jpg")).RightInOrder,
        (QList<bool>{false, true}));
    const QList<QStringList> Rows = ParseCsv(Csv(Journal, "Anna"));
    QCOMPARE(Rows.size(), 4);
    // The export names a collection below a root relative to it, "Birds/", or "Birds (mine)/"
    // under the player's root; the outside collection keeps its whole path.
    QCOMPARE(Rows[1][9], Shown);
    QCOMPARE(Rows[1][13], Shown);
    QCOMPARE(Rows[2][9], Outside);
    QCOMPARE(Rows[3][9], Shown);
}

void TestJournal::aFirstVersionJournalIsBroughtUpWithEveryRow() {
    // A journal of the first version keeps whole paths: it is brought up in
    // place, every row kept, the paths below a root made relative.
    const QString Game = FDir->path() + "/game/";
    const QString Mine = FDir->path() + "/mine/";
    const TJournalRoots Roots{Game, Mine};
    {
        TOtherConnection Old(File());
        QCOMPARE(Old.Exec(FirstVersionTables), SQLITE_OK);
        // The first player's game lists three collections, under the game root, under the player
        // root and outside both; the second player's answer lies in a subfolder of the game root,
        // with the click outside.
        const QByteArray Rows =
            "INSERT INTO players VALUES(1, 'Anna', 'anna'), (2, 'Ben', 'ben');"
            "INSERT INTO games VALUES(1, 'g1', 1, 1000, 9000, '[\"" +
            Game.toUtf8() + "Birds/\",\"" + Mine.toUtf8() +
            "Cats/\",\"/media/Fish/\"]', 0, 1, 2, 17, 1, 1),"
            "(2, 'g2', 2, 20000, NULL, '[]', 1, 0, 0, 0, 0, 0);"
            "INSERT INTO answers VALUES"
            "(1, 1, 1, 2000, '" +
            Game.toUtf8() +
            "Birds/', 'Robin.jpg', 'Robin', 1, NULL, NULL, NULL),"
            "(2, 1, 1, 3000, '" +
            Mine.toUtf8() + "Cats/', 'Tom.jpg', 'Tom', 0, '" + Game.toUtf8() +
            "Birds/', 'Wren.jpg', 'Wren'),"
            "(3, 1, 1, 4000, '/media/Fish/', 'Cod.jpg', 'Cod', 2, NULL, NULL, NULL),"
            "(4, 2, 2, 21000, '" +
            Game.toUtf8() +
            "Birds/Sea/', 'Gull.jpg', 'Gull', 0, '/media/Fish/', "
            "'Cod.jpg', 'Cod');";
        QCOMPARE(Old.Exec(Rows.constData()), SQLITE_OK);
    }
    {
        TJournal Journal(File(), Roots);
        QCOMPARE(Journal.Players(), (QStringList{"Anna", "Ben"}));
        const TProgressSummary Anna = Journal.Progress("Anna");
        QCOMPARE(Anna.GamesPlayed, 1);
        QCOMPARE(Anna.Games.value(0).Score, 17);
        QVERIFY(Anna.Games.value(0).MissesOnly);
        QCOMPARE(Anna.Rates.size(), 2);
        // Read back, paths are whole again, under the roots given now.
        QCOMPARE(Anna.Rates[0].Collection, Game + "Birds/");
        QCOMPARE(Anna.Rates[1].Collection, Mine + "Cats/");
        const QList<TJournalAnswer> Misses = Journal.Misses("g1");
        QCOMPARE(Misses.size(), 1);
        QCOMPARE(Misses[0].Collection, Mine + "Cats/");
        QCOMPARE(Misses[0].ClickedCollection, Game + "Birds/");
        QCOMPARE(Journal.Misses("g2").value(0).ClickedCollection, QString("/media/Fish/"));
        QCOMPARE(Journal.Progress("Ben").Rates.value(0).Collection, Game + "Birds/Sea/");
    }
    TOtherConnection Other(File());
    // Opening the journal raised user_version to SchemaVersion in place and kept every row.
    QCOMPARE(Other.Number("PRAGMA user_version"), TJournal::SchemaVersion);
    QCOMPARE(Other.Number("SELECT COUNT(*) FROM players"), 2);
    QCOMPARE(Other.Number("SELECT COUNT(*) FROM games"), 2);
    // In the rows checked below, collection_root 1 is the game root, 2 the player root and 0 no
    // root, the path then kept whole; the clicked side has a root column of its own.
    QCOMPARE(Other.Number("SELECT COUNT(*) FROM answers"), 4);
    // Every row as it was, the folders below their roots.
    QCOMPARE(Other.Number("SELECT COUNT(*) FROM answers WHERE "
                          "(id = 1 AND collection_root = 1 AND collection = 'Birds/' AND "
                          " clicked_root IS NULL AND picture = 'Robin.jpg' AND at = 2000) OR "
                          "(id = 2 AND collection_root = 2 AND collection = 'Cats/' AND "
                          " clicked_root = 1 AND clicked_collection = 'Birds/' AND "
                          " clicked_name = 'Wren' AND outcome = 0) OR "
                          "(id = 3 AND collection_root = 0 AND collection = '/media/Fish/' AND "
                          " outcome = 2) OR "
                          "(id = 4 AND collection_root = 1 AND collection = 'Birds/Sea/' AND "
                          " clicked_root = 0 AND clicked_collection = '/media/Fish/')"),
             4);
    // The collections list becomes pairs of root and path.
    QCOMPARE(Other.Number("SELECT COUNT(*) FROM games WHERE id = 1 AND collections = "
                          "'[[1,\"Birds/\"],[2,\"Cats/\"],[0,\"/media/Fish/\"]]' AND "
                          "score = 17 AND ended = 9000 AND misses_only = 1 AND how = 1"),
             1);
}

void TestJournal::aJournalWithTablesMissingGetsThem_data() {
    QTest::addColumn<int>("Version");
    QTest::addColumn<QByteArray>("Drop");
    // Version 1 builds the first version's tables by script; version 2 lets TJournal make this
    // version's tables; the listed tables are dropped afterwards.
    QTest::newRow("first version, no tables") << 1 << QByteArray("answers,games,players");
    QTest::newRow("first version, no answers") << 1 << QByteArray("answers");
    QTest::newRow("this version, no games or answers") << 2 << QByteArray("answers,games");
}

void TestJournal::aJournalWithTablesMissingGetsThem() {
    // A journal with its version number but without its tables was given up
    // for good, and the player told so at every start.
    QFETCH(int, Version);
    QFETCH(QByteArray, Drop);
    {
        TOtherConnection Old(File());
        if (Version == 1) {
            QCOMPARE(Old.Exec(FirstVersionTables), SQLITE_OK);
        } else {
            TJournal Made(File());
        }
        // A player row that survives unless the players table itself is dropped.
        QCOMPARE(Old.Exec("INSERT OR IGNORE INTO players VALUES(7, 'Cara', 'cara')"), SQLITE_OK);
        for (const QByteArray& Table : Drop.split(','))
            QCOMPARE(Old.Exec("DROP TABLE " + Table), SQLITE_OK);
    }
    TToldTexts Told;
    {
        TJournalService Service(File());
        Service.Tell = Told.Tell();
        TGameJournal Game(Service, Start(QString(), "Anna"), true);
        Game.Answer(Answer("Robin", TAnswerOutcome::Right, 5));
        Game.End(End(10, 2));
        Service.Flush();
        // The journal stays usable, gets its missing tables back and keeps the game.
        QVERIFY(Service.Usable());
        const TProgressSummary Summary =
            Service.Ask<TProgressSummary>([](TJournal& J) { return J.Progress("Anna"); }).result();
        QCOMPARE(Summary.Answers, 1);
        QCOMPARE(Summary.Games.size(), 1);
    }
    // Nothing is told and nothing is set aside beside the journal.
    QCOMPARE(Told.Read(), QStringList());
    QCOMPARE(QDir(FDir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"journal.db"});
    TOtherConnection Other(File());
    QCOMPARE(Other.Number("PRAGMA user_version"), TJournal::SchemaVersion);
    QCOMPARE(Other.Number("SELECT COUNT(*) FROM players WHERE name = 'Cara'"),
             Drop.contains("players") ? 0 : 1);
}

void TestJournal::aStrayCompanionIsSetAsideNotTheJournal_data() {
    QTest::addColumn<QString>("Companion");
    QTest::addColumn<QString>("Kind");
    QTest::newRow("a pipe for the log") << "-wal"
                                        << "pipe";
    QTest::newRow("a link for the shared memory") << "-shm"
                                                  << "link";
    QTest::newRow("a folder for the log") << "-wal"
                                          << "folder";
}

void TestJournal::aStrayCompanionIsSetAsideNotTheJournal() {
    // A pipe, link or folder by a companion's name had the sound journal
    // set aside as damaged, and every game before was gone from Progress.
    QFETCH(QString, Companion);
    QFETCH(QString, Kind);
    {
        TJournal Earlier(File());
        Earlier.BeginGame(Start("g1", "Anna"));
        Earlier.AddAnswers("g1", {Answer("Robin", TAnswerOutcome::Right, 5)});
    }
    const QString Stray = File() + Companion;
    const QString Target = FDir->filePath("somebody-elses.file");
    if (Kind == "pipe") {
        // mkfifo makes a named pipe where the write-ahead log file goes.
        QCOMPARE(::mkfifo(QFile::encodeName(Stray).constData(), 0600), 0);
    } else if (Kind == "link") {
        QFile Out(Target);
        QVERIFY(Out.open(QIODevice::WriteOnly));
        Out.write("keep me");
        Out.close();
        // The link points at another file, which must come through untouched.
        QVERIFY(QFile::link(Target, Stray));
    } else {
        QVERIFY(QDir().mkdir(Stray));
    }
    TToldTexts Told;
    {
        TJournalService Service(File());
        Service.Tell = Told.Tell();
        TGameJournal Game(Service, Start(QString(), "Anna", 100), false);
        Game.Answer(Answer("Wren", TAnswerOutcome::Right, 105));
        Game.End(End(110, 1));
        const TProgressSummary Summary =
            Service.Ask<TProgressSummary>([](TJournal& J) { return J.Progress("Anna"); }).result();
        // The earlier game is still read from the kept journal.
        QCOMPARE(Summary.GamesPlayed, 2);
        QCOMPARE(Summary.Answers, 2);
        QVERIFY(Service.Usable());
    }
    const QStringList Texts = Told.Read();
    QCOMPARE(Texts.size(), 1);
    // One message names the companion that was set aside.
    QVERIFY2(Texts[0].contains("set aside") && Texts[0].contains("journal.db" + Companion),
             qPrintable(Texts[0]));
    // QDir::System makes the listing include the pipe and the link.
    const QStringList Entries =
        QDir(FDir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    QVERIFY2(Entries.contains("journal.db"), qPrintable(Entries.join(' ')));
    QVERIFY2(Entries.filter("damaged").isEmpty(), qPrintable(Entries.join(' ')));
    // The stray is renamed with a ".stray-" suffix, and nothing is marked damaged.
    QCOMPARE(Entries.filter(QRegularExpression("^journal\\.db" + Companion + "\\.stray-")).size(),
             1);
    if (Kind == "link")
        QCOMPARE(FileBytes(Target), QByteArray("keep me"));
}

void TestJournal::aJournalHeldByAnotherProgramKeepsEveryWrite_data() {
    QTest::addColumn<QString>("When");
    QTest::newRow("freed while the game goes on") << "playing";
    QTest::newRow("freed just after the end of the run") << "end";
    QTest::newRow("held before an earlier version is brought up") << "upgrade";
}

void TestJournal::aJournalHeldByAnotherProgramKeepsEveryWrite() {
    // Held past the wait ("database is locked"), the journal was given up
    // for the run, and every later game was lost.
    QFETCH(QString, When);
    {
        TOtherConnection Made(File());
        if (When == "upgrade")
            QCOMPARE(Made.Exec(FirstVersionTables), SQLITE_OK);
        else
            TJournal Made2(File());
    }
    TOtherConnection Other(File());
    // BEGIN IMMEDIATE takes the write lock and keeps it, so the service's writes wait.
    QCOMPARE(Other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    TToldTexts Told;
    auto Service = std::make_unique<TJournalService>(File());
    Service->Tell = Told.Tell();
    for (int G = 0; G < 3; ++G) {
        TGameJournal Game(*Service, Start(QString(), "Anna", G * 100), G == 2);
        Game.Answer(Answer("Robin", TAnswerOutcome::Wrong, G * 100 + 5, "Owl"));
        Game.Answer(Answer("Robin", TAnswerOutcome::Right, G * 100 + 6));
        // The practice draw reads while the writes wait, and does not wait.
        if (G == 2)
            QCOMPARE(Game.HistoryOf("/games/Birds/", "Robin.jpg"), (QList<bool>{false, true}));
        Game.End(End(G * 100 + 10, 2));
    }
    // Waits up to 20 seconds for the single message that the journal is in use.
    QTRY_COMPARE_WITH_TIMEOUT(Told.Read().size(), 1, 20000);
    QVERIFY2(Told.Read()[0].contains("in use by another program"), qPrintable(Told.Read()[0]));
    if (When == "end") {
        // Commits a second later, while the service's destructor waits with writes still queued.
        std::thread Freer([&Other] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1000));
            Other.Exec("COMMIT");
        });
        Service.reset();
        Freer.join();
    } else {
        // While the lock is held the service stays usable; after the commit Flush writes what
        // waited.
        QVERIFY(Service->Usable());
        QCOMPARE(Other.Exec("COMMIT"), SQLITE_OK);
        Service->Flush();
        QVERIFY(Service->Usable());
        Service.reset();
    }
    // No further message once the lock is gone.
    QCOMPARE(Told.Read().size(), 1);
    QCOMPARE(Other.Number("PRAGMA user_version"), TJournal::SchemaVersion);
    QCOMPARE(Other.Number("SELECT COUNT(*) FROM games WHERE how = 1 AND score = 2"), 3);
    QCOMPARE(Other.Number("SELECT COUNT(*) FROM answers"), 6);
    // In the order played.
    QCOMPARE(Other.Number("SELECT COUNT(*) FROM answers a JOIN answers b ON b.id = a.id + 1 "
                          "WHERE b.at < a.at"),
             0);
}

void TestJournal::aLaterVersionsJournalServesTheRunFromMemory() {
    // A journal of a later version was given up at the first New Game:
    // Progress said "No games yet", Export could not read it, the misses of
    // the run's earlier games were lost to the draw, and empty companions
    // were left beside it.
    {
        TJournal Journal(File());
        Journal.BeginGame(Start("g1", "Anna"));
        Journal.AddAnswers("g1", {Answer("Robin", TAnswerOutcome::Right, 5)});
        Journal.EndGame("g1", End(10, 4));
    }
    QCOMPARE(
        TOtherConnection(File()).Exec(
            QByteArray("PRAGMA user_version=" + QByteArray::number(TJournal::SchemaVersion + 1))
                .constData()),
        SQLITE_OK);
    const QByteArray Before = FileBytes(File());
    TToldTexts Told;
    {
        TJournalService Service(File());
        Service.Tell = Told.Tell();
        {
            TGameJournal First(Service, Start(QString(), "Anna", 100), true);
            First.Answer(Answer("Robin", TAnswerOutcome::Wrong, 105, "Owl"));
            First.End(End(110, 0));
        }
        TGameJournal Second(Service, Start(QString(), "Anna", 200), true);
        // The file's right answer, then the first game's wrong answer, kept in memory.
        QCOMPARE(Second.HistoryOf("/games/Birds/", "Robin.jpg"), (QList<bool>{true, false}));
        const TProgressSummary Summary =
            Service.Ask<TProgressSummary>([](TJournal& J) { return J.Progress("Anna"); }).result();
        QCOMPARE(Summary.GamesPlayed, 1);
        QCOMPARE(Summary.Games.value(0).Score, 4);
        const QString Target = FDir->filePath("export.csv");
        // The export reads the file: the header and its one answer.
        QCOMPARE(int(Service.ExportCsv(Target, QString()).result().Outcome),
                 int(TCsvExportOutcome::Written));
        QCOMPARE(ParseCsv(QString::fromUtf8(FileBytes(Target))).size(), 2);
        QFile::remove(Target);
        Service.Flush();
        QVERIFY(Service.Usable());
    }
    const QStringList Texts = Told.Read();
    QCOMPARE(Texts.size(), 1);
    QVERIFY2(Texts[0].contains("later version"), qPrintable(Texts[0]));
    // The file's bytes and the folder are as they were before the run.
    QCOMPARE(FileBytes(File()), Before);
    QCOMPARE(QDir(FDir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"journal.db"});
}

QTEST_GUILESS_MAIN(TestJournal)
#include "test_journal.moc"
