// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/Journal.h"

#include "core/SqliteFile.h"

#include <algorithm>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringConverter>
#include <QTextStream>
#include <sqlite3.h>
#include <unistd.h>

namespace {
// Another game of the same folder may be writing its end: wait for it.
constexpr int BusyTimeoutMs = 2000;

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
  clicked_name TEXT);
CREATE INDEX IF NOT EXISTS answers_of_game ON answers(game);
-- A player's answers by picture, in the order given: the Progress window
-- and the practice draw read them straight from here, without a sort.
CREATE INDEX IF NOT EXISTS answers_of_player
  ON answers(player, collection, picture, at, outcome, asked);
)sql";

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

QString PictureKey(const QString& Collection, const QString& Picture) {
    return Collection + Picture;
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

TJournal::TJournal(const QString& File) {
    const QByteArray Path = SqliteFilePath(File);
    if (Path.isEmpty())
        throw EJournalError(QStringLiteral("The folder of %1 cannot be found").arg(File));
    FDb = OpenPlainSqliteFile(Path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!FDb) {
        FDb = OpenPlainSqliteFile(Path, SQLITE_OPEN_READONLY);
        FReadOnly = true;
    }
    if (!FDb)
        throw EJournalError(QStringLiteral("%1 cannot be opened").arg(File));
    sqlite3_busy_timeout(FDb, BusyTimeoutMs);
    long long Stored = 0;
    {
        TSqlStatement Version(FDb, "PRAGMA user_version");
        if (Version.Step() != SQLITE_ROW)
            Fail(QStringLiteral("%1 cannot be read").arg(File));
        Stored = Version.Int(0);
    }
    // A later release may have changed the tables: its journal is read as
    // far as this one understands it and never written.
    if (Stored > SchemaVersion)
        FReadOnly = true;
    if (FReadOnly)
        return;
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA synchronous=NORMAL");
    if (Stored < SchemaVersion) {
        Exec("BEGIN IMMEDIATE");
        Exec(Schema);
        Exec(QByteArray("PRAGMA user_version=" + QByteArray::number(SchemaVersion)).constData());
        Exec("COMMIT");
    }
}

TJournal::~TJournal() {
    sqlite3_close(FDb);
}

void TJournal::Fail(const QString& What) {
    QString Text = What;
    if (FDb && sqlite3_errcode(FDb) != SQLITE_OK)
        Text += QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(FDb));
    if (FDb && sqlite3_get_autocommit(FDb) == 0)
        sqlite3_exec(FDb, "ROLLBACK", nullptr, nullptr, nullptr);
    throw EJournalError(Text);
}

void TJournal::Exec(const char* Sql) {
    if (sqlite3_exec(FDb, Sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        Fail(QStringLiteral("The journal refused a change"));
}

void TJournal::Write(const std::function<void()>& Body) {
    if (FReadOnly)
        throw EJournalError(QStringLiteral("The journal cannot be written"));
    Exec("BEGIN IMMEDIATE");
    Body();
    Exec("COMMIT");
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

void TJournal::BeginGame(const TJournalGameStart& Game) {
    Write([&] {
        const long long Player = PlayerId(Game.Player, true);
        TSqlStatement Add(FDb, "INSERT OR IGNORE INTO games(key, player, started, collections, "
                               "kind, misses_only) VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
        Add.Bind(1, Game.Key);
        Add.Bind(2, Player);
        Add.Bind(3, Millis(Game.Start));
        Add.Bind(4, QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(Game.Collections))
                                          .toJson(QJsonDocument::Compact)));
        Add.Bind(5, int(Game.Kind));
        Add.Bind(6, Game.MissesOnly ? 1 : 0);
        Done(Add);
    });
}

void TJournal::AddAnswers(const QString& GameKey, const QList<TJournalAnswer>& Answers) {
    Write([&] {
        long long Player = 0;
        const long long Game = GameId(GameKey, &Player);
        if (!Game)
            return;
        for (const TJournalAnswer& Answer : Answers) {
            TSqlStatement Row(FDb, "INSERT INTO answers(game, player, at, collection, picture, "
                                   "asked, outcome, clicked_collection, clicked_picture, "
                                   "clicked_name) VALUES(?1, ?10, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
            Row.Bind(1, Game);
            Row.Bind(10, Player);
            Row.Bind(2, Millis(Answer.Time));
            Row.Bind(3, Answer.Collection);
            Row.Bind(4, Answer.Picture);
            Row.Bind(5, Answer.Asked);
            Row.Bind(6, int(Answer.Outcome));
            if (Answer.Outcome == TAnswerOutcome::Wrong) {
                Row.Bind(7, Answer.ClickedCollection);
                Row.Bind(8, Answer.ClickedPicture);
                Row.Bind(9, Answer.ClickedName);
            } else {
                for (int Column = 7; Column <= 9; ++Column)
                    Row.BindNull(Column);
            }
            Done(Row);
        }
    });
}

void TJournal::EndGame(const QString& GameKey, const TJournalGameEnd& End) {
    Write([&] {
        TSqlStatement Set(FDb, "UPDATE games SET ended = ?2, levels = ?3, score = ?4, "
                               "recorded = ?5, how = ?6 WHERE key = ?1");
        Set.Bind(1, GameKey);
        Set.Bind(2, Millis(End.End));
        Set.Bind(3, End.LevelsReached);
        Set.Bind(4, End.Score);
        Set.Bind(5, End.RecordedInHighScores ? 1 : 0);
        Set.Bind(6, int(End.How));
        Done(Set);
    });
}

void TJournal::ForgetPlayer(const QString& Player) {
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
    });
}

// ---------------------------------------------------------------- reading

QList<TJournalAnswer> TJournal::Misses(const QString& GameKey) {
    QList<TJournalAnswer> Result;
    TSqlStatement Query(FDb, "SELECT at, collection, picture, asked, clicked_collection, "
                             "clicked_picture, clicked_name FROM answers "
                             "WHERE game = (SELECT id FROM games WHERE key = ?1) AND outcome = 0 "
                             "ORDER BY id");
    Query.Bind(1, GameKey);
    while (Query.Step() == SQLITE_ROW) {
        TJournalAnswer Answer;
        Answer.Time = TimeOf(Query.Int(0));
        Answer.Collection = Query.Text(1);
        Answer.Picture = Query.Text(2);
        Answer.Asked = Query.Text(3);
        Answer.Outcome = TAnswerOutcome::Wrong;
        Answer.ClickedCollection = Query.Text(4);
        Answer.ClickedPicture = Query.Text(5);
        Answer.ClickedName = Query.Text(6);
        Result.append(Answer);
    }
    return Result;
}

QHash<QString, TPictureHistory> TJournal::PictureHistories(const QString& Player) {
    QHash<QString, TPictureHistory> Result;
    const long long Id = PlayerId(Player, false);
    if (!Id)
        return Result;
    // Each picture's answers in the order given, time-outs among them as
    // misses; the order of the pictures among themselves does not matter.
    TSqlStatement Query(FDb, "SELECT collection, picture, outcome FROM answers "
                             "WHERE player = ?1 ORDER BY collection, picture, at");
    Query.Bind(1, Id);
    while (Query.Step() == SQLITE_ROW)
        Result[PictureKey(Query.Text(0), Query.Text(1))].RightInOrder.append(Query.Int(2) == 1);
    return Result;
}

TProgressSummary TJournal::Progress(const QString& Player) {
    TProgressSummary Summary;
    Summary.Player = Player;
    const long long Id = PlayerId(Player, false);
    if (!Id)
        return Summary;
    {
        TSqlStatement Name(FDb, "SELECT name FROM players WHERE id = ?1");
        Name.Bind(1, Id);
        if (Name.Step() == SQLITE_ROW)
            Summary.Player = Name.Text(0);
    }
    {
        // Games played to their end have a score to show; an abandoned one
        // counts for the totals only.
        TSqlStatement Games(FDb, "SELECT started, score, kind, how FROM games WHERE player = ?1 "
                                 "ORDER BY started, id");
        Games.Bind(1, Id);
        while (Games.Step() == SQLITE_ROW) {
            ++Summary.GamesPlayed;
            if (TGameEnd(Games.Int(3)) != TGameEnd::Over)
                continue;
            Summary.Games.append({TimeOf(Games.Int(0)), int(Games.Int(1)), TGameKind(Games.Int(2))});
        }
    }
    {
        TSqlStatement Time(FDb, "SELECT COALESCE(SUM(MAX(COALESCE(g.ended, "
                                "(SELECT MAX(at) FROM answers WHERE game = g.id), g.started) "
                                "- g.started, 0)), 0) FROM games g WHERE g.player = ?1");
        Time.Bind(1, Id);
        if (Time.Step() == SQLITE_ROW)
            Summary.SecondsPlayed = Time.Int(0) / 1000;
    }
    // One pass over the player's answers, picture by picture in the order
    // of their index, gives both the rates per collection and the misses.
    TSqlStatement Pictures(FDb, (QByteArray("SELECT collection, picture, MAX(asked), "
                                            "SUM(outcome = 1), COUNT(*) FROM answers a "
                                            "WHERE player = ?1 AND ") +
                                 Judged + " GROUP BY collection, picture")
                                    .constData());
    Pictures.Bind(1, Id);
    QList<TMissedPicture> Missed;
    while (Pictures.Step() == SQLITE_ROW) {
        const QString Collection = Pictures.Text(0);
        const int Right = int(Pictures.Int(3));
        const int Answers = int(Pictures.Int(4));
        if (Summary.Rates.isEmpty() || Summary.Rates.last().Collection != Collection)
            Summary.Rates.append({Collection, 0, 0});
        Summary.Rates.last().Right += Right;
        Summary.Rates.last().Answers += Answers;
        Summary.RightAnswers += Right;
        Summary.Answers += Answers;
        if (Right < Answers)
            Missed.append({Collection, Pictures.Text(1), Pictures.Text(2), Answers - Right, Answers});
    }
    // The most missed first; among equals, in collection and file order.
    std::stable_sort(Missed.begin(), Missed.end(),
                     [](const TMissedPicture& A, const TMissedPicture& B) {
                         return A.Misses > B.Misses;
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

void TJournal::WriteCsv(QIODevice& Out, const QString& Player) {
    QTextStream Stream(&Out);
    Stream.setEncoding(QStringConverter::Utf8);
    const QStringList Header = {
        QStringLiteral("player"),          QStringLiteral("game_started"),
        QStringLiteral("game_ended"),      QStringLiteral("game_kind"),
        QStringLiteral("game_levels"),     QStringLiteral("game_score"),
        QStringLiteral("game_end"),        QStringLiteral("high_score"),
        QStringLiteral("answered_at"),     QStringLiteral("collection"),
        QStringLiteral("picture"),         QStringLiteral("asked"),
        QStringLiteral("result"),          QStringLiteral("clicked_collection"),
        QStringLiteral("clicked_picture"), QStringLiteral("clicked_name")};
    // Line ends as the format has them, so a spreadsheet reads a name with
    // a line break inside its quotes as one field.
    Stream << Header.join(QLatin1Char(',')) << "\r\n";
    long long Id = 0;
    if (!Player.isEmpty()) {
        Id = PlayerId(Player, false);
        if (!Id)
            return;
    }
    TSqlStatement Query(
        FDb, "SELECT p.name, g.started, g.ended, g.kind, g.levels, g.score, g.how, g.recorded, "
             "a.at, a.collection, a.picture, a.asked, a.outcome, a.clicked_collection, "
             "a.clicked_picture, a.clicked_name "
             "FROM answers a JOIN games g ON a.game = g.id JOIN players p ON g.player = p.id "
             "WHERE ?1 = 0 OR g.player = ?1 ORDER BY p.fold, g.started, g.id, a.id");
    Query.Bind(1, Id);
    while (Query.Step() == SQLITE_ROW) {
        const QStringList Fields = {Query.Text(0),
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
                                    Query.Text(9),
                                    Query.Text(10),
                                    Query.Text(11),
                                    OutcomeText(Query.Int(12)),
                                    Query.Text(13),
                                    Query.Text(14),
                                    Query.Text(15)};
        QStringList Quoted;
        for (const QString& Field : Fields)
            Quoted.append(CsvField(Field));
        Stream << Quoted.join(QLatin1Char(',')) << "\r\n";
    }
    Stream.flush();
    if (Stream.status() != QTextStream::Ok)
        throw EJournalError(Out.errorString());
}

// ---------------------------------------------------------------- damage

QString TJournal::SetAsideIfDamaged(const QString& File) {
    const QByteArray Path = SqliteFilePath(File);
    if (Path.isEmpty() || FileEntryAt(Path) == TFileEntry::Missing)
        return QString();
    const QString Suffix = QStringLiteral(".damaged-") +
                           QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QByteArray Aside = Path + Suffix.toLatin1();
    bool Damaged = FileEntryAt(Path) == TFileEntry::Other;
    for (const char* Companion : {"-wal", "-shm"})
        Damaged = Damaged || FileEntryAt(Path + Companion) == TFileEntry::Other;
    Damaged = Damaged || FailsQuickCheck(Path, BusyTimeoutMs);
    if (!Damaged || ::rename(Path.constData(), Aside.constData()) != 0)
        return QString();
    // The write-ahead log belongs to the damaged file: it goes with it, a
    // link or pipe by that name included.
    for (const char* Companion : {"-wal", "-shm"})
        ::rename((Path + Companion).constData(), (Aside + Companion).constData());
    return File + Suffix;
}
