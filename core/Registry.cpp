// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Registry.h"

#include "core/Exceptions.h"
#include "core/SqliteFile.h"
#include "core/StringList.h"

#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr std::array<const char*, 7> RootNames = {
    "HKEY_CLASSES_ROOT",     "HKEY_CURRENT_USER",   "HKEY_LOCAL_MACHINE", "HKEY_USERS",
    "HKEY_PERFORMANCE_DATA", "HKEY_CURRENT_CONFIG", "HKEY_DYN_DATA"};

// Two running games share one file: the second waits this long for the
// first one's batch before it gives up writing.
constexpr int BusyTimeoutMs = 2000;

const char* const Schema = R"sql(
CREATE TABLE IF NOT EXISTS keys(
  id INTEGER PRIMARY KEY,
  parent INTEGER NOT NULL,
  name TEXT NOT NULL,
  fold TEXT NOT NULL,
  UNIQUE(parent, fold));
CREATE TABLE IF NOT EXISTS vals(
  key INTEGER NOT NULL,
  name TEXT NOT NULL,
  fold TEXT NOT NULL,
  type INTEGER NOT NULL,
  num INTEGER,
  txt TEXT,
  PRIMARY KEY(key, fold));
)sql";

QString Fold(const QString& Name) {
    return Name.toCaseFolded();
}

// A statement of the settings store: a read that stays locked out raises
// the store's busy error.
class TStatement : public TSqlStatement {
public:
    using TSqlStatement::TSqlStatement;
    // A step of a read. Raises ERegistryBusy when the file stayed locked by
    // another program for all of the busy time out (also while preparing,
    // which reads the file's layout).
    int Read() {
        const int Result = Step();
        if (Result == SQLITE_BUSY || Result == SQLITE_LOCKED)
            throw ERegistryBusy(QStringLiteral("The settings file is locked by another program"));
        return Result;
    }
};

QStringList SplitKey(const QString& Key) {
    QStringList Parts = Key.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    return Parts;
}

QString FailedToSet(const QString& Name) {
    return QStringLiteral("Failed to set data for '%1'").arg(Name);
}

// SQLite's own journal of a save in progress, beside the store.
QByteArray JournalOf(const QByteArray& Path) {
    return Path + "-journal";
}

// A store that could not be opened in a folder the player may not write
// to: the system's words for it, empty when the folder is not the reason.
QString FolderRefusal(const QByteArray& Path) {
    const QByteArray Folder = Path.left(Path.lastIndexOf('/') + 1);
    if (Folder.isEmpty() || ::access(Folder.constData(), W_OK) == 0)
        return QString();
    const int Error = errno;
    if (Error != EACCES && Error != EROFS && Error != EPERM)
        return QString();
    return QString::fromLocal8Bit(std::strerror(Error));
}
} // namespace

void TRegistry::NoteRefusal() {
    if (!FDb)
        return;
    const int Code = sqlite3_extended_errcode(FDb);
    const int SystemError = sqlite3_system_errno(FDb);
    const int Primary = Code & 0xFF;
    if (Primary == SQLITE_READONLY || Primary == SQLITE_FULL)
        FMediumRefusal = QString::fromUtf8(sqlite3_errstr(Code));
    else if (SystemError == ENOSPC || SystemError == EDQUOT || SystemError == EROFS)
        FMediumRefusal = QString::fromLocal8Bit(std::strerror(SystemError));
}

TRegistry::TRegistry(const QString& DatabaseFile) {
    const QByteArray Path = SqliteFilePath(DatabaseFile);
    // A journal that is no plain file would be followed or waited on as
    // soon as SQLite looks for a crashed save to roll back.
    if (Path.isEmpty() || FileEntryAt(JournalOf(Path)) == TFileEntry::Other)
        return;
    FDb = OpenPlainSqliteFile(Path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // A folder we may not write to can still hold settings we may read.
    if (!FDb)
        FDb = OpenPlainSqliteFile(Path, SQLITE_OPEN_READONLY);
    if (!FDb) {
        FMediumRefusal = FolderRefusal(Path);
        return;
    }
    sqlite3_busy_timeout(FDb, BusyTimeoutMs);
    // Reading takes no lock until the first query and never waits for a
    // game that is saving; the write lock is taken by the first write.
    FInTransaction = Exec("BEGIN");
}

bool TRegistry::CanWrite() {
    if (FWriteState != TWriteState::Unknown)
        return FWriteState == TWriteState::Writable;
    // Nothing is written yet, so the read snapshot can be given up for a
    // write transaction. Once refused the object stays refused: a batch is
    // stored whole or not at all.
    Exec("ROLLBACK");
    if (!Exec("BEGIN IMMEDIATE") || !Exec(Schema)) {
        NoteRefusal();
    } else {
        // The values skipped as unchanged were compared with the snapshot
        // just given up; another game may have saved over them since. They
        // are written now, so the batch lands whole and not mixed with
        // that game's.
        bool Stored = true;
        for (const TUnchangedValue& Value : FUnchanged)
            Stored = Stored && Store(Value.Key, Value.Name, Value.Type, Value.Number,
                                     Value.Text ? &*Value.Text : nullptr);
        FUnchanged.clear();
        if (Stored) {
            FWriteState = TWriteState::Writable;
            FInTransaction = true;
            return true;
        }
        NoteRefusal();
    }
    Exec("ROLLBACK");
    FWriteState = TWriteState::Refused;
    FInTransaction = Exec("BEGIN");
    return false;
}

QString TRegistry::SetAsideIfDamaged(const QString& DatabaseFile) {
    const QByteArray Path = SqliteFilePath(DatabaseFile);
    if (Path.isEmpty())
        return QString();
    const QString Suffix = QStringLiteral(".damaged-") +
                           QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QByteArray Aside = Path + Suffix.toLatin1();
    const TFileEntry Store = FileEntryAt(Path);
    const TFileEntry Journal = FileEntryAt(JournalOf(Path));
    if (Store == TFileEntry::Other || Journal == TFileEntry::Other) {
        // A link, a pipe, a device or a folder under either name: both go,
        // the game starts afresh. Renaming moves a link, not what it
        // points at, and never opens a pipe.
        const bool StoreMoved =
            Store == TFileEntry::Missing || ::rename(Path.constData(), Aside.constData()) == 0;
        const bool JournalMoved =
            Journal == TFileEntry::Missing ||
            ::rename(JournalOf(Path).constData(), (Aside + ".journal").constData()) == 0;
        if (!StoreMoved || !JournalMoved)
            return QString();
        return DatabaseFile + Suffix +
               (Store == TFileEntry::Missing ? QStringLiteral(".journal") : QString());
    }
    if (Store == TFileEntry::Missing)
        return QString();
    const bool Damaged = FailsQuickCheck(Path, BusyTimeoutMs);
    if (!Damaged || ::rename(Path.constData(), Aside.constData()) != 0)
        return QString();
    ::unlink(JournalOf(Path).constData());
    return DatabaseFile + Suffix;
}

TRegistry::~TRegistry() {
    if (FInTransaction)
        Exec("ROLLBACK");
    sqlite3_close(FDb);
}

bool TRegistry::Exec(const char* Sql) {
    return FDb && sqlite3_exec(FDb, Sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void TRegistry::Commit() {
    if (!FInTransaction)
        return;
    FInTransaction = false;
    if (Exec("COMMIT"))
        return;
    NoteRefusal();
    Exec("ROLLBACK");
    if (FWriteState == TWriteState::Writable)
        throw ERegistryException(
            QStringLiteral("Failed to save the settings in the registry file"));
}

void TRegistry::SetRootKey(TRootKey Root) {
    FRootKey = Root;
    CloseKey();
}

long long TRegistry::FindChild(long long Parent, const QString& Name) {
    TStatement Query(FDb, "SELECT id FROM keys WHERE parent = ?1 AND fold = ?2");
    Query.Bind(1, Parent);
    Query.Bind(2, Fold(Name));
    return Query.Read() == SQLITE_ROW ? Query.Int(0) : 0;
}

long long TRegistry::CreateChild(long long Parent, const QString& Name) {
    TStatement Insert(FDb, "INSERT INTO keys(parent, name, fold) VALUES(?1, ?2, ?3)");
    Insert.Bind(1, Parent);
    Insert.Bind(2, Name);
    Insert.Bind(3, Fold(Name));
    if (Insert.Step() != SQLITE_DONE) {
        NoteRefusal();
        return 0;
    }
    return sqlite3_last_insert_rowid(FDb);
}

long long TRegistry::RootId() {
    const QString Name = QString::fromLatin1(RootNames[std::size_t(FRootKey)]);
    const long long Id = FindChild(0, Name);
    if (Id != 0 || !CanWrite())
        return Id;
    return CreateChild(0, Name);
}

long long TRegistry::FindKey(const QString& Key, bool CanCreate) {
    if (!FDb)
        return 0;
    const QStringList Parts = SplitKey(Key);
    long long Id = FindChild(0, QString::fromLatin1(RootNames[std::size_t(FRootKey)]));
    for (const QString& Part : Parts) {
        if (Id == 0)
            break;
        Id = FindChild(Id, Part);
    }
    // A key that exists needs no write lock, so a batch that only rewrites
    // what is stored never waits for another game.
    if (Id != 0 || !CanCreate || !CanWrite())
        return Id;
    Id = RootId();
    for (const QString& Part : Parts) {
        if (Id == 0)
            return 0;
        long long Child = FindChild(Id, Part);
        if (Child == 0)
            Child = CreateChild(Id, Part);
        Id = Child;
    }
    return Id;
}

bool TRegistry::KeyExists(const QString& Key) {
    return FindKey(Key, false) != 0;
}

bool TRegistry::OpenKey(const QString& Key, bool CanCreate) {
    const long long Id = FindKey(Key, CanCreate);
    if (Id == 0)
        return false;
    FCurrentKey = Id;
    return true;
}

bool TRegistry::OpenKeyReadOnly(const QString& Key) {
    return OpenKey(Key, false);
}

void TRegistry::CloseKey() {
    FCurrentKey = 0;
}

TRegDataType TRegistry::GetDataType(const QString& Name) {
    TStatement Query(FDb, "SELECT type FROM vals WHERE key = ?1 AND fold = ?2");
    Query.Bind(1, FCurrentKey);
    Query.Bind(2, Fold(Name));
    if (Query.Read() != SQLITE_ROW)
        return TRegDataType::rdUnknown;
    return static_cast<TRegDataType>(Query.Int(0));
}

bool TRegistry::ValueExists(const QString& Name) {
    TStatement Query(FDb, "SELECT 1 FROM vals WHERE key = ?1 AND fold = ?2");
    Query.Bind(1, FCurrentKey);
    Query.Bind(2, Fold(Name));
    return Query.Read() == SQLITE_ROW;
}

int TRegistry::ReadInteger(const QString& Name) {
    TStatement Query(FDb, "SELECT type, num FROM vals WHERE key = ?1 AND fold = ?2");
    Query.Bind(1, FCurrentKey);
    Query.Bind(2, Fold(Name));
    if (Query.Read() != SQLITE_ROW || Query.Int(0) != int(TRegDataType::rdInteger))
        throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(Name));
    return static_cast<int>(static_cast<std::int32_t>(Query.Int(1)));
}

bool TRegistry::ReadBool(const QString& Name) {
    return ReadInteger(Name) != 0;
}

QString TRegistry::ReadString(const QString& Name) {
    TStatement Query(FDb, "SELECT type, txt FROM vals WHERE key = ?1 AND fold = ?2");
    Query.Bind(1, FCurrentKey);
    Query.Bind(2, Fold(Name));
    if (Query.Read() != SQLITE_ROW)
        throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(Name));
    const auto Type = static_cast<TRegDataType>(Query.Int(0));
    if (Type != TRegDataType::rdString && Type != TRegDataType::rdExpandString)
        throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(Name));
    QString Text = Query.Text(1);
    const int Nul = Text.indexOf(QChar(0));
    if (Nul >= 0)
        Text.truncate(Nul);
    return Text;
}

void TRegistry::RequireWritable(const QString& Name) {
    if (!FDb || FCurrentKey == 0 || !CanWrite())
        throw ERegistryException(FailedToSet(Name));
}

bool TRegistry::IsStored(const QString& Name, TRegDataType Type, long long Number,
                         const QString* Text) {
    TStatement Query(FDb, "SELECT name, type, num, txt FROM vals WHERE key = ?1 AND fold = ?2");
    Query.Bind(1, FCurrentKey);
    Query.Bind(2, Fold(Name));
    if (Query.Read() != SQLITE_ROW || Query.Text(0) != Name || Query.Int(1) != int(Type))
        return false;
    return Text ? Query.Text(3) == *Text : Query.Int(2) == Number;
}

bool TRegistry::Store(long long Key, const QString& Name, TRegDataType Type, long long Number,
                      const QString* Text) {
    TStatement Upsert(FDb, "INSERT INTO vals(key, name, fold, type, num, txt) "
                           "VALUES(?1, ?2, ?3, ?4, ?5, ?6) "
                           "ON CONFLICT(key, fold) DO UPDATE SET "
                           "name = excluded.name, type = excluded.type, "
                           "num = excluded.num, txt = excluded.txt");
    Upsert.Bind(1, Key);
    Upsert.Bind(2, Name);
    Upsert.Bind(3, Fold(Name));
    Upsert.Bind(4, static_cast<long long>(Type));
    if (Text) {
        Upsert.BindNull(5);
        Upsert.Bind(6, *Text);
    } else {
        Upsert.Bind(5, Number);
        Upsert.BindNull(6);
    }
    return Upsert.Step() == SQLITE_DONE;
}

void TRegistry::WriteValue(const QString& Name, TRegDataType Type, long long Number,
                           const QString* Text) {
    // Rewriting what is stored changes nothing: it neither waits for the
    // write lock nor fails where the file cannot be written.
    if (FDb && FCurrentKey != 0 && FWriteState != TWriteState::Writable &&
        IsStored(Name, Type, Number, Text)) {
        FUnchanged.push_back(
            {FCurrentKey, Name, Type, Number, Text ? std::optional<QString>(*Text) : std::nullopt});
        return;
    }
    RequireWritable(Name);
    if (!Store(FCurrentKey, Name, Type, Number, Text)) {
        NoteRefusal();
        throw ERegistryException(FailedToSet(Name));
    }
}

void TRegistry::WriteInteger(const QString& Name, int Value) {
    WriteValue(Name, TRegDataType::rdInteger, Value, nullptr);
}

void TRegistry::WriteBool(const QString& Name, bool Value) {
    WriteInteger(Name, Value ? 1 : 0);
}

void TRegistry::WriteString(const QString& Name, const QString& Value) {
    WriteValue(Name, TRegDataType::rdString, 0, &Value);
}

void TRegistry::WriteExpandString(const QString& Name, const QString& Value) {
    WriteValue(Name, TRegDataType::rdExpandString, 0, &Value);
}

void TRegistry::GetKeyNames(TStringList& Strings) {
    Strings.Clear();
    TStatement Query(FDb, "SELECT name FROM keys WHERE parent = ?1 ORDER BY fold");
    Query.Bind(1, FCurrentKey);
    while (FCurrentKey != 0 && Query.Read() == SQLITE_ROW)
        Strings.Add(Query.Text(0));
}
