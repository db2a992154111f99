// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Registry.h"
#include "game/uVeskGame.h"
#include "settings/SettingTable.h"
#include "settings/uVeskController.h"
#include "TestSupport.h"

#include <climits>
#include <QtTest>

namespace {
// Every key the helpers below open is this path with a section appended, and "" means the
// application key itself. Tests also compare SettingsReg->KeyPath() with it plus the player's name
// and a trailing backslash, e.g. AppKey + "\\ann\\".
const QString AppKey = "\\Software\\Orbant\\Tandrel";

// Writes straight into the registry file, as an earlier run would have.
// Writes into the registry file as an earlier run would have.
template <typename TWrite> void WriteStored(const QString& Key, TWrite Write) {
    // Each call opens its own TRegistry on the database file and commits at the end, so the value
    // is in the file before any controller made later in the test reads it.
    TRegistry R(TKelmReg::DatabaseFile());
    R.SetRootKey(TRootKey::HKeyLocalMachine);
    // The true lets OpenKey create the key in a fresh folder where nothing has been stored yet;
    // the QVERIFY stops the test if the key cannot be opened.
    QVERIFY(R.OpenKey(AppKey + Key, true));
    Write(R);
    R.Commit();
}

// Stores an integer under AppKey + Key. For example, Store("\\Difficulty", "QPL", 5) puts QPL
// directly below the application key, where an empty player name reads it.
void Store(const QString& Key, const QString& Name, int Value) {
    WriteStored(Key, [&](TRegistry& R) { R.WriteInteger(Name, Value); });
}

void StoreString(const QString& Key, const QString& Name, const QString& Value) {
    WriteStored(Key, [&](TRegistry& R) { R.WriteString(Name, Value); });
}

// What the registry file holds; Missing when the key or value is absent.
template <typename T, typename TRead> T ReadStored(const QString& Key, T Missing, TRead Read) {
    // Opens read-only, so checking a key never creates it. A key that cannot be opened gives
    // Missing without any read.
    TRegistry R(TKelmReg::DatabaseFile());
    R.SetRootKey(TRootKey::HKeyLocalMachine);
    if (!R.OpenKeyReadOnly(AppKey + Key))
        return Missing;
    // A read that throws ERegistryException, such as of an absent value or one of another kind,
    // also gives Missing instead of failing the test.
    try {
        return Read(R);
    } catch (const ERegistryException&) {
        return Missing;
    }
}

int StoredInteger(const QString& Key, const QString& Name) {
    // -999 is not a value any test stores, so a comparison with it shows that nothing was written
    // under that name, as in aFailedSwitchKeepsThePreviousPlayer.
    return ReadStored(Key, -999, [&](TRegistry& R) { return R.ReadInteger(Name); });
}

QString StoredString(const QString& Key, const QString& Name) {
    // "<missing>" tells an absent value from a stored empty string. A comparison with QString()
    // therefore passes only when the value exists and is empty.
    return ReadStored(Key, QStringLiteral("<missing>"),
                      [&](TRegistry& R) { return R.ReadString(Name); });
}

// An earlier run that left "default" as the player to start with.
void EarlierRunOfDefault() {
    // Only UserName is written. Every setting the test does not store itself is then read from an
    // empty "\\default" key.
    StoreString("", "UserName", "default");
}

} // namespace

// Each test first creates a TGameFolder so that nothing stored by one test is seen by the next.
// Stored values are written before Make(), because constructing the controller reads them, and
// ending its life writes UserName back.
class TestController : public QObject {
    Q_OBJECT

private slots:
    void firstRunDefaults();
    void leavingRecordsTheUserForTheNextStart();
    void anEmptyStoredUserNameReadsSectionsFromTheApplicationKey();
    void storedButtonWidthIsBounded_data();
    void storedButtonWidthIsBounded();
    void storedCollectionGridIsBounded_data();
    void storedCollectionGridIsBounded();
    void storedDefaultGrid_data();
    void storedDefaultGrid();
    void anUnstorableDefaultGridIsKeptInMemoryOnly();
    void settingsRoundTripThroughTheStore();
    void gridSizeOnceQueriedStaysWithTheCollection();
    void canStartLevel_data();
    void canStartLevel();
    void createGameUsesTheCurrentCollectionsGrid();
    void listUsersLeavesOutSectionNames();
    void selectingAnEmptyNameSelectsDefault();
    void playersDifferingOnlyInCaseShareTheirLists_data();
    void playersDifferingOnlyInCaseShareTheirLists();
    void aFailedSwitchKeepsThePreviousPlayer();
    void aNewUserKeepsSettingsAndCopiesTheLists();
    void firstRunSelectsAllFoldersWithoutWritingFiles();
    void listFilesAreReadWithAnyLineBreaks();
    void excludeAndIncludeIgnoreCase();
    void listFileNames_data();
    void listFileNames();
    void longNamesStayValidFileNamesAndApart();
    void aRefusedWriteReachesTheCaller();
    void storedValuesReadIntoTheirSettings_data();
    void storedValuesReadIntoTheirSettings();
    void savedSettingsKeepTheirStoredNames_data();
    void savedSettingsKeepTheirStoredNames();
    void aRefusedSaveNamesItsFirstValue_data();
    void aRefusedSaveNamesItsFirstValue();
    // Every row of the section tables, without a test row of its own.
    void everyStoredSettingHasANameOfItsOwn();
    void everySettingsSectionIsKeptOutOfThePlayerList_data();
    void everySettingsSectionIsKeptOutOfThePlayerList();
    void everyStoredSettingStartsAtItsDefault_data();
    void everyStoredSettingStartsAtItsDefault();
    void everyStoredSettingIsReadAndSavedUnderItsName_data();
    void everyStoredSettingIsReadAndSavedUnderItsName();
    void everyStoredIntegerIsKeptWithinItsBounds_data();
    void everyStoredIntegerIsKeptWithinItsBounds();

private:
    // A unique_ptr lets a test end the controller with reset() or at the end of a block. That is
    // the moment the stored UserName is written, as leavingRecordsTheUserForTheNextStart checks.
    std::unique_ptr<TVeskController> Make() { return std::make_unique<TVeskController>(); }
};

// With nothing stored, every setting holds its first-run value and no list file is created.
void TestController::firstRunDefaults() {
    TGameFolder Folder;
    auto C = Make();
    QCOMPARE(C->UserName, QString("default"));
    QCOMPARE(C->ButtonWidth, 180);
    QCOMPARE(C->SPQ, 12);
    QCOMPARE(C->QPL, 8);
    QCOMPARE(C->NOI, 0);
    QCOMPARE(C->DefaultGridX, 4);
    QCOMPARE(C->DefaultGridY, 4);
    QCOMPARE(C->SelColor, TColor(0x008000));
    QCOMPARE(C->FaceColor, TColor(0x0000FF));
    QCOMPARE(C->ButtonFont, (TFont{"Arial", 12, 0xFF0000, 0}));
    QVERIFY(!C->MusicOn);
    QVERIFY(!C->SoundOn);
    QVERIFY(!C->MarksAsWellAsColours);
    QVERIFY(!C->ShowMissesAfterGame);
    QVERIFY(!C->PractiseWhatIMiss);
    QVERIFY(!C->RelaxedPlay);
    QVERIFY(C->NormalZoom);
    // The default music file lies inside the game folder, so it is compared through Folder.File
    // and not as a fixed path.
    QCOMPARE(C->MusicFileName, Folder.File("Sounds/Macaren2.mid"));
    QCOMPARE(C->SelectedFolders.Count(), 0);
    QVERIFY(!Folder.Exists("default.hsl"));
}

void TestController::leavingRecordsTheUserForTheNextStart() {
    TGameFolder Folder;
    // reset() destroys the controller at once. The store then holds UserName and a "\\default" key
    // whose "(Standard)" value exists and is empty.
    Make().reset();
    QCOMPARE(StoredString("", "UserName"), QString("default"));
    QCOMPARE(StoredString("\\default", "(Standard)"), QString());
}

// With an empty stored player name, sections are read directly below AppKey and the list files are
// ".hsl" and ".exl", whose base name is empty.
void TestController::anEmptyStoredUserNameReadsSectionsFromTheApplicationKey() {
    TGameFolder Folder;
    StoreString("", "UserName", "");
    Store("\\Difficulty", "QPL", 5);
    Folder.WriteBytes(".hsl", "/x/Birds/\r\n");
    Folder.WriteBytes(".exl", "");
    {
        auto C = Make();
        QCOMPARE(C->UserName, QString());
        QCOMPARE(C->QPL, 5);
        QCOMPARE(C->SelectedFolders.ToStringList(), QStringList{"/x/Birds/"});
    }
    // Leaving the block destroys the controller. The name stored for the next start is "default",
    // not the empty name that was read.
    QCOMPARE(StoredString("", "UserName"), QString("default"));
}

// The stored default grid is taken only as a whole pair of positive sides with a small enough
// product: 9 x 10 (90 cells) passes, 9 x 11 (99) and 1 x 99 do not. Any rejected pair becomes 3 x
// 3, not the first-run 4 x 4. -2 x -3 is refused although its product, 6, is positive. 65536 x
// 65536 wraps to 0 in 32 bits and is refused too.
void TestController::storedDefaultGrid_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("gridX");
    QTest::addColumn<int>("gridY");
    QTest::newRow("10 x 10 is too many") << 10 << 10 << 3 << 3;
    QTest::newRow("9 x 11") << 9 << 11 << 3 << 3;
    QTest::newRow("9 x 10") << 9 << 10 << 9 << 10;
    QTest::newRow("0 x 5") << 0 << 5 << 3 << 3;
    QTest::newRow("-2 x -3: positive product") << -2 << -3 << 3 << 3;
    QTest::newRow("1 x 99") << 1 << 99 << 3 << 3;
    QTest::newRow("1 x 1") << 1 << 1 << 1 << 1;
    QTest::newRow("overflowing product") << 65536 << 65536 << 3 << 3;
}

// A stored width is clamped into 40..400: 5 and -7 give 40, 5000 gives 400, and values inside the
// range stay as they are.
void TestController::storedButtonWidthIsBounded_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("width");
    QTest::newRow("usual") << 180 << 180;
    QTest::newRow("5 pixels") << 5 << 40;
    QTest::newRow("narrowest") << 40 << 40;
    QTest::newRow("widest") << 400 << 400;
    QTest::newRow("wider than a screen") << 5000 << 400;
    QTest::newRow("negative") << -7 << 40;
}

void TestController::storedButtonWidthIsBounded() {
    // A width of 5 from the store made 5-pixel answer buttons nobody could
    // read or hit; what is read keeps the buttons usable.
    QFETCH(int, stored);
    QFETCH(int, width);
    TGameFolder Folder;
    EarlierRunOfDefault();
    // The width lies under "\\default", because EarlierRunOfDefault made default the player to
    // start with.
    Store("\\default\\ButtonOptions", "ButtonWidth", stored);
    auto C = Make();
    QCOMPARE(C->ButtonWidth, width);
}

// Unlike the default grid, each side of a collection's grid is clamped into 1..10 on its own. -3 x
// 7 gives 1 x 7, 0 x 0 gives 1 x 1, and 65536 x 65536 gives 10 x 10, with no product taken first.
void TestController::storedCollectionGridIsBounded_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("gridX");
    QTest::addColumn<int>("gridY");
    QTest::newRow("usual") << 4 << 5 << 4 << 5;
    QTest::newRow("20 x 20 slivers") << 20 << 20 << 10 << 10;
    QTest::newRow("0 x 0 one cell") << 0 << 0 << 1 << 1;
    QTest::newRow("largest") << 10 << 10 << 10 << 10;
    QTest::newRow("overflowing product") << 65536 << 65536 << 10 << 10;
    QTest::newRow("negative") << -3 << 7 << 1 << 7;
}

void TestController::storedCollectionGridIsBounded() {
    // Stored by hand or by an older game, 20 x 20 crushed the pictures into
    // slivers, 0 x 0 showed one cell and huge sizes overflowed X times Y.
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, gridX);
    QFETCH(int, gridY);
    TGameFolder Folder;
    EarlierRunOfDefault();
    // A collection's grid lies in Scales under the collection name followed by ".X" and ".Y".
    Store("\\default\\Scales", "Birds/.X", x);
    Store("\\default\\Scales", "Birds/.Y", y);
    auto C = Make();
    int X = 0;
    int Y = 0;
    // GetGridSize returns the size through its two reference arguments.
    C->GetGridSize("Birds/", X, Y);
    QCOMPARE(X, gridX);
    QCOMPARE(Y, gridY);
}

void TestController::storedDefaultGrid() {
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, gridX);
    QFETCH(int, gridY);
    TGameFolder Folder;
    EarlierRunOfDefault();
    Store("\\default\\InterfaceOptions", "kachx", x);
    Store("\\default\\InterfaceOptions", "kachy", y);
    auto C = Make();
    QCOMPARE(C->DefaultGridX, gridX);
    QCOMPARE(C->DefaultGridY, gridY);
}

// Saving interface options writes MusicOn but leaves the stored 5 x 6 in place when the grid in
// memory is 20 x 20, too many cells. The member keeps 20 until LoadInterfaceOptions reads the
// stored 5 back.
void TestController::anUnstorableDefaultGridIsKeptInMemoryOnly() {
    TGameFolder Folder;
    EarlierRunOfDefault();
    Store("\\default\\InterfaceOptions", "kachx", 5);
    Store("\\default\\InterfaceOptions", "kachy", 6);
    auto C = Make();
    C->DefaultGridX = 20;
    C->DefaultGridY = 20;
    C->MusicOn = true;
    C->SaveInterfaceOptions();
    QCOMPARE(StoredInteger("\\default\\InterfaceOptions", "kachx"), 5);
    QCOMPARE(StoredInteger("\\default\\InterfaceOptions", "kachy"), 6);
    QCOMPARE(StoredInteger("\\default\\InterfaceOptions", "MusicOn"), 1);
    QCOMPARE(C->DefaultGridX, 20);
    C->LoadInterfaceOptions();
    QCOMPARE(C->DefaultGridX, 5);
}

// The first controller saves three sections and is destroyed at the end of the block. A second
// controller must read every value back.
void TestController::settingsRoundTripThroughTheStore() {
    TGameFolder Folder;
    {
        auto C = Make();
        C->ButtonWidth = 150;
        C->ButtonFont = TFont{"Liberation Serif", 14, 0x00FF00, fsBold | fsUnderline};
        C->FaceColor = 0x123456;
        C->SaveButtonOptions();
        C->SPQ = 20;
        C->QPL = 5;
        C->NOI = 7;
        C->SaveDifficulty();
        C->SoundOn = true;
        C->MusicFileName = "/music/tune.mid";
        C->SaveInterfaceOptions();
    }
    // The font style set is stored as a single integer: bold with underline gives 5.
    QCOMPARE(StoredInteger("\\default\\ButtonOptions", "FontStyle"), 5);
    auto C = Make();
    QCOMPARE(C->ButtonWidth, 150);
    QCOMPARE(C->ButtonFont, (TFont{"Liberation Serif", 14, 0x00FF00, fsBold | fsUnderline}));
    QCOMPARE(C->FaceColor, TColor(0x123456));
    QCOMPARE(C->SPQ, 20);
    QCOMPARE(C->QPL, 5);
    QCOMPARE(C->NOI, 7);
    QVERIFY(C->SoundOn);
    QCOMPARE(C->MusicFileName, QString("/music/tune.mid"));
}

// The first query of a collection with nothing stored takes the default grid and stores it (4 x 4
// here). Later changes to DefaultGridX and DefaultGridY therefore no longer reach Birds/. Flags/,
// never queried, takes the new 2 x 3.
void TestController::gridSizeOnceQueriedStaysWithTheCollection() {
    TGameFolder Folder;
    auto C = Make();
    int X = 0;
    int Y = 0;
    C->GetGridSize("Birds/", X, Y);
    QCOMPARE(X, 4);
    QCOMPARE(Y, 4);
    QCOMPARE(StoredInteger("\\default\\Scales", "Birds/.X"), 4);
    C->DefaultGridX = 2;
    C->DefaultGridY = 3;
    C->GetGridSize("Birds/", X, Y);
    QCOMPARE(X, 4);
    C->GetGridSize("Flags/", X, Y);
    QCOMPARE(X, 2);
    QCOMPARE(Y, 3);
    C->SetGridSize("Flags/", 6, 7);
    // Collection names match regardless of case: the size set for "Flags/" is read back for
    // "FLAGS/".
    C->GetGridSize("FLAGS/", X, Y);
    QCOMPARE(X, 6);
    QCOMPARE(Y, 7);
}

// A 3 x 3 grid has nine cells. A level may start with 8 questions on it but not with 9.
void TestController::canStartLevel_data() {
    QTest::addColumn<int>("qpl");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("8 on 3 x 3") << 8 << true;
    QTest::newRow("9 on 3 x 3") << 9 << false;
}

void TestController::canStartLevel() {
    QFETCH(int, qpl);
    QFETCH(bool, allowed);
    TGameFolder Folder;
    auto C = Make();
    // SetCurrentGridSize acts on the collection named in CurrentCollection, so that is set first.
    C->CurrentCollection = "Birds/";
    C->SetCurrentGridSize(3, 3);
    C->QPL = qpl;
    QCOMPARE(C->CanStartLevel(), allowed);
}

void TestController::createGameUsesTheCurrentCollectionsGrid() {
    TGameFolder Folder;
    auto C = Make();
    C->CurrentCollection = "Birds/";
    C->SetCurrentGridSize(4, 5);
    // CreateGame returns an owning pointer to a TVeskGame that starts at level 0 with a score of
    // 0.
    auto Game = C->CreateGame();
    QVERIFY(dynamic_cast<TVeskGame*>(Game.get()));
    QCOMPARE(Game->LevelNumber(), 0);
    QCOMPARE(Game->Score(), 0.0);
    // With the 4 x 5 grid, 20 cells and QPL at its first-run 8, one answer point counts 2.2.
    Game->AddAnswerPoints(1.0); // (20 - 8) / 10 + 1
    QCOMPARE(Game->Score(), 2.2);
}

void TestController::listUsersLeavesOutSectionNames() {
    TGameFolder Folder;
    // Settings sections sit below the application key too while the player
    // name is empty; only their exact names are reserved.
    for (const char* Key : {"ann", "forms", "1.0", "Scales", "Difficulty"})
        StoreString(QString("\\") + Key, "(Standard)", "");
    EarlierRunOfDefault();
    auto C = Make();
    // Only exact reserved names are left out, so "forms" still lists as a player. "1.0", "Scales"
    // and "Difficulty" do not.
    QCOMPARE(C->ListUsers().ToStringList(), (QStringList{"ann", "forms"}));
    // Listing players leaves the current player unchanged.
    QCOMPARE(SettingsReg->User(), QString("default"));
}

// SelectUser stores the new name at once, without waiting for the controller to be destroyed. An
// empty name selects "default" and its key.
void TestController::selectingAnEmptyNameSelectsDefault() {
    TGameFolder Folder;
    auto C = Make();
    C->SelectUser("ann");
    QCOMPARE(StoredString("", "UserName"), QString("ann"));
    C->SelectUser("");
    QCOMPARE(C->UserName, QString("default"));
    QCOMPARE(SettingsReg->KeyPath(), AppKey + "\\default\\");
}

void TestController::playersDifferingOnlyInCaseShareTheirLists_data() {
    QTest::addColumn<bool>("atStart"); // else by switching from another player
    QTest::addColumn<QString>("typed");
    QTest::newRow("switching to anna") << false << "anna";
    QTest::newRow("switching to ANNA") << false << "ANNA";
    QTest::newRow("switching to Anna") << false << "Anna";
    QTest::newRow("starting as anna") << true << "anna";
}

void TestController::playersDifferingOnlyInCaseShareTheirLists() {
    // The store finds "anna" under Anna's key, but the list files were named
    // as typed: anna got Anna's settings with other collections.
    QFETCH(bool, atStart);
    QFETCH(QString, typed);
    TGameFolder Folder;
    // At start, the typed name is stored so that the constructor loads it. Otherwise the game
    // starts as default and switches with SelectUser.
    StoreString("", "UserName", atStart ? typed : QString("default"));
    // An empty "(Standard)" value makes Anna's key exist with the capital A.
    StoreString("\\Anna", "(Standard)", "");
    Store("\\Anna\\ButtonOptions", "ButtonWidth", 250);
    Folder.WriteBytes("Anna.hsl", "/g/Flags/\r\n");
    Folder.WriteBytes("Anna.exl", "Austria\r\n");
    {
        auto C = Make();
        if (!atStart)
            C->SelectUser(typed);
        // Whatever the case typed, the settings come from Anna's key and the lists from Anna.hsl
        // and Anna.exl.
        QCOMPARE(C->ButtonWidth, 250);
        QCOMPARE(C->SelectedFolders.ToStringList(), QStringList{"/g/Flags/"});
        QCOMPARE(C->ExcludedNames.ToStringList(), QStringList{"Austria"});
        C->ExcludeName("Chad");
        C->SaveLists();
    }
    // The saved exclusion list goes back into Anna.exl, with CRLF after every name including the
    // last.
    QCOMPARE(Folder.ReadBytes("Anna.exl"), QByteArray("Austria\r\nChad\r\n"));
    // Only the two files spelled as the key exist afterwards; no pair under the typed spelling was
    // created.
    QCOMPARE(QDir(Folder.Path()).entryList({"*.hsl", "*.exl"}, QDir::Files, QDir::Name),
             (QStringList{"Anna.exl", "Anna.hsl"}));
    // A fresh controller reads the list as it was saved.
    auto Again = Make();
    QCOMPARE(Again->ExcludedNames.ToStringList(), (QStringList{"Austria", "Chad"}));
}

void TestController::aFailedSwitchKeepsThePreviousPlayer() {
    // A switch whose writing was refused left the store's user part empty:
    // later saves of the player landed in the application key.
    TGameFolder Folder;
    EarlierRunOfDefault();
    auto C = Make();
    C->SelectUser("ann");
    C->SPQ = 20;
    {
        // Another running game holds the write lock for longer than we wait.
        TRegistry Other(TKelmReg::DatabaseFile());
        QVERIFY(Other.CanWrite());
        // While Other holds the lock, SelectUser throws ERegistryException. Other.Commit then
        // releases the lock so the saves below can write.
        QVERIFY_THROWS_EXCEPTION(ERegistryException, C->SelectUser("bob"));
        Other.Commit();
    }
    // After the refused switch, the player name, the key path, the settings in memory and the list
    // file name all still belong to ann.
    QCOMPARE(C->UserName, QString("ann"));
    QCOMPARE(SettingsReg->KeyPath(), AppKey + "\\ann\\");
    QCOMPARE(C->SPQ, 20);
    QCOMPARE(C->SelectedFoldersFile(), Folder.File("ann.hsl"));
    C->SaveDifficulty();
    QCOMPARE(StoredInteger("\\ann\\Difficulty", "SPQ"), 20);
    // -999 shows that nothing was written below the application key itself.
    QCOMPARE(StoredInteger("\\Difficulty", "SPQ"), -999);
}

// Default's stored grid is 5 x 6 when the switch happens.
void TestController::aNewUserKeepsSettingsAndCopiesTheLists() {
    TGameFolder Folder;
    EarlierRunOfDefault();
    Store("\\default\\InterfaceOptions", "kachx", 5);
    Store("\\default\\InterfaceOptions", "kachy", 6);
    auto C = Make();
    C->SoundOn = true;
    C->SPQ = 25;
    C->ButtonWidth = 99;
    C->SelectedFolders.SetStringList({"/g/Birds/", "/g/Flags/"});
    C->ExcludedNames.SetStringList({"Crow"});
    C->SelectUser("ann");
    QVERIFY(C->SoundOn);
    QCOMPARE(C->SPQ, 25);
    QCOMPARE(C->ButtonWidth, 99);
    // Switching to a player without a key keeps the other settings in memory, but the default grid
    // returns to the first-run 4 x 4 instead of carrying 5 x 6 over.
    QCOMPARE(C->DefaultGridX, 4);
    QCOMPARE(C->DefaultGridY, 4);
    // The current lists are copied into the new player's files, one entry per line ending in CRLF.
    QCOMPARE(Folder.ReadBytes("ann.hsl"), QByteArray("/g/Birds/\r\n/g/Flags/\r\n"));
    QCOMPARE(Folder.ReadBytes("ann.exl"), QByteArray("Crow\r\n"));
}

// With no selection file, LoadLists selects every folder in AllFolders, and it writes neither list
// file.
void TestController::firstRunSelectsAllFoldersWithoutWritingFiles() {
    TGameFolder Folder;
    auto C = Make();
    C->AllFolders.SetStringList({"/g/Birds/", "/g/Flags/"});
    C->LoadLists();
    QCOMPARE(C->SelectedFolders.ToStringList(), (QStringList{"/g/Birds/", "/g/Flags/"}));
    QVERIFY(!Folder.Exists("default.hsl"));
    QVERIFY(!Folder.Exists("default.exl"));
}

void TestController::listFilesAreReadWithAnyLineBreaks() {
    TGameFolder Folder;
    // Lines may end in CR, LF or CRLF, and a last line without a line break is still read.
    Folder.WriteBytes("default.hsl", "/g/A/\r/g/B/\n/g/C/\r\n/g/D/");
    // The explicit length keeps the bytes after the embedded NUL, which a plain char* would cut
    // off. The empty line between Cat and Dog reads as an empty name, while the text after the NUL
    // does not appear as a name.
    Folder.WriteBytes("default.exl", QByteArray("Cat\r\n\r\nDog\0Hidden", 18));
    auto C = Make();
    QCOMPARE(C->SelectedFolders.ToStringList(), (QStringList{"/g/A/", "/g/B/", "/g/C/", "/g/D/"}));
    QCOMPARE(C->ExcludedNames.ToStringList(), (QStringList{"Cat", "", "Dog"}));
}

// Excluding a name already excluded in another case keeps the first spelling only. Including
// matches any case, and including an unknown name changes nothing.
void TestController::excludeAndIncludeIgnoreCase() {
    TGameFolder Folder;
    auto C = Make();
    C->ExcludeName("cat");
    C->ExcludeName("Cat");
    QCOMPARE(C->ExcludedNames.ToStringList(), QStringList{"cat"});
    C->ExcludeName("Dog");
    C->IncludeName("CAT");
    QCOMPARE(C->ExcludedNames.ToStringList(), QStringList{"Dog"});
    C->IncludeName("nobody");
    QCOMPARE(C->ExcludedNames.ToStringList(), QStringList{"Dog"});
}

// Base names escape characters as % plus two hex digits: "/" gives %2F, "\\" gives %5C, and a
// newline gives %0A. Dots are escaped only when the whole name is "." or "..". Letters and spaces
// of any script stay, and "%" itself becomes %25, so "a%2Fb" cannot meet the escaped "a/b".
void TestController::listFileNames_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("base");
    QTest::newRow("plain") << "ann"
                           << "ann";
    QTest::newRow("spaces and letters")
        << QString::fromUtf8("Zoë Ивановa") << QString::fromUtf8("Zoë Ивановa");
    QTest::newRow("empty stays empty") << ""
                                       << "";
    QTest::newRow("slash") << "../../etc/passwd"
                           << "..%2F..%2Fetc%2Fpasswd";
    QTest::newRow("backslash") << "a\\b"
                               << "a%5Cb";
    QTest::newRow("dot dot") << ".."
                             << "%2E%2E";
    QTest::newRow("dot") << "."
                         << "%2E";
    QTest::newRow("percent keeps names apart") << "a%2Fb"
                                               << "a%252Fb";
    QTest::newRow("control character") << QString("a\nb") << "a%0Ab";
}

void TestController::listFileNames() {
    QFETCH(QString, user);
    QFETCH(QString, base);
    QCOMPARE(ListFileBaseName(user), base);
}

// A 300-character name gives a base that, with a four-character extension, fits in 255 UTF-8
// bytes. Names differing only past the cut still get different bases, and the same name always
// gives the same base.
void TestController::longNamesStayValidFileNamesAndApart() {
    const QString Long = QString(300, 'x');
    const QString Base = ListFileBaseName(Long);
    QVERIFY(Base.toUtf8().size() + 4 <= 255);
    QVERIFY(Base != ListFileBaseName(Long + "y"));
    QCOMPARE(ListFileBaseName(Long), Base);
}

// SaveDifficulty throws ERegistryException naming SPQ, the first value it writes. Afterwards
// SettingsReg is no longer active.
void TestController::aRefusedWriteReachesTheCaller() {
    TGameFolder Folder;
    auto C = Make();
    // Another running game holds the write lock for longer than we wait.
    TRegistry Other(TKelmReg::DatabaseFile());
    QVERIFY(Other.CanWrite());
    try {
        C->SaveDifficulty();
        QFAIL("the refused write must reach the caller");
    } catch (const ERegistryException& E) {
        QCOMPARE(E.Message(), QString("Failed to set data for 'SPQ'"));
    }
    QVERIFY(!SettingsReg->Active());
}

namespace {
// What the controller holds, by a name for the table below; grid sizes and
// the start collection are asked for as the panels ask for them.
QVariant SettingInMemory(TVeskController& C, const QString& Member) {
    // Grid sizes are fetched only for names starting with "grid ", because GetGridSize also stores
    // the size it returns. Only "grid Birds/" has an entry in the table.
    int X = 0;
    int Y = 0;
    if (Member.startsWith("grid "))
        C.GetGridSize(Member.mid(5), X, Y);
    // Colours are turned into int so they compare with the plain integers of the test rows.
    const QHash<QString, std::function<QVariant()>> Members = {
        {"ButtonWidth", [&] { return QVariant(C.ButtonWidth); }},
        {"SelColor", [&] { return QVariant(int(C.SelColor)); }},
        {"FaceColor", [&] { return QVariant(int(C.FaceColor)); }},
        {"ButtonFont.Color", [&] { return QVariant(int(C.ButtonFont.Color)); }},
        {"ButtonFont.Size", [&] { return QVariant(C.ButtonFont.Size); }},
        {"ButtonFont.Name", [&] { return QVariant(C.ButtonFont.Name); }},
        {"ButtonFont.Style", [&] { return QVariant(C.ButtonFont.Style); }},
        {"NormalScroll", [&] { return QVariant(C.NormalScroll); }},
        {"NormalZoom", [&] { return QVariant(C.NormalZoom); }},
        {"MusicOn", [&] { return QVariant(C.MusicOn); }},
        {"SoundOn", [&] { return QVariant(C.SoundOn); }},
        {"MusicFileName", [&] { return QVariant(C.MusicFileName); }},
        {"MarksAsWellAsColours", [&] { return QVariant(C.MarksAsWellAsColours); }},
        {"ShowMissesAfterGame", [&] { return QVariant(C.ShowMissesAfterGame); }},
        {"PractiseWhatIMiss", [&] { return QVariant(C.PractiseWhatIMiss); }},
        {"RelaxedPlay", [&] { return QVariant(C.RelaxedPlay); }},
        {"DefaultGrid", [&] { return QVariant(QSize(C.DefaultGridX, C.DefaultGridY)); }},
        {"SPQ", [&] { return QVariant(C.SPQ); }},
        {"QPL", [&] { return QVariant(C.QPL); }},
        {"NOI", [&] { return QVariant(C.NOI); }},
        {"grid Birds/", [&] { return QVariant(QSize(X, Y)); }},
        {"StartCollection", [&] { return QVariant(C.ReadStartCollection()); }},
    };
    // An unknown name gives a string that cannot equal any expected value, so the failing
    // comparison shows it.
    return Members.contains(Member) ? Members[Member]() : QVariant("<no such member>");
}

// Writes a value of the kind the QVariant holds, as an earlier run did.
void StoreVariant(const QString& Key, const QString& Name, const QVariant& Value) {
    // The kind written follows the QVariant: bool and int keep their kinds, and anything else is
    // written as text. For example, "150" is stored as a string, not as an integer.
    WriteStored(Key, [&](TRegistry& R) {
        if (Value.typeId() == QMetaType::Bool)
            R.WriteBool(Name, Value.toBool());
        else if (Value.typeId() == QMetaType::Int)
            R.WriteInteger(Name, Value.toInt());
        else
            R.WriteString(Name, Value.toString());
    });
}
} // namespace

void TestController::storedValuesReadIntoTheirSettings_data() {
    // registry.db files of earlier runs must read as they always did: each
    // row is a value as it lies in the player's key and what it gives.
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QVariant>("expected");
    // Member is a key of SettingInMemory's table, not a value name in the store.
    auto Row = [](const char* Caption, const char* Section, const char* Name, QVariant Stored,
                  const char* Member, QVariant Expected) {
        QTest::newRow(Caption) << QString(Section) << QString(Name) << Stored << QString(Member)
                               << Expected;
    };
    const QString Music = "/music/tune.mid";
    Row("button width", "ButtonOptions", "ButtonWidth", 150, "ButtonWidth", 150);
    Row("button width below 40", "ButtonOptions", "ButtonWidth", 5, "ButtonWidth", 40);
    Row("button width past 400", "ButtonOptions", "ButtonWidth", 5000, "ButtonWidth", 400);
    // A width stored as text is not taken at all and leaves the first-run 180.
    Row("button width as text", "ButtonOptions", "ButtonWidth", "150", "ButtonWidth", 180);
    Row("names ignore case", "buttonoptions", "BUTTONWIDTH", 150, "ButtonWidth", 150);
    Row("selected colour", "ButtonOptions", "SelColor", 0x123456, "SelColor", 0x123456);
    Row("face colour", "ButtonOptions", "FaceColor", 0x654321, "FaceColor", 0x654321);
    Row("font colour", "ButtonOptions", "FontColor", 0x00FF00, "ButtonFont.Color", 0x00FF00);
    Row("font size", "ButtonOptions", "FontSize", 14, "ButtonFont.Size", 14);
    Row("font name", "ButtonOptions", "FontName", "Liberation Serif", "ButtonFont.Name",
        "Liberation Serif");
    Row("empty font name", "ButtonOptions", "FontName", "", "ButtonFont.Name", "");
    Row("font style", "ButtonOptions", "FontStyle", 5, "ButtonFont.Style", 5);
    // Bits beyond the style flags are dropped: 0x37 reads as 7.
    Row("font style past its bits", "ButtonOptions", "FontStyle", 0x37, "ButtonFont.Style", 7);
    Row("normal scroll", "InterfaceOptions", "NormalScroll", true, "NormalScroll", true);
    Row("normal zoom", "InterfaceOptions", "NormalZoom", false, "NormalZoom", false);
    Row("music on", "InterfaceOptions", "MusicOn", true, "MusicOn", true);
    Row("sound on", "InterfaceOptions", "SoundOn", true, "SoundOn", true);
    // An integer 7 where a bool is expected reads as on.
    Row("sound on as 7", "InterfaceOptions", "SoundOn", 7, "SoundOn", true);
    Row("music file", "InterfaceOptions", "MusicFileName", Music, "MusicFileName", Music);
    // The placeholder stands for the default path in the game folder; the test swaps it in once
    // its folder exists.
    Row("music file as a number", "InterfaceOptions", "MusicFileName", 3, "MusicFileName",
        "<default music>");
    Row("marks as well as colours", "InterfaceOptions", "MarksAsWellAsColours", true,
        "MarksAsWellAsColours", true);
    Row("marks as well as colours off", "InterfaceOptions", "MarksAsWellAsColours", false,
        "MarksAsWellAsColours", false);
    Row("misses after the game", "InterfaceOptions", "ShowMissesAfterGame", true,
        "ShowMissesAfterGame", true);
    Row("practise what I miss", "InterfaceOptions", "PractiseWhatIMiss", true, "PractiseWhatIMiss",
        true);
    Row("relaxed play", "InterfaceOptions", "RelaxedPlay", true, "RelaxedPlay", true);
    // Only one side is stored here, and the other keeps its first-run 4. 25 x 4 makes 100 cells,
    // too many, so the pair becomes 3 x 3.
    Row("default grid x", "InterfaceOptions", "kachx", 5, "DefaultGrid", QSize(5, 4));
    Row("default grid y", "InterfaceOptions", "kachy", 9, "DefaultGrid", QSize(4, 9));
    Row("default grid of 100 cells", "InterfaceOptions", "kachx", 25, "DefaultGrid", QSize(3, 3));
    Row("seconds per question", "Difficulty", "SPQ", 20, "SPQ", 20);
    // SPQ has no upper bound: 500 stays 500.
    Row("seconds per question unbounded", "Difficulty", "SPQ", 500, "SPQ", 500);
    Row("questions per level", "Difficulty", "QPL", 5, "QPL", 5);
    Row("third difficulty value", "Difficulty", "NOI", 7, "NOI", 7);
    Row("collection grid x", "Scales", "Birds/.X", 6, "grid Birds/", QSize(6, 4));
    Row("collection grid y past 10", "Scales", "Birds/.Y", 20, "grid Birds/", QSize(4, 10));
    Row("collection grid x below 1", "Scales", "Birds/.X", -2, "grid Birds/", QSize(1, 4));
    // The start collection is read through ReadStartCollection from Scales' "Index" value.
    Row("start collection", "Scales", "Index", "Cats/", "StartCollection", "Cats/");
}

void TestController::storedValuesReadIntoTheirSettings() {
    QFETCH(QString, section);
    QFETCH(QString, name);
    QFETCH(QVariant, stored);
    QFETCH(QString, member);
    QFETCH(QVariant, expected);
    TGameFolder Folder;
    // The default music path depends on this test's folder, so it replaces the placeholder only
    // now.
    if (expected == QVariant("<default music>"))
        expected = Folder.File("Sounds/Macaren2.mid");
    EarlierRunOfDefault();
    StoreVariant("\\default\\" + section, name, stored);
    auto C = Make();
    QCOMPARE(SettingInMemory(*C, member), expected);
}

void TestController::savedSettingsKeepTheirStoredNames_data() {
    // What a save writes is what earlier and later runs read: value names,
    // sections and kinds stay as they are.
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("stored");
    auto Row = [](const char* Section, const char* Name, QVariant Stored) {
        // The row caption joins section and name, e.g. "Difficulty SPQ".
        QTest::addRow("%s %s", Section, Name) << QString(Section) << QString(Name) << Stored;
    };
    Row("ButtonOptions", "ButtonWidth", 150);
    Row("ButtonOptions", "SelColor", 0x111111);
    Row("ButtonOptions", "FaceColor", 0x222222);
    Row("ButtonOptions", "FontColor", 0x333333);
    Row("ButtonOptions", "FontSize", 14);
    Row("ButtonOptions", "FontName", "Liberation Serif");
    // Bold with strikeout is stored as 9.
    Row("ButtonOptions", "FontStyle", 9);
    // Bools are compared as the integers 1 and 0, because every row that is not text is read back
    // with StoredInteger.
    Row("InterfaceOptions", "NormalScroll", 1);
    Row("InterfaceOptions", "NormalZoom", 0);
    Row("InterfaceOptions", "MusicOn", 1);
    Row("InterfaceOptions", "SoundOn", 1);
    Row("InterfaceOptions", "MusicFileName", "/music/tune.mid");
    Row("InterfaceOptions", "MarksAsWellAsColours", 1);
    Row("InterfaceOptions", "ShowMissesAfterGame", 1);
    Row("InterfaceOptions", "PractiseWhatIMiss", 1);
    Row("InterfaceOptions", "RelaxedPlay", 1);
    Row("InterfaceOptions", "kachx", 5);
    Row("InterfaceOptions", "kachy", 6);
    Row("Difficulty", "SPQ", 20);
    Row("Difficulty", "QPL", 5);
    Row("Difficulty", "NOI", 7);
    Row("Scales", "Birds/.X", 7);
    Row("Scales", "Birds/.Y", 8);
}

void TestController::savedSettingsKeepTheirStoredNames() {
    QFETCH(QString, section);
    QFETCH(QString, name);
    QFETCH(QVariant, stored);
    TGameFolder Folder;
    EarlierRunOfDefault();
    auto C = Make();
    C->ButtonWidth = 150;
    C->SelColor = 0x111111;
    C->FaceColor = 0x222222;
    // Every member is set to a value other than its first-run one and each section is saved. The
    // Scales values are written by SetGridSize itself, with no separate save.
    C->ButtonFont = TFont{"Liberation Serif", 14, 0x333333, fsBold | fsStrikeOut};
    C->SaveButtonOptions();
    C->NormalScroll = true;
    C->NormalZoom = false;
    C->MusicOn = true;
    C->SoundOn = true;
    C->MusicFileName = "/music/tune.mid";
    C->MarksAsWellAsColours = true;
    C->ShowMissesAfterGame = true;
    C->PractiseWhatIMiss = true;
    C->RelaxedPlay = true;
    C->DefaultGridX = 5;
    C->DefaultGridY = 6;
    C->SaveInterfaceOptions();
    C->SPQ = 20;
    C->QPL = 5;
    C->NOI = 7;
    C->SaveDifficulty();
    C->SetGridSize("Birds/", 7, 8);
    const QString Key = "\\default\\" + section;
    // Text rows are read as strings and all others as integers, matching the kinds the rows were
    // written with.
    if (stored.typeId() == QMetaType::QString)
        QCOMPARE(StoredString(Key, name), stored.toString());
    else
        QCOMPARE(StoredInteger(Key, name), stored.toInt());
}

void TestController::aRefusedSaveNamesItsFirstValue_data() {
    // The player reads the first value that could not be stored: each save
    // writes its section in the order it always has.
    QTest::addColumn<int>("section");
    QTest::addColumn<QString>("message");
    // The button options save writes SelColor before ButtonWidth, so a refused save names
    // SelColor.
    QTest::newRow("button options") << 0 << "Failed to set data for 'SelColor'";
    QTest::newRow("interface options") << 1 << "Failed to set data for 'NormalScroll'";
}

void TestController::aRefusedSaveNamesItsFirstValue() {
    QFETCH(int, section);
    QFETCH(QString, message);
    TGameFolder Folder;
    auto C = Make();
    // Another running game holds the write lock for longer than we wait.
    TRegistry Other(TKelmReg::DatabaseFile());
    QVERIFY(Other.CanWrite());
    try {
        // The section column picks the save: 0 for button options, 1 for interface options.
        if (section == 0)
            C->SaveButtonOptions();
        else
            C->SaveInterfaceOptions();
        QFAIL("the refused write must reach the caller");
    } catch (const ERegistryException& E) {
        QCOMPARE(E.Message(), message);
    }
}

namespace {
// The values of every section table, as a test row each: "Section/Name".
void AddRowPerStoredSetting(bool IntegersOnly = false) {
    // A TGameFolder is needed before StoredSettings(), whose music default lies in the game
    // folder. With IntegersOnly set, only Int rows get a test row.
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("name");
    TGameFolder Folder;
    for (const TStoredSetting& Row : TVeskController::StoredSettings())
        if (!IntegersOnly || Row.Type.id() == QMetaType::Int)
            QTest::addRow("%s/%s", qPrintable(Row.Section), qPrintable(Row.Name))
                << Row.Section << Row.Name;
}

// The row of a value as the current game folder sees it (the music's
// default lies in the game folder).
TStoredSetting RowOf(const QString& Section, const QString& Name) {
    // When no row matches, a default-constructed row is returned. Its Default is then invalid,
    // which everyStoredSettingStartsAtItsDefault checks.
    for (const TStoredSetting& Row : TVeskController::StoredSettings())
        if (Row.Section == Section && Row.Name == Name)
            return Row;
    return {};
}

// What the current player's key holds under Name, read as the row's kind;
// invalid when the value is missing or of another kind.
QVariant StoredAs(const QString& Section, const QString& Name, QMetaType Type) {
    // The read uses the row's kind. A read that throws, such as text read as an integer, gives an
    // invalid QVariant through ReadStored.
    return ReadStored("\\default\\" + Section, QVariant(), [&](TRegistry& R) -> QVariant {
        if (Type.id() == QMetaType::Bool)
            return R.ReadBool(Name);
        if (Type.id() == QMetaType::Int)
            return R.ReadInteger(Name);
        return R.ReadString(Name);
    });
}

// The controller's save of each section. A new section needs its save here.
bool SaveSection(TVeskController& C, const QString& Section) {
    // Member pointers of the TController base call the save that belongs to a section. A section
    // without an entry gives false and triggers no save.
    const QHash<QString, void (TController::*)()> Saves = {
        {ButtonOptionsSection, &TController::SaveButtonOptions},
        {InterfaceOptionsSection, &TController::SaveInterfaceOptions},
        {DifficultySection, &TController::SaveDifficulty},
    };
    if (!Saves.contains(Section))
        return false;
    (C.*Saves[Section])();
    return true;
}

// The row found for the value, paired with what the save left in the file.
struct TSaved {
    TStoredSetting Row;
    QVariant Written;
};

// One run in a game folder of its own: the player's key starts with what
// Stored gives for the value (nothing when invalid), a controller reads it,
// the value is then overwritten in the file by one of another kind, and the
// value's section is saved: what the save wrote is what the controller held.
TSaved SaveAfterReading(const QString& Section, const QString& Name,
                        const std::function<QVariant(const TStoredSetting&)>& Stored) {
    // Each call has its own folder, so earlier calls leave nothing behind for it to read.
    TGameFolder Folder;
    EarlierRunOfDefault();
    TSaved Saved{RowOf(Section, Name), QVariant()};
    // An invalid value leaves the value unstored, as on a first run.
    const QVariant First = Stored(Saved.Row);
    if (First.isValid())
        StoreVariant("\\default\\" + Section, Name, First);
    // The controller reads the value here, before the file is changed below.
    auto C = std::make_unique<TVeskController>();
    const bool Text = Saved.Row.Type.id() == QMetaType::QString;
    // Text rows are overwritten with the integer 7 and all others with a string. If the save does
    // not write this value, StoredAs hits the wrong kind and Written becomes invalid, so a passing
    // value can only come from the save.
    StoreVariant("\\default\\" + Section, Name, Text ? QVariant(7) : QVariant("scribbled"));
    // An unknown section gives a message string as Written, which then shows in the failed
    // comparison.
    if (!SaveSection(*C, Section))
        Saved.Written = QString("<no save known for this section>");
    else
        Saved.Written = StoredAs(Section, Name, Saved.Row.Type);
    return Saved;
}

// Values of the row's kind other than its default, any one of which the
// setting must be able to hold.
QVariantList OtherValues(const TStoredSetting& Row) {
    // An integer row gets both neighbours of its default, e.g. 181 and 179 for 180, because a
    // default sitting on a bound may reject one of them.
    if (Row.Type.id() == QMetaType::Bool)
        return {!Row.Default.toBool()};
    if (Row.Type.id() == QMetaType::Int)
        return {Row.Default.toInt() + 1, Row.Default.toInt() - 1};
    return {Row.Default.toString() + "-changed"};
}
} // namespace

void TestController::everyStoredSettingHasANameOfItsOwn() {
    // A row copied for a new setting and left with its old name would make
    // the two settings overwrite each other in the store, which ignores case.
    TGameFolder Folder;
    QSet<QString> Seen;
    for (const TStoredSetting& Row : TVeskController::StoredSettings()) {
        // Case-folding makes names that differ only in case count as duplicates, e.g.
        // ButtonOptions\\ButtonWidth and buttonoptions\\BUTTONWIDTH.
        const QString Key = (Row.Section + "\\" + Row.Name).toCaseFolded();
        QVERIFY2(!Row.Name.isEmpty(), qPrintable(Row.Section));
        QVERIFY2(!Seen.contains(Key), qPrintable(Key));
        Seen.insert(Key);
    }
}

void TestController::everySettingsSectionIsKeptOutOfThePlayerList_data() {
    QTest::addColumn<QString>("section");
    TGameFolder Folder;
    // One test row per distinct section, in the order the table first names them.
    QStringList Sections;
    for (const TStoredSetting& Row : TVeskController::StoredSettings())
        if (!Sections.contains(Row.Section))
            Sections.append(Row.Section);
    for (const QString& Section : Sections)
        QTest::newRow(qPrintable(Section)) << Section;
}

void TestController::everySettingsSectionIsKeptOutOfThePlayerList() {
    // A section missing from the reserved names showed in the user dialog as
    // a player once a game had run with an empty player name.
    QFETCH(QString, section);
    TGameFolder Folder;
    // The section's key lies directly below AppKey, as a run with an empty player name leaves it.
    StoreString("\\" + section, "(Standard)", "");
    EarlierRunOfDefault();
    auto C = Make();
    QVERIFY(!C->ListUsers().ToStringList().contains(section));
}

void TestController::everyStoredSettingStartsAtItsDefault_data() {
    AddRowPerStoredSetting();
}

void TestController::everyStoredSettingStartsAtItsDefault() {
    // A first run stores the row's default, of the row's kind, under its
    // name; a default its own bound would change changed by itself after a
    // restart.
    QFETCH(QString, section);
    QFETCH(QString, name);
    // Nothing is stored, so the save must write the row's default.
    const TSaved FirstRun =
        SaveAfterReading(section, name, [](const TStoredSetting&) { return QVariant(); });
    // An invalid default would also mean RowOf found no row for this section and name.
    QVERIFY(FirstRun.Row.Default.isValid());
    QCOMPARE(FirstRun.Written, FirstRun.Row.Default);
    const TSaved Again =
        SaveAfterReading(section, name, [](const TStoredSetting& Row) { return Row.Default; });
    QCOMPARE(Again.Written, Again.Row.Default);
}

void TestController::everyStoredSettingIsReadAndSavedUnderItsName_data() {
    AddRowPerStoredSetting();
}

void TestController::everyStoredSettingIsReadAndSavedUnderItsName() {
    // A value read under one name and written under another, or not read or
    // not saved at all, is lost at the next start.
    QFETCH(QString, section);
    QFETCH(QString, name);
    QVariantList Written;
    for (int I = 0;; ++I) {
        const auto Other = [I](const TStoredSetting& Row) { return OtherValues(Row).value(I); };
        // SaveAfterReading runs before the bound check, because the row that OtherValues needs
        // comes from it.
        const TSaved Saved = SaveAfterReading(section, name, Other);
        if (I >= OtherValues(Saved.Row).size())
            break;
        // Any one value kept is enough. For example, with a default of 180, storing 181 and having
        // 181 saved ends the test.
        if (Saved.Written == Other(Saved.Row))
            return;
        Written.append(Saved.Written);
    }
    QFAIL(qPrintable(QStringLiteral("no value but the default was kept; a save wrote %1")
                         .arg(QVariant(Written).toStringList().join(", "))));
}

void TestController::everyStoredIntegerIsKeptWithinItsBounds_data() {
    AddRowPerStoredSetting(true);
}

void TestController::everyStoredIntegerIsKeptWithinItsBounds() {
    // Whatever integer the store holds reads as a value that the setting then
    // keeps: a bound applied on one side only, or a stored form that does not
    // give back what it took, would change the value at every start.
    QFETCH(QString, section);
    QFETCH(QString, name);
    // Both extreme integers are tried. For a setting clamped like the button width, INT_MAX reads
    // as 400 and INT_MIN as 40.
    for (const int Extreme : {INT_MIN, INT_MAX}) {
        const QVariant Read = SaveAfterReading(section, name, [Extreme](const TStoredSetting&) {
                                  return QVariant(Extreme);
                              }).Written;
        // A save that wrote another kind, or nothing, gives an invalid or non-Int value here.
        QVERIFY2(Read.typeId() == QMetaType::Int, qPrintable(Read.toString()));
        // Storing what was read must save the same value again. For example, 400 must stay 400, or
        // the value would drift at every start.
        QCOMPARE(
            SaveAfterReading(section, name, [Read](const TStoredSetting&) { return Read; }).Written,
            Read);
    }
}

// Supplies main, running every private slot with its _data rows under a QCoreApplication. The moc
// include below is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestController)
#include "test_controller.moc"
