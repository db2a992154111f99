// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/Journal.h"

#include "core/ExeFolder.h"
#include "core/SqliteFile.h"

#include <algorithm>
#include <QDir>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QSaveFile>
#include <QStringConverter>
#include <QTextStream>
#include <sqlite3.h>
#include <unistd.h>

namespace {
// Another game of the same folder may be writing its end: wait for it.
constexpr int BusyTimeoutMs = 2000;

// The tables as the first journal made them: a file of that version may lack
// some (made by hand, or cut short), and gets them before it is brought up.
const char* const SchemaOf1 = R"sql(
CREATE TABLE IF NOT EXISTS players(
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL,
  fold TEXT NOT NULL UNIQUE);
CREATE TABLE IF NOT EXISTS games(
  id INTEGER PRIMARY KEY,
  key TEXT NOT NULL UNIQUE,
  player INTEGER NOT NULL,
  started INTEGER NOT NULL,
  ended INTEGER,
  collections TEXT NOT NULL,
  kind INTEGER NOT NULL,
  misses_only INTEGER NOT NULL,
  levels INTEGER NOT NULL DEFAULT 0,
  score INTEGER NOT NULL DEFAULT 0,
  recorded INTEGER NOT NULL DEFAULT 0,
  how INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS games_of_player ON games(player);
CREATE TABLE IF NOT EXISTS answers(
  id INTEGER PRIMARY KEY,
  game INTEGER NOT NULL,
  player INTEGER NOT NULL,
  at INTEGER NOT NULL,
  collection TEXT NOT NULL,
  picture TEXT NOT NULL,
  asked TEXT NOT NULL,
  outcome INTEGER NOT NULL,
  clicked_collection TEXT,
  clicked_picture TEXT,
  clicked_name TEXT);
CREATE INDEX IF NOT EXISTS answers_of_game ON answers(game);
CREATE INDEX IF NOT EXISTS answers_of_player
  ON answers(player, collection, picture, at, outcome, asked);
)sql";

// A collection is its path below a root (collection_root, clicked_root: a
// TCollectionRoot) ending in "/", or its whole path when below none; the
// games' collections are [root, path] pairs. The columns keep the first
// version's names and order, so a release that knows only that version
// still reads the names of the collections.
const char* const Schema = R"sql(
CREATE TABLE IF NOT EXISTS players(
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL,
  fold TEXT NOT NULL UNIQUE);
CREATE TABLE IF NOT EXISTS games(
  id INTEGER PRIMARY KEY,
  key TEXT NOT NULL UNIQUE,
  player INTEGER NOT NULL,
  started INTEGER NOT NULL,
  ended INTEGER,
  collections TEXT NOT NULL,
  kind INTEGER NOT NULL,
  misses_only INTEGER NOT NULL,
  levels INTEGER NOT NULL DEFAULT 0,
  score INTEGER NOT NULL DEFAULT 0,
  recorded INTEGER NOT NULL DEFAULT 0,
  how INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS games_of_player ON games(player);
CREATE TABLE IF NOT EXISTS answers(
  id INTEGER PRIMARY KEY,
  game INTEGER NOT NULL,
  player INTEGER NOT NULL,
  at INTEGER NOT NULL,
  collection TEXT NOT NULL,
  picture TEXT NOT NULL,
  asked TEXT NOT NULL,
  outcome INTEGER NOT NULL,
  clicked_collection TEXT,
  clicked_picture TEXT,
  clicked_name TEXT,
  collection_root INTEGER NOT NULL DEFAULT 0,
  clicked_root INTEGER);
CREATE INDEX IF NOT EXISTS answers_of_game ON answers(game);
-- A player's answers by picture, in the order given: the Progress window
-- and the practice draw read them straight from here, without a sort.
CREATE INDEX IF NOT EXISTS answers_of_player
  ON answers(player, collection_root, collection, picture, at, outcome, asked);
)sql";

// The tables every version has: players, games, answers.
constexpr long long TableCount = 3;

// Player names compare as the settings store compares them.
QString Fold(const QString& Name) {
    return Name.toCaseFolded();
}

long long Millis(const QDateTime& Time) {
    return Time.isValid() ? Time.toMSecsSinceEpoch() : 0;
}

QDateTime TimeOf(long long Millis) {
    return QDateTime::fromMSecsSinceEpoch(Millis).toUTC();
}

QString Iso(long long Millis) {
    return TimeOf(Millis).toString(Qt::ISODateWithMs);
}

QString OutcomeText(long long Outcome) {
    switch (TAnswerOutcome(Outcome)) {
    case TAnswerOutcome::Right:
        return QStringLiteral("right");
    case TAnswerOutcome::Wrong:
        return QStringLiteral("wrong");
    case TAnswerOutcome::TimedOut:
        return QStringLiteral("timed out");
    }
    return QString();
}

QString EndText(long long How) {
    switch (TGameEnd(How)) {
    case TGameEnd::Running:
        return QStringLiteral("running");
    case TGameEnd::Over:
        return QStringLiteral("over");
    case TGameEnd::Abandoned:
        return QStringLiteral("abandoned");
    }
    return QString();
}

// The answers judged right or wrong, of "answers a": a time-out says nothing
// of what the player knows.
constexpr const char* Judged = "a.outcome IN (0, 1)";
} // namespace

TJournalRoots TJournalRoots::Current() {
    return {ExeFolder(), UserFolder()};
}

TCollectionRoot TJournalRoots::RootOf(const QString& Folder, QString& Below) const {
    // The deepest root that holds it: a player's folder inside the game
    // folder is the player's.
    TCollectionRoot Root = TCollectionRoot::Absolute;
    qsizetype Length = 0;
    const std::pair<TCollectionRoot, const QString*> Roots[] = {
        {TCollectionRoot::GameFolder, &GameFolder}, {TCollectionRoot::PlayerFolder, &PlayerFolder}};
    for (const auto& [Which, Path] : Roots)
        if (!Path->isEmpty() && Path->size() > Length && Folder.startsWith(*Path)) {
            Root = Which;
            Length = Path->size();
        }
    Below = Folder.mid(Length);
    return Root;
}

QString TJournalRoots::Resolve(TCollectionRoot Root, const QString& Below) const {
    switch (Root) {
    case TCollectionRoot::GameFolder:
        return GameFolder + Below;
    case TCollectionRoot::PlayerFolder:
        return PlayerFolder + Below;
    case TCollectionRoot::Absolute:
        break;
    }
    return Below;
}

QString PictureKey(const QString& Collection, const QString& Picture) {
    return Collection + Picture;
}

QString CollectionName(const QString& Collection) {
    QString Path = Collection;
    while (Path.size() > 1 && Path.endsWith(QLatin1Char('/')))
        Path.chop(1);
    const QString Name = Path.mid(Path.lastIndexOf(QLatin1Char('/')) + 1);
    return Name.isEmpty() ? Path : Name;
}

QString CsvText(const QString& Value) {
    // A spreadsheet runs a cell that starts so as a formula ("=HYPERLINK(...)"
    // in a player's name); the quote makes it text, and shows it as written.
    static const QString Formula = QStringLiteral("=+-@\t\r");
    if (!Value.isEmpty() && Formula.contains(Value.front()))
        return QLatin1Char('\'') + Value;
    return Value;
}

QString CsvField(const QString& Value) {
    static const QString Special = QStringLiteral(",\"\r\n");
    bool Quote = false;
    for (const QChar C : Value)
        Quote = Quote || Special.contains(C);
    if (!Quote)
        return Value;
    return QLatin1Char('"') + QString(Value).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

// ---------------------------------------------------------------- the file

TJournal::TJournal(const QString& File, const TJournalRoots& Roots) : FRoots(Roots) {
    const QByteArray Path = SqliteFilePath(File);
    if (Path.isEmpty())
        throw EJournalError(QStringLiteral("The folder of %1 cannot be found").arg(File));
    // SQLite would wait on a pipe by a companion's name, or write through a
    // link: SetStrayCompanionsAside moves them, and one it could not move
    // keeps the journal shut.
    for (const char* Companion : {"-wal", "-shm"})
        if (FileEntryAt(Path + Companion) == TFileEntry::Other)
            throw EJournalError(QStringLiteral("%1%2 is not a file of the journal's own")
                                    .arg(File, QLatin1String(Companion)));
    FDb = OpenPlainSqliteFile(Path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!FDb) {
        FDb = OpenPlainSqliteFile(Path, SQLITE_OPEN_READONLY);
        FReadOnly = true;
    }
    if (!FDb)
        throw EJournalError(QStringLiteral("%1 cannot be opened").arg(File));
    try {
        Prepare(File);
    } catch (...) {
        sqlite3_close(FDb);
        throw;
    }
}

void TJournal::Prepare(const QString& File) {
    sqlite3_busy_timeout(FDb, BusyTimeoutMs);
    long long Stored = 0;
    {
        TSqlStatement Version(FDb, "PRAGMA user_version");
        if (Version.Step() != SQLITE_ROW)
            Fail(QStringLiteral("%1 cannot be read").arg(File));
        Stored = Version.Int(0);
    }
    // A later release may have changed the tables: its journal is read as
    // far as this one understands it and never written; this run's games
    // are kept in memory instead.
    if (Stored > SchemaVersion) {
        FLaterVersion = true;
        FReadOnly = true;
    }
    if (FReadOnly)
        return;
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA synchronous=NORMAL");
    // What Forget History deletes is overwritten, not left in free pages
    // for anyone who reads the file.
    Exec("PRAGMA secure_delete=ON");
    if (Stored == SchemaVersion && TablesFound() == TableCount)
        return;
    // A new file gets this version's tables at once; one of an earlier
    // version gets the tables it lacks, then is brought up.
    const bool Earlier = Stored < SchemaVersion && TablesFound() > 0;
    // All of it in one transaction: a journal brought up halfway would be
    // read wrongly by every version.
    Write([&] {
        if (Earlier) {
            Exec(SchemaOf1);
            if (!AnswersKeepRoots())
                UpgradeFrom1();
        }
        Exec(Schema);
        Exec(QByteArray("PRAGMA user_version=" + QByteArray::number(SchemaVersion)).constData());
    });
}

long long TJournal::TablesFound() {
    TSqlStatement Query(FDb, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND "
                             "name IN ('players', 'games', 'answers')");
    return Query.Step() == SQLITE_ROW ? Query.Int(0) : 0;
}

bool TJournal::AnswersKeepRoots() {
    TSqlStatement Query(FDb, "SELECT COUNT(*) FROM pragma_table_info('answers') "
                             "WHERE name = 'collection_root'");
    return Query.Step() == SQLITE_ROW && Query.Int(0) > 0;
}

void TJournal::UpgradeFrom1() {
    // The first version kept whole paths: those below the game folder or the
    // player's folder as they lie now become paths below them, the others
    // stay whole. Rows are changed in place, none is added or dropped.
    Exec("ALTER TABLE answers ADD COLUMN collection_root INTEGER NOT NULL DEFAULT 0");
    Exec("ALTER TABLE answers ADD COLUMN clicked_root INTEGER");
    Exec("DROP INDEX IF EXISTS answers_of_player");
    // The deepest root first, as RootOf chooses; the player's files in the
    // game folder itself are the game folder's.
    QList<std::pair<TCollectionRoot, QString>> Roots;
    if (!FRoots.GameFolder.isEmpty())
        Roots.append({TCollectionRoot::GameFolder, FRoots.GameFolder});
    if (!FRoots.PlayerFolder.isEmpty() && FRoots.PlayerFolder != FRoots.GameFolder)
        Roots.append({TCollectionRoot::PlayerFolder, FRoots.PlayerFolder});
    std::stable_sort(Roots.begin(), Roots.end(), [](const auto& A, const auto& B) {
        return A.second.size() > B.second.size();
    });
    for (const auto& [Root, Folder] : Roots) {
        TSqlStatement Asked(FDb,
                            "UPDATE answers SET collection_root = ?2, "
                            "collection = substr(collection, length(?1) + 1) "
                            "WHERE collection_root = 0 AND substr(collection, 1, length(?1)) = ?1");
        Asked.Bind(1, Folder);
        Asked.Bind(2, int(Root));
        Done(Asked);
        TSqlStatement Clicked(FDb,
                              "UPDATE answers SET clicked_root = ?2, "
                              "clicked_collection = substr(clicked_collection, length(?1) + 1) "
                              "WHERE clicked_root IS NULL AND clicked_collection IS NOT NULL AND "
                              "substr(clicked_collection, 1, length(?1)) = ?1");
        Clicked.Bind(1, Folder);
        Clicked.Bind(2, int(Root));
        Done(Clicked);
    }
    Exec("UPDATE answers SET clicked_root = 0 "
         "WHERE clicked_root IS NULL AND clicked_collection IS NOT NULL");
    QList<std::pair<long long, QStringList>> Games;
    {
        TSqlStatement Query(FDb, "SELECT id, collections FROM games");
        while (Query.Step() == SQLITE_ROW) {
            QStringList Folders;
            for (const QJsonValue& Folder : QJsonDocument::fromJson(Query.Text(1).toUtf8()).array())
                Folders.append(Folder.toString());
            Games.append({Query.Int(0), Folders});
        }
    }
    for (const auto& [Id, Folders] : Games) {
        TSqlStatement Set(FDb, "UPDATE games SET collections = ?2 WHERE id = ?1");
        Set.Bind(1, Id);
        Set.Bind(2, CollectionsJson(Folders));
        Done(Set);
    }
}

QString TJournal::CollectionsJson(const QStringList& Folders) const {
    QJsonArray Pairs;
    for (const QString& Folder : Folders) {
        QString Below;
        const TCollectionRoot Root = FRoots.RootOf(Folder, Below);
        Pairs.append(QJsonArray{int(Root), Below});
    }
    return QString::fromUtf8(QJsonDocument(Pairs).toJson(QJsonDocument::Compact));
}

TJournal::~TJournal() {
    sqlite3_close(FDb);
}

void TJournal::Fail(const QString& What) {
    QString Text = What;
    const int Code = FDb ? sqlite3_errcode(FDb) & 0xff : SQLITE_OK;
    if (Code != SQLITE_OK)
        Text += QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(FDb));
    if (FDb && sqlite3_get_autocommit(FDb) == 0)
        sqlite3_exec(FDb, "ROLLBACK", nullptr, nullptr, nullptr);
    FDepth = 0;
    // What was added to the kept past may not have landed.
    FHistories = THistoryCache();
    if (Code == SQLITE_BUSY || Code == SQLITE_LOCKED)
        throw EJournalBusy(Text);
    throw EJournalError(Text);
}

void TJournal::Exec(const char* Sql) {
    if (sqlite3_exec(FDb, Sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        Fail(QStringLiteral("The journal refused a change"));
}

void TJournal::Write(const std::function<void()>& Body) {
    if (FReadOnly)
        throw EJournalError(QStringLiteral("The journal cannot be written"));
    // Within a Transaction: it lands with the rest of it.
    if (FDepth > 0) {
        Body();
        return;
    }
    Exec("BEGIN IMMEDIATE");
    ++FDepth;
    try {
        Body();
    } catch (...) {
        FDepth = 0;
        if (sqlite3_get_autocommit(FDb) == 0)
            sqlite3_exec(FDb, "ROLLBACK", nullptr, nullptr, nullptr);
        FHistories = THistoryCache();
        throw;
    }
    FDepth = 0;
    Exec("COMMIT");
}

void TJournal::Transaction(const std::function<void()>& Body) {
    // A later version's file takes nothing: the writes within go to memory.
    if (FLaterVersion) {
        Body();
        return;
    }
    Write(Body);
}

void TJournal::Done(TSqlStatement& Statement) {
    const int Result = Statement.Step();
    if (Result != SQLITE_DONE && Result != SQLITE_ROW)
        Fail(QStringLiteral("The journal refused a change"));
}

long long TJournal::PlayerId(const QString& Player, bool Create) {
    if (Create) {
        TSqlStatement Add(FDb, "INSERT OR IGNORE INTO players(name, fold) VALUES(?1, ?2)");
        Add.Bind(1, Player);
        Add.Bind(2, Fold(Player));
        Done(Add);
    }
    TSqlStatement Find(FDb, "SELECT id FROM players WHERE fold = ?1");
    Find.Bind(1, Fold(Player));
    return Find.Step() == SQLITE_ROW ? Find.Int(0) : 0;
}

long long TJournal::GameId(const QString& GameKey, long long* Player) {
    TSqlStatement Find(FDb, "SELECT id, player FROM games WHERE key = ?1");
    Find.Bind(1, GameKey);
    if (Find.Step() != SQLITE_ROW)
        return 0;
    if (Player)
        *Player = Find.Int(1);
    return Find.Int(0);
}

// ---------------------------------------------------------------- writing

bool TJournal::Remember(const TJournalGameStart& Game) {
    if (!FLaterVersion)
        return false;
    if (!FRemembered.contains(Game.Key)) {
        FRemembered.insert(Game.Key, {Fold(Game.Player), {}});
        FRememberedOrder.append(Game.Key);
    }
    return true;
}

bool TJournal::Remember(const QString& GameKey, const QList<TJournalAnswer>& Answers) {
    if (!FLaterVersion)
        return false;
    const auto Game = FRemembered.find(GameKey);
    if (Game != FRemembered.end())
        Game->Answers.append(Answers);
    return true;
}

void TJournal::BeginGame(const TJournalGameStart& Game) {
    if (Remember(Game))
        return;
    Write([&] {
        const long long Player = PlayerId(Game.Player, true);
        TSqlStatement Add(FDb, "INSERT OR IGNORE INTO games(key, player, started, collections, "
                               "kind, misses_only) VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
        Add.Bind(1, Game.Key);
        Add.Bind(2, Player);
        Add.Bind(3, Millis(Game.Start));
        Add.Bind(4, CollectionsJson(Game.Collections));
        Add.Bind(5, int(Game.Kind));
        Add.Bind(6, Game.MissesOnly ? 1 : 0);
        Done(Add);
    });
}

void TJournal::AddAnswers(const QString& GameKey, const QList<TJournalAnswer>& Answers) {
    if (Remember(GameKey, Answers))
        return;
    long long Added = 0;
    Write([&] {
        long long Player = 0;
        const long long Game = GameId(GameKey, &Player);
        if (!Game)
            return;
        for (const TJournalAnswer& Answer : Answers) {
            TSqlStatement Row(
                FDb, "INSERT INTO answers(game, player, at, collection_root, collection, picture, "
                     "asked, outcome, clicked_root, clicked_collection, clicked_picture, "
                     "clicked_name) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)");
            QString Below;
            Row.Bind(1, Game);
            Row.Bind(2, Player);
            Row.Bind(3, Millis(Answer.Time));
            Row.Bind(4, int(FRoots.RootOf(Answer.Collection, Below)));
            Row.Bind(5, Below);
            Row.Bind(6, Answer.Picture);
            Row.Bind(7, Answer.Asked);
            Row.Bind(8, int(Answer.Outcome));
            if (Answer.Outcome == TAnswerOutcome::Wrong) {
                Row.Bind(9, int(FRoots.RootOf(Answer.ClickedCollection, Below)));
                Row.Bind(10, Below);
                Row.Bind(11, Answer.ClickedPicture);
                Row.Bind(12, Answer.ClickedName);
            } else {
                for (int Column = 9; Column <= 12; ++Column)
                    Row.BindNull(Column);
            }
            Done(Row);
        }
        Added = Player;
    });
    // Landed: the kept past of this player grows with it, in the order
    // answered, time-outs as misses.
    if (Added && Added == FHistories.Player)
        for (const TJournalAnswer& Answer : Answers)
            FHistories.Histories[PictureKey(Answer.Collection, Answer.Picture)]
                .RightInOrder.append(Answer.Outcome == TAnswerOutcome::Right);
}

void TJournal::EndGame(const QString& GameKey, const TJournalGameEnd& End) {
    // Of a game kept in memory, nothing that is read needs its end.
    if (FLaterVersion)
        return;
    Write([&] {
        TSqlStatement Set(FDb, "UPDATE games SET ended = ?2, levels = ?3, score = ?4, "
                               "recorded = ?5, how = ?6 WHERE key = ?1");
        Set.Bind(1, GameKey);
        Set.Bind(2, Millis(End.End));
        Set.Bind(3, End.LevelsReached);
        Set.Bind(4, static_cast<long long>(End.Score));
        Set.Bind(5, End.RecordedInHighScores ? 1 : 0);
        Set.Bind(6, int(End.How));
        Done(Set);
    });
}

void TJournal::ForgetPlayer(const QString& Player) {
    if (FLaterVersion) {
        // What this run kept; the file is not this version's to change.
        for (const QString& Key : std::as_const(FRememberedOrder))
            if (FRemembered.value(Key).Player == Fold(Player))
                FRemembered.remove(Key);
        return;
    }
    Write([&] {
        const long long Id = PlayerId(Player, false);
        if (!Id)
            return;
        TSqlStatement Answers(FDb, "DELETE FROM answers WHERE player = ?1");
        Answers.Bind(1, Id);
        Done(Answers);
        TSqlStatement Games(FDb, "DELETE FROM games WHERE player = ?1");
        Games.Bind(1, Id);
        Done(Games);
        TSqlStatement Name(FDb, "DELETE FROM players WHERE id = ?1");
        Name.Bind(1, Id);
        Done(Name);
        if (FHistories.Player == Id)
            FHistories = THistoryCache();
    });
}

// ---------------------------------------------------------------- reading

QList<TJournalAnswer> TJournal::Misses(const QString& GameKey) {
    QList<TJournalAnswer> Result;
    if (FRemembered.contains(GameKey)) {
        for (const TJournalAnswer& Answer : FRemembered.value(GameKey).Answers)
            if (Answer.Outcome == TAnswerOutcome::Wrong)
                Result.append(Answer);
        return Result;
    }
    TSqlStatement Query(FDb, "SELECT at, collection_root, collection, picture, asked, "
                             "clicked_root, clicked_collection, clicked_picture, clicked_name "
                             "FROM answers "
                             "WHERE game = (SELECT id FROM games WHERE key = ?1) AND outcome = 0 "
                             "ORDER BY id");
    Query.Bind(1, GameKey);
    while (Query.Step() == SQLITE_ROW) {
        TJournalAnswer Answer;
        Answer.Time = TimeOf(Query.Int(0));
        Answer.Collection = FRoots.Resolve(TCollectionRoot(Query.Int(1)), Query.Text(2));
        Answer.Picture = Query.Text(3);
        Answer.Asked = Query.Text(4);
        Answer.Outcome = TAnswerOutcome::Wrong;
        Answer.ClickedCollection = FRoots.Resolve(TCollectionRoot(Query.Int(5)), Query.Text(6));
        Answer.ClickedPicture = Query.Text(7);
        Answer.ClickedName = Query.Text(8);
        Result.append(Answer);
    }
    return Result;
}

long long TJournal::DataVersion() {
    TSqlStatement Version(FDb, "PRAGMA data_version");
    return Version.Step() == SQLITE_ROW ? Version.Int(0) : -1;
}

QHash<QString, TPictureHistory> TJournal::PictureHistories(const QString& Player) {
    const long long Id = PlayerId(Player, false);
    QHash<QString, TPictureHistory> Result =
        Id ? FileHistories(Id) : QHash<QString, TPictureHistory>();
    // This run's games, kept in memory, came after all the file holds.
    for (const QString& Key : std::as_const(FRememberedOrder)) {
        const auto Game = FRemembered.constFind(Key);
        if (Game == FRemembered.cend() || Game->Player != Fold(Player))
            continue;
        for (const TJournalAnswer& Answer : Game->Answers)
            Result[PictureKey(Answer.Collection, Answer.Picture)].RightInOrder.append(
                Answer.Outcome == TAnswerOutcome::Right);
    }
    return Result;
}

QHash<QString, TPictureHistory> TJournal::FileHistories(long long Player) {
    // Another program's commit changes the data version; this connection's
    // own writes are added to the kept past as they are made.
    const long long Version = DataVersion();
    if (FHistories.Player == Player && FHistories.DataVersion == Version)
        return FHistories.Histories;
    FHistories = THistoryCache();
    QHash<QString, TPictureHistory> Result;
    // Each picture's answers in the order given, time-outs among them as
    // misses; the order of the pictures among themselves does not matter.
    TSqlStatement Query(FDb, "SELECT collection_root, collection, picture, outcome FROM answers "
                             "WHERE player = ?1 "
                             "ORDER BY collection_root, collection, picture, at, id");
    Query.Bind(1, Player);
    int Step = SQLITE_ROW;
    while ((Step = Query.Step()) == SQLITE_ROW)
        Result[PictureKey(FRoots.Resolve(TCollectionRoot(Query.Int(0)), Query.Text(1)),
                          Query.Text(2))]
            .RightInOrder.append(Query.Int(3) == 1);
    if (Step != SQLITE_DONE)
        Fail(QStringLiteral("The journal cannot be read"));
    FHistories = {Player, Version, Result};
    return Result;
}

TProgressSummary TJournal::Progress(const QString& Player) {
    const long long Id = PlayerId(Player, false);
    if (!Id) {
        TProgressSummary Summary;
        Summary.Player = Player;
        return Summary;
    }
    return Summarize(Id);
}

TProgressSummary TJournal::ProgressOfAllPlayers() {
    return Summarize(0);
}

namespace {
// The rows of one player, or of every player: the condition on a table's
// player column, ?1 bound to the player.
QByteArray OfPlayer(long long Player, const char* Column) {
    return Player ? QByteArray(Column) + " = ?1" : QByteArray("?1 = 0");
}
} // namespace

QList<TPlayerTotals> TJournal::TotalsOf(long long Player) {
    struct TCounts {
        qint64 Games = 0, Answers = 0, Right = 0, Seconds = 0;
    };
    QHash<long long, TCounts> Counts;
    {
        TSqlStatement Games(
            FDb, ("SELECT g.player, COUNT(*), COALESCE(SUM(MAX(COALESCE(g.ended, "
                  "(SELECT MAX(at) FROM answers WHERE game = g.id), g.started) - g.started, 0)), "
                  "0) FROM games g WHERE " +
                  OfPlayer(Player, "g.player") + " GROUP BY g.player")
                     .constData());
        Games.Bind(1, Player);
        while (Games.Step() == SQLITE_ROW) {
            Counts[Games.Int(0)].Games = Games.Int(1);
            Counts[Games.Int(0)].Seconds = Games.Int(2) / 1000;
        }
    }
    {
        TSqlStatement Answers(FDb,
                              ("SELECT player, SUM(outcome = 1), COUNT(*) FROM answers a "
                               "WHERE " +
                               OfPlayer(Player, "player") + " AND " + Judged + " GROUP BY player")
                                  .constData());
        Answers.Bind(1, Player);
        while (Answers.Step() == SQLITE_ROW) {
            Counts[Answers.Int(0)].Right = Answers.Int(1);
            Counts[Answers.Int(0)].Answers = Answers.Int(2);
        }
    }
    QList<TPlayerTotals> Result;
    TSqlStatement Names(
        FDb, ("SELECT id, name FROM players WHERE " + OfPlayer(Player, "id") + " ORDER BY fold")
                 .constData());
    Names.Bind(1, Player);
    while (Names.Step() == SQLITE_ROW) {
        const auto Found = Counts.constFind(Names.Int(0));
        // A player named in the journal before a game was kept: no row.
        if (Found == Counts.cend() && !Player)
            continue;
        const TCounts Of = Found == Counts.cend() ? TCounts() : *Found;
        Result.append({Names.Text(1), Of.Games, Of.Answers, Of.Right, Of.Seconds});
    }
    return Result;
}

TProgressSummary TJournal::Summarize(long long Player) {
    TProgressSummary Summary;
    Summary.AllPlayers = Player == 0;
    Summary.Players = TotalsOf(Player);
    for (const TPlayerTotals& Totals : Summary.Players) {
        Summary.GamesPlayed += Totals.GamesPlayed;
        Summary.Answers += Totals.Answers;
        Summary.RightAnswers += Totals.RightAnswers;
        Summary.SecondsPlayed += Totals.SecondsPlayed;
    }
    if (Player && !Summary.Players.isEmpty())
        Summary.Player = Summary.Players.first().Player;
    {
        // Games played to their end have a score to show; an abandoned one
        // counts for the totals only.
        TSqlStatement Games(
            FDb, ("SELECT g.started, g.score, g.kind, g.misses_only, p.name FROM games g "
                  "JOIN players p ON p.id = g.player WHERE " +
                  OfPlayer(Player, "g.player") + " AND g.how = 1 ORDER BY g.started, g.id")
                     .constData());
        Games.Bind(1, Player);
        while (Games.Step() == SQLITE_ROW)
            Summary.Games.append({TimeOf(Games.Int(0)), Games.Int(1), TGameKind(Games.Int(2)),
                                  Games.Int(3) != 0, Games.Text(4)});
    }
    // One pass over the answers, picture by picture, gives both the rates
    // per collection and the misses. Collections are named by where they lie
    // now: one kept below a root and one kept whole that are the same folder
    // today are one.
    TSqlStatement Pictures(FDb, ("SELECT collection_root, collection, picture, MAX(asked), "
                                 "SUM(outcome = 1), COUNT(*) FROM answers a WHERE " +
                                 OfPlayer(Player, "player") + " AND " + Judged +
                                 " GROUP BY collection_root, collection, picture")
                                    .constData());
    Pictures.Bind(1, Player);
    QMap<QString, TCollectionRate> Rates;
    QHash<QString, TMissedPicture> ByPicture;
    while (Pictures.Step() == SQLITE_ROW) {
        const QString Collection =
            FRoots.Resolve(TCollectionRoot(Pictures.Int(0)), Pictures.Text(1));
        const QString Picture = Pictures.Text(2);
        const qint64 Right = Pictures.Int(4);
        const qint64 Answers = Pictures.Int(5);
        TCollectionRate& Rate = Rates[Collection];
        Rate.Collection = Collection;
        Rate.Right += Right;
        Rate.Answers += Answers;
        TMissedPicture& Seen = ByPicture[PictureKey(Collection, Picture)];
        if (Seen.Picture.isEmpty())
            Seen = {Collection, Picture, Pictures.Text(3), 0, 0, CollectionName(Collection)};
        Seen.Misses += Answers - Right;
        Seen.Answers += Answers;
    }
    for (TCollectionRate& Rate : Rates) {
        Rate.Name = CollectionName(Rate.Collection);
        Summary.Rates.append(Rate);
    }
    QList<TMissedPicture> Missed;
    for (const TMissedPicture& Picture : std::as_const(ByPicture))
        if (Picture.Misses > 0)
            Missed.append(Picture);
    // The most missed first; among equals, in collection and file order.
    std::sort(Missed.begin(), Missed.end(), [](const TMissedPicture& A, const TMissedPicture& B) {
        if (A.Misses != B.Misses)
            return A.Misses > B.Misses;
        if (A.Collection != B.Collection)
            return A.Collection < B.Collection;
        return A.Picture < B.Picture;
    });
    Summary.MostMissed = Missed.mid(0, 20);
    return Summary;
}

QStringList TJournal::Players() {
    QStringList Result;
    TSqlStatement Query(FDb, "SELECT name FROM players ORDER BY fold");
    while (Query.Step() == SQLITE_ROW)
        Result.append(Query.Text(0));
    return Result;
}

namespace {
// Rows between two looks at the export's progress: often enough for a
// progress bar and a Cancel that answers at once, seldom enough to cost
// nothing.
constexpr qint64 CsvBatch = 2000;

const char* const CsvHeader = "player,game_started,game_ended,game_kind,game_levels,game_score,"
                              "game_end,high_score,answered_at,collection,picture,asked,result,"
                              "clicked_collection,clicked_picture,clicked_name";
} // namespace

QString TJournal::ShownCollection(long long Root, const QString& Below) const {
    // The export goes to other machines and into reports: a collection is
    // named as the collection tree names it, not by where this machine keeps
    // it. The player's own collections carry the tree's mark.
    switch (TCollectionRoot(Root)) {
    case TCollectionRoot::GameFolder:
        return Below;
    case TCollectionRoot::PlayerFolder: {
        if (Below.isEmpty())
            return FRoots.PlayerFolder;
        const qsizetype Slash = Below.indexOf(QLatin1Char('/'));
        const QString Mine = QStringLiteral(" (mine)");
        return Slash < 0 ? Below + Mine : Below.left(Slash) + Mine + Below.mid(Slash);
    }
    case TCollectionRoot::Absolute:
        break;
    }
    return Below;
}

bool TJournal::WriteCsv(QIODevice& Out, const QString& Player, const TCsvProgress& Progress) {
    QTextStream Stream(&Out);
    Stream.setEncoding(QStringConverter::Utf8);
    const auto Check = [&] {
        Stream.flush();
        if (Stream.status() != QTextStream::Ok)
            throw EJournalError(Out.errorString());
    };
    // Line ends as the format has them, so a spreadsheet reads a name with
    // a line break inside its quotes as one field.
    Stream << CsvHeader << "\r\n";
    long long Id = 0;
    if (!Player.isEmpty()) {
        Id = PlayerId(Player, false);
        if (!Id) {
            Check();
            return !Progress || Progress(0, 0);
        }
    }
    qint64 Total = 0;
    if (Progress) {
        TSqlStatement Count(
            FDb, ("SELECT COUNT(*) FROM answers WHERE " + OfPlayer(Id, "player")).constData());
        Count.Bind(1, Id);
        if (Count.Step() == SQLITE_ROW)
            Total = Count.Int(0);
    }
    TSqlStatement Query(
        FDb, ("SELECT p.name, g.started, g.ended, g.kind, g.levels, g.score, g.how, g.recorded, "
              "a.at, a.collection, a.picture, a.asked, a.outcome, a.clicked_collection, "
              "a.clicked_picture, a.clicked_name, a.collection_root, a.clicked_root "
              "FROM answers a JOIN games g ON a.game = g.id JOIN players p ON g.player = p.id "
              "WHERE " +
              OfPlayer(Id, "g.player") + " ORDER BY p.fold, g.started, g.id, a.id")
                 .constData());
    Query.Bind(1, Id);
    qint64 Done = 0;
    int Step = SQLITE_ROW;
    while ((Step = Query.Step()) == SQLITE_ROW) {
        const QString Fields[] = {CsvText(Query.Text(0)),
                                  Iso(Query.Int(1)),
                                  Query.IsNull(2) ? QString() : Iso(Query.Int(2)),
                                  TGameKind(Query.Int(3)) == TGameKind::Relaxed
                                      ? QStringLiteral("relaxed")
                                      : QStringLiteral("timed"),
                                  QString::number(Query.Int(4)),
                                  QString::number(Query.Int(5)),
                                  EndText(Query.Int(6)),
                                  Query.Int(7) ? QStringLiteral("yes") : QStringLiteral("no"),
                                  Iso(Query.Int(8)),
                                  CsvText(ShownCollection(Query.Int(16), Query.Text(9))),
                                  CsvText(Query.Text(10)),
                                  CsvText(Query.Text(11)),
                                  OutcomeText(Query.Int(12)),
                                  CsvText(ShownCollection(Query.Int(17), Query.Text(13))),
                                  CsvText(Query.Text(14)),
                                  CsvText(Query.Text(15))};
        bool First = true;
        for (const QString& Field : Fields) {
            if (!First)
                Stream << ',';
            First = false;
            Stream << CsvField(Field);
        }
        Stream << "\r\n";
        if (++Done % CsvBatch == 0) {
            Check();
            if (Progress && !Progress(Done, Total))
                return false;
        }
    }
    if (Step != SQLITE_DONE)
        Fail(QStringLiteral("The journal cannot be read"));
    Check();
    return !Progress || Progress(Done, Total);
}

bool TJournal::ExportCsv(const QString& File, const QString& Player, const TCsvProgress& Progress) {
    QSaveFile Out(File);
    if (!Out.open(QIODevice::WriteOnly))
        throw EJournalError(Out.errorString());
    // Stopped or failed, the save file is dropped: no half export is left.
    if (!WriteCsv(Out, Player, Progress))
        return false;
    if (!Out.commit())
        throw EJournalError(Out.errorString());
    return true;
}

// ---------------------------------------------------------------- damage

namespace {
QString TimeSuffix(const char* What) {
    return QLatin1String(What) +
           QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
}
} // namespace

QString TJournal::SetAsideIfDamaged(const QString& File) {
    const QByteArray Path = SqliteFilePath(File);
    if (Path.isEmpty() || FileEntryAt(Path) == TFileEntry::Missing)
        return QString();
    // A companion that is no file of the journal's (SetStrayCompanionsAside
    // could not move it) says nothing of the journal, and the check would
    // open it: the journal stays where it is.
    for (const char* Companion : {"-wal", "-shm"})
        if (FileEntryAt(Path + Companion) == TFileEntry::Other)
            return QString();
    const QString Suffix = TimeSuffix(".damaged-");
    const QByteArray Aside = Path + Suffix.toLatin1();
    const bool Damaged =
        FileEntryAt(Path) == TFileEntry::Other || FailsQuickCheck(Path, BusyTimeoutMs);
    if (!Damaged || ::rename(Path.constData(), Aside.constData()) != 0)
        return QString();
    // The write-ahead log belongs to the damaged file: it goes with it.
    for (const char* Companion : {"-wal", "-shm"})
        ::rename((Path + Companion).constData(), (Aside + Companion).constData());
    return File + Suffix;
}

QStringList TJournal::SetStrayCompanionsAside(const QString& File) {
    QStringList Aside;
    const QByteArray Path = SqliteFilePath(File);
    if (Path.isEmpty())
        return Aside;
    const QString Suffix = TimeSuffix(".stray-");
    for (const char* Companion : {"-wal", "-shm"}) {
        const QByteArray Stray = Path + Companion;
        if (FileEntryAt(Stray) == TFileEntry::Other &&
            ::rename(Stray.constData(), (Stray + Suffix.toLatin1()).constData()) == 0)
            Aside.append(File + QLatin1String(Companion) + Suffix);
    }
    return Aside;
}
