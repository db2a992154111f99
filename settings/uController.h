// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Graphics.h"
#include "core/StringList.h"

#include <functional>
#include <memory>
#include <QList>
#include <QString>

class TGame;
struct TStoredSetting;

// Answer buttons narrower than this cannot be read or hit; wider ones push
// the others off the panel. Typed and stored widths are kept within.
constexpr int MinButtonWidth = 40;
constexpr int MaxButtonWidth = 400;
int BoundedButtonWidth(int Width);

// The player's settings in memory for the whole run, loaded per player from
// the settings store, plus the two per-player play lists beside the
// executable. Also the game factory.
class TController {
public:
    // Builds the controller with the last player's settings and lists loaded.
    TController();
    virtual ~TController();
    TController(const TController&) = delete;
    TController& operator=(const TController&) = delete;

    // Users
    TStringList& ListUsers();
    void SelectUser(const QString& Name);

    // Settings sections
    void LoadButtonOptions();
    void SaveButtonOptions();
    virtual void LoadInterfaceOptions();
    virtual void SaveInterfaceOptions();
    virtual void LoadDifficulty();
    virtual void SaveDifficulty();

    // Play lists
    void LoadLists();
    void SaveLists();
    void ExcludeName(const QString& Name);
    void IncludeName(const QString& Name);
    bool IsExcluded(const QString& Name) const { return ExcludedNames.IndexOf(Name) >= 0; }
    bool IsSelectedFolder(const QString& Folder) const {
        return SelectedFolders.IndexOf(Folder) >= 0;
    }

    // The leaving steps: the current player (empty becomes "default") is
    // recorded as the one to select at the next start. Runs once: at the end
    // of the run, or else from the most derived destructor, so the reloads it
    // causes are that class's own. Throws what the store throws.
    void RecordUserForNextStart();

    // Whether the player of this account was told where the own collections
    // go (a game installed where the player cannot write tells it at its
    // first start). Kept in the application key: once for every player.
    bool OwnFolderToldOf();
    void RecordOwnFolderToldOf();

    // Every value the section tables of uController.cpp keep, as the store
    // knows it (TVeskController::StoredSettings adds the picture quiz's own).
    static QList<TStoredSetting> StoredSettings();

    // Game
    virtual bool CanStartLevel();
    virtual std::unique_ptr<TGame> CreateGame();

    // The list files of a player: the name becomes a plain file name in the
    // player's folder, UserFolder() (see ListFileBaseName).
    QString SelectedFoldersFile() const;
    QString ExcludedNamesFile() const;

    TStringList UserNames;
    QString UserName;
    // The stored settings: their names in the store, their values at
    // construction and the bounds of what is read are in the section tables
    // of uController.cpp (and uVeskController.cpp for the picture quiz's own).
    int ButtonWidth{};
    TFont ButtonFont;
    TColor SelColor{};
    TColor FaceColor{};
    bool NormalScroll{};
    bool NormalZoom{};
    QString MusicFileName;
    bool MusicOn{};
    bool SoundOn{};
    // Right, wrong and the selected answer told by shape as well as colour,
    // in colours that colour-blind players tell apart.
    bool MarksAsWellAsColours{};
    // The learning options, all off unless the player turns them on: the
    // misses of a game shown at its end (with a game of them to play), the
    // level draw leaning towards what the player misses, and play without
    // the clock (and without the high scores, which stay the timed game's).
    bool ShowMissesAfterGame{};
    bool PractiseWhatIMiss{};
    bool RelaxedPlay{};
    TStringList SelectedFolders;
    // All collection folders, as the browse panel last supplied them; the
    // selection of a player who has chosen nothing yet.
    TStringList AllFolders;
    TStringList ExcludedNames;
    int QPL{};
    int SPQ{};

protected:
    struct TNoLoad {};
    // For derived controllers: builds without loading, so the most derived
    // constructor can run the loads with its own overrides in place.
    explicit TController(TNoLoad);
    void Initialize();
    void ReloadSettings();
    // For destructors, which must not throw: a failure is shown to the player.
    void RecordUserForNextStartReported();

private:
    // The store ignores case in names, the file system does not: "anna" is
    // the player whose key was stored as "Anna", and her list files are
    // named as stored. Needs the store open with the user part empty.
    static QString StoredSpelling(const QString& Name);
    // Runs Access in one batch of the store with the user part empty, and
    // gives the player's part back whatever happens.
    void InApplicationKey(const std::function<void()>& Access);

    bool FUserRecorded = false;
};

// The name of a player's list files without extension. Ordinary names are
// used as they are; characters that would make the name a path or an
// invalid file name ("/", "\", control characters, "%"), the names "." and
// "..", and over-long names are encoded so that no player name can place a
// file outside the game folder and different names keep different files.
QString ListFileBaseName(const QString& UserName);
