// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

// The SQLite files the game keeps for the player (the settings store, the
// journal) are opened the same careful way: never through a link, never a
// pipe, and only the plain file that was checked.

// A prepared statement that finalizes itself.
class TSqlStatement {
public:
    TSqlStatement(sqlite3* Db, const char* Sql);
    ~TSqlStatement();
    TSqlStatement(const TSqlStatement&) = delete;
    TSqlStatement& operator=(const TSqlStatement&) = delete;

    void Bind(int Index, long long Value);
    void Bind(int Index, const QString& Text);
    void BindNull(int Index);
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();
    long long Int(int Column) const;
    QString Text(int Column) const;
    bool IsNull(int Column) const;

private:
    sqlite3_stmt* FStmt = nullptr;
    int FPrepared;
};

// The file as the system names it: its folder with every link resolved (the
// game folder may be reached through one), its own name not. Empty when the
// folder cannot be found.
QByteArray SqliteFilePath(const QString& File);

// What stands under a name. Only a plain file is ever opened: through a link
// SQLite would keep the data in whatever it points at (and make its journal
// beside it), and opening a named pipe waits for ever.
enum class TFileEntry { Missing, Plain, Other };
TFileEntry FileEntryAt(const QByteArray& Path);

// Opens the file with SQLite, never through a link, and checks that what
// SQLite opened is the plain file that was checked (or, when there was none,
// the one it made). nullptr when it could not be opened so.
sqlite3* OpenPlainSqliteFile(const QByteArray& Path, int Flags);

// Whether the plain file at Path is no sound database: not SQLite at all, or
// failing its quick check. A file that cannot be opened, or that another
// game keeps busy past the wait, is not called damaged.
bool FailsQuickCheck(const QByteArray& Path, int BusyTimeoutMs);
