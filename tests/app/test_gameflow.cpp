// SPDX-License-Identifier: GPL-3.0-or-later
// Whole games played through the main window on a fixture game folder, with
// a fixed seed, recorded message boxes, sounds and music.

#include "app/Forms.h"
#include "app/uOrbantMainForm.h"
#include "app/uTandrelAboutBox.h"
#include "browse/ListBrowsePanel.h"
#include "core/Exceptions.h"
#include "core/Random.h"
#include "dialogs/uTorvikDifficultyForm.h"
#include "dialogs/uUserForm.h"
#include "game/uGame.h"
#include "media/MediaPlayer.h"
#include "media/Sound.h"
#include "quiz/OvalButtonsPanel.h"
#include "quiz/QuizBrowsePanel.h"
#include "scores/uScoreForm.h"
#include "settings/KelmReg.h"
#include "settings/uVeskController.h"
#include "TestSupport.h"
#include "widgets/SpinEdit.h"

#include <QAction>
#include <QComboBox>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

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
    void soundsFollowTheSoundSwitch_data();
    void soundsFollowTheSoundSwitch();
    void musicStartsAtLevelOneLoopsOnClicksAndStopsAtGameOver();
    void musicDeviceErrorsAreIgnored();
    void eachCommandKeepsItsEnabledStateAndActsOnlyInItsTime_data();
    void eachCommandKeepsItsEnabledStateAndActsOnlyInItsTime();
    void anotherPlayerBringsTheirOwnChoicesIntoBrowseMode();
    void dialogsMadeOnFirstUseShowWhatTheyWouldHaveShown_data();
    void dialogsMadeOnFirstUseShowWhatTheyWouldHaveShown();

private:
    TQuizBrowsePanel* Quiz() const { return MainForm->QuizPanel(); }
    void StartLevel() { MainForm->StartLevelTimerTimer(); }
    void AnswerRight(int Count);
    void AnswerWrong();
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
    Controller->SelectedFolders.SetStringList({FFolder->File("Nothing/")});
    MainForm->NewgameItemClick();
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

QTEST_MAIN(TestGameFlow)
#include "test_gameflow.moc"
