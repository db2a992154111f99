// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Exceptions.h"

#include <functional>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class QIODevice;
class TSqlStatement;
struct sqlite3;

// The journal could not be opened, read or written.
class EJournalError : public Exception {
public:
    using Exception::Exception;
};

// Another program held the journal past the wait: nothing was written, and
// the same write may be tried again later.
class EJournalBusy : public EJournalError {
public:
    using EJournalError::EJournalError;
};

// The folders a collection can lie below. The journal keeps a collection as
// its path below one of them and which one, so the history of a game folder
// that moved (a portable game on a stick, a new home folder) goes with it.
enum class TCollectionRoot { Absolute = 0, GameFolder = 1, PlayerFolder = 2 };

struct TJournalRoots {
    // Both end in "/"; empty when there is none.
    QString GameFolder;
    QString PlayerFolder;

    // ExeFolder() and UserFolder() as they are now.
    static TJournalRoots Current();
    // The root a folder lies below (the deepest that holds it) and its path
    // there; a folder below neither keeps its whole path.
    TCollectionRoot RootOf(const QString& Folder, QString& Below) const;
    QString Resolve(TCollectionRoot Root, const QString& Below) const;
};

// How one question of a level ended.
enum class TAnswerOutcome { Wrong = 0, Right = 1, TimedOut = 2 };

// What kind of game a row is.
enum class TGameKind { Timed = 0, Relaxed = 1 };

// How a game ended: played to its end (time out, or stopped from the
// Images command with its score shown), or abandoned unscored (a new game
// or the end of the run replaced it).
enum class TGameEnd { Running = 0, Over = 1, Abandoned = 2 };

// One question as the player answered it. A picture is named by its
// collection folder (a whole path, as the play lists name folders) and its
// file name in that folder. The journal keeps the folder below its root and
// gives it back below the root as it lies now.
struct TJournalAnswer {
    QDateTime Time;
    QString Collection;
    QString Picture;
    // The name the answer button asked for.
    QString Asked;
    TAnswerOutcome Outcome = TAnswerOutcome::Right;
    // A wrong click only: the picture clicked instead and its name.
    QString ClickedCollection;
    QString ClickedPicture;
    QString ClickedName;
};

struct TJournalGameStart {
    // Chosen by the caller, unique: answers and the end are sent before the
    // journal has numbered the game.
    QString Key;
    QString Player;
    QDateTime Start;
    QStringList Collections;
    TGameKind Kind = TGameKind::Timed;
    // A game of the misses of an earlier game.
    bool MissesOnly = false;
};

struct TJournalGameEnd {
    QDateTime End;
    int LevelsReached = 0;
    qint64 Score = 0;
    bool RecordedInHighScores = false;
    TGameEnd How = TGameEnd::Over;
};

// A picture's past for one player, oldest answer first: right (true), or
// missed: a wrong click, or the name left unanswered when time ran out.
struct TPictureHistory {
    QList<bool> RightInOrder;
};

// The journal's key of a picture: collection folder and file name.
QString PictureKey(const QString& Collection, const QString& Picture);

// A collection as the player knows it: its folder's own name ("Birds" for
// ".../Birds/").
QString CollectionName(const QString& Collection);

// Counts, scores and seconds are 64 bits wide all the way out of the
// journal: a journal of years, or a score a file was made to hold, must not
// wrap in whoever draws it. New members go at the end, with a default:
// whoever builds these by position keeps building them so.
struct TGamePoint {
    QDateTime Start;
    qint64 Score = 0;
    TGameKind Kind = TGameKind::Timed;
    // A game of the misses of an earlier game.
    bool MissesOnly = false;
    // Whose game it was, as first spelled (the summary of all players mixes
    // them).
    QString Player = {};
};

struct TCollectionRate {
    // The folder as it lies now, a whole path ending in "/".
    QString Collection;
    qint64 Right = 0;
    qint64 Answers = 0;
    // Its folder's own name, for labels.
    QString Name = {};
};

struct TMissedPicture {
    // The folder as it lies now, a whole path ending in "/".
    QString Collection;
    QString Picture;
    // The name the game asked for.
    QString Name;
    qint64 Misses = 0;
    qint64 Answers = 0;
    // The collection's folder's own name.
    QString CollectionName = {};
};

// One row of the class view: a player's totals.
struct TPlayerTotals {
    // As first spelled.
    QString Player;
    qint64 GamesPlayed = 0;
    qint64 Answers = 0;
    qint64 RightAnswers = 0;
    qint64 SecondsPlayed = 0;
};

// What the Progress window shows of one player, or of every player.
struct TProgressSummary {
    // As first spelled; empty for the summary of every player.
    QString Player;
    bool AllPlayers = false;
    // In the order played.
    QList<TGamePoint> Games;
    // By collection folder, in name order.
    QList<TCollectionRate> Rates;
    // At most 20, the most missed first.
    QList<TMissedPicture> MostMissed;
    // Each player summed up, in name order: the one player, or every player
    // with a game.
    QList<TPlayerTotals> Players;
    qint64 GamesPlayed = 0;
    qint64 Answers = 0;
    qint64 RightAnswers = 0;
    // From each game's start to its end; a game without an end counts to
    // its last answer.
    qint64 SecondsPlayed = 0;
};

// Called while a CSV export runs, after each batch of rows: the rows written
// and the rows in all. Returning false stops the export.
using TCsvProgress = std::function<bool(qint64 Done, qint64 Total)>;

// A player's journal of games and answers in one SQLite file (journal.db in
// the player's folder). Player names compare as the settings store compares
// them: ignoring case, "Anna" and "anna" are one player, kept under the
// spelling first seen. One object is one connection: it belongs to the thread
// that uses it (TJournalService keeps one on its worker).
//
// Every write is one transaction. Opening creates the file and its tables
// (also the tables missing from a file that has its version number), and
// brings a journal of an earlier version up to this one in one transaction.
// Collections are kept below their root (TJournalRoots) and read back below
// the roots given now.
//
// A file of a later schema version is read but never written: the games
// given to it are kept in memory for as long as the object lives, and what
// the game reads of itself (Misses, PictureHistories) has them. Errors raise
// EJournalError with the system's or SQLite's words; EJournalBusy when
// another program held the file past the wait.
class TJournal {
public:
    static constexpr int SchemaVersion = 2;

    explicit TJournal(const QString& File, const TJournalRoots& Roots = TJournalRoots::Current());
    ~TJournal();
    TJournal(const TJournal&) = delete;
    TJournal& operator=(const TJournal&) = delete;

    // The writes of Body land together or not at all.
    void Transaction(const std::function<void()>& Body);

    void BeginGame(const TJournalGameStart& Game);
    void AddAnswers(const QString& GameKey, const QList<TJournalAnswer>& Answers);
    void EndGame(const QString& GameKey, const TJournalGameEnd& End);

    // The wrong clicks of one game, in the order made.
    QList<TJournalAnswer> Misses(const QString& GameKey);
    // Every picture the player was asked, by PictureKey, each picture's
    // answers oldest first. The last player asked for is kept in memory and
    // kept up to date with what this connection writes, so asking again (a
    // new game) costs nothing; a write by another program is seen and read
    // anew.
    QHash<QString, TPictureHistory> PictureHistories(const QString& Player);
    TProgressSummary Progress(const QString& Player);
    // The class view: every player's games together, and each player's
    // totals in Players.
    TProgressSummary ProgressOfAllPlayers();
    // The players with a journal, as first spelled.
    QStringList Players();
    // Every answer of the player, or of every player when Player is empty,
    // as CSV with a header line (RFC 4180: fields with commas, quotes or
    // line breaks quoted, quotes doubled; a text that a spreadsheet would
    // take for a formula starts with "'"). Rows are written as they are
    // read, Progress told after each batch; false when Progress stopped it.
    bool WriteCsv(QIODevice& Out, const QString& Player, const TCsvProgress& Progress = {});
    // WriteCsv into File through QSaveFile: the file appears whole or not at
    // all (stopped, or failed with EJournalError).
    bool ExportCsv(const QString& File, const QString& Player, const TCsvProgress& Progress = {});
    // Removes the player's games and answers.
    void ForgetPlayer(const QString& Player);

    // Whether the file is of a later version: read, never written.
    bool WrittenByLaterVersion() const { return FLaterVersion; }

    // A file that is not a sound journal is moved aside (beside it, with the
    // time in its name) and its path returned; empty when the file is
    // sound, missing, or busy.
    static QString SetAsideIfDamaged(const QString& File);
    // Whatever lies where SQLite keeps the journal's companions (-wal,
    // -shm) and is no plain file (a pipe, a link, a folder) is renamed away,
    // with the time in its name: SQLite would wait on it or write through
    // it. Returns what was set aside, as it is named now. The journal itself
    // stays; a companion that cannot be moved keeps the journal from opening.
    static QStringList SetStrayCompanionsAside(const QString& File);

private:
    [[noreturn]] void Fail(const QString& What);
    void Exec(const char* Sql);
    // One transaction: all of Body lands, or nothing.
    void Write(const std::function<void()>& Body);
    void Done(TSqlStatement& Statement);
    // 0 when the player has no journal (and Create is false).
    long long PlayerId(const QString& Player, bool Create);
    // 0 when the journal has no such game; else its number, and its
    // player's in Player when given.
    long long GameId(const QString& GameKey, long long* Player = nullptr);
    // Player 0: every player.
    TProgressSummary Summarize(long long Player);
    QList<TPlayerTotals> TotalsOf(long long Player);
    long long DataVersion();
    void Prepare(const QString& File);
    // Of players, games and answers.
    long long TablesFound();
    bool AnswersKeepRoots();
    void UpgradeFrom1();
    // The games' collections as kept: [root, path below it] pairs.
    QString CollectionsJson(const QStringList& Folders) const;
    QString ShownCollection(long long Root, const QString& Below) const;
    QHash<QString, TPictureHistory> FileHistories(long long Player);
    // What a later version's journal cannot take: this object's games.
    bool Remember(const TJournalGameStart& Game);
    bool Remember(const QString& GameKey, const QList<TJournalAnswer>& Answers);

    sqlite3* FDb = nullptr;
    TJournalRoots FRoots;
    bool FReadOnly = false;
    bool FLaterVersion = false;
    struct TRememberedGame {
        QString Player;
        QList<TJournalAnswer> Answers;
    };
    // By game key, and the keys in the order begun.
    QHash<QString, TRememberedGame> FRemembered;
    QStringList FRememberedOrder;
    // Transactions open: writes within one join it.
    int FDepth = 0;
    // The past of the last player read (PictureHistories).
    struct THistoryCache {
        long long Player = 0;
        long long DataVersion = -1;
        QHash<QString, TPictureHistory> Histories;
    } FHistories;
};

// One CSV field: quoted when it holds a comma, a quote or a line break.
QString CsvField(const QString& Value);
// A text cell as a spreadsheet must read it: one that starts with "=", "+",
// "-", "@", a tab or a carriage return gets a leading "'", so it is never
// run as a formula. Numbers are written without it.
QString CsvText(const QString& Value);
