#include "settings/uVeskController.h"

#include "game/uVeskGame.h"
#include "settings/KelmReg.h"

#include <algorithm>

TVeskController* Controller = nullptr;

namespace {
const QString InterfaceOptions = QStringLiteral("InterfaceOptions");
const QString Difficulty = QStringLiteral("Difficulty");
const QString Scales = QStringLiteral("Scales");
} // namespace

void BoundGridSize(int& X, int& Y) {
    X = std::clamp(X, MinGridSide, MaxGridSide);
    Y = std::clamp(Y, MinGridSide, MaxGridSide);
}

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
    Initialize();
}

TVeskController::~TVeskController() {
    RecordUserForNextStartReported();
}

void TVeskController::LoadInterfaceOptions() {
    TController::LoadInterfaceOptions();
    TKelmRegBatch Batch(*SettingsReg);
    const int X = SettingsReg->ReadInteger(InterfaceOptions, QStringLiteral("kachx"), 4);
    const int Y = SettingsReg->ReadInteger(InterfaceOptions, QStringLiteral("kachy"), 4);
    Batch.Close();
    if (IsStorableDefaultGrid(X, Y)) {
        DefaultGridX = X;
        DefaultGridY = Y;
    } else {
        DefaultGridX = 3;
        DefaultGridY = 3;
    }
}

void TVeskController::SaveInterfaceOptions() {
    TController::SaveInterfaceOptions();
    if (!IsStorableDefaultGrid(DefaultGridX, DefaultGridY))
        return;
    TKelmRegBatch Batch(*SettingsReg);
    SettingsReg->WriteInteger(InterfaceOptions, QStringLiteral("kachx"), DefaultGridX);
    SettingsReg->WriteInteger(InterfaceOptions, QStringLiteral("kachy"), DefaultGridY);
    Batch.Close();
}

void TVeskController::LoadDifficulty() {
    TController::LoadDifficulty();
    TKelmRegBatch Batch(*SettingsReg);
    NOI = SettingsReg->ReadInteger(Difficulty, QStringLiteral("NOI"), NOI);
    Batch.Close();
}

void TVeskController::SaveDifficulty() {
    TController::SaveDifficulty();
    TKelmRegBatch Batch(*SettingsReg);
    SettingsReg->WriteInteger(Difficulty, QStringLiteral("NOI"), NOI);
    Batch.Close();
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

void TVeskController::GetGridSize(const QString& Caption, int& X, int& Y) {
    TKelmRegBatch Batch(*SettingsReg);
    X = SettingsReg->ReadInteger(Scales, Caption + QStringLiteral(".X"), DefaultGridX);
    Y = SettingsReg->ReadInteger(Scales, Caption + QStringLiteral(".Y"), DefaultGridY);
    BoundGridSize(X, Y);
    // Stored as read, so a later change of the default grid leaves this
    // collection as it is. A store that cannot take it now (another game
    // saving, read-only media) must not keep the collection from opening:
    // the size read is used all the same.
    try {
        SettingsReg->WriteInteger(Scales, Caption + QStringLiteral(".X"), X);
        SettingsReg->WriteInteger(Scales, Caption + QStringLiteral(".Y"), Y);
        Batch.Close();
    } catch (const ERegistryException&) {
    }
}

void TVeskController::SetGridSize(const QString& Caption, int X, int Y) {
    BoundGridSize(X, Y);
    TKelmRegBatch Batch(*SettingsReg);
    SettingsReg->WriteInteger(Scales, Caption + QStringLiteral(".X"), X);
    SettingsReg->WriteInteger(Scales, Caption + QStringLiteral(".Y"), Y);
    Batch.Close();
}

QString TVeskController::ReadStartCollection() {
    TKelmRegBatch Batch(*SettingsReg);
    const QString Caption = SettingsReg->ReadString(Scales, QStringLiteral("Index"), QString());
    Batch.Close();
    return Caption;
}
