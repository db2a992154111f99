// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/uController.h"

#include "core/Exceptions.h"
#include "core/ExeFolder.h"
#include "core/Utilities.h"
#include "game/uGame.h"
#include "settings/KelmReg.h"
#include "settings/SettingTable.h"

#include <algorithm>
#include <QCryptographicHash>

namespace {
const QString DefaultUser = QStringLiteral("default");
// In the application key itself: the player to select at the next start.
const QString LastPlayerValue = QStringLiteral("UserName");
const QString OwnFolderToldValue = QStringLiteral("OwnFolderToldOf");

QString DefaultMusicFileName() {
    return ExeFolder() + QStringLiteral("Sounds/Macaren2.mid");
}

// Each value in the order it is written (a refused save names the first it
// could not store); a missing value reads as what is in memory.
const TSettingTable<TController>& ButtonOptionsTable() {
    static const TSettingTable<TController> Table{
        ButtonOptionsSection,
        {
            Stored("SelColor", &TController::SelColor, clGreen),
            Stored("ButtonWidth", &TController::ButtonWidth, 180, BoundedButtonWidth),
            Stored("FaceColor", &TController::FaceColor, clRed),
            // The font starts as a new TFont: Arial, 12 points, blue, no style.
            Stored("FontColor", Part(&TController::ButtonFont, &TFont::Color), TFont{}.Color),
            Stored("FontSize", Part(&TController::ButtonFont, &TFont::Size), TFont{}.Size),
            // Bits above the four styles are dropped both ways.
            Stored("FontStyle", Part(&TController::ButtonFont, &TFont::Style), TFont{}.Style,
                   IntToFontStyle, FontStyleToInt),
            Stored("FontName", Part(&TController::ButtonFont, &TFont::Name), TFont{}.Name),
        }};
    return Table;
}

const TSettingTable<TController>& InterfaceOptionsTable() {
    static const TSettingTable<TController> Table{
        InterfaceOptionsSection,
        {
            Stored("NormalScroll", &TController::NormalScroll, false),
            Stored("NormalZoom", &TController::NormalZoom, true),
            Stored("MusicOn", &TController::MusicOn, false),
            Stored("SoundOn", &TController::SoundOn, false),
            Stored("MusicFileName", &TController::MusicFileName, DefaultMusicFileName),
            Stored("MarksAsWellAsColours", &TController::MarksAsWellAsColours, false),
            Stored("ShowMissesAfterGame", &TController::ShowMissesAfterGame, false),
            Stored("PractiseWhatIMiss", &TController::PractiseWhatIMiss, false),
            Stored("RelaxedPlay", &TController::RelaxedPlay, false),
        }};
    return Table;
}

const TSettingTable<TController>& DifficultyTable() {
    static const TSettingTable<TController> Table{
        DifficultySection,
        {
            // No bounds here: the speed dialog keeps what it stores within its own.
            Stored("SPQ", &TController::SPQ, 12),
            Stored("QPL", &TController::QPL, 8),
        }};
    return Table;
}

// Every section table of the values above: their members get their defaults
// from here, and StoredSettings tells them all.
std::vector<const TSettingTable<TController>*> SectionTables() {
    return {&ButtonOptionsTable(), &InterfaceOptionsTable(), &DifficultyTable()};
}

// Subkeys of the application key that are settings sections (or an old
// version key), never players.
bool IsReservedKeyName(const QString& Name) {
    static const QStringList Reserved = {QStringLiteral("1.0"),   ButtonOptionsSection,
                                         InterfaceOptionsSection, FormsSection,
                                         DifficultySection,       ScalesSection};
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
        UserName = StoredSpelling(SettingsReg->ReadString(QString(), LastPlayerValue, DefaultUser));
        Batch.Close();
    }
    SettingsReg->SetUser(UserName);

    for (const TSettingTable<TController>* Table : SectionTables())
        Table->SetDefaults(*this);

    ReloadSettings();
}

QList<TStoredSetting> TController::StoredSettings() {
    QList<TStoredSetting> Settings;
    for (const TSettingTable<TController>* Table : SectionTables())
        Settings += Table->StoredSettings();
    return Settings;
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
        SettingsReg->WriteString(QString(), LastPlayerValue, NewName);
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
    ButtonOptionsTable().Load(*this, *SettingsReg);
}

void TController::SaveButtonOptions() {
    ButtonOptionsTable().Save(*this, *SettingsReg);
}

void TController::LoadInterfaceOptions() {
    InterfaceOptionsTable().Load(*this, *SettingsReg);
}

void TController::SaveInterfaceOptions() {
    InterfaceOptionsTable().Save(*this, *SettingsReg);
}

void TController::LoadDifficulty() {
    DifficultyTable().Load(*this, *SettingsReg);
}

void TController::SaveDifficulty() {
    DifficultyTable().Save(*this, *SettingsReg);
}

QString TController::SelectedFoldersFile() const {
    return UserFolder() + ListFileBaseName(UserName) + QStringLiteral(".hsl");
}

QString TController::ExcludedNamesFile() const {
    return UserFolder() + ListFileBaseName(UserName) + QStringLiteral(".exl");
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

void TController::InApplicationKey(const std::function<void()>& Access) {
    const QString PlayerPart = SettingsReg->User();
    SettingsReg->SetUser(QString());
    try {
        TKelmRegBatch Batch(*SettingsReg);
        Access();
        Batch.Close();
    } catch (...) {
        SettingsReg->SetUser(PlayerPart);
        throw;
    }
    SettingsReg->SetUser(PlayerPart);
}

bool TController::OwnFolderToldOf() {
    bool Told = false;
    InApplicationKey([&] { Told = SettingsReg->ReadBool(QString(), OwnFolderToldValue, false); });
    return Told;
}

void TController::RecordOwnFolderToldOf() {
    InApplicationKey([] { SettingsReg->WriteBool(QString(), OwnFolderToldValue, true); });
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
