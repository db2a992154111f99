// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/KelmReg.h"

#include "core/ExeFolder.h"
#include "core/PlayerNotice.h"
#include "core/StringList.h"

#include <QCoreApplication>
#include <QDir>
#include <utility>

TKelmReg* SettingsReg = nullptr;

QString DefaultApplicationTitle() {
    QString Name = ExecutableName();
    const int Dot = Name.indexOf(QLatin1Char('.'));
    if (Dot >= 0)
        Name.truncate(Dot);
    if (Name.isEmpty())
        return Name;
    // "PUZZLE.GAME.EXE" is cut at the first dot to "PUZZLE" and comes back as "Puzzle"; a name
    // that starts with a dot leaves an empty string, which is returned as it is.
    return Name.left(1) + Name.mid(1).toLower();
}

void CreateSettingsReg() {
    // The static owner keeps the store alive until the program ends; a second call destroys the
    // previous store and points SettingsReg at the new one.
    static std::unique_ptr<TKelmReg> Store;
    Store = std::make_unique<TKelmReg>();
    Store->RootKey = TRootKey::HKeyLocalMachine;
    Store->SetGroup(QStringLiteral("Software"));
    Store->SetCompany(QStringLiteral("Orbant"));
    Store->SetApplication(DefaultApplicationTitle());
    SettingsReg = Store.get();
}

TKelmReg::TKelmReg(QObject* /*Owner*/) : FApplication(QCoreApplication::applicationName()) {}

TKelmReg::~TKelmReg() = default;

QString TKelmReg::DatabaseFile() {
    return UserFolder() + QStringLiteral("registry.db");
}

void TKelmReg::SetActive(bool Value) {
    if (Value == FActive)
        return;
    FActive = Value;
    if (Value) {
        FBatchNotKept = false;
        // After RunOnDefaults no registry is created, so every read of the batch returns its
        // default and every write is skipped.
        if (FRunsOnDefaults)
            return;
        FRegistry = std::make_unique<TRegistry>(DatabaseFile());
        FRegistry->SetRootKey(RootKey);
        return;
    }
    // Moving the registry out first leaves the store closed even when Commit throws.
    std::unique_ptr<TRegistry> Closing = std::move(FRegistry);
    // Clearing the flag here lets the next open start clean; a refused batch is not committed, so
    // it never lands in part.
    const bool Store = !std::exchange(FBatchNotKept, false);
    if (Closing && Store) {
        try {
            Closing->Commit();
        } catch (const ERegistryException&) {
            // Only a refusal by the medium is kept as a note; any other commit error is rethrown
            // after the pending messages are told.
            if (Closing->MediumRefusal().isEmpty()) {
                TellWhatHappened();
                throw;
            }
            FPendingNotKept = Closing->MediumRefusal();
        }
    }
    // The registry is released, and FActive is already false, before any message box runs its
    // event loop, so code run there finds the store closed.
    Closing.reset();
    TellWhatHappened();
}

void TKelmReg::NotKept(const QString& Why) {
    FBatchNotKept = true;
    FPendingNotKept = Why;
}

void TKelmReg::RunOnDefaults() {
    // Dropping the registry stops the rest of this batch as well, since Read and Write both find
    // no registry; the message waits for the close.
    FRunsOnDefaults = true;
    FRegistry.reset();
    FPendingTopic = QStringLiteral("settings locked");
    FPendingText = QCoreApplication::translate(
                       "TKelmReg", "The settings cannot be read now: another program is using %1. "
                                   "This game runs on default settings, and changes made in it "
                                   "are not kept.")
                       .arg(QDir::toNativeSeparators(DatabaseFile()));
}

void TKelmReg::TellWhatHappened() {
    if (!FPendingTopic.isEmpty()) {
        // Each pending text is taken out before it is told, so a call made from within the
        // message's event loop finds nothing left to tell.
        const QString Topic = std::exchange(FPendingTopic, QString());
        TellPlayerOnce(Topic, std::exchange(FPendingText, QString()));
    }
    if (!FPendingNotKept.isEmpty())
        TellSettingsNotKept(std::exchange(FPendingNotKept, QString()));
}

void TellSettingsNotKept(const QString& Why) {
    TellPlayerOnce(QStringLiteral("settings not kept"),
                   QCoreApplication::translate(
                       "TKelmReg", "Settings and choices cannot be saved in %1 (%2). You can go on "
                                   "browsing and playing, but what you change is not kept when "
                                   "the game ends.")
                       .arg(QDir::toNativeSeparators(UserFolder()), Why));
}

namespace {
// KeyName and NameOfKey swap this character and "\" both ways, so a name that already holds it is
// listed with a backslash in its place.
constexpr char16_t KeyBackslash = 0xF05C;
} // namespace

QString TKelmReg::KeyName(const QString& Name) {
    return QString(Name).replace(QLatin1Char('\\'), QChar(KeyBackslash));
}

QString TKelmReg::NameOfKey(const QString& Key) {
    return QString(Key).replace(QChar(KeyBackslash), QLatin1Char('\\'));
}

void TKelmReg::Abandon() {
    FActive = false;
    // Nothing is committed, and the pending messages stay for the next TellWhatHappened.
    FBatchNotKept = false;
    FRegistry.reset();
    // Abandoning runs while an error unwinds, and the error is told first.
    // What the batch had to tell (a locked store, one that keeps nothing)
    // waits for the next close of the store, and is told there once.
}

void TKelmReg::BuildKeyPath() {
    // Group "Software", Company "Co", Application "Puzzle" and User "a\b" give
    // \Software\Co\Puzzle\a<U+F05C>b\; an empty user ends the path after the application.
    FKeyPath = QStringLiteral("\\") + FGroup + QStringLiteral("\\") + FCompany +
               QStringLiteral("\\") + FApplication + QStringLiteral("\\");
    if (!FUser.isEmpty())
        FKeyPath += KeyName(FUser) + QStringLiteral("\\");
}

void TKelmReg::SetPathPart(int Index, const QString& Value) {
    // An empty user (index 4) is allowed and moves the path to the application key. While AutoUser
    // is on, SetUser is ignored but the path is still rebuilt; any other index changes nothing.
    if (Value.isEmpty() && Index >= 1 && Index <= 3)
        throw EKelmRegError(QStringLiteral("This property may not be empty"));
    switch (Index) {
    case 1:
        FApplication = Value;
        break;
    case 2:
        FCompany = Value;
        break;
    case 3:
        FGroup = Value;
        break;
    case 4:
        if (!FAutoUser)
            FUser = Value;
        break;
    default:
        return;
    }
    BuildKeyPath();
}

void TKelmReg::SetAutoUser(bool Value) {
    if (Value == FAutoUser)
        return;
    FAutoUser = Value;
    // FUser becomes "Auto" both when this is turned on and when it is turned off, and stays so
    // until SetUser.
    FUser = QStringLiteral("Auto");
    BuildKeyPath();
}

template <typename T, typename ReadFn>
T TKelmReg::Read(const QString& Section, T Default, ReadFn Reader) {
    // A closed store, or one running on defaults, returns the default without touching the file; a
    // missing key also gives the default.
    if (!FActive || !FRegistry)
        return Default;
    try {
        if (!FRegistry->OpenKeyReadOnly(FKeyPath + Section))
            return Default;
        return Reader(*FRegistry);
    } catch (const ERegistryBusy&) {
        // Each read would wait its time out again, one after another, for as
        // long as the other program holds on.
        RunOnDefaults();
        return Default;
    } catch (const ERegistryException&) {
        // Other registry errors cost only this one value its stored setting.
        return Default;
    }
}

int TKelmReg::ReadInteger(const QString& Section, const QString& Ident, int Default) {
    return Read(Section, Default, [&](TRegistry& R) { return R.ReadInteger(Ident); });
}

bool TKelmReg::ReadBool(const QString& Section, const QString& Ident, bool Default) {
    return Read(Section, Default, [&](TRegistry& R) { return R.ReadBool(Ident); });
}

QString TKelmReg::ReadString(const QString& Section, const QString& Ident, const QString& Default) {
    return Read(Section, Default, [&](TRegistry& R) {
        // In an existing key a missing string reads as empty, not as the default.
        if (!R.ValueExists(Ident))
            return QString();
        const TRegDataType Type = R.GetDataType(Ident);
        // A value stored as another type reads as the default and is not converted.
        if (Type != TRegDataType::rdString && Type != TRegDataType::rdExpandString)
            return Default;
        return R.ReadString(Ident);
    });
}

TRegistry& TKelmReg::OpenForWrite(const QString& Section, const QString& Ident) {
    // A key that cannot be opened becomes a registry exception, which Write handles like any
    // refused write.
    if (!FRegistry->OpenKey(FKeyPath + Section, true))
        throw ERegistryException(QStringLiteral("Failed to set data for '%1'").arg(Ident));
    return *FRegistry;
}

template <typename WriteFn>
void TKelmReg::Write(const QString& Section, const QString& Ident, WriteFn Writer) {
    // Once a write of the batch has been refused, later writes are skipped, and the close commits
    // nothing.
    if (!FActive || !FRegistry || FBatchNotKept)
        return;
    try {
        Writer(OpenForWrite(Section, Ident));
    } catch (const ERegistryBusy&) {
        RunOnDefaults();
    } catch (const ERegistryException&) {
        // Read-only media or a full disk: waiting will not help, and a
        // message at every click would not either. The player hears of it
        // once; what was chosen stays in memory.
        if (FRegistry->MediumRefusal().isEmpty())
            throw;
        NotKept(FRegistry->MediumRefusal());
    }
}

void TKelmReg::WriteInteger(const QString& Section, const QString& Ident, int Value) {
    Write(Section, Ident, [&](TRegistry& R) { R.WriteInteger(Ident, Value); });
}

void TKelmReg::WriteBool(const QString& Section, const QString& Ident, bool Value) {
    Write(Section, Ident, [&](TRegistry& R) { R.WriteBool(Ident, Value); });
}

void TKelmReg::WriteString(const QString& Section, const QString& Ident, const QString& Value) {
    Write(Section, Ident, [&](TRegistry& R) { R.WriteString(Ident, Value); });
}

void TKelmReg::GetKeyNames(TStringList& Strings) {
    if (!FActive || !FRegistry)
        return;
    try {
        // Lists the subkeys directly below the key path rather than below a section; errors other
        // than a busy file propagate.
        if (FRegistry->OpenKeyReadOnly(FKeyPath))
            FRegistry->GetKeyNames(Strings);
    } catch (const ERegistryBusy&) {
        RunOnDefaults();
    }
}

TKelmRegBatch::TKelmRegBatch(TKelmReg& Store) : FStore(Store) {
    FStore.SetActive(true);
}

TKelmRegBatch::~TKelmRegBatch() {
    // Leaving by an error: half a batch is worse than none.
    if (FOpen)
        FStore.Abandon();
}

void TKelmRegBatch::Close() {
    // FOpen is cleared before closing, so a commit error thrown from SetActive is not followed by
    // an Abandon from the destructor.
    FOpen = false;
    FStore.SetActive(false);
}
