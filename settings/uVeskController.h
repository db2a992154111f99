// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/uController.h"

// The picture-quiz controller: grid sizes per collection, a default grid,
// the third difficulty value, and picture-quiz games.
class TVeskController : public TController {
public:
    TVeskController();
    ~TVeskController() override;

    void LoadInterfaceOptions() override;
    void SaveInterfaceOptions() override;
    void LoadDifficulty() override;
    void SaveDifficulty() override;
    bool CanStartLevel() override;
    std::unique_ptr<TGame> CreateGame() override;

    // The values of TController::StoredSettings and the picture quiz's own
    // (the tables of uVeskController.cpp).
    static QList<TStoredSetting> StoredSettings();

    // The grid of a collection, by its caption ("Birds/"). Reading stores the
    // size for the collection, so a later change of the default grid leaves
    // it as it was.
    void GetGridSize(const QString& Caption, int& X, int& Y);
    void SetGridSize(const QString& Caption, int X, int Y);
    void GetCurrentGridSize(int& X, int& Y) { GetGridSize(CurrentCollection, X, Y); }
    void SetCurrentGridSize(int X, int Y) { SetGridSize(CurrentCollection, X, Y); }
    // The collection to select when browse mode opens; empty when none is stored.
    QString ReadStartCollection();
    // Browse mode opens on CurrentCollection next time. Written into the
    // batch the caller has open (the list panel's layout); nothing when no
    // collection is chosen.
    void WriteStartCollection();

    // Names in the store and values at construction: the tables of
    // uVeskController.cpp.
    int NOI{};
    int DefaultGridX{};
    int DefaultGridY{};
    QString CurrentCollection;
};

// A grid side of more than 10 cells crushes the pictures into slivers; with
// 1 to 10 cells a side a grid never holds more than the 100 cells it has.
// Typed and stored sizes are kept within.
constexpr int MinGridSide = 1;
constexpr int MaxGridSide = 10;

// A default grid is usable when its sides are within the bounds and it has
// fewer than 100 cells.
bool IsStorableDefaultGrid(int X, int Y);

// The one controller of the program; nullptr before start-up and after Exit.
extern TVeskController* Controller;
// Creates Controller (settings of the last player loaded) and frees it; the
// program frees it only on Exit.
void CreateController();
void FreeController();
