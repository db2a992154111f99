#include "settings/uController.h"

#include "core/Exceptions.h"
#include "core/ExeFolder.h"
#include "core/Utilities.h"
#include "game/uGame.h"
#include "settings/KelmReg.h"

#include <algorithm>
#include <QCryptographicHash>

namespace {
const QString ButtonOptions = QStringLiteral("ButtonOptions");
const QString InterfaceOptions = QStringLiteral("InterfaceOptions");
const QString Difficulty = QStringLiteral("Difficulty");
const QString DefaultUser = QStringLiteral("default");

// Subkeys of the application key that are settings sections (or an old
// version key), never players.
bool IsReservedKeyName(const QString& Name) {
    static const QStringList Reserved = {
        QStringLiteral("1.0"),   ButtonOptions, InterfaceOptions,
        QStringLiteral("Forms"), Difficulty,    QStringLiteral("Scales")};
    return Reserved.contains(Name, Qt::CaseSensitive);
}

bool NeedsEncoding(QChar C) {
    return C == QLatin1Char('/') || C == QLatin1Char('\\') || C == QLatin1Char('%') ||
           C.unicode() < 0x20 || C.unicode() == 0x7F;
}

// Long enough for any real name, short enough that name + extension stays
// within the 255 bytes a file name may have.
constexpr int MaxNameBytes = 200;
} // namespace

int BoundedButtonWidth(int Width) {
    return std::clamp(Width, MinButtonWidth, MaxButtonWidth);
}

QString ListFileBaseName(const QString& UserName) {
    if (UserName == QLatin1String(".") || UserName == QLatin1String(".."))
        return QString(UserName).replace(QLatin1Char('.'), QStringLiteral("%2E"));
    QString Base;
    for (const QChar C : UserName) {
        if (NeedsEncoding(C))
            Base += QStringLiteral("%%1").arg(C.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else
            Base += C;
    }
    if (Base.toUtf8().size() <= MaxNameBytes)
        return Base;
    const QByteArray Hash =
        QCryptographicHash::hash(UserName.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    // A pasted name can be megabytes long: cut it to a few hundred characters
    // before trimming byte by byte.
    QString Cut = Base.left(MaxNameBytes);
    while (Cut.toUtf8().size() > MaxNameBytes - Hash.size() - 1)
        Cut.chop(1);
    if (!Cut.isEmpty() && Cut.back().isHighSurrogate())
        Cut.chop(1);
    return Cut + QLatin1Char('~') + QString::fromLatin1(Hash);
}

TController::TController(TNoLoad) {}

TController::TController() {
    Initialize();
}

TController::~TController() {
    RecordUserForNextStartReported();
}

void TController::RecordUserForNextStart() {
    if (FUserRecorded)
        return;
    FUserRecorded = true;
    SelectUser(UserName.isEmpty() ? DefaultUser : UserName);
}

void TController::RecordUserForNextStartReported() {
    try {
        RecordUserForNextStart();
    } catch (const std::exception& E) {
        HandleException(E);
    }
}

namespace {
// The subkeys of the application key as player names: settings sections
// are dropped, the names decoded.
void KeepPlayerNames(TStringList& Keys) {
    for (int I = Keys.Count() - 1; I >= 0; --I) {
        if (IsReservedKeyName(Keys[I]))
            Keys.Delete(I);
        else
            Keys.SetStrings(I, TKelmReg::NameOfKey(Keys[I]));
    }
}
} // namespace

QString TController::StoredSpelling(const QString& Name) {
    if (Name.isEmpty())
        return Name;
    TStringList Players;
    SettingsReg->GetKeyNames(Players);
    KeepPlayerNames(Players);
    const QString Folded = Name.toCaseFolded();
    for (int I = 0; I < Players.Count(); ++I)
        if (Players[I].toCaseFolded() == Folded)
            return Players[I];
    return Name;
}

void TController::Initialize() {
    // The last player's name sits in the application key itself.
    SettingsReg->SetUser(QString());
    {
        TKelmRegBatch Batch(*SettingsReg);
        UserName = StoredSpelling(
            SettingsReg->ReadString(QString(), QStringLiteral("UserName"), DefaultUser));
        Batch.Close();
    }
    SettingsReg->SetUser(UserName);

    ButtonWidth = 180;
    SelColor = clGreen;
    FaceColor = clRed;
    ButtonFont = TFont{};
    NormalScroll = false;
    NormalZoom = true;
    MusicOn = false;
    SoundOn = false;
    MusicFileName = ExeFolder() + QStringLiteral("Sounds/Macaren2.mid");
    SPQ = 12;
    QPL = 8;

    ReloadSettings();
}

void TController::ReloadSettings() {
    LoadButtonOptions();
    LoadInterfaceOptions();
    LoadDifficulty();
    LoadLists();
}

TStringList& TController::ListUsers() {
    UserNames.Clear();
    SettingsReg->SetUser(QString());
    try {
        TKelmRegBatch Batch(*SettingsReg);
        SettingsReg->GetKeyNames(UserNames);
        Batch.Close();
    } catch (const ERegistryException&) {
        // Whatever was read stays in the list.
    }
    SettingsReg->SetUser(UserName);
    KeepPlayerNames(UserNames);
    return UserNames;
}

void TController::SelectUser(const QString& Name) {
    QString NewName = Name.isEmpty() ? DefaultUser : Name;
    const QString PreviousUserPart = SettingsReg->User();
    SettingsReg->SetUser(QString());
    try {
        TKelmRegBatch Batch(*SettingsReg);
        NewName = StoredSpelling(NewName);
        SettingsReg->WriteString(QString(), QStringLiteral("UserName"), NewName);
        SettingsReg->WriteString(TKelmReg::KeyName(NewName), QStringLiteral("(Standard)"),
                                 QString());
        Batch.Close();
    } catch (...) {
        // A switch that could not be recorded leaves the previous player
        // whole: with the user part left empty, the player's next saves
        // landed in the application key among every player's.
        SettingsReg->SetUser(PreviousUserPart);
        throw;
    }
    UserName = NewName;
    SettingsReg->SetUser(NewName);
    ReloadSettings();
}

void TController::LoadButtonOptions() {
    TKelmRegBatch Batch(*SettingsReg);
    TKelmReg& R = *SettingsReg;
    ButtonWidth = BoundedButtonWidth(
        R.ReadInteger(ButtonOptions, QStringLiteral("ButtonWidth"), ButtonWidth));
    SelColor = TColor(R.ReadInteger(ButtonOptions, QStringLiteral("SelColor"), int(SelColor)));
    FaceColor = TColor(R.ReadInteger(ButtonOptions, QStringLiteral("FaceColor"), int(FaceColor)));
    ButtonFont.Color =
        TColor(R.ReadInteger(ButtonOptions, QStringLiteral("FontColor"), int(ButtonFont.Color)));
    ButtonFont.Size = R.ReadInteger(ButtonOptions, QStringLiteral("FontSize"), ButtonFont.Size);
    ButtonFont.Name = R.ReadString(ButtonOptions, QStringLiteral("FontName"), ButtonFont.Name);
    ButtonFont.Style = IntToFontStyle(R.ReadInteger(ButtonOptions, QStringLiteral("FontStyle"),
                                                    FontStyleToInt(ButtonFont.Style)));
    Batch.Close();
}

void TController::SaveButtonOptions() {
    TKelmRegBatch Batch(*SettingsReg);
    TKelmReg& R = *SettingsReg;
    R.WriteInteger(ButtonOptions, QStringLiteral("SelColor"), int(SelColor));
    R.WriteInteger(ButtonOptions, QStringLiteral("ButtonWidth"), ButtonWidth);
    R.WriteInteger(ButtonOptions, QStringLiteral("FaceColor"), int(FaceColor));
    R.WriteInteger(ButtonOptions, QStringLiteral("FontColor"), int(ButtonFont.Color));
    R.WriteInteger(ButtonOptions, QStringLiteral("FontSize"), ButtonFont.Size);
    R.WriteInteger(ButtonOptions, QStringLiteral("FontStyle"), FontStyleToInt(ButtonFont.Style));
    R.WriteString(ButtonOptions, QStringLiteral("FontName"), ButtonFont.Name);
    Batch.Close();
}

void TController::LoadInterfaceOptions() {
    TKelmRegBatch Batch(*SettingsReg);
    TKelmReg& R = *SettingsReg;
    NormalScroll = R.ReadBool(InterfaceOptions, QStringLiteral("NormalScroll"), NormalScroll);
    NormalZoom = R.ReadBool(InterfaceOptions, QStringLiteral("NormalZoom"), NormalZoom);
    MusicOn = R.ReadBool(InterfaceOptions, QStringLiteral("MusicOn"), MusicOn);
    SoundOn = R.ReadBool(InterfaceOptions, QStringLiteral("SoundOn"), SoundOn);
    MusicFileName = R.ReadString(InterfaceOptions, QStringLiteral("MusicFileName"), MusicFileName);
    Batch.Close();
}

void TController::SaveInterfaceOptions() {
    TKelmRegBatch Batch(*SettingsReg);
    TKelmReg& R = *SettingsReg;
    R.WriteBool(InterfaceOptions, QStringLiteral("NormalScroll"), NormalScroll);
    R.WriteBool(InterfaceOptions, QStringLiteral("NormalZoom"), NormalZoom);
    R.WriteBool(InterfaceOptions, QStringLiteral("MusicOn"), MusicOn);
    R.WriteBool(InterfaceOptions, QStringLiteral("SoundOn"), SoundOn);
    R.WriteString(InterfaceOptions, QStringLiteral("MusicFileName"), MusicFileName);
    Batch.Close();
}

void TController::LoadDifficulty() {
    TKelmRegBatch Batch(*SettingsReg);
    SPQ = SettingsReg->ReadInteger(Difficulty, QStringLiteral("SPQ"), SPQ);
    QPL = SettingsReg->ReadInteger(Difficulty, QStringLiteral("QPL"), QPL);
    Batch.Close();
}

void TController::SaveDifficulty() {
    TKelmRegBatch Batch(*SettingsReg);
    SettingsReg->WriteInteger(Difficulty, QStringLiteral("SPQ"), SPQ);
    SettingsReg->WriteInteger(Difficulty, QStringLiteral("QPL"), QPL);
    Batch.Close();
}

QString TController::SelectedFoldersFile() const {
    return ExeFolder() + ListFileBaseName(UserName) + QStringLiteral(".hsl");
}

QString TController::ExcludedNamesFile() const {
    return ExeFolder() + ListFileBaseName(UserName) + QStringLiteral(".exl");
}

void TController::LoadLists() {
    if (SelectedFolders.LoadFromFile(SelectedFoldersFile()) &&
        ExcludedNames.LoadFromFile(ExcludedNamesFile()))
        return;
    // A player without list files takes over the lists in memory (and gets
    // the files at once); on a first run that is everything there is.
    if (SelectedFolders.Count() > 0)
        SaveLists();
    else
        SelectedFolders.Assign(AllFolders);
}

void TController::SaveLists() {
    QString Why;
    if (SelectedFolders.SaveToFile(SelectedFoldersFile(), TTextKind::List, &Why) &&
        ExcludedNames.SaveToFile(ExcludedNamesFile(), TTextKind::List, &Why))
        return;
    // An unticked picture that silently stayed in play was a choice lost
    // without a word; the lists in memory stay for the next save.
    TellSettingsNotKept(Why);
}

void TController::ExcludeName(const QString& Name) {
    if (ExcludedNames.IndexOf(Name) < 0)
        ExcludedNames.Add(Name);
}

void TController::IncludeName(const QString& Name) {
    const int I = ExcludedNames.IndexOf(Name);
    if (I >= 0)
        ExcludedNames.Delete(I);
}

bool TController::CanStartLevel() {
    return SelectedFolders.Count() > 0;
}

namespace {
class TPlainGame : public TGame {
public:
    using TGame::TGame;
    // A plain game has no penalty rule; the program only ever plays the
    // picture quiz, whose game has one.
    void SubtractPenalty(double) override {}
};
} // namespace

std::unique_ptr<TGame> TController::CreateGame() {
    return std::make_unique<TPlainGame>(QPL, SPQ);
}
