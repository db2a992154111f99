// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browse/uFileLoader.h"
#include "browse/VeskBrowsePanel.h"
#include "core/StringList.h"

#include <functional>
#include <QPalette>

class QProgressBar;
class QScrollArea;
class QTimer;
class TAnnouncer;
class TOvalButtonsPanel;

// The panel a level is played on: the grid of the chosen collections'
// pictures with hidden captions, the answer buttons below it and the time
// bar beside the preview. It gathers the pictures while the collection tree
// is rebuilt, draws the level, judges the player's clicks and counts the
// seconds down; the main window hears of it through the four events.
class TQuizBrowsePanel : public TVeskBrowsePanel {
    Q_OBJECT

public:
    using TOnGameOver = std::function<void()>;
    using TOnAllGuessed = std::function<void(QObject* Sender, int TimeLeft)>;
    using TNotifyEvent = std::function<void(QObject* Sender)>;

    explicit TQuizBrowsePanel(QWidget* Owner = nullptr);
    ~TQuizBrowsePanel() override;

    TOnGameOver OnGameOver;
    TOnAllGuessed OnAllGuessed;
    TNotifyEvent OnNo;
    TNotifyEvent OnGuessed;
    // Every picture click, before it is judged: the main window restarts the
    // background music here when the tune has ended.
    std::function<void()> OnContinueMusic;

    void ShowPanel() override;
    void HidePanel() override;
    void EndGame();
    void SetupLevel(int QuestionsPerLevel, int SecondsPerQuestion);
    // Stops every timer of the level without ending the game; for a new game
    // that replaces a running one.
    void StopTimers();

    void TreeDirectoryFound(const QString& DirPath);
    void TreeFileFound(const QString& Dir, const QString& FileName) override;
    void FilesLoaded() override;
    void ImageClicked(QObject* Sender, const QString& ImageName) override;
    void Resize() override;

    // Handlers; public so the tests tick the clock themselves.
    void CountdownTimerTimer();
    void GameOverTimerTimer();
    void LevelDoneTimerTimer();
    void AnswersAllGuessed();
    void FitAnswerPanel();
    // The time bar's colour for the time left; runs whenever it changes.
    void ShowTimeWarning();
    // An answer key (1..9, then A..Z) pressed anywhere in the panel: while a
    // level is played it chooses that answer button as a click would;
    // otherwise it does nothing.
    void AnswerKeyPressed(int Key);
    // Whether a level is being played: shown, not won, time not up.
    bool PlayingLevel() const;

    // For the main window and tests.
    TOvalButtonsPanel* Answers() const { return FAnswers; }
    QScrollArea* AnswerBox() const { return FAnswerBox; }
    QProgressBar* TimeBar() const { return FTimeBar; }
    // What a screen reader is told of the play: answers, time, the end.
    TAnnouncer* Announcer() const { return FAnnouncer; }
    // Marks as well as colours, as the level was started with.
    bool ShowsMarks() const { return FMarks; }
    int TimeLeft() const;
    bool CountdownRunning() const;
    bool GameOverPending() const;
    bool LevelDonePending() const;
    bool Finished() const { return FFinished; }
    const TStringList& PoolNames() const { return FPoolNames; }
    const TStringList& PoolEntries() const { return FPoolEntries; }
    const TStringList& LevelEntries() const { return FLevelEntries; }

protected:
    TPanelLayout CurrentLayout() const override;
    void ApplyLayout(const TPanelLayout& Layout) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    bool focusNextPrevChild(bool Next) override;

private:
    // What Tab goes round in a level: the grid, then the answer buttons in play.
    QList<QWidget*> PlayChain() const;
    void GatherPool();
    void ApplyGridSize();
    void TakeAnswerLook();
    bool IsSelectedFolder(const QString& DirPath) const;
    void RestoreLayout(int W, int H);
    void CreateAnswerKeys();

    QScrollArea* FAnswerBox = nullptr;
    TOvalButtonsPanel* FAnswers = nullptr;
    QProgressBar* FTimeBar = nullptr;
    TAnnouncer* FAnnouncer = nullptr;
    bool FMarks = false;
    // The bar's colours while time is plenty.
    QPalette FTimeBarColors;
    QTimer* FCountdownTimer = nullptr;
    QTimer* FGameOverTimer = nullptr;
    QTimer* FLevelDoneTimer = nullptr;
    TStringList FPoolNames;
    TStringList FPoolEntries;
    TStringList FLevelEntries;
    TFileLoader::TDirectoryEvent FTreeDirectoryHandler;
    bool FFinished = false;
    bool FLayoutSaved = false;
    bool FInResize = false;
    bool FProportioned = false;
};
