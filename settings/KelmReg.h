// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Exceptions.h"
#include "core/Registry.h"

#include <memory>
#include <QString>

class QObject;
class TStringList;

class EKelmRegError : public Exception {
public:
    using Exception::Exception;
};

// Typed settings below one base key: \Group\Company\Application\[User\].
// Callers address a value by section and name and always give a default:
// a read never fails. Every caller works in one batch, SetActive(true) ...
// SetActive(false); opening twice is not counted and batches never nest.
class TKelmReg {
public:
    explicit TKelmReg(QObject* Owner = nullptr);
    ~TKelmReg();
    TKelmReg(const TKelmReg&) = delete;
    TKelmReg& operator=(const TKelmReg&) = delete;

    bool Active() const { return FActive; }
    // Closing writes the batch; a refused write raises ERegistryException.
    void SetActive(bool Value);
    // Closes without storing anything written since the store was opened.
    // Shows nothing: what there is to tell is told at the next close.
    void Abandon();

    const QString& Application() const { return FApplication; }
    const QString& Company() const { return FCompany; }
    const QString& Group() const { return FGroup; }
    const QString& User() const { return FUser; }
    void SetApplication(const QString& Value) { SetPathPart(1, Value); }
    void SetCompany(const QString& Value) { SetPathPart(2, Value); }
    void SetGroup(const QString& Value) { SetPathPart(3, Value); }
    void SetUser(const QString& Value) { SetPathPart(4, Value); }
    void SetPathPart(int Index, const QString& Value);

    bool AutoUser() const { return FAutoUser; }
    void SetAutoUser(bool Value);

    TRootKey RootKey = TRootKey::HKeyCurrentUser;

    const QString& KeyPath() const { return FKeyPath; }
    void Loaded() { BuildKeyPath(); }

    int ReadInteger(const QString& Section, const QString& Ident, int Default);
    bool ReadBool(const QString& Section, const QString& Ident, bool Default);
    QString ReadString(const QString& Section, const QString& Ident, const QString& Default);
    void WriteInteger(const QString& Section, const QString& Ident, int Value);
    void WriteBool(const QString& Section, const QString& Ident, bool Value);
    void WriteString(const QString& Section, const QString& Ident, const QString& Value);
    void GetKeyNames(TStringList& Strings);

    // The file that holds the registry: registry.db in the player's folder
    // (the game folder when the player may write there).
    static QString DatabaseFile();

    // A name as one key of the path: "\" separates keys, so a player named
    // "a\b" would otherwise be split into a key and a subkey. The backslash is
    // kept as a private-use character in the key and given back when listed.
    static QString KeyName(const QString& Name);
    static QString NameOfKey(const QString& Key);

private:
    void BuildKeyPath();
    void RunOnDefaults();
    template <typename WriteFn>
    void Write(const QString& Section, const QString& Ident, WriteFn Writer);
    void NotKept(const QString& Why);
    void TellWhatHappened();
    template <typename T, typename ReadFn> T Read(const QString& Section, T Default, ReadFn Reader);
    TRegistry& OpenForWrite(const QString& Section, const QString& Ident);

    bool FActive = false;
    QString FApplication;
    bool FAutoUser = false;
    QString FCompany = QStringLiteral("Kelm Software");
    QString FGroup = QStringLiteral("Software");
    QString FUser;
    QString FKeyPath;
    std::unique_ptr<TRegistry> FRegistry;
    // Another program held the file locked past the wait: this session runs
    // on the defaults it reads and keeps nothing, so no read waits again and
    // nothing of it is written over the player's stored settings.
    bool FRunsOnDefaults = false;
    // Told once the batch is closed: a message box runs an event loop, and
    // what runs in it may want the store.
    QString FPendingTopic;
    QString FPendingText;
    QString FPendingNotKept;
    // The medium refused a write of this batch: nothing more of it is
    // written, and nothing of it is stored, so it never lands in part.
    bool FBatchNotKept = false;
};

// One open-read/write-close batch of a store. Close() commits and may raise
// the registry error; leaving the scope by an exception closes without one.
class TKelmRegBatch {
public:
    explicit TKelmRegBatch(TKelmReg& Store);
    ~TKelmRegBatch();
    TKelmRegBatch(const TKelmRegBatch&) = delete;
    TKelmRegBatch& operator=(const TKelmRegBatch&) = delete;
    void Close();

private:
    TKelmReg& FStore;
    bool FOpen = true;
};

// The game folder cannot take the player's settings and choices (read-only
// media, a full disk): the player is told once a run, with the system's
// words in Why, and the game goes on with them in memory.
void TellSettingsNotKept(const QString& Why);

// The application part a program gets before it sets its display title: the
// executable's name cut before its first ".", lower case after the first letter.
QString DefaultApplicationTitle();

// The one store of the program, created at start-up; lives until the end.
extern TKelmReg* SettingsReg;
// Creates SettingsReg below \Software\Orbant\<application part>\ of the
// machine-wide root, as the program does while it loads.
void CreateSettingsReg();
