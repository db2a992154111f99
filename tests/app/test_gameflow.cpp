// SPDX-License-Identifier: GPL-3.0-or-later
// Whole games played through the main window on a fixture game folder, with
// a fixed seed, recorded message boxes, sounds and music.

#include "app/Forms.h"
#include "app/uOrbantMainForm.h"
#include "app/uTandrelAboutBox.h"
#include "browse/ListBrowsePanel.h"
#include "browse/PictureLoader.h"
#include "browse/uImagePanel.h"
#include "core/Exceptions.h"
#include "core/Random.h"
#include "dialogs/uTorvikDifficultyForm.h"
#include "dialogs/uUserForm.h"
#include "game/uGame.h"
#include "journal/GameJournal.h"
#include "journal/JournalService.h"
#include "JournalRows.h"
#include "media/MediaPlayer.h"
#include "media/Sound.h"
#include "quiz/OvalButtonsPanel.h"
#include "quiz/QuizBrowsePanel.h"
#include "scores/uScoreForm.h"
#include "settings/KelmReg.h"
#include "settings/uVeskController.h"
#include "TestSupport.h"
#include "widgets/SpinEdit.h"

#include <condition_variable>
#include <mutex>
#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <sqlite3.h>

namespace {
// Music calls, and a tune whose end the test decides.
class TFakePlayer : public TMediaPlayer {
public:
    QStringList Calls;
    bool Playing = false;
    bool FailOpen = false;
    bool Opened = false;

    void Open() override {
        Calls.append("Open " + FileName());
        if (FailOpen)
            throw EMCIDeviceError("no device");
        Opened = true;
    }
    void Close() override { Opened = false; }
    bool IsOpen() const override { return Opened; }
    int Position() const override {
        if (!Opened)
            throw EMCIDeviceError("not open");
        return Playing ? 10 : 100;
    }
    int Length() const override {
        if (!Opened)
            throw EMCIDeviceError("not open");
        return 100;
    }
    void Seek(int Position) override { Calls.append(QString("Seek %1").arg(Position)); }
    void Play() override {
        Calls.append("Play");
        Playing = true;
    }
    void Stop() override {
        Calls.append("Stop");
        Playing = false;
    }
};

const QString Level1 = "Level 1\r\nScore 0";

using TCommandHandler = void (TMainForm::*)();

// A game as the journal's file holds it.
struct TGameRow {
    bool MissesOnly = false;
    // 0 running, 1 over, 2 abandoned
    int How = 0;
    int Levels = 0;
    int Score = 0;
    bool Recorded = false;
};

// The games in the journal's file as it is on disk now, oldest first,
// read past the journal's worker: what a kill at this moment would leave.
QList<TGameRow> GamesOnDisk() {
    QList<TGameRow> Games;
    sqlite3* Db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(JournalFile()).constData(), &Db, SQLITE_OPEN_READONLY,
                        nullptr) != SQLITE_OK) {
        sqlite3_close(Db);
        return Games;
    }
    sqlite3_stmt* Query = nullptr;
    if (sqlite3_prepare_v2(Db,
                           "SELECT misses_only, how, levels, score, recorded FROM games "
                           "ORDER BY id",
                           -1, &Query, nullptr) == SQLITE_OK)
        while (sqlite3_step(Query) == SQLITE_ROW)
            Games.append({sqlite3_column_int(Query, 0) != 0, sqlite3_column_int(Query, 1),
                          sqlite3_column_int(Query, 2), sqlite3_column_int(Query, 3),
                          sqlite3_column_int(Query, 4) != 0});
    sqlite3_finalize(Query);
    sqlite3_close(Db);
    return Games;
}

// Once every write sent has landed.
QList<TGameRow> JournalGames() {
    Journal().Flush();
    return GamesOnDisk();
}

QList<bool> MissesOnlyColumn(const QList<TGameRow>& Games) {
    QList<bool> Column;
    for (const TGameRow& Game : Games)
        Column.append(Game.MissesOnly);
    return Column;
}

// A miss of the fixture collection's picture "Birds <Number>".
TJournalAnswer MissOf(const QString& Folder, int Number) {
    TJournalAnswer Miss;
    Miss.Time = QDateTime::currentDateTimeUtc();
    Miss.Collection = Folder;
    Miss.Picture = QString("p%1.bmp").arg(Number, 2, 10, QChar('0'));
    Miss.Asked = QString("Birds %1").arg(Number);
    Miss.Outcome = TAnswerOutcome::Wrong;
    return Miss;
}
} // namespace

Q_DECLARE_METATYPE(TCommandHandler)

class TestGameFlow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aGameWonOverTwoLevelsEarnsTheTimeBonusFromLevelTwo();
    void aGameLostByTimeOutEndsTwoSecondsAfterTheCaptionsShow();
    void aLayoutTheStoreRefusesAtGameOverStillLetsTheScoreCount();
    void aPanelStaysInSightBehindEveryLevelBox();
    void theFirstStartHintShowsUntilAGameOfThisFolderHasEnded_data();
    void theFirstStartHintShowsUntilAGameOfThisFolderHasEnded();
    void abortingAsksAndCancelKeepsTheGame();
    void anAbortQuestionAnsweredAfterTheGameEndedChangesNothing();
    void aNewGameReplacesTheRunningOneUnscored();
    void aFailedLevelSetUpEndsTheGameWithoutItsErrorText();
    void tooManyQuestionsForTheGridIsRefused();
    void tooFewPicturesAreToldBeforeAnyGameBegins_data();
    void tooFewPicturesAreToldBeforeAnyGameBegins();
    void soundsFollowTheSoundSwitch_data();
    void soundsFollowTheSoundSwitch();
    void musicStartsAtLevelOneLoopsOnClicksAndStopsAtGameOver();
    void musicDeviceErrorsAreIgnored();
    void eachCommandKeepsItsEnabledStateAndActsOnlyInItsTime_data();
    void eachCommandKeepsItsEnabledStateAndActsOnlyInItsTime();
    void anotherPlayerBringsTheirOwnChoicesIntoBrowseMode();
    void dialogsMadeOnFirstUseShowWhatTheyWouldHaveShown_data();
    void dialogsMadeOnFirstUseShowWhatTheyWouldHaveShown();

    void theJournalKeepsEveryAnswerAndHowTheGameEnded_data();
    void theJournalKeepsEveryAnswerAndHowTheGameEnded();
    void relaxedPlayHasNoClockAndNeverEntersTheHighScores();
    void missesAreShownAfterTheGameAndPlayedAgain_data();
    void missesAreShownAfterTheGameAndPlayedAgain();
    void aGameOfMissesEndsOnceEveryMissIsPlaced_data();
    void aGameOfMissesEndsOnceEveryMissIsPlaced();
    void theJournalTellsAGameOfMissesFromAnOrdinaryOne();
    void aRefusedGameOfMissesLeavesTheNextGameOrdinary();
    void practiseAsksMissedPicturesMoreOften_data();
    void practiseAsksMissedPicturesMoreOften();
    void aPractiseLevelNeverWaitsForTheJournal();
    void theStatusBarScoreFollowsEveryAnswer_data();
    void theStatusBarScoreFollowsEveryAnswer();
    void aBoxDuringALevelHoldsTheClock_data();
    void aBoxDuringALevelHoldsTheClock();
    void aToolBarTipNeverCoversTheScore();
    void theGameEndIsKeptBeforeItsClosingBoxShows_data();
    void theGameEndIsKeptBeforeItsClosingBoxShows();
    void aJournalThatCannotBeKeptLeavesTheGamePlayableWithOneMessage_data();
    void aJournalThatCannotBeKeptLeavesTheGamePlayableWithOneMessage();

private:
    TQuizBrowsePanel* Quiz() const { return MainForm->QuizPanel(); }
    void StartLevel() { MainForm->StartLevelTimerTimer(); }
    void AnswerRight(int Count);
    void AnswerWrong();
    // As the player clicks: on a cell of the grid, which the journal names
    // the picture by.
    void ClickRight(int Count);
    QString ClickWrong();
    void Tick(int Count) {
        for (int I = 0; I < Count; ++I)
            Quiz()->CountdownTimerTimer();
    }

    std::unique_ptr<TGameFolder> FFolder;
    std::unique_ptr<TBoxRecorder> FBoxes;
    TFakePlayer* FPlayer = nullptr;
    QStringList FSounds;
};

void TestGameFlow::init() {
    FFolder = std::make_unique<TGameFolder>();
    FBoxes = std::make_unique<TBoxRecorder>();
    FSounds.clear();
    SetPlaySoundHook(
        [this](const QString& File) { FSounds.append(File.mid(FFolder->Path().size())); });
    SetRandomSeed(7);
    QVERIFY(FFolder->MakeCollection("Birds", 40));
    CreateController();
    CreateForms();
    auto Player = std::make_unique<TFakePlayer>();
    FPlayer = Player.get();
    MainForm->SetMediaPlayer(std::move(Player));
    MainForm->resize(1000, 700);
    MainForm->show();
}

void TestGameFlow::cleanup() {
    DestroyForms();
    // Its file lies in the fixture's folder, which goes next.
    CloseJournal();
    FreeCurrentGame();
    FreeController();
    SetPlaySoundHook({});
    ClearRandomSeed();
    FBoxes.reset();
    FFolder.reset();
}

void TestGameFlow::AnswerRight(int Count) {
    for (int I = 0; I < Count; ++I) {
        const QString Name = Quiz()->Answers()->GetSelectedValue();
        QVERIFY(!Name.isEmpty());
        Quiz()->ImageClicked(Quiz()->Grid(), Name);
    }
}

void TestGameFlow::ClickRight(int Count) {
    TImagePanel* Grid = Quiz()->Grid();
    for (int I = 0; I < Count; ++I) {
        const QString Name = Quiz()->Answers()->GetSelectedValue();
        int Cell = 1;
        while (Cell <= Grid->NImages() && Grid->GetCaption(Grid->CellToIndex(Cell)) != Name)
            ++Cell;
        QVERIFY(Cell <= Grid->NImages());
        Grid->ImageClick(Grid->Image(Cell));
    }
}

QString TestGameFlow::ClickWrong() {
    TImagePanel* Grid = Quiz()->Grid();
    const QString Name = Quiz()->Answers()->GetSelectedValue();
    for (int Cell = 1; Cell <= Grid->NImages(); ++Cell) {
        const QString Caption = Grid->GetCaption(Grid->CellToIndex(Cell));
        if (!Caption.isEmpty() && Caption != Name) {
            Grid->ImageClick(Grid->Image(Cell));
            return Caption;
        }
    }
    return QString();
}

void TestGameFlow::AnswerWrong() {
    const QString Selected = Quiz()->Answers()->GetSelectedValue();
    const QString Other = Selected == "Birds 1" ? "Birds 2" : "Birds 1";
    Quiz()->ImageClicked(Quiz()->Grid(), Other);
}

void TestGameFlow::aGameWonOverTwoLevelsEarnsTheTimeBonusFromLevelTwo() {
    // 8 questions, 12 s, a 4 x 4 grid, a browse grid of 40 pictures: each
    // right answer earns 1.44.
    QCOMPARE(MainForm->BrowsePanel()->Grid()->ImageCount(), 40);
    MainForm->NewgameItemClick();
    QCOMPARE(FBoxes->Texts(), QStringList{Level1});
    QCOMPARE(FBoxes->Boxes.last().Caption, QString("Game in progress"));
    QVERIFY(MainForm->StartLevelTimer->isActive());
    QCOMPARE(MainForm->StatusPanelText(3), QString("Score:"));

    StartLevel();
    QVERIFY(!MainForm->StartLevelTimer->isActive());
    QVERIFY(Quiz()->isVisible());
    // The level fills the window, as browse mode did.
    QCOMPARE(Quiz()->size(), MainForm->centralWidget()->size());
    QCOMPARE(Quiz()->TimeLeft(), 96);
    Tick(10);
    AnswerRight(8);
    QCOMPARE(MainForm->StatusPanelText(3), QString("Score : 12")); // 11.52
    QVERIFY(Quiz()->LevelDonePending());
    Quiz()->LevelDoneTimerTimer();
    // No bonus for the first level, though 86 seconds were left.
    QCOMPARE(FBoxes->Texts().last(), QString("Level 2\r\nScore 12"));

    StartLevel();
    QCOMPARE(Quiz()->TimeLeft(), 96);
    Tick(46);
    AnswerRight(8);
    QCOMPARE(MainForm->StatusPanelText(3), QString("Score : 23")); // 23.04
    Quiz()->LevelDoneTimerTimer();
    // 50 seconds left: round((50 - 12) / 10) = 4.
    QCOMPARE(FBoxes->Texts().last(), QString("Level 3\r\nScore 27"));
    // The status bar shows the bonus only after the next answer.
    QCOMPARE(MainForm->StatusPanelText(3), QString("Score : 23"));

    StartLevel();
    MainForm->MapsMenuItemClick();
    QCOMPARE(
        FBoxes->Texts().mid(3),
        (QStringList{"Are you sure you want to abort the current game?", "GAME OVER\r\nScore 27"}));
    QCOMPARE(FBoxes->Boxes.last().Caption, QString("Game over"));
    QVERIFY(!CurrentGame);
    QCOMPARE(MainForm->CurrentPanel(), static_cast<TVeskBrowsePanel*>(MainForm->BrowsePanel()));
    QVERIFY(MainForm->BrowsePanel()->isVisible());
    QVERIFY(!Quiz()->isVisible());
    QCOMPARE(FFolder->ReadBytes("score.dat"), QByteArray("default=27\r\n"));
}

void TestGameFlow::aGameLostByTimeOutEndsTwoSecondsAfterTheCaptionsShow() {
    MainForm->NewgameItemClick();
    StartLevel();
    AnswerWrong();
    QCOMPARE(MainForm->StatusPanelText(3), QString("Score : -1"));
    Tick(96);
    QVERIFY(!Quiz()->GameOverPending());
    Tick(1);
    QVERIFY(Quiz()->GameOverPending());
    QVERIFY(Quiz()->Grid()->LabelVisible());
    QVERIFY(CurrentGame);
    QCOMPARE(FBoxes->Texts(), QStringList{Level1});

    Quiz()->GameOverTimerTimer();
    QCOMPARE(FBoxes->Texts(), (QStringList{Level1, "GAME OVER\r\nScore -1"}));
    QVERIFY(!CurrentGame);
    QCOMPARE(MainForm->CurrentPanel(), static_cast<TVeskBrowsePanel*>(MainForm->BrowsePanel()));
    // A score of 0 or less is not entered, but the table is written all the same.
    QVERIFY(FFolder->Exists("score.dat"));
    QCOMPARE(FFolder->ReadBytes("score.dat"), QByteArray());
}

void TestGameFlow::aLayoutTheStoreRefusesAtGameOverStillLetsTheScoreCount() {
    // Leaving the quiz saves its layout; when the store refused that save,
    // the error skipped browse mode and the score: the game was lost unseen.
    MainForm->NewgameItemClick();
    StartLevel();
    AnswerRight(3); // 4.32
    QVERIFY(QFile::remove(FFolder->File("registry.db")));
    QVERIFY(QDir().mkdir(FFolder->File("registry.db")));
    // As the menu calls it: what escapes is shown and the program goes on.
    Guarded([] { MainForm->MapsMenuItemClick(); });
    QVERIFY(FBoxes->Texts().contains("GAME OVER\r\nScore 4"));
    QVERIFY(!CurrentGame);
    QCOMPARE(MainForm->CurrentPanel(), static_cast<TVeskBrowsePanel*>(MainForm->BrowsePanel()));
    QVERIFY(MainForm->BrowsePanel()->isVisible());
    QVERIFY(!Quiz()->isVisible());
    QCOMPARE(FFolder->ReadBytes("score.dat"), QByteArray("default=4\r\n"));
    // The refusal is told, once.
    QCOMPARE(FBoxes->Texts().mid(3), QStringList{"Failed to set data for 'QuizTreePanelWidth'"});
}

void TestGameFlow::aPanelStaysInSightBehindEveryLevelBox() {
    // The first level's box stood over an empty grey window: browse mode
    // was gone and the quiz not yet there.
    QStringList Behind;
    FBoxes->OnBox = [&](const TShownBox& Box) {
        if (Box.Caption != "Game in progress")
            return;
        QStringList Shown;
        if (MainForm->BrowsePanel()->isVisible())
            Shown.append("browse");
        if (Quiz()->isVisible())
            Shown.append("quiz");
        Behind.append(Shown.join('+'));
    };
    MainForm->NewgameItemClick();
    StartLevel();
    QVERIFY(Quiz()->isVisible());
    QVERIFY(!MainForm->BrowsePanel()->isVisible());
    AnswerRight(8);
    Quiz()->LevelDoneTimerTimer();
    QCOMPARE(Behind, (QStringList{"browse", "quiz"}));
    StartLevel();
    QVERIFY(!MainForm->BrowsePanel()->isVisible());
}

void TestGameFlow::theFirstStartHintShowsUntilAGameOfThisFolderHasEnded_data() {
    QTest::addColumn<bool>("played");
    QTest::newRow("a new folder") << false;
    QTest::newRow("a folder with scores") << true;
}

void TestGameFlow::theFirstStartHintShowsUntilAGameOfThisFolderHasEnded() {
    QFETCH(bool, played);
    // The window of init() has been shown: show a fresh one on this folder.
    DestroyForms();
    if (played)
        FFolder->WriteBytes("score.dat", "ann=12\r\n");
    CreateForms();
    MainForm->show();
    QCOMPARE(MainForm->BrowsePanel()->FirstStartHint(), !played);
    // The hint names the shortcut New Game really has.
    const QString Shortcut = MainForm->ActionNamed("NewgameItem")->shortcut().toString();
    QVERIFY(TListBrowsePanel::FirstStartHintText().contains("(" + Shortcut + ")"));

    MainForm->NewgameItemClick();
    StartLevel();
    MainForm->MapsMenuItemClick();
    QVERIFY(!CurrentGame);
    QVERIFY(!MainForm->BrowsePanel()->FirstStartHint());
}

void TestGameFlow::abortingAsksAndCancelKeepsTheGame() {
    MainForm->MapsMenuItemClick(); // browse mode: nothing at all
    QVERIFY(FBoxes->Boxes.isEmpty());

    MainForm->NewgameItemClick();
    StartLevel();
    FBoxes->Answer = IDCANCEL;
    MainForm->MapsMenuItemClick();
    QCOMPARE(FBoxes->Texts().last(), QString("Are you sure you want to abort the current game?"));
    QVERIFY(CurrentGame);
    QVERIFY(Quiz()->CountdownRunning());
    QCOMPARE(MainForm->CurrentPanel(), static_cast<TVeskBrowsePanel*>(Quiz()));
}

void TestGameFlow::anAbortQuestionAnsweredAfterTheGameEndedChangesNothing() {
    // The countdown runs on while the question is open. Answering OK after
    // time had run out played the game's end a second time: another
    // "GAME OVER" box and sound, and browse mode built anew.
    Controller->SoundOn = true;
    MainForm->NewgameItemClick();
    StartLevel();
    FBoxes->OnBox = [this](const TShownBox& Box) {
        if (!Box.Text.startsWith("Are you sure you want to abort"))
            return;
        Tick(97);
        Quiz()->GameOverTimerTimer();
    };
    MainForm->MapsMenuItemClick();
    FBoxes->OnBox = nullptr;
    QCOMPARE(FBoxes->Texts().filter("GAME OVER").size(), 1);
    QCOMPARE(FSounds.count("Sounds/Sound10.Wav"), 1);
    QVERIFY(!CurrentGame);
    QCOMPARE(MainForm->CurrentPanel(), static_cast<TVeskBrowsePanel*>(MainForm->BrowsePanel()));
}

void TestGameFlow::aNewGameReplacesTheRunningOneUnscored() {
    MainForm->NewgameItemClick();
    StartLevel();
    AnswerRight(2);
    QCOMPARE(MainForm->StatusPanelText(3), QString("Score : 3"));
    MainForm->NewgameItemClick();
    QCOMPARE(FBoxes->Texts(), (QStringList{Level1, Level1}));
    QCOMPARE(CurrentGame->LevelNumber(), 1);
    QCOMPARE(CurrentGame->Score(), 0.0);
    QCOMPARE(MainForm->StatusPanelText(3), QString("Score : 3"));
    // The replaced level's clock is stopped; the new level starts it again.
    QVERIFY(!Quiz()->CountdownRunning());
    QVERIFY(!FFolder->Exists("score.dat"));
    StartLevel();
    AnswerWrong();
    QCOMPARE(MainForm->StatusPanelText(3), QString("Score : -1"));
}

void TestGameFlow::aFailedLevelSetUpEndsTheGameWithoutItsErrorText() {
    Controller->QPL = 8;
    MainForm->NewgameItemClick();
    // The collection is gone between New Game and the level.
    Controller->SelectedFolders.SetStringList({FFolder->File("Nothing/")});
    StartLevel();
    QCOMPARE(FBoxes->Texts(), (QStringList{Level1, "GAME OVER\r\nScore 0"}));
    QVERIFY(!CurrentGame);
    QCOMPARE(MainForm->CurrentPanel(), static_cast<TVeskBrowsePanel*>(MainForm->BrowsePanel()));
}

void TestGameFlow::tooManyQuestionsForTheGridIsRefused() {
    Controller->QPL = 16; // the 4 x 4 grid must hold more pictures than questions
    MainForm->NewgameItemClick();
    // The advice said "more question per level", the opposite of what helps.
    QCOMPARE(FBoxes->Texts(), QStringList{"Cannot start level! Please choose fewer questions per "
                                          "level or more images on the panel!"});
    QCOMPARE(FBoxes->Boxes[0].Caption, QString("Warning"));
    QVERIFY(!CurrentGame);
    QCOMPARE(MainForm->CurrentPanel(), static_cast<TVeskBrowsePanel*>(MainForm->BrowsePanel()));
}

void TestGameFlow::tooFewPicturesAreToldBeforeAnyGameBegins_data() {
    // An empty collection ticked gave "Level 1", at once "GAME OVER" without
    // a reason, and an empty game in the journal.
    QTest::addColumn<int>("Pictures");
    QTest::addColumn<int>("Broken");
    QTest::addColumn<int>("Usable");
    QTest::newRow("empty") << 0 << 0 << 0;
    QTest::newRow("too small") << 5 << 0 << 5;
    QTest::newRow("one short") << 8 << 0 << 8;
    QTest::newRow("enough but for the pictures that do not decode") << 8 << 3 << 8;
}

void TestGameFlow::tooFewPicturesAreToldBeforeAnyGameBegins() {
    QFETCH(int, Pictures);
    QFETCH(int, Broken);
    QFETCH(int, Usable);
    Controller->QPL = 8;
    QVERIFY(QDir().mkpath(FFolder->File("Few")));
    if (Pictures > 0)
        QVERIFY(FFolder->MakeCollection("Few", Pictures));
    for (int I = 1; I <= Broken; ++I)
        FFolder->WriteBytes(QString("Few/broken%1.jpg").arg(I), "not a picture");
    Controller->SelectedFolders.SetStringList({FFolder->File("Few/")});
    MainForm->NewgameItemClick();
    QCOMPARE(FBoxes->Texts(),
             QStringList{QString("Pictures in the collection \"Few\" that can be asked: %1. A "
                                 "level needs at least 9.\n\nAdd pictures to it, tick more "
                                 "collections or choose fewer questions per level.")
                             .arg(Usable)});
    QCOMPARE(FBoxes->Boxes[0].Caption, QString("Warning"));
    QVERIFY(!CurrentGame);
    QCOMPARE(MainForm->CurrentPanel(), static_cast<TVeskBrowsePanel*>(MainForm->BrowsePanel()));
    QVERIFY(!MainForm->StartLevelTimer->isActive());
    // A game begun writes its player first: no player, no game.
    const QStringList Players =
        Journal().Ask<QStringList>([](TJournal& Kept) { return Kept.Players(); }).result();
    QCOMPARE(Players, QStringList());
}

void TestGameFlow::soundsFollowTheSoundSwitch_data() {
    QTest::addColumn<bool>("soundOn");
    QTest::addColumn<QStringList>("sounds");
    QTest::newRow("on") << true
                        << QStringList{"Sounds/Whistle.Wav", "Sounds/No2.Wav",
                                       "Sounds/Sound10.Wav"};
    QTest::newRow("off") << false << QStringList();
}

void TestGameFlow::soundsFollowTheSoundSwitch() {
    QFETCH(bool, soundOn);
    QFETCH(QStringList, sounds);
    Controller->SoundOn = soundOn;
    MainForm->NewgameItemClick();
    StartLevel();
    AnswerRight(1);
    AnswerWrong();
    MainForm->MapsMenuItemClick();
    QCOMPARE(FSounds, sounds);
}

void TestGameFlow::musicStartsAtLevelOneLoopsOnClicksAndStopsAtGameOver() {
    Controller->MusicOn = true;
    Controller->MusicFileName = "/music/tune.mid";
    MainForm->NewgameItemClick();
    QCOMPARE(FPlayer->Calls, (QStringList{"Open /music/tune.mid", "Seek 0", "Play"}));
    StartLevel();
    FPlayer->Calls.clear();
    AnswerRight(1); // still playing: left alone
    QVERIFY(FPlayer->Calls.isEmpty());
    FPlayer->Playing = false; // the tune ended
    AnswerWrong();
    QCOMPARE(FPlayer->Calls, (QStringList{"Open /music/tune.mid", "Seek 0", "Play"}));

    // A later level restarts the music only when it has ended.
    FPlayer->Calls.clear();
    AnswerRight(7);
    Quiz()->LevelDoneTimerTimer();
    QVERIFY(FPlayer->Calls.isEmpty());

    // A new game always starts the tune from the beginning.
    MainForm->NewgameItemClick();
    QCOMPARE(FPlayer->Calls, (QStringList{"Open /music/tune.mid", "Seek 0", "Play"}));
    StartLevel();
    FPlayer->Calls.clear();
    MainForm->MapsMenuItemClick();
    QCOMPARE(FPlayer->Calls, QStringList{"Stop"});
}

void TestGameFlow::musicDeviceErrorsAreIgnored() {
    Controller->MusicOn = true;
    FPlayer->FailOpen = true;
    MainForm->NewgameItemClick();
    StartLevel();
    AnswerRight(1);
    AnswerWrong();
    MainForm->MapsMenuItemClick();
    QCOMPARE(FBoxes->Texts(),
             (QStringList{Level1, "Are you sure you want to abort the current game?",
                          "GAME OVER\r\nScore 0"}));
}

void TestGameFlow::eachCommandKeepsItsEnabledStateAndActsOnlyInItsTime_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("button");
    QTest::addColumn<TCommandHandler>("handler");
    QTest::addColumn<bool>("refusedBetweenGames");
    QTest::addColumn<bool>("refusedDuringAGame");
    // Every menu item and button stays enabled in and out of a game; a
    // refused command does nothing and says nothing.
    const struct {
        const char* Action;
        const char* Button;
        TCommandHandler Handler;
        bool RefusedBetweenGames;
        bool RefusedDuringAGame;
    } Commands[] = {
        {"NewgameItem", "NewBtn", &TMainForm::NewgameItemClick, false, false},
        {"UserItem", "UserBtn", &TMainForm::UserItemClick, false, true},
        {"ExitItem", "ExitBtn", &TMainForm::ExitItemClick, false, false},
        {"ColorsItem", "SpeedButton1", &TMainForm::SpeedButton1Click, false, false},
        {"EnvironmentItem", "SpeedButton2", &TMainForm::EnvironmentClick, false, true},
        {"DifficultyItem", "DifficultySpeedButton", &TMainForm::DifficultyItemClick, false, true},
        {"MapsMenuItem", "SpeedButton4", &TMainForm::MapsMenuItemClick, true, false},
        {"Scores1", "SpeedButton5", &TMainForm::Scores1Click, false, true},
        {"About1", "SpeedButton8", &TMainForm::About1Click, false, true},
        {"ContentsItem", "SpeedButton3", &TMainForm::ContentsItemClick, false, false},
        {"DownloadMenuItem", "SpeedButton7", &TMainForm::DownloadMenuItemClick, false, false},
    };
    for (const auto& Command : Commands)
        QTest::newRow(Command.Action)
            << QString(Command.Action) << QString(Command.Button) << Command.Handler
            << Command.RefusedBetweenGames << Command.RefusedDuringAGame;
}

void TestGameFlow::eachCommandKeepsItsEnabledStateAndActsOnlyInItsTime() {
    QFETCH(QString, action);
    QFETCH(QString, button);
    QFETCH(TCommandHandler, handler);
    QFETCH(bool, refusedBetweenGames);
    QFETCH(bool, refusedDuringAGame);
    QAction* Item = MainForm->ActionNamed(action);
    auto* Button = MainForm->findChild<QToolButton*>(button);
    QVERIFY(Item);
    QVERIFY(Button);
    // A refused command shows no box and opens no window, whether its
    // handler runs, its menu item is chosen or its button clicked.
    auto ShowsNothing = [&] {
        const int Boxes = FBoxes->Boxes.size();
        (MainForm->*handler)();
        Item->trigger();
        Button->click();
        QCOMPARE(FBoxes->Boxes.size(), Boxes);
        for (QWidget* Window : QApplication::topLevelWidgets())
            if (Window != MainForm)
                QVERIFY2(!Window->isVisible(), qPrintable(Window->objectName()));
    };

    QVERIFY(Item->isEnabled());
    QVERIFY(Button->isEnabled());
    if (refusedBetweenGames)
        ShowsNothing();
    if (QTest::currentTestFailed())
        return;

    MainForm->NewgameItemClick();
    StartLevel();
    QVERIFY(CurrentGame);
    QVERIFY(Item->isEnabled());
    QVERIFY(Button->isEnabled());
    if (refusedDuringAGame) {
        ShowsNothing();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(CurrentGame);
        QVERIFY(Quiz()->CountdownRunning());
    }

    MainForm->MapsMenuItemClick();
    QVERIFY(!CurrentGame);
    QVERIFY(Item->isEnabled());
    QVERIFY(Button->isEnabled());
}

void TestGameFlow::anotherPlayerBringsTheirOwnChoicesIntoBrowseMode() {
    // Without the refresh the tree kept the previous player's check marks,
    // and the next click saved them into the new player's files.
    Controller->SelectedFolders.SetStringList({"/elsewhere/"});
    Controller->SaveLists();
    MainForm->BrowsePanel()->ShowPanel();
    auto BirdsChecked = [] {
        TSimpleBrowseDCTreeView* Tree = MainForm->BrowsePanel()->Tree();
        return TSimpleBrowseDCTreeView::NodeState(Tree->FirstNode()) == csChecked;
    };
    QVERIFY(!BirdsChecked());
    FFolder->WriteBytes("ann.hsl", (FFolder->File("Birds/") + "\r\n").toUtf8());
    FFolder->WriteBytes("ann.exl", "");
    Controller->SelectUser("ann");
    emit UserForm->accepted();
    QVERIFY(BirdsChecked());
}

void TestGameFlow::dialogsMadeOnFirstUseShowWhatTheyWouldHaveShown_data() {
    QTest::addColumn<TCommandHandler>("open");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("high scores") << &TMainForm::Scores1Click << "ScoreForm";
    QTest::newRow("players") << &TMainForm::UserItemClick << "UserForm";
    QTest::newRow("difficulty") << &TMainForm::DifficultyItemClick << "DifficultyForm";
    QTest::newRow("about") << &TMainForm::About1Click << "AboutBox";
}

void TestGameFlow::dialogsMadeOnFirstUseShowWhatTheyWouldHaveShown() {
    // The dialogs are no longer made at start-up but when first opened; what
    // they show must not depend on when they were made: the scores on disk,
    // the current player, the values and place stored since the start.
    QFETCH(TCommandHandler, open);
    QFETCH(QString, dialog);
    QVERIFY(!ScoreForm.IsMade() && !UserForm.IsMade() && !VeskDifficultyForm.IsMade() &&
            !TandrelAboutBox.IsMade());
    FFolder->WriteBytes("score.dat", "ann=12\r\nbo=9\r\n");
    Controller->SelectUser("Cleo");
    Controller->NOI = 5;
    {
        TKelmRegBatch Batch(*SettingsReg);
        SettingsReg->WriteInteger("Forms", "DifficultyLeft", 30);
        SettingsReg->WriteInteger("Forms", "DifficultyTop", 40);
        Batch.Close();
    }

    (MainForm->*open)();
    QWidget* Shown = QApplication::activeModalWidget();
    for (QWidget* Window : QApplication::topLevelWidgets())
        if (Window->isVisible() && Window != MainForm)
            Shown = Window;
    QVERIFY(Shown);
    if (dialog == "ScoreForm") {
        QCOMPARE(Shown, static_cast<QWidget*>(ScoreForm.Get()));
        auto* Rows = ScoreForm->findChild<QTreeWidget*>("ListView1");
        QVERIFY(Rows);
        QCOMPARE(Rows->topLevelItemCount(), 2);
        QCOMPARE(Rows->topLevelItem(0)->text(0), QString("ann"));
        QCOMPARE(Rows->topLevelItem(1)->text(1), QString("9"));
    } else if (dialog == "UserForm") {
        QCOMPARE(Shown, static_cast<QWidget*>(UserForm.Get()));
        QCOMPARE(UserForm->ComboBox1->currentText(), QString("Cleo"));
    } else if (dialog == "DifficultyForm") {
        QCOMPARE(Shown, static_cast<QWidget*>(VeskDifficultyForm.Get()));
        QCOMPARE(VeskDifficultyForm->RxSpinEdit3->Value(), 5);
        QCOMPARE(VeskDifficultyForm->pos(), QPoint(30, 40));
    } else {
        QCOMPARE(Shown, static_cast<QWidget*>(TandrelAboutBox.Get()));
    }
    // Placed over the game's window unless a place was stored.
    if (dialog != "DifficultyForm")
        QVERIFY((Shown->geometry().center() - MainForm->geometry().center()).manhattanLength() <=
                2);
    Shown->close();
}

namespace {
// Columns of the journal's export.
enum TColumn {
    ColPlayer = 0,
    ColKind = 3,
    ColLevels = 4,
    ColScore = 5,
    ColEnd = 6,
    ColHighScore = 7,
    ColCollection = 9,
    ColPicture = 10,
    ColAsked = 11,
    ColResult = 12,
    ColClickedPicture = 14,
    ColClickedName = 15
};

QStringList Column(const QList<QStringList>& Rows, int Index) {
    QStringList Result;
    for (const QStringList& Row : Rows.mid(1))
        Result.append(Row.value(Index));
    return Result;
}

// "Birds 5" is p05.bmp in the fixture collection.
QString FileOf(const QString& Name) {
    return QString("p%1.bmp").arg(Name.section(' ', -1).toInt(), 2, 10, QChar('0'));
}
} // namespace

void TestGameFlow::theJournalKeepsEveryAnswerAndHowTheGameEnded_data() {
    QTest::addColumn<QString>("Ending");
    QTest::addColumn<QString>("End");
    QTest::addColumn<QString>("HighScore");
    QTest::addColumn<int>("TimedOut");
    QTest::newRow("time up") << "time"
                             << "over"
                             << "yes" << 6;
    QTest::newRow("stopped from Images") << "images"
                                         << "over"
                                         << "yes" << 0;
    QTest::newRow("replaced by a new game") << "new game"
                                            << "abandoned"
                                            << "no" << 0;
    QTest::newRow("the run ended") << "exit"
                                   << "abandoned"
                                   << "no" << 0;
}

void TestGameFlow::theJournalKeepsEveryAnswerAndHowTheGameEnded() {
    QFETCH(QString, Ending);
    QFETCH(QString, End);
    QFETCH(QString, HighScore);
    QFETCH(int, TimedOut);
    MainForm->NewgameItemClick();
    StartLevel();
    const QString First = Quiz()->Answers()->GetSelectedValue();
    ClickRight(1);
    const QString Second = Quiz()->Answers()->GetSelectedValue();
    const QString Clicked = ClickWrong();
    ClickRight(1);
    if (Ending == "time") {
        Tick(97);
        Quiz()->GameOverTimerTimer();
    } else if (Ending == "images") {
        MainForm->MapsMenuItemClick();
    } else if (Ending == "new game") {
        MainForm->NewgameItemClick();
    } else {
        MainForm->EndRun();
    }
    const QList<QStringList> Rows = JournalRows();
    QCOMPARE(Rows.size(), 1 + 3 + TimedOut);
    QCOMPARE(Column(Rows, ColResult).mid(0, 3), (QStringList{"right", "wrong", "right"}));
    QCOMPARE(Column(Rows, ColResult).mid(3), QStringList(TimedOut, "timed out"));
    QCOMPARE(Column(Rows, ColAsked).mid(0, 3), (QStringList{First, Second, Second}));
    QCOMPARE(Rows[1][ColPicture], FileOf(First));
    // Named below the game folder: the export tells nothing of this
    // machine's folders, and reads the same after the folder moved.
    QCOMPARE(Rows[1][ColCollection], QString("Birds/"));
    QCOMPARE(Rows[2][ColPicture], FileOf(Second));
    QCOMPARE(Rows[2][ColClickedName], Clicked);
    QCOMPARE(Rows[2][ColClickedPicture], FileOf(Clicked));
    QCOMPARE(Rows[1][ColPlayer], QString("default"));
    QCOMPARE(Rows[1][ColKind], QString("timed"));
    QCOMPARE(Rows[1][ColEnd], End);
    QCOMPARE(Rows[1][ColHighScore], HighScore);
    QCOMPARE(Rows[1][ColLevels], QString("1"));
    // 1.44 + 1.44 - 1
    QCOMPARE(Rows[1][ColScore], QString("2"));
    // Nothing of the journal was told: it was kept.
    QVERIFY(!FBoxes->Texts().join('\n').contains("journal"));
}

void TestGameFlow::relaxedPlayHasNoClockAndNeverEntersTheHighScores() {
    Controller->RelaxedPlay = true;
    MainForm->NewgameItemClick();
    StartLevel();
    QVERIFY(Quiz()->PlayingLevel());
    QVERIFY(!Quiz()->TimeBar()->isVisible());
    // However long the player looks, the level waits.
    Tick(500);
    QVERIFY(!Quiz()->GameOverPending());
    QVERIFY(Quiz()->PlayingLevel());
    AnswerWrong();
    AnswerRight(8);
    Quiz()->LevelDoneTimerTimer();
    // 8 x 1.44 - 1, and no time bonus from level 2 on.
    QCOMPARE(FBoxes->Texts().last(), QString("Level 2\r\nScore 11"));
    StartLevel();
    AnswerRight(8);
    Quiz()->LevelDoneTimerTimer();
    QCOMPARE(FBoxes->Texts().last(), QString("Level 3\r\nScore 22"));
    StartLevel();
    MainForm->MapsMenuItemClick();
    QCOMPARE(FBoxes->Texts().last(), QString("GAME OVER\r\nScore 22"));
    QVERIFY(!CurrentGame);
    // The high scores stay the timed game's: nothing entered, nothing written.
    QVERIFY(ScoreForm->Table().Count() == 0);
    QVERIFY(!FFolder->Exists("score.dat"));
    const QList<QStringList> Rows = JournalRows();
    QCOMPARE(Rows.size(), 1 + 17);
    QCOMPARE(Rows[1][ColKind], QString("relaxed"));
    QCOMPARE(Rows[1][ColHighScore], QString("no"));
    QCOMPARE(Rows[1][ColScore], QString("22"));
    QCOMPARE(Rows[1][ColLevels], QString("3"));
    // The next timed game has its clock again.
    Controller->RelaxedPlay = false;
    MainForm->NewgameItemClick();
    StartLevel();
    QVERIFY(Quiz()->TimeBar()->isVisible());
    QVERIFY(Quiz()->CountdownRunning());
}

void TestGameFlow::missesAreShownAfterTheGameAndPlayedAgain_data() {
    QTest::addColumn<bool>("Option");
    QTest::addColumn<bool>("Play");
    QTest::newRow("option off: nothing shown") << false << true;
    QTest::newRow("shown, closed") << true << false;
    QTest::newRow("shown, played") << true << true;
}

void TestGameFlow::missesAreShownAfterTheGameAndPlayedAgain() {
    QFETCH(bool, Option);
    QFETCH(bool, Play);
    Controller->ShowMissesAfterGame = Option;
    QList<QList<TJournalAnswer>> Asked;
    MainForm->AskToPlayMisses = [&](const QList<TJournalAnswer>& Misses) {
        Asked.append(Misses);
        return Play;
    };
    MainForm->NewgameItemClick();
    StartLevel();
    const QStringList InLevel = Quiz()->Answers()->ValueList().ToStringList();
    QStringList Missed;
    for (int I = 0; I < 2; ++I) {
        Missed.append(Quiz()->Answers()->GetSelectedValue());
        ClickWrong();
        ClickRight(1);
    }
    // The names still asked when time runs out are missed too.
    QStringList Unanswered = InLevel;
    for (const QString& Name : Missed)
        Unanswered.removeOne(Name);
    QCOMPARE(Unanswered.size(), 6);
    Tick(97);
    Quiz()->GameOverTimerTimer();
    QVERIFY(!CurrentGame);
    QCoreApplication::processEvents();
    if (!Option) {
        QVERIFY(Asked.isEmpty());
        QVERIFY(!CurrentGame);
        return;
    }
    QCOMPARE(Asked.size(), 1);
    QCOMPARE(Asked[0].size(), 2 + 6);
    QCOMPARE(Asked[0][0].Asked, Missed[0]);
    QCOMPARE(Asked[0][0].Picture, FileOf(Missed[0]));
    QCOMPARE(Asked[0][0].Outcome, TAnswerOutcome::Wrong);
    QCOMPARE(Asked[0][1].Asked, Missed[1]);
    for (int I = 0; I < 6; ++I) {
        QCOMPARE(Asked[0][2 + I].Outcome, TAnswerOutcome::TimedOut);
        QCOMPARE(Asked[0][2 + I].Asked, Unanswered[I]);
        QCOMPARE(Asked[0][2 + I].Picture, FileOf(Unanswered[I]));
    }
    // The score was recorded before the misses were offered.
    QCOMPARE(FFolder->ReadBytes("score.dat"), QByteArray("default=1\r\n"));
    if (!Play) {
        QVERIFY(!CurrentGame);
        return;
    }
    // The game of misses asks only for the missed pictures, on a grid
    // filled up from the whole collection, and ends once each is placed.
    QVERIFY(CurrentGame);
    StartLevel();
    QStringList Names = Quiz()->Answers()->ValueList().ToStringList();
    std::sort(Names.begin(), Names.end());
    QStringList Expected = InLevel;
    std::sort(Expected.begin(), Expected.end());
    QCOMPARE(Names, Expected);
    QCOMPARE(Quiz()->LevelEntries().Count(), 16);
    ClickRight(8);
    Quiz()->LevelDoneTimerTimer();
    QVERIFY(!CurrentGame);
    QVERIFY(FBoxes->Texts().last().startsWith("All misses placed!"));
    // Its answers went into the journal as a game of its own, after the
    // ten of the first game (four clicks, six names left at time up).
    const QStringList AskedInJournal = Column(JournalRows(), ColAsked);
    QCOMPARE(AskedInJournal.size(), 10 + 8);
    for (const QString& Name : AskedInJournal.mid(10))
        QVERIFY2(InLevel.contains(Name), qPrintable(Name));
}

void TestGameFlow::aGameOfMissesEndsOnceEveryMissIsPlaced_data() {
    QTest::addColumn<int>("Questions");
    QTest::addColumn<int>("Misses");
    // How many misses each level asks.
    QTest::addColumn<QList<int>>("Levels");
    QTest::newRow("one miss") << 8 << 1 << QList<int>{1};
    QTest::newRow("fewer misses than a level asks") << 8 << 3 << QList<int>{3};
    QTest::newRow("more misses than a level asks") << 3 << 5 << QList<int>{3, 2};
}

void TestGameFlow::aGameOfMissesEndsOnceEveryMissIsPlaced() {
    // Placing every miss of a game of misses started the next level with the
    // same ones, and so on until the clock ran out.
    QFETCH(int, Questions);
    QFETCH(int, Misses);
    QFETCH(QList<int>, Levels);
    Controller->QPL = Questions;
    QList<TJournalAnswer> Missed;
    QSet<QString> Expected;
    for (int I = 1; I <= Misses; ++I) {
        Missed.append(MissOf(FFolder->File("Birds/"), 2 * I + 1));
        Expected.insert(Missed.last().Asked);
    }
    MainForm->PlayMisses(Missed);
    QVERIFY(CurrentGame);
    QSet<QString> Placed;
    for (int Level = 0; Level < Levels.size(); ++Level) {
        QVERIFY2(CurrentGame, qPrintable(QString("level %1").arg(Level + 1)));
        QVERIFY(FBoxes->Texts().last().startsWith(QString("Level %1\r\n").arg(Level + 1)));
        StartLevel();
        const QStringList Names = Quiz()->Answers()->ValueList().ToStringList();
        QCOMPARE(Names.size(), Levels[Level]);
        for (const QString& Name : Names) {
            QVERIFY2(Expected.contains(Name), qPrintable(Name));
            // A miss placed is not asked again.
            QVERIFY2(!Placed.contains(Name), qPrintable(Name));
            Placed.insert(Name);
        }
        ClickRight(Levels[Level]);
        Quiz()->LevelDoneTimerTimer();
    }
    QCOMPARE(Placed, Expected);
    QVERIFY(!CurrentGame);
    QCOMPARE(MainForm->CurrentPanel(), static_cast<TVeskBrowsePanel*>(MainForm->BrowsePanel()));
    QCOMPARE(FBoxes->Texts().filter("Level ").size(), Levels.size());
    QCOMPARE(FBoxes->Texts().filter("GAME OVER").size(), 0);
    const QList<TGameRow> Games = JournalGames();
    QCOMPARE(Games.size(), 1);
    QVERIFY(Games[0].MissesOnly);
    QCOMPARE(Games[0].How, 1);
    QCOMPARE(Games[0].Levels, Levels.size());
    QCOMPARE(FBoxes->Boxes.last().Caption, QString("Misses played"));
    QCOMPARE(FBoxes->Texts().last(), QString("All misses placed!\nScore %1").arg(Games[0].Score));
}

void TestGameFlow::theJournalTellsAGameOfMissesFromAnOrdinaryOne() {
    // Each game is kept as what it was: an ordinary game, the game of its
    // misses played from the misses window, and the ordinary game after.
    Controller->ShowMissesAfterGame = true;
    MainForm->AskToPlayMisses = [](const QList<TJournalAnswer>&) { return true; };
    MainForm->NewgameItemClick();
    StartLevel();
    const QString Missed = Quiz()->Answers()->GetSelectedValue();
    ClickWrong();
    MainForm->MapsMenuItemClick();
    QVERIFY(!CurrentGame);
    QCoreApplication::processEvents();
    QVERIFY(CurrentGame);
    StartLevel();
    QCOMPARE(Quiz()->Answers()->ValueList().ToStringList(), QStringList{Missed});
    ClickRight(1);
    Quiz()->LevelDoneTimerTimer();
    QVERIFY(!CurrentGame);
    MainForm->NewgameItemClick();
    StartLevel();
    QCOMPARE(Quiz()->Answers()->NButtons(), 8);
    MainForm->MapsMenuItemClick();
    QCOMPARE(MissesOnlyColumn(JournalGames()), (QList<bool>{false, true, false}));
}

void TestGameFlow::aRefusedGameOfMissesLeavesTheNextGameOrdinary() {
    // A game of misses refused (the grid too small for the questions) must
    // not leave its pictures for the next game, which would ask only those.
    Controller->QPL = 16;
    MainForm->PlayMisses({MissOf(FFolder->File("Birds/"), 3)});
    QVERIFY(!CurrentGame);
    QVERIFY(FBoxes->Texts().last().startsWith("Cannot start level!"));
    Controller->QPL = 8;
    MainForm->NewgameItemClick();
    StartLevel();
    QCOMPARE(Quiz()->Answers()->NButtons(), 8);
    MainForm->MapsMenuItemClick();
    QCOMPARE(MissesOnlyColumn(JournalGames()), QList<bool>{false});
}

void TestGameFlow::practiseAsksMissedPicturesMoreOften_data() {
    QTest::addColumn<int>("Outcome");
    QTest::newRow("missed by wrong clicks") << int(TAnswerOutcome::Wrong);
    // Unanswered at time up was left out of the weights, as if never asked.
    QTest::newRow("left unanswered when time ran out") << int(TAnswerOutcome::TimedOut);
}

void TestGameFlow::practiseAsksMissedPicturesMoreOften() {
    // The player kept missing "Birds 7": with the option on, the first level
    // of a game asks for it far more often than with it off.
    QFETCH(int, Outcome);
    TJournalGameStart Past;
    Past.Key = "past";
    Past.Player = "default";
    Past.Start = QDateTime::currentDateTimeUtc().addDays(-1);
    QList<TJournalAnswer> Misses;
    for (int I = 0; I < 6; ++I) {
        TJournalAnswer Miss;
        Miss.Time = Past.Start.addSecs(I);
        Miss.Collection = FFolder->File("Birds/");
        Miss.Picture = "p07.bmp";
        Miss.Asked = "Birds 7";
        Miss.Outcome = TAnswerOutcome(Outcome);
        if (Miss.Outcome == TAnswerOutcome::Wrong) {
            Miss.ClickedCollection = Miss.Collection;
            Miss.ClickedPicture = "p01.bmp";
            Miss.ClickedName = "Birds 1";
        }
        Misses.append(Miss);
    }
    Journal().Post([Past, Misses](TJournal& Kept) {
        Kept.BeginGame(Past);
        Kept.AddAnswers(Past.Key, Misses);
    });
    auto LevelsAsking = [&](bool Practise) {
        Controller->PractiseWhatIMiss = Practise;
        int Count = 0;
        for (int Seed = 1; Seed <= 60; ++Seed) {
            SetRandomSeed(Seed);
            MainForm->NewgameItemClick();
            // The journal reads the past while the level's box is up.
            Journal().Flush();
            StartLevel();
            if (Quiz()->Answers()->ValueList().IndexOf("Birds 7") >= 0)
                ++Count;
        }
        return Count;
    };
    const int Off = LevelsAsking(false);
    const int On = LevelsAsking(true);
    QVERIFY2(On >= Off + 10, qPrintable(QString("asked in %1 of 60 levels with the option on, "
                                                "%2 with it off")
                                            .arg(On)
                                            .arg(Off)));
}

void TestGameFlow::aPractiseLevelNeverWaitsForTheJournal() {
    // With "Practise what I miss" on and a big journal, the first level
    // waited seconds for the player's past. A level whose past is still
    // being read is drawn at once, without the weights.
    Controller->PractiseWhatIMiss = true;
    std::mutex Lock;
    std::condition_variable Wake;
    bool Released = false;
    bool WaitedOut = false;
    // The journal busy reading: it finishes when the test says so, or
    // after a while however it went.
    Journal().Post([&](TJournal&) {
        std::unique_lock Held(Lock);
        WaitedOut = !Wake.wait_for(Held, std::chrono::seconds(10), [&] { return Released; });
    });
    MainForm->NewgameItemClick();
    StartLevel();
    const bool Playing = Quiz()->PlayingLevel();
    {
        std::lock_guard Held(Lock);
        Released = true;
    }
    Wake.notify_all();
    Journal().Flush();
    QVERIFY(Playing);
    QVERIFY2(!WaitedOut, "the level waited for the journal");
    QCOMPARE(Quiz()->Answers()->NButtons(), 8);
    // The next level, the past read, draws by it.
    AnswerRight(8);
    Quiz()->LevelDoneTimerTimer();
    StartLevel();
    QVERIFY(Quiz()->PictureWeightOf);
}

void TestGameFlow::theStatusBarScoreFollowsEveryAnswer_data() {
    QTest::addColumn<bool>("Relaxed");
    QTest::newRow("timed") << false;
    QTest::newRow("relaxed") << true;
}

void TestGameFlow::theStatusBarScoreFollowsEveryAnswer() {
    // Relaxed play was seen with 23 in the status bar while the level box
    // said 35: the score must follow every answer, as in timed play.
    QFETCH(bool, Relaxed);
    Controller->RelaxedPlay = Relaxed;
    MainForm->NewgameItemClick();
    auto Shown = [] { return QString("Score : %1").arg(RoundScore(CurrentGame->Score())); };
    for (int Level = 1; Level <= 3; ++Level) {
        StartLevel();
        ClickWrong();
        QCOMPARE(MainForm->StatusPanelText(3), Shown());
        for (int Answer = 0; Answer < 8; ++Answer) {
            ClickRight(1);
            QCOMPARE(MainForm->StatusPanelText(3), Shown());
        }
        Quiz()->LevelDoneTimerTimer();
        QVERIFY(FBoxes->Texts().last().startsWith(QString("Level %1\r\n").arg(Level + 1)));
    }
    StartLevel();
    ClickRight(1);
    QCOMPARE(MainForm->StatusPanelText(3), Shown());
    // What the status bar says is what the player reads.
    auto* Score = MainForm->statusBar()->findChild<QLabel*>("StatusPanel3");
    QVERIFY(Score);
    QVERIFY(Score->isVisible());
}

void TestGameFlow::aBoxDuringALevelHoldsTheClock_data() {
    QTest::addColumn<QString>("When");
    QTest::addColumn<QString>("Box");
    QTest::newRow("abort question in a level") << "level"
                                               << "abort";
    QTest::newRow("exit question in a level") << "level"
                                              << "exit";
    QTest::newRow("colour dialog from the menu") << "level"
                                                 << "colours";
    QTest::newRow("colour dialog from a right click on the grid") << "level"
                                                                  << "right click";
    QTest::newRow("abort question after the last answer") << "won"
                                                          << "abort";
    QTest::newRow("abort question after time ran out") << "time up"
                                                       << "abort";
    QTest::newRow("abort question before the level starts") << "before"
                                                            << "abort";
}

void TestGameFlow::aBoxDuringALevelHoldsTheClock() {
    // The countdown ran on behind the abort question: 94 seconds left when
    // it was asked, 84 when Cancel came back to the level.
    QFETCH(QString, When);
    QFETCH(QString, Box);
    MainForm->NewgameItemClick();
    if (When != "before")
        StartLevel();
    if (When == "level")
        Tick(2);
    else if (When == "won")
        AnswerRight(8);
    else if (When == "time up")
        Tick(97);
    auto Running = [this] {
        return QList<bool>{MainForm->StartLevelTimer->isActive(), Quiz()->CountdownRunning(),
                           Quiz()->LevelDonePending(), Quiz()->GameOverPending()};
    };
    const QList<bool> Before = Running();
    QCOMPARE(Before.count(true), 1);
    const int TimeLeft = Quiz()->TimeLeft();
    QList<bool> During;
    if (Box == "abort" || Box == "exit") {
        FBoxes->Answer = IDCANCEL;
        FBoxes->OnBox = [&](const TShownBox&) { During = Running(); };
        if (Box == "abort")
            MainForm->MapsMenuItemClick();
        else
            MainForm->ExitItemClick();
        FBoxes->OnBox = nullptr;
        QCOMPARE(FBoxes->Boxes.last().Buttons, int(MB_OKCANCEL));
    } else {
        // A real modal window over the game, as the dialog is shown.
        Quiz()->ExecuteColorDialog = [&](QColorDialog& Dialog) {
            Dialog.setWindowModality(Qt::ApplicationModal);
            Dialog.show();
            During = Running();
            Dialog.hide();
            return int(QDialog::Rejected);
        };
        if (Box == "colours")
            MainForm->SpeedButton1Click();
        else
            Quiz()->GridMouseDown(Quiz()->Grid(), Qt::RightButton, Qt::NoModifier, 1, 1);
    }
    QCOMPARE(During, QList<bool>(4, false));
    // Cancel, and the game goes on where it was.
    QVERIFY(CurrentGame);
    QCOMPARE(Running(), Before);
    QCOMPARE(Quiz()->TimeLeft(), TimeLeft);
}

void TestGameFlow::aToolBarTipNeverCoversTheScore() {
    // Tool-bar tips went to the status bar's message line, which hides the
    // panels: after the level box closed over the tool bar, a tip stood
    // where the score was until the pointer crossed the tool bar again.
    auto* Score = MainForm->statusBar()->findChild<QLabel*>("StatusPanel3");
    auto* Button = MainForm->findChild<QToolButton*>("SpeedButton4");
    QVERIFY(Score);
    QVERIFY(Button);
    MainForm->NewgameItemClick();
    StartLevel();
    AnswerRight(8);
    const QString LastClicked = MainForm->StatusPanelText(1);
    QVERIFY(!LastClicked.isEmpty());
    // Then the pointer goes onto the button, and the box of the level won
    // opens over it and takes the pointer's leaving.
    QStatusTipEvent Enter(Button->statusTip());
    QApplication::sendEvent(Button, &Enter);
    Quiz()->LevelDoneTimerTimer();
    QVERIFY(Score->isVisible());
    QCOMPARE(MainForm->StatusPanelText(3), QString("Score : 12"));
    QVERIFY(MainForm->statusBar()->currentMessage().isEmpty());
    // The tip is shown beside the score, where the picture's name was.
    QCOMPARE(MainForm->StatusPanelText(1), Button->statusTip());
    // The pointer leaves: the name shows again.
    QStatusTipEvent Leave{QString()};
    QApplication::sendEvent(Button, &Leave);
    QCOMPARE(MainForm->StatusPanelText(1), LastClicked);
    StartLevel();
    QVERIFY(Score->isVisible());
    // Menus tell their tips the same way.
    QStatusTipEvent FromMenu(MainForm->ActionNamed("ExitItem")->statusTip());
    QApplication::sendEvent(MainForm->menuBar(), &FromMenu);
    QVERIFY(Score->isVisible());
    QCOMPARE(MainForm->StatusPanelText(1), MainForm->ActionNamed("ExitItem")->statusTip());
    // The pointer on the pictures again: their names, not a tip left over.
    AnswerRight(1);
    QCOMPARE(MainForm->StatusPanelText(3), QString("Score : 13"));
    QVERIFY(MainForm->StatusPanelText(1) != MainForm->ActionNamed("ExitItem")->statusTip());
}

void TestGameFlow::theGameEndIsKeptBeforeItsClosingBoxShows_data() {
    QTest::addColumn<QString>("Ending");
    QTest::newRow("time up") << "time";
    QTest::newRow("stopped from Images") << "images";
    QTest::newRow("relaxed game stopped from Images") << "relaxed";
    QTest::newRow("every miss placed") << "misses";
}

void TestGameFlow::theGameEndIsKeptBeforeItsClosingBoxShows() {
    // Both were written after the closing box: a game killed or crashed
    // while its box was up stayed "running" with score 0 in the journal,
    // and its high score never reached score.dat.
    QFETCH(QString, Ending);
    Controller->RelaxedPlay = Ending == "relaxed";
    if (Ending == "misses")
        MainForm->PlayMisses(
            {MissOf(FFolder->File("Birds/"), 3), MissOf(FFolder->File("Birds/"), 4)});
    else
        MainForm->NewgameItemClick();
    StartLevel();
    ClickRight(2); // 2.88
    QList<TGameRow> AtTheBox;
    QByteArray ScoresAtTheBox;
    FBoxes->OnBox = [&](const TShownBox& Box) {
        if (Box.Caption != "Game over" && Box.Caption != "Misses played")
            return;
        AtTheBox = GamesOnDisk();
        ScoresAtTheBox = FFolder->ReadBytes("score.dat");
    };
    if (Ending == "time") {
        Tick(97);
        Quiz()->GameOverTimerTimer();
    } else if (Ending == "misses") {
        Quiz()->LevelDoneTimerTimer();
    } else {
        MainForm->MapsMenuItemClick();
    }
    FBoxes->OnBox = nullptr;
    QVERIFY(!CurrentGame);
    QCOMPARE(AtTheBox.size(), 1);
    QCOMPARE(AtTheBox[0].How, 1);
    QCOMPARE(AtTheBox[0].Score, 3);
    QCOMPARE(AtTheBox[0].Levels, 1);
    QCOMPARE(AtTheBox[0].MissesOnly, Ending == "misses");
    // A relaxed game never enters the high scores.
    QCOMPARE(AtTheBox[0].Recorded, Ending != "relaxed");
    QCOMPARE(ScoresAtTheBox, Ending == "relaxed" ? QByteArray() : QByteArray("default=3\r\n"));
}

void TestGameFlow::aJournalThatCannotBeKeptLeavesTheGamePlayableWithOneMessage_data() {
    QTest::addColumn<QString>("Damage");
    QTest::newRow("damaged file") << "garbage";
    QTest::newRow("a folder in its place") << "folder";
}

void TestGameFlow::aJournalThatCannotBeKeptLeavesTheGamePlayableWithOneMessage() {
    QFETCH(QString, Damage);
    if (Damage == "garbage")
        FFolder->WriteBytes("journal.db", QByteArray(4096, 'x'));
    else
        QVERIFY(QDir().mkdir(FFolder->File("journal.db")));
    for (int Game = 0; Game < 2; ++Game) {
        MainForm->NewgameItemClick();
        StartLevel();
        AnswerRight(3);
        MainForm->MapsMenuItemClick();
        Journal().Flush();
        QCoreApplication::processEvents();
    }
    QStringList Told;
    for (const QString& Text : FBoxes->Texts())
        if (Text.contains("journal"))
            Told.append(Text);
    QCOMPARE(Told.size(), 1);
    QVERIFY2(Told[0].contains("set aside"), qPrintable(Told[0]));
    QCOMPARE(FFolder->ReadBytes("score.dat"), QByteArray("default=4\r\ndefault=4\r\n"));
    // A new journal holds both games.
    QCOMPARE(JournalRows().size(), 1 + 6);
}

QTEST_MAIN(TestGameFlow)
#include "test_gameflow.moc"
