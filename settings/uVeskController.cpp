// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/uVeskController.h"

#include "game/uVeskGame.h"
#include "settings/KelmReg.h"
#include "settings/SettingTable.h"

#include <algorithm>

TVeskController* Controller = nullptr;

namespace {
int BoundedGridSide(int Side) {
    return std::clamp(Side, MinGridSide, MaxGridSide);
}

// The picture quiz's own values, each section read and written in a batch
// after the common ones.
const TSettingTable<TVeskController>& DifficultyTable() {
    static const TSettingTable<TVeskController> Table{DifficultySection,
                                                      {Stored("NOI", &TVeskController::NOI, 0)}};
    return Table;
}

// Read with these defaults, never with the grid in memory: a new player
// starts on a 4 x 4 default grid, not on the previous player's.
const TSettingTable<TVeskController>& DefaultGridTable() {
    static const TSettingTable<TVeskController> Table{
        InterfaceOptionsSection,
        {
            Stored("kachx", &TVeskController::DefaultGridX, 4),
            Stored("kachy", &TVeskController::DefaultGridY, 4),
        }};
    return Table;
}

// Every section table of the picture quiz's own values.
std::vector<const TSettingTable<TVeskController>*> SectionTables() {
    return {&DifficultyTable(), &DefaultGridTable()};
}

// What a default grid the store cannot take becomes when read.
constexpr int FallbackGridSide = 3;

// A collection's grid is kept under its caption: "Birds/.X" and "Birds/.Y".
struct TGridSize {
    int X = 0;
    int Y = 0;
};
TSettingTable<TGridSize> GridSizeTable(const QString& Caption) {
    return {ScalesSection,
            {
                StoredWithoutDefault(".X", &TGridSize::X, BoundedGridSide),
                StoredWithoutDefault(".Y", &TGridSize::Y, BoundedGridSide),
            },
            Caption};
}

// The caption of the collection browse mode opens on.
const QString StartCollectionValue = QStringLiteral("Index");
} // namespace

bool IsStorableDefaultGrid(int X, int Y) {
    auto IsSide = [](int Side) { return Side >= MinGridSide && Side <= MaxGridSide; };
    return IsSide(X) && IsSide(Y) && X * Y < 100;
}

namespace {
std::unique_ptr<TVeskController>& OwnedController() {
    static std::unique_ptr<TVeskController> Instance;
    return Instance;
}
} // namespace

void CreateController() {
    OwnedController() = std::make_unique<TVeskController>();
    Controller = OwnedController().get();
}

void FreeController() {
    Controller = nullptr;
    OwnedController().reset();
}

TVeskController::TVeskController() : TController(TNoLoad{}) {
    for (const TSettingTable<TVeskController>* Table : SectionTables())
        Table->SetDefaults(*this);
    Initialize();
}

TVeskController::~TVeskController() {
    RecordUserForNextStartReported();
}

QList<TStoredSetting> TVeskController::StoredSettings() {
    QList<TStoredSetting> Settings = TController::StoredSettings();
    for (const TSettingTable<TVeskController>* Table : SectionTables())
        Settings += Table->StoredSettings();
    return Settings;
}

void TVeskController::LoadInterfaceOptions() {
    TController::LoadInterfaceOptions();
    DefaultGridTable().SetDefaults(*this);
    DefaultGridTable().Load(*this, *SettingsReg);
    if (!IsStorableDefaultGrid(DefaultGridX, DefaultGridY)) {
        DefaultGridX = FallbackGridSide;
        DefaultGridY = FallbackGridSide;
    }
}

void TVeskController::SaveInterfaceOptions() {
    TController::SaveInterfaceOptions();
    // Kept in memory only: the stored pair stays as it was.
    if (IsStorableDefaultGrid(DefaultGridX, DefaultGridY))
        DefaultGridTable().Save(*this, *SettingsReg);
}

void TVeskController::LoadDifficulty() {
    TController::LoadDifficulty();
    DifficultyTable().Load(*this, *SettingsReg);
}

void TVeskController::SaveDifficulty() {
    TController::SaveDifficulty();
    DifficultyTable().Save(*this, *SettingsReg);
}

bool TVeskController::CanStartLevel() {
    int X = 0;
    int Y = 0;
    GetCurrentGridSize(X, Y);
    return static_cast<long long>(X) * Y > QPL;
}

std::unique_ptr<TGame> TVeskController::CreateGame() {
    int X = 0;
    int Y = 0;
    GetCurrentGridSize(X, Y);
    return std::make_unique<TVeskGame>(QPL, SPQ, X * Y);
}

namespace {
// Stores a grid size that was only read, so a later change of the default
// grid leaves the collection as it is. The one save whose refusal the player
// does not hear of here, on purpose: a store that cannot take it now
// (another game saving) must not keep the collection from opening, and the
// size read is used all the same. Media that take nothing (read-only, full)
// are not refused here but told of by the store once a run, and a refusal
// that lasts meets the player at the next real save.
void KeepGridSizeAsRead(TKelmRegBatch& Batch, const TSettingTable<TGridSize>& Table,
                        TGridSize& Size) {
    try {
        Table.Write(Size, *SettingsReg);
        Batch.Close();
    } catch (const ERegistryException&) {
    }
}
} // namespace

void TVeskController::GetGridSize(const QString& Caption, int& X, int& Y) {
    const TSettingTable<TGridSize> Table = GridSizeTable(Caption);
    TGridSize Size{DefaultGridX, DefaultGridY};
    TKelmRegBatch Batch(*SettingsReg);
    Table.Read(Size, *SettingsReg);
    X = Size.X;
    Y = Size.Y;
    KeepGridSizeAsRead(Batch, Table, Size);
}

void TVeskController::SetGridSize(const QString& Caption, int X, int Y) {
    TGridSize Size{BoundedGridSide(X), BoundedGridSide(Y)};
    GridSizeTable(Caption).Save(Size, *SettingsReg);
}

QString TVeskController::ReadStartCollection() {
    TKelmRegBatch Batch(*SettingsReg);
    const QString Caption = SettingsReg->ReadString(ScalesSection, StartCollectionValue, QString());
    Batch.Close();
    return Caption;
}

void TVeskController::WriteStartCollection() {
    if (!CurrentCollection.isEmpty())
        SettingsReg->WriteString(ScalesSection, StartCollectionValue, CurrentCollection);
}
