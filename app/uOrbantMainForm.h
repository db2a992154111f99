// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journal/Journal.h"

#include <functional>
#include <memory>
#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QStringList>
#include <vector>

class QAction;
class QLabel;
class QTimer;
class QToolBar;
class TCompiledHelpQuery;
class TGameJournal;
class QToolButton;
class TMediaPlayer;
class TListBrowsePanel;
class TQuizBrowsePanel;
class TVeskBrowsePanel;

// The main window: menu bar, tool bar, status bar and the content panels,
// one of which is shown at a time.
class TMainForm : public QMainWindow {
    Q_OBJECT

public:
    explicit TMainForm(QWidget* Parent = nullptr);
    ~TMainForm() override;

    void SetDownloadAddress(const QString& Address) { FDownloadAddress = Address; }
    const QString& DownloadAddress() const { return FDownloadAddress; }

    // Commands (menu, tool bar, shortcuts). Each acts only in the time its
    // row of the command table gives, however it is reached.
    void NewgameItemClick();
    void UserItemClick();
    void ExitItemClick();
    void SpeedButton1Click();
    void EnvironmentClick();
    void DifficultyItemClick();
    void MapsMenuItemClick();
    void Scores1Click();
    void About1Click();
    void ContentsItemClick();
    void DownloadMenuItemClick();
    void ProgressItemClick();
    // Browse mode's tree built anew from the disk (between games only).
    void RefreshItemClick();
    // The folder the player's own collections go in, in the desktop's file
    // manager.
    void CollectionsFolderItemClick();
    // A collection of the player's own, copied from pictures they pick.
    void NewCollectionItemClick();

    // Status bar
    void PanelClickedImage(QObject* Sender, const QString& ImageName);
    void UpdateScoreText();
    QString StatusPanelText(int Panel) const;

    // The flow of a game
    void QuizPanelAllGuessed(QObject* Sender, int TimeLeft);
    void StartLevelTimerTimer();
    void QuizPanelGuessed(QObject* Sender);
    void QuizPanelNo(QObject* Sender);
    void QuizPanelGameOver();
    void ContinueMusic();
    void ShowLevelMessage(int Level, int Score);
    // The end of a run, whichever way it ends (Exit, close box, logging
    // out): a running game ends unscored, the panel in use saves its layout,
    // the player is recorded for the next start and every other window
    // closes. Runs once.
    void EndRun();
    // A player was selected: browse mode shows that player's collections,
    // exclusions and grid sizes.
    // The player's name in the caption and the status bar, and browse mode
    // with their choices.
    void UserChanged();

    TListBrowsePanel* BrowsePanel() const { return FBrowsePanel; }
    TQuizBrowsePanel* QuizPanel();
    TVeskBrowsePanel* CurrentPanel() const { return FCurrentPanel; }
    QTimer* StartLevelTimer = nullptr;

    // Music; tests put a player of their own in.
    TMediaPlayer& MediaPlayer1() { return *FMediaPlayer; }
    void SetMediaPlayer(std::unique_ptr<TMediaPlayer> Player);

    QAction* ActionNamed(const QString& ObjectName) const;

    // With "misses after the game" on, asked at game over with the game's
    // misses: true starts a game of them. Shows the misses window unless a
    // test puts an answer of its own in.
    std::function<bool(const QList<TJournalAnswer>& Misses)> AskToPlayMisses;
    // Starts a game whose questions are drawn from these pictures only
    // (their collection folders and file names). It ends once each has been
    // placed right, or as any game when its time runs out.
    void PlayMisses(const QList<TJournalAnswer>& Misses);
    // New Collection asks for pictures and a name in dialogs unless a test
    // answers: no pictures, or false, drop the command. Name comes in as the
    // name offered.
    std::function<QStringList()> AskNewCollectionPictures;
    std::function<bool(QString& Name)> AskNewCollectionName;

    // The main window's commands; their table is in uOrbantMainForm.cpp.
    enum class TCommand;

protected:
    bool event(QEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    QStringList AskPictures();
    bool AskCollectionName(QString& Name);
    // Whether Command may act now, by its row of the command table.
    bool CommandAllowedNow(TCommand Command) const;
    void FormCreate();
    void AbandonGame();
    // False, having told the player why, when the ticked collections hold
    // too few pictures for a level.
    bool CollectionsHoldALevel();
    // The clock and the level timers wait while the game waits for the
    // player's answer to a box; nests, and the last release lets them go on.
    void HoldClock();
    void ReleaseClock();
    // A box asked during a game, with the clock held while it is up.
    int AskHoldingClock(const QString& Text, const QString& Caption, int Buttons);
    // The end of a game played to its end (time up, stopped from Images, or
    // a game of misses all placed): the score into the high scores and the
    // end into the journal, both before the closing box, which a kill or
    // crash while it is up must not cost.
    void FinishGame(const QString& BoxText, const QString& BoxCaption);
    // A tool-bar or menu tip: shown in the first panel while the pointer is
    // on the command, never over the score.
    void ShowStatusTip(const QString& Tip);
    // The journal's side of a game: its start (with the learning options
    // the game is played with) and its end; the quiz panel tells it each
    // answer.
    void BeginGameJournal();
    void EndGameJournal(TGameEnd How, bool RecordedInHighScores);
    // With "Practise what I miss" on, the journal starts reading the player's
    // past now: at start-up, when the player changes or the option is set.
    void ReadPastAhead();
    // The weights of the level about to be drawn: by the player's past once
    // it has been read, else none, rather than keep the player waiting.
    void TakeLevelWeights();
    void OpenHelp(const QString& FileName);
    void RestartMusic();
    void StopMusic();
    void PlayEffect(const QString& RelativeName);
    void CreateMenu();
    void CreateSpeedPanel();
    void CreateStatusBar();
    void AddSpeedButton(const QString& Name, QAction* Action, const QString& Hint);

    QString FDownloadAddress;
    QToolBar* SpeedPanel = nullptr;
    QLabel* FStatusPanels[3] = {nullptr, nullptr, nullptr};
    QLabel* FPlayerPanel = nullptr;
    void ShowPlayer();
    QWidget* Panel1 = nullptr;
    TVeskBrowsePanel* FCurrentPanel = nullptr;
    TListBrowsePanel* FBrowsePanel = nullptr;
    TQuizBrowsePanel* FQuizPanel = nullptr;
    QList<QIcon> FTreeImages;
    std::unique_ptr<TMediaPlayer> FMediaPlayer;
    TCompiledHelpQuery* FHelpQuery = nullptr;
    // The command actions, by command: the action of command I is FActions[I],
    // as its row is row I of the command table.
    std::vector<QAction*> FActions;
    // Counts the games begun and abandoned, so a question answered late can
    // tell whether the game it asked about still runs.
    int FGameNumber = 0;
    bool FRunEnded = false;
    std::unique_ptr<TGameJournal> FGameJournal;
    // The game being played has no clock and no place in the high scores.
    bool FRelaxedGame = false;
    // The game being played asks only for the misses of an earlier one.
    bool FMissesGame = false;
    // The game being played draws by the player's past (Practise what I miss).
    bool FPractising = false;
    // Its last level placed the last of them: the game ends with its own box.
    bool FAllMissesPlaced = false;
    // The pictures the next game asks for, set by PlayMisses.
    QStringList FMissesToPlay;
    int FClockHolds = 0;
    // A modal window of anyone's holds the clock while it blocks this one.
    bool FBlockedHold = false;
    bool FStartLevelHeld = false;
    // What the first panel shows when no tip is up: the picture last
    // pointed at or clicked.
    QString FPictureText;
};

extern TMainForm* MainForm;
