// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/SqliteFile.h"

#include "core/PlainFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Two stat results name the same file only when both device and inode match, so a different file
// put under the same path fails even with the same name.
bool SameFile(const struct stat& A, const struct stat& B) {
    return A.st_dev == B.st_dev && A.st_ino == B.st_ino;
}
} // namespace

// FPrepared starts as SQLITE_ERROR so that with a null Db, Step reports an error instead of
// stepping a statement that was never prepared.
TSqlStatement::TSqlStatement(sqlite3* Db, const char* Sql) : FPrepared(SQLITE_ERROR) {
    if (Db)
        FPrepared = sqlite3_prepare_v2(Db, Sql, -1, &FStmt, nullptr);
}

TSqlStatement::~TSqlStatement() {
    sqlite3_finalize(FStmt);
}

void TSqlStatement::Bind(int Index, long long Value) {
    sqlite3_bind_int64(FStmt, Index, Value);
}

void TSqlStatement::Bind(int Index, const QString& Text) {
    const QByteArray Utf8 = Text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which it must because Utf8 is destroyed as
    // soon as Bind returns.
    sqlite3_bind_text(FStmt, Index, Utf8.constData(), int(Utf8.size()), SQLITE_TRANSIENT);
}

void TSqlStatement::BindNull(int Index) {
    sqlite3_bind_null(FStmt, Index);
}

int TSqlStatement::Step() {
    // FStmt stays null when preparing failed, and Step then hands back that failure's code.
    return FStmt ? sqlite3_step(FStmt) : FPrepared;
}

long long TSqlStatement::Int(int Column) const {
    return sqlite3_column_int64(FStmt, Column);
}

QString TSqlStatement::Text(int Column) const {
    const auto* Bytes = reinterpret_cast<const char*>(sqlite3_column_text(FStmt, Column));
    // The length is asked for after the text, so it counts the UTF-8 bytes just returned, and a
    // NUL inside the value does not cut it short.
    return QString::fromUtf8(Bytes, sqlite3_column_bytes(FStmt, Column));
}

bool TSqlStatement::IsNull(int Column) const {
    return sqlite3_column_type(FStmt, Column) == SQLITE_NULL;
}

QByteArray SqliteFilePath(const QString& DatabaseFile) {
    const QFileInfo Info(DatabaseFile);
    const QByteArray Folder = QFile::encodeName(Info.path());
    // Only the folder is resolved: a link standing in the file's own name stays visible to the
    // lstat checks made later.
    char Resolved[PATH_MAX];
    if (!::realpath(Folder.constData(), Resolved))
        return QByteArray();
    return QByteArray(Resolved) + '/' + QFile::encodeName(Info.fileName());
}

TFileEntry FileEntryAt(const QByteArray& Path) {
    struct stat Info;
    if (::lstat(Path.constData(), &Info) != 0)
        return errno == ENOENT ? TFileEntry::Missing : TFileEntry::Other;
    return S_ISREG(Info.st_mode) ? TFileEntry::Plain : TFileEntry::Other;
}

sqlite3* OpenPlainSqliteFile(const QByteArray& Path, int Flags) {
    struct stat Checked;
    const TFileEntry Before = FileEntryAt(Path);
    const int Handle =
        Before == TFileEntry::Plain ? OpenPlainFileHandle(Path, TLinks::Refuse, &Checked) : -1;
    // An Other entry, or a plain file that cannot be opened without following links, is refused
    // before SQLite touches the path.
    if (Before == TFileEntry::Other || (Before == TFileEntry::Plain && Handle < 0))
        return nullptr;
    sqlite3* Db = nullptr;
    const bool Opened =
        sqlite3_open_v2(Path.constData(), &Db, Flags | SQLITE_OPEN_NOFOLLOW, nullptr) == SQLITE_OK;
    struct stat Now;
    // After SQLite opens the path it must still be a regular file and, if one was checked before,
    // the same device and inode; a file swapped in between fails this.
    const bool Same = Opened && ::lstat(Path.constData(), &Now) == 0 && S_ISREG(Now.st_mode) &&
                      (Handle < 0 || SameFile(Checked, Now));
    if (Handle >= 0)
        ::close(Handle);
    if (Same)
        return Db;
    // This runs both when the opened entry did not match and when opening failed, so no handle is
    // left open.
    sqlite3_close(Db);
    return nullptr;
}

bool FailsQuickCheck(const QByteArray& Path, int BusyTimeoutMs) {
    // Opened read-only, so a missing file is not created by the check; a file that cannot be
    // opened gives false, not damaged.
    sqlite3* Db = OpenPlainSqliteFile(Path, SQLITE_OPEN_READONLY);
    if (!Db)
        return false;
    sqlite3_busy_timeout(Db, BusyTimeoutMs);
    bool Damaged = false;
    sqlite3_stmt* Check = nullptr;
    const int Prepared = sqlite3_prepare_v2(Db, "PRAGMA quick_check", -1, &Check, nullptr);
    const int Stepped = Prepared == SQLITE_OK ? sqlite3_step(Check) : Prepared;
    // A sound file yields one row reading "ok"; any other first row means damage, as does an error
    // that is not busy or locked, such as a file that is not SQLite.
    if (Stepped == SQLITE_ROW) {
        const auto* Text = reinterpret_cast<const char*>(sqlite3_column_text(Check, 0));
        Damaged = !Text || qstrcmp(Text, "ok") != 0;
    } else {
        // Busy means another game has it open: that is no damage.
        Damaged = Stepped != SQLITE_BUSY && Stepped != SQLITE_LOCKED;
    }
    sqlite3_finalize(Check);
    sqlite3_close(Db);
    return Damaged;
}
