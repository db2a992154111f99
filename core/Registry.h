// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <QString>
#include <vector>

struct sqlite3;
class TStringList;

// The predefined roots, in the order the settings store numbers them.
enum class TRootKey {
    HKeyClassesRoot,
    HKeyCurrentUser,
    HKeyLocalMachine,
    HKeyUsers,
    HKeyPerformanceData,
    HKeyCurrentConfig,
    HKeyDynData
};

enum class TRegDataType { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

// A hierarchical key/value store in one SQLite file. Key and value names
// compare ignoring case (full Unicode case folding); subkeys enumerate in
// case-insensitive name order. One object is one transaction: everything it
// writes lands together when Commit succeeds, or not at all.
//
// Reads never wait for another game's save; the first write that changes
// something takes the write lock, waiting for it a short while. What was read
// before that comes from the moment of reading: a value read, then written
// back changed in the same object, may replace what another game saved in
// between (as two games saving one after the other would). When the file cannot be written
// (read-only folder, another game holding the write lock past the wait) the
// object still reads; every write raises ERegistryException
// "Failed to set data for '<name>'". A read that another program keeps
// locked out past the wait (an sqlite3 shell in BEGIN EXCLUSIVE) raises
// ERegistryBusy.
class TRegistry {
public:
    explicit TRegistry(const QString& DatabaseFile);
    ~TRegistry();
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    TRootKey RootKey() const { return FRootKey; }
    void SetRootKey(TRootKey Root);

    // Key paths use "\" between names; a leading "\" is allowed and ignored.
    bool KeyExists(const QString& Key);
    // Makes Key the current key; creates it and its parents when CanCreate.
    // Returns false when it does not exist (or cannot be created).
    bool OpenKey(const QString& Key, bool CanCreate);
    bool OpenKeyReadOnly(const QString& Key);
    void CloseKey();

    bool ValueExists(const QString& Name);
    TRegDataType GetDataType(const QString& Name);

    // Reads raise ERegistryException when the value is missing or of another
    // kind ("Invalid data type for '<name>'").
    int ReadInteger(const QString& Name);
    bool ReadBool(const QString& Name);
    QString ReadString(const QString& Name); // REG_SZ or REG_EXPAND_SZ, no expansion

    void WriteInteger(const QString& Name, int Value);
    void WriteBool(const QString& Name, bool Value);
    void WriteString(const QString& Name, const QString& Value);
    void WriteExpandString(const QString& Name, const QString& Value);

    // The names of the current key's subkeys.
    void GetKeyNames(TStringList& Strings);

    // Writes everything done so far. Raises ERegistryException when the file
    // refused it; then nothing of this object's writes is stored.
    void Commit();
    // Whether this object's writes can be stored. Takes the write lock when
    // it is not taken yet, waiting for another game's save as a write does.
    bool CanWrite();

    // A file that is not a sound database (damaged by a crash of the disk,
    // overwritten, cut short) would leave every later save failing. Moves it
    // aside and returns where it went; empty when the file is sound, missing,
    // or only busy with another running game.
    static QString SetAsideIfDamaged(const QString& DatabaseFile);

    // Why writes were refused when the medium cannot take them (a read-only
    // file or folder, a full disk), in the system's words; empty when they
    // were not, or for another reason (another game holding the lock, a
    // damaged file). Such a refusal will not pass by waiting.
    const QString& MediumRefusal() const { return FMediumRefusal; }

private:
    long long RootId();
    long long FindKey(const QString& Key, bool CanCreate);
    long long FindChild(long long Parent, const QString& Name);
    long long CreateChild(long long Parent, const QString& Name);
    void RequireWritable(const QString& Name);
    bool IsStored(const QString& Name, TRegDataType Type, long long Number, const QString* Text);
    bool Store(long long Key, const QString& Name, TRegDataType Type, long long Number,
               const QString* Text);
    void WriteValue(const QString& Name, TRegDataType Type, long long Number, const QString* Text);
    bool Exec(const char* Sql);
    void NoteRefusal();

    sqlite3* FDb = nullptr;
    enum class TWriteState { Unknown, Writable, Refused };
    TWriteState FWriteState = TWriteState::Unknown;
    // Writes skipped because the value was already stored, until the write
    // lock is taken (see CanWrite).
    struct TUnchangedValue {
        long long Key;
        QString Name;
        TRegDataType Type;
        long long Number;
        std::optional<QString> Text;
    };
    std::vector<TUnchangedValue> FUnchanged;
    bool FInTransaction = false;
    TRootKey FRootKey = TRootKey::HKeyCurrentUser;
    long long FCurrentKey = 0;
    QString FMediumRefusal;
};
