// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browse/uFileLoader.h"
#include "browse/VeskBrowsePanel.h"
#include "core/StringList.h"
#include "journal/Journal.h"

#include <functional>
#include <QPalette>
#include <QSet>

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
    // Every answer judged, as the player's journal keeps it: a right or
    // wrong click with a name selected, and at time up each name still in
    // play. For a wrong click the picture asked for is one of the level's
    // grid with the name asked, and Clicked* the picture clicked instead.
    std::function<void(const TJournalAnswer&)> OnAnswer;

    // The learning options; each stays as set until changed, and with all
    // of them off a seed draws the very level it always drew.
    // Practise what I miss: when set, each picture weighs in the draw of the
    // answers by what it gives (the player's history on it).
    std::function<int(const QString& Collection, const QString& Picture)> PictureWeightOf;
    // Play my misses: the answers are drawn only from these pictures (whole
    // paths, folder and file), as many as they give names up to the
    // questions of a level; the grid is filled up with other pictures as
    // ever. Empty, or none of them in the chosen collections any more: the
    // level draws as usual. A picture whose name is answered right is placed
    // and not asked again: each level asks those still to place.
    void SetAskedPictures(const QStringList& PictureKeys);
    // Whether pictures were asked for and every one the chosen collections
    // still hold has been placed right: a game of misses is then done.
    bool AskedPicturesAllPlaced() const;
    // Relaxed play: no countdown, no time bar, nothing times out; a level
    // ends when every name is answered and reports no time left, so it
    // earns no time bonus. Takes effect at the next level.
    void SetRelaxed(bool Value) { FRelaxed = Value; }

    void ShowPanel() override;
    void HidePanel() override;
    void EndGame();
    void SetupLevel(int QuestionsPerLevel, int SecondsPerQuestion);
    // Stops every timer of the level without ending the game; for a new game
    // that replaces a running one.
    void StopTimers();
    // While the game waits for the player's answer to a box, the countdown
    // and the pauses of the level wait too; ResumeClock lets them go on,
    // the countdown with what was left of its second. A level ended or
    // replaced meanwhile (StopTimers) is not resumed.
    void PauseClock();
    void ResumeClock();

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
    // Whether a level is being played: shown, not won, time not up (in a
    // relaxed level: shown and not over).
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
    // Empty when the ticked collections hold enough pictures for a level of
    // QuestionsPerLevel questions; else what to tell the player before the
    // game begins: which collection, how many pictures it has and how many
    // a level needs. Gathers the pool as a level does (quiz/PoolCheck.cpp).
    QString TooFewPicturesText(int QuestionsPerLevel);
    // The pictures of one collection folder a level could ask.
    int UsablePictureCount(const QString& Folder);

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
    // The time bar at the full budget of the level, and the countdown
    // started, unless the level is relaxed.
    void StartClock(int Questions, int SecondsPerQuestion);
    // The pool names of the pictures asked for (each with its pool line's
    // index as object); empty when none is asked or none is in the pool.
    TStringList AskedPoolNames() const;
    // Count names of Names drawn as the options say: weighted by the
    // player's history, or plainly at random.
    TStringList DrawAnswers(const TStringList& Names, int Count) const;
    // The whole path of the picture in a cell of the grid; empty for an
    // empty cell.
    QString PicturePathOf(const QWidget* Cell) const;
    // The whole path of the first picture of the level's grid named Name
    // (exactly, as a click is judged); empty when none is.
    QString LevelPictureNamed(const QString& Name) const;
    void TellAnswer(TAnswerOutcome Outcome, const QString& Asked, const QString& AskedPath,
                    const QString& ClickedPath = QString(),
                    const QString& ClickedName = QString()) const;
    void TellTimedOut() const;
    // The pictures asked for that are named Name are placed.
    void PlaceAskedPictures(const QString& Name);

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
    QSet<QString> FAskedPictures;
    // Of those, the ones answered right in this game.
    QSet<QString> FPlacedPictures;
    // The timers held by PauseClock: which ran, and the countdown's part of
    // a second still to run.
    struct TPausedClock {
        bool Held = false;
        bool Countdown = false;
        int CountdownLeftMs = 0;
        bool LevelDone = false;
        bool GameOver = false;
    } FPaused;
    bool FRelaxed = false;
    // Relaxed as the level was started.
    bool FRelaxedLevel = false;
    bool FLayoutSaved = false;
    bool FInResize = false;
    bool FProportioned = false;
};
