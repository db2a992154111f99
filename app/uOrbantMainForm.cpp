// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/uOrbantMainForm.h"

#include "app/ApplicationInfo.h"
#include "app/CompiledHelpQuery.h"
#include "app/HelpFile.h"
#include "app/uTandrelAboutBox.h"
#include "browse/CollectionCopy.h"
#include "browse/ListBrowsePanel.h"
#include "core/EnumeratorCount.h"
#include "core/Exceptions.h"
#include "core/ExeFolder.h"
#include "core/InterfaceLanguage.h"
#include "core/MessageBox.h"
#include "core/ShownText.h"
#include "dialogs/DialogSupport.h"
#include "dialogs/uMissesForm.h"
#include "dialogs/uTorvikColorForm.h"
#include "dialogs/uTorvikDifficultyForm.h"
#include "dialogs/uUserForm.h"
#include "game/uGame.h"
#include "journal/GameJournal.h"
#include "journal/JournalService.h"
#include "media/MediaPlayer.h"
#include "media/Sound.h"
#include "progress/ProgressForm.h"
#include "quiz/LearningRules.h"
#include "quiz/QuizBrowsePanel.h"
#include "scores/ScoreTable.h"
#include "scores/uScoreForm.h"
#include "settings/uVeskController.h"
#include "widgets/Desktop.h"
#include "widgets/PictureFile.h"

#include <chrono>
#include <optional>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMenuBar>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <utility>

TMainForm* MainForm = nullptr;

// The glyphs are compiled into this static library; a library's resources
// must be registered by hand.
static void InitTandrelResources() {
    Q_INIT_RESOURCE(tandrel);
}

namespace {
// 16 pixels for the menus, 24 for the tool bar and 48 for it on a screen of
// double density: each size drawn for itself, never scaled up.
constexpr int ToolBarGlyphSizes[] = {24, 48};

QIcon Glyph(const QString& Name) {
    QIcon Icon(QStringLiteral(":/icons/%1.png").arg(Name));
    for (const int Size : ToolBarGlyphSizes)
        Icon.addFile(QStringLiteral(":/icons/%1-%2.png").arg(Name).arg(Size), QSize(Size, Size));
    return Icon;
}

constexpr int StatusPanelWidths[3] = {280, 120, 300};
constexpr int PlayerPanelWidth = 200;
// How long the end of a game may wait for the journal to take it before
// the closing box shows: the write takes a moment; a journal another
// program holds must not hold the game.
constexpr std::chrono::milliseconds GameEndWriteWait{1000};
} // namespace

TMainForm::TMainForm(QWidget* Parent)
    : QMainWindow(Parent), FMediaPlayer(std::make_unique<TMediaPlayer>()) {
    InitTandrelResources();
    setObjectName(QStringLiteral("MainForm"));
    resize(576, 426);
    setWindowIcon(QIcon(QStringLiteral(":/icons/tandrel-48.png")));

    CreateMenu();
    CreateSpeedPanel();
    CreateStatusBar();

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    setCentralWidget(Panel1);
    Panel1->installEventFilter(this);

    StartLevelTimer = new QTimer(this);
    StartLevelTimer->setObjectName(QStringLiteral("StartLevelTimer"));
    StartLevelTimer->setInterval(500);
    connect(StartLevelTimer, &QTimer::timeout, this,
            [this] { Guarded([&] { StartLevelTimerTimer(); }); });

    FormCreate();
    // Logging out ends the run like the close box: the player is recorded and
    // nothing is left for after the window system has gone.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { Guarded([&] { close(); }); });
}

void TMainForm::FormCreate() {
    FTreeImages = {QIcon(QStringLiteral(":/icons/tree-folder-closed.png")),
                   QIcon(QStringLiteral(":/icons/tree-folder-open.png")),
                   QIcon(QStringLiteral(":/icons/tree-picture.png"))};

    FBrowsePanel = new TListBrowsePanel(Panel1);
    // Until the first game of this folder has ended (its score file is
    // written then), browse mode says how to begin.
    FBrowsePanel->SetFirstStartHint(!QFileInfo::exists(ScoreFileName()));

    FBrowsePanel->setGeometry(Panel1->rect());
    FBrowsePanel->SetTreeImages(FTreeImages);
    FBrowsePanel->OnClickedImage = [this](QObject* Sender, const QString& Name) {
        PanelClickedImage(Sender, Name);
    };
    FBrowsePanel->ShowPanel();
    FCurrentPanel = FBrowsePanel;
    ReadPastAhead();
}

void TMainForm::ReadPastAhead() {
    // The past of a player with years of games takes seconds to read: read
    // it while the player looks at browse mode, not when a level is drawn.
    if (Controller && Controller->PractiseWhatIMiss)
        Journal().ReadHistoriesAhead(Controller->UserName);
}

TQuizBrowsePanel* TMainForm::QuizPanel() {
    // Made with the first game, not with the window: a start-up builds only
    // what the first window shows. It lies under the browse panel, as it
    // would had it been made first.
    if (FQuizPanel)
        return FQuizPanel;
    FQuizPanel = new TQuizBrowsePanel(Panel1);
    FQuizPanel->stackUnder(FBrowsePanel);
    FQuizPanel->setGeometry(Panel1->rect());
    FQuizPanel->OnGuessed = [this](QObject* Sender) { QuizPanelGuessed(Sender); };
    FQuizPanel->SetTreeImages(FTreeImages);
    FQuizPanel->setVisible(false);
    FQuizPanel->OnAllGuessed = [this](QObject* Sender, int TimeLeft) {
        QuizPanelAllGuessed(Sender, TimeLeft);
    };
    FQuizPanel->OnClickedImage = [this](QObject* Sender, const QString& Name) {
        PanelClickedImage(Sender, Name);
    };
    FQuizPanel->OnGameOver = [this] { QuizPanelGameOver(); };
    FQuizPanel->OnContinueMusic = [this] { ContinueMusic(); };
    return FQuizPanel;
}

bool TMainForm::eventFilter(QObject* Watched, QEvent* Event) {
    // Both panels fill the client area; only one is visible at a time.
    if (Watched == Panel1 && Event->type() == QEvent::Resize) {
        for (QWidget* Panel :
             {static_cast<QWidget*>(FBrowsePanel), static_cast<QWidget*>(FQuizPanel)})
            if (Panel)
                Panel->setGeometry(Panel1->rect());
    }
    return QMainWindow::eventFilter(Watched, Event);
}

bool TMainForm::event(QEvent* Event) {
    switch (Event->type()) {
    case QEvent::StatusTip:
        Guarded([&] { ShowStatusTip(static_cast<QStatusTipEvent*>(Event)->tip()); });
        return true;
    // Any modal window over this one (a box, the colour dialog, an error
    // shown) holds the clock until it goes.
    case QEvent::WindowBlocked:
        if (!std::exchange(FBlockedHold, true))
            Guarded([&] { HoldClock(); });
        break;
    case QEvent::WindowUnblocked:
        if (std::exchange(FBlockedHold, false))
            Guarded([&] { ReleaseClock(); });
        break;
    default:
        break;
    }
    return QMainWindow::event(Event);
}

TMainForm::~TMainForm() = default;

// Every command of the main window, once: each has its row in Commands
// below, in this order, and the menus and the tool bar only say where each
// goes.
enum class TMainForm::TCommand {
    NewGame,
    User,
    Exit,
    Colors,
    Environment,
    Difficulty,
    Images,
    Scores,
    Progress,
    About,
    Contents,
    Download,
    Refresh,
    CollectionsFolder,
    NewCollection
};

namespace {
using TCommand = TMainForm::TCommand;

// When a command acts. A command out of its time does nothing and says
// nothing; its menu item and button stay enabled all the same, so the menus
// look alike in and out of a game.
enum class TCommandTime {
    Always,
    // Refused while a game exists: from New game until its score is saved.
    BetweenGames,
    // Only while the quiz panel is in use, from New game until the game-over
    // box is closed; the score is saved after that, with browse mode back.
    InQuiz
};

struct TCommandInfo {
    TCommand Command;
    TCommandTime Time;
    const char* ActionName;
    const char* Caption;
    const char* Icon;
    void (TMainForm::*Handler)();
    // Shown in the menu. Never a bare letter or digit: those choose the
    // answers during a level.
    int Shortcut; // 0: none
    const char* ButtonName;
    const char* ButtonHint;
    // What the status bar says while the pointer is on the command.
    const char* StatusTip;
};

constexpr TCommandInfo Commands[] = {
    {TCommand::NewGame, TCommandTime::Always, "NewgameItem",
     QT_TRANSLATE_NOOP("TMainForm", "&New game"), "new", &TMainForm::NewgameItemClick, Qt::Key_F2,
     "NewBtn", QT_TRANSLATE_NOOP("TMainForm", "New Game"),
     QT_TRANSLATE_NOOP("TMainForm", "Start a game with the ticked collections")},
    {TCommand::User, TCommandTime::BetweenGames, "UserItem",
     QT_TRANSLATE_NOOP("TMainForm", "&User"), "user", &TMainForm::UserItemClick,
     (Qt::CTRL | Qt::Key_U).toCombined(), "UserBtn",
     QT_TRANSLATE_NOOP("TMainForm", "Change User Profile"),
     QT_TRANSLATE_NOOP("TMainForm", "Choose who is playing, or add a player")},
    {TCommand::Exit, TCommandTime::Always, "ExitItem", QT_TRANSLATE_NOOP("TMainForm", "E&xit"),
     "exit", &TMainForm::ExitItemClick, (Qt::ALT | Qt::Key_X).toCombined(), "ExitBtn",
     QT_TRANSLATE_NOOP("TMainForm", "Exit|"), QT_TRANSLATE_NOOP("TMainForm", "Leave Tandrel")},
    {TCommand::Colors, TCommandTime::Always, "ColorsItem",
     QT_TRANSLATE_NOOP("TMainForm", "&Colors"), "colors", &TMainForm::SpeedButton1Click,
     (Qt::CTRL | Qt::Key_B).toCombined(), "SpeedButton1",
     QT_TRANSLATE_NOOP("TMainForm", "Change Background Color"),
     QT_TRANSLATE_NOOP("TMainForm", "Change the background colour of the picture grid")},
    {TCommand::Environment, TCommandTime::BetweenGames, "EnvironmentItem",
     QT_TRANSLATE_NOOP("TMainForm", "&Environment"), "environment", &TMainForm::EnvironmentClick,
     (Qt::CTRL | Qt::Key_E).toCombined(), "SpeedButton2",
     QT_TRANSLATE_NOOP("TMainForm", "Environment Options"),
     QT_TRANSLATE_NOOP("TMainForm", "Answer buttons, fonts, sound and music")},
    {TCommand::Difficulty, TCommandTime::BetweenGames, "DifficultyItem",
     QT_TRANSLATE_NOOP("TMainForm", "&Difficulty"), "difficulty", &TMainForm::DifficultyItemClick,
     (Qt::CTRL | Qt::Key_D).toCombined(), "DifficultySpeedButton",
     QT_TRANSLATE_NOOP("TMainForm", "Speed of Game"),
     QT_TRANSLATE_NOOP("TMainForm", "Seconds per question and questions per level")},
    {TCommand::Images, TCommandTime::InQuiz, "MapsMenuItem",
     QT_TRANSLATE_NOOP("TMainForm", "&Images"), "images", &TMainForm::MapsMenuItemClick,
     (Qt::CTRL | Qt::Key_I).toCombined(), "SpeedButton4",
     QT_TRANSLATE_NOOP("TMainForm", "Browse Images"),
     QT_TRANSLATE_NOOP("TMainForm", "Abort the game and go back to browsing the collections")},
    {TCommand::Scores, TCommandTime::BetweenGames, "Scores1",
     QT_TRANSLATE_NOOP("TMainForm", "&Scores"), "scores", &TMainForm::Scores1Click,
     (Qt::CTRL | Qt::Key_H).toCombined(), "SpeedButton5",
     QT_TRANSLATE_NOOP("TMainForm", "High Scores List"),
     QT_TRANSLATE_NOOP("TMainForm", "Show the high scores")},
    {TCommand::Progress, TCommandTime::BetweenGames, "ProgressItem",
     QT_TRANSLATE_NOOP("TMainForm", "&Progress"), "progress", &TMainForm::ProgressItemClick,
     (Qt::CTRL | Qt::Key_P).toCombined(), "ProgressBtn", QT_TRANSLATE_NOOP("TMainForm", "Progress"),
     QT_TRANSLATE_NOOP("TMainForm", "How your games went and the pictures you miss most")},
    {TCommand::About, TCommandTime::BetweenGames, "About1",
     QT_TRANSLATE_NOOP("TMainForm", "&About"), "about", &TMainForm::About1Click,
     (Qt::SHIFT | Qt::Key_F1).toCombined(), "SpeedButton8", QT_TRANSLATE_NOOP("TMainForm", "About"),
     QT_TRANSLATE_NOOP("TMainForm", "About Tandrel")},
    {TCommand::Contents, TCommandTime::Always, "ContentsItem",
     QT_TRANSLATE_NOOP("TMainForm", "&Contents"), "contents", &TMainForm::ContentsItemClick,
     Qt::Key_F1, "SpeedButton3", QT_TRANSLATE_NOOP("TMainForm", "Help"),
     QT_TRANSLATE_NOOP("TMainForm", "Open the help")},
    {TCommand::Download, TCommandTime::Always, "DownloadMenuItem",
     QT_TRANSLATE_NOOP("TMainForm", "&Download Images"), "download",
     &TMainForm::DownloadMenuItemClick, (Qt::CTRL | Qt::Key_M).toCombined(), "SpeedButton7",
     QT_TRANSLATE_NOOP("TMainForm", "Download Images"),
     QT_TRANSLATE_NOOP("TMainForm", "Find more collections on the web")},
    {TCommand::Refresh, TCommandTime::BetweenGames, "RefreshItem",
     QT_TRANSLATE_NOOP("TMainForm", "&Refresh"), "refresh", &TMainForm::RefreshItemClick,
     Qt::Key_F5, nullptr, QT_TRANSLATE_NOOP("TMainForm", "Refresh"),
     QT_TRANSLATE_NOOP("TMainForm", "Show the collection folders as they are now on the disk")},
    {TCommand::CollectionsFolder, TCommandTime::Always, "CollectionsFolderItem",
     QT_TRANSLATE_NOOP("TMainForm", "&Open Collections Folder"), "openfolder",
     &TMainForm::CollectionsFolderItemClick, (Qt::CTRL | Qt::SHIFT | Qt::Key_O).toCombined(),
     nullptr, QT_TRANSLATE_NOOP("TMainForm", "Open Collections Folder"),
     QT_TRANSLATE_NOOP("TMainForm",
                       "Open the folder your own collections go in, to add or rename one")},
    {TCommand::NewCollection, TCommandTime::BetweenGames, "NewCollectionItem",
     QT_TRANSLATE_NOOP("TMainForm", "New &Collection..."), "newcollection",
     &TMainForm::NewCollectionItemClick, (Qt::CTRL | Qt::SHIFT | Qt::Key_N).toCombined(), nullptr,
     QT_TRANSLATE_NOOP("TMainForm", "New Collection"),
     QT_TRANSLATE_NOOP("TMainForm", "Make a collection of your own from pictures you pick")},
};

// Row I is the command of value I, and every command has its row: a command
// added above without a row, or a row out of place, stops the build here
// instead of leaving the menus to reach past the table.
constexpr bool EveryCommandHasItsRowInOrder() {
    if (std::size(Commands) != EnumeratorCount<TCommand>())
        return false;
    for (std::size_t I = 0; I < std::size(Commands); ++I)
        if (Commands[I].Command != TCommand(I))
            return false;
    return true;
}
static_assert(EveryCommandHasItsRowInOrder(),
              "every TCommand needs exactly one row in Commands, in the order of the enum");

// A place in a menu or on the tool bar: a command, or a separator line.
using TPlace = std::optional<TCommand>;
constexpr TPlace Separator = std::nullopt;

struct TMenuInfo {
    const char* Caption;
    std::initializer_list<TPlace> Items;
};

const TMenuInfo Menus[] = {
    {QT_TRANSLATE_NOOP("TMainForm", "&File"),
     {TCommand::NewGame, TCommand::User, TCommand::NewCollection, TCommand::CollectionsFolder,
      Separator, TCommand::Exit}},
    {QT_TRANSLATE_NOOP("TMainForm", "&Options"),
     {TCommand::Colors, TCommand::Environment, TCommand::Difficulty}},
    {QT_TRANSLATE_NOOP("TMainForm", "&View"),
     {TCommand::Images, TCommand::Scores, TCommand::Progress, Separator, TCommand::Refresh}},
    {QT_TRANSLATE_NOOP("TMainForm", "&Help"),
     {TCommand::About, TCommand::Contents, Separator, TCommand::Download}},
};

const TPlace SpeedButtons[] = {
    TCommand::NewGame,     TCommand::User,       Separator, TCommand::Colors,
    TCommand::Environment, TCommand::Difficulty, Separator, TCommand::Images,
    TCommand::Scores,      TCommand::Progress,   Separator, TCommand::Contents,
    TCommand::Download,    TCommand::About,      Separator, TCommand::Exit};

const TCommandInfo& InfoOf(TCommand Command) {
    return Commands[std::size_t(Command)];
}
} // namespace

bool TMainForm::CommandAllowedNow(TCommand Command) const {
    switch (InfoOf(Command).Time) {
    case TCommandTime::Always:
        return true;
    case TCommandTime::BetweenGames:
        return !CurrentGame;
    case TCommandTime::InQuiz:
        return FQuizPanel && FCurrentPanel == FQuizPanel;
    }
    return false;
}

QAction* TMainForm::ActionNamed(const QString& ObjectName) const {
    return findChild<QAction*>(ObjectName);
}

void TMainForm::CreateMenu() {
    QMenuBar* Menu = menuBar();
    Menu->setObjectName(QStringLiteral("SDIAppMenu"));
    FActions.assign(std::size(Commands), nullptr);
    for (const TCommandInfo& Info : Commands) {
        auto* Action = new QAction(Glyph(QString::fromLatin1(Info.Icon)), tr(Info.Caption), this);
        Action->setObjectName(QString::fromLatin1(Info.ActionName));
        if (Info.Shortcut)
            Action->setShortcut(QKeySequence(Info.Shortcut));
        Action->setToolTip(tr(Info.ButtonHint).section(QLatin1Char('|'), 0, 0));
        Action->setStatusTip(tr(Info.StatusTip));
        const auto Handler = Info.Handler;
        connect(Action, &QAction::triggered, this,
                [this, Handler] { Guarded([&] { (this->*Handler)(); }); });
        FActions[std::size_t(Info.Command)] = Action;
    }
    for (const TMenuInfo& Info : Menus) {
        QMenu* Submenu = Menu->addMenu(tr(Info.Caption));
        for (const TPlace Place : Info.Items) {
            if (Place == Separator)
                Submenu->addSeparator();
            else
                Submenu->addAction(FActions[std::size_t(*Place)]);
        }
    }
}

void TMainForm::AddSpeedButton(const QString& Name, QAction* Action, const QString& Hint) {
    auto* Button = new QToolButton(SpeedPanel);
    Button->setObjectName(Name);
    Button->setIcon(Action->icon());
    if (Name == QLatin1String("ExitBtn")) {
        QIcon Exit = Action->icon();
        for (const int Size : ToolBarGlyphSizes)
            Exit.addFile(QStringLiteral(":/icons/exit-%1-disabled.png").arg(Size),
                         QSize(Size, Size), QIcon::Disabled);
        Button->setIcon(Exit);
    }
    // The desktop's tool-bar size: 24 pixels at 100 %.
    Button->setIconSize(SpeedPanel->iconSize());
    Button->setAutoRaise(true);
    Button->setStatusTip(Action->statusTip());
    // Like any tool bar's buttons: Tab passes them by, so a Space meant for
    // the game never runs a command.
    Button->setFocusPolicy(Qt::NoFocus);
    // A hint's text after "|" is for a status line, not the tooltip.
    Button->setToolTip(Hint.section(QLatin1Char('|'), 0, 0).toHtmlEscaped());
    connect(Button, &QToolButton::clicked, Action, &QAction::trigger);
    SpeedPanel->addWidget(Button);
}

void TMainForm::CreateSpeedPanel() {
    SpeedPanel = addToolBar(QStringLiteral("SpeedPanel"));
    SpeedPanel->setObjectName(QStringLiteral("SpeedPanel"));
    SpeedPanel->setMovable(false);
    SpeedPanel->setFloatable(false);
    const int IconSide = style()->pixelMetric(QStyle::PM_ToolBarIconSize, nullptr, SpeedPanel);
    SpeedPanel->setIconSize(QSize(IconSide, IconSide));
    SpeedPanel->setContextMenuPolicy(Qt::PreventContextMenu);
    SpeedPanel->toggleViewAction()->setEnabled(false);

    for (const TPlace Place : SpeedButtons) {
        if (Place == Separator) {
            SpeedPanel->addSeparator();
            continue;
        }
        const TCommandInfo& Info = InfoOf(*Place);
        AddSpeedButton(QString::fromLatin1(Info.ButtonName), FActions[std::size_t(*Place)],
                       tr(Info.ButtonHint));
    }
}

void TMainForm::CreateStatusBar() {
    QStatusBar* Bar = statusBar();
    Bar->setObjectName(QStringLiteral("StatusBar"));
    Bar->setFixedHeight(18);
    for (int I = 0; I < 3; ++I) {
        auto* Panel = new QLabel(Bar);
        Panel->setObjectName(QStringLiteral("StatusPanel%1").arg(I + 1));
        Panel->setTextFormat(Qt::PlainText);
        Panel->setFixedWidth(StatusPanelWidths[I]);
        Panel->setFrameShape(QFrame::StyledPanel);
        Panel->setFrameShadow(QFrame::Sunken);
        Bar->addWidget(Panel);
        FStatusPanels[I] = Panel;
    }
    FStatusPanels[2]->setText(tr("Score:"));
    // Who is playing, at the far end where the window's own panels stop.
    FPlayerPanel = new QLabel(Bar);
    FPlayerPanel->setObjectName(QStringLiteral("PlayerPanel"));
    FPlayerPanel->setTextFormat(Qt::PlainText);
    FPlayerPanel->setFixedWidth(PlayerPanelWidth);
    FPlayerPanel->setFrameShape(QFrame::StyledPanel);
    FPlayerPanel->setFrameShadow(QFrame::Sunken);
    Bar->addPermanentWidget(FPlayerPanel);
}

QString TMainForm::StatusPanelText(int Panel) const {
    return FStatusPanels[Panel - 1]->text();
}

void TMainForm::SetMediaPlayer(std::unique_ptr<TMediaPlayer> Player) {
    FMediaPlayer = std::move(Player);
}

void TMainForm::showEvent(QShowEvent* Event) {
    ShowPlayer();
    QMainWindow::showEvent(Event);
}

namespace {
// A name that fills the title bar would push the title out of the task bar.
constexpr qsizetype MaxNameInCaption = 40;
} // namespace

void TMainForm::ShowPlayer() {
    const QString Name = Controller ? Controller->UserName : QString();
    QString Caption =
        QString::fromLatin1(ApplicationTitle) + QStringLiteral(" \u2013 ") + tr("picture quiz");
    if (!Name.isEmpty())
        Caption += QStringLiteral(" \u2013 ") + ShownTitle(Name, MaxNameInCaption);
    setWindowTitle(Caption);
    const QString Shown = ShownText(Name);
    FPlayerPanel->setToolTip(PlainToolTip(Name));
    FPlayerPanel->setText(FPlayerPanel->fontMetrics().elidedText(
        tr("Player: %1").arg(Shown), Qt::ElideRight, FPlayerPanel->contentsRect().width()));
}

void TMainForm::closeEvent(QCloseEvent* Event) {
    EndRun();
    Event->accept();
}

void TMainForm::EndRun() {
    if (FRunEnded)
        return;
    FRunEnded = true;
    // One report is enough when the store cannot be written: every step
    // after the first would fail the same way.
    bool Reported = false;
    auto Step = [&Reported](const auto& Body) {
        try {
            Body();
        } catch (...) {
            if (!std::exchange(Reported, true))
                Guarded([] { throw; }); // shows what is being handled here
        }
    };
    Step([&] { AbandonGame(); });
    Step([&] {
        if (FCurrentPanel)
            FCurrentPanel->HidePanel();
    });
    Step([&] {
        if (Controller)
            Controller->RecordUserForNextStart();
    });
    // An open dialog is a window of its own: left open it would keep the
    // program running without its main window.
    for (QWidget* Window : QApplication::topLevelWidgets())
        if (Window != this && Window->isVisible())
            Window->close();
}

void TMainForm::AbandonGame() {
    StartLevelTimer->stop();
    FStartLevelHeld = false;
    if (FQuizPanel)
        FQuizPanel->StopTimers();
    if (!CurrentGame)
        return;
    ++FGameNumber;
    if (FQuizPanel)
        FQuizPanel->OnNo = nullptr;
    EndGameJournal(TGameEnd::Abandoned, false);
    FreeCurrentGame();
    StopMusic();
}

void TMainForm::HoldClock() {
    if (FClockHolds++ > 0)
        return;
    FStartLevelHeld = StartLevelTimer->isActive();
    StartLevelTimer->stop();
    if (FQuizPanel)
        FQuizPanel->PauseClock();
}

void TMainForm::ReleaseClock() {
    if (FClockHolds == 0 || --FClockHolds > 0)
        return;
    // A game ended or replaced meanwhile has stopped its timers (and said
    // so to the panel): nothing of it starts again.
    if (std::exchange(FStartLevelHeld, false) && CurrentGame && !FRunEnded)
        StartLevelTimer->start();
    if (FQuizPanel)
        FQuizPanel->ResumeClock();
}

int TMainForm::AskHoldingClock(const QString& Text, const QString& Caption, int Buttons) {
    HoldClock();
    const auto Release = qScopeGuard([this] { ReleaseClock(); });
    return MessageBox(Text, Caption, Buttons);
}

void TMainForm::StopMusic() {
    if (!Controller || !Controller->MusicOn)
        return;
    try {
        FMediaPlayer->Stop();
    } catch (const EMCIDeviceError&) {
    }
}

void TMainForm::PanelClickedImage(QObject* Sender, const QString& ImageName) {
    // The pointer is on the pictures: a tip left from the tool bar is over.
    FPictureText = ImageName;
    FStatusPanels[0]->setText(ImageName);
    auto* Panel = qobject_cast<TVeskBrowsePanel*>(Sender);
    FStatusPanels[1]->setText(Panel ? Panel->StatusText() : QString());
}

void TMainForm::ShowStatusTip(const QString& Tip) {
    // Not the status bar's message line: it hides the panels beside it, the
    // score among them, and a tip whose end a box swallowed stayed there.
    FStatusPanels[0]->setText(Tip.isEmpty() ? FPictureText : Tip);
}

void TMainForm::UpdateScoreText() {
    if (!CurrentGame)
        return;
    FStatusPanels[2]->setText(tr("Score : %1").arg(RoundScore(CurrentGame->Score())));
}

void TMainForm::NewgameItemClick() {
    if (!CommandAllowedNow(TCommand::NewGame))
        return;
    if (!Controller->CanStartLevel()) {
        AskHoldingClock(tr("Cannot start level! Please choose fewer questions per level or "
                           "more images on the panel!"),
                        tr("Warning"), MB_OK);
        return;
    }
    if (!CollectionsHoldALevel())
        return;
    FBrowsePanel->HidePanel();
    // Browse mode stays in sight behind the first level's box, instead of an
    // empty window; the quiz takes its place when the level starts.
    FBrowsePanel->setVisible(true);
    FCurrentPanel = QuizPanel();
    // A level of the replaced game must not keep counting down behind the
    // new game's first message.
    FQuizPanel->StopTimers();
    StartLevelTimer->stop();
    FStartLevelHeld = false;
    ++FGameNumber;
    // A game replaced before its end goes into the journal abandoned.
    if (CurrentGame)
        EndGameJournal(TGameEnd::Abandoned, false);
    SetCurrentGame(Controller->CreateGame());
    BeginGameJournal();
    QuizPanelAllGuessed(this, 0);
}

bool TMainForm::CollectionsHoldALevel() {
    // Told before anything of a game exists: an empty or too small
    // collection once gave "Level 1", at once "GAME OVER", and an empty
    // game in the journal.
    const QString Text = QuizPanel()->TooFewPicturesText(Controller->QPL);
    if (Text.isEmpty())
        return true;
    MessageBox(Text, tr("Warning"), MB_OK);
    return false;
}

void TMainForm::BeginGameJournal() {
    TJournalGameStart Start;
    Start.Key = NewGameKey();
    Start.Player = Controller->UserName;
    Start.Start = QDateTime::currentDateTimeUtc();
    Start.Collections = Controller->SelectedFolders.ToStringList();
    Start.Kind = Controller->RelaxedPlay ? TGameKind::Relaxed : TGameKind::Timed;
    FMissesGame = !FMissesToPlay.isEmpty();
    Start.MissesOnly = FMissesGame;
    FPractising = Controller->PractiseWhatIMiss;
    FGameJournal = std::make_unique<TGameJournal>(Journal(), Start, FPractising);
    FRelaxedGame = Controller->RelaxedPlay;
    // Every option is set on the panel for each game, off included: a game
    // with the options off draws and counts as the game always has.
    TQuizBrowsePanel* Quiz = QuizPanel();
    Quiz->SetRelaxed(FRelaxedGame);
    Quiz->SetAskedPictures(std::exchange(FMissesToPlay, {}));
    Quiz->PictureWeightOf = nullptr;
    Quiz->OnAnswer = [this](const TJournalAnswer& Answer) {
        if (FGameJournal && CurrentGame)
            FGameJournal->Answer(Answer);
    };
}

void TMainForm::TakeLevelWeights() {
    FQuizPanel->PictureWeightOf = nullptr;
    if (!FPractising || !FGameJournal || !FGameJournal->PastRead())
        return;
    FQuizPanel->PictureWeightOf = [this](const QString& Collection, const QString& Picture) {
        return FGameJournal ? PictureWeight(FGameJournal->HistoryOf(Collection, Picture)) : 1;
    };
}

void TMainForm::EndGameJournal(TGameEnd How, bool RecordedInHighScores) {
    if (!FGameJournal)
        return;
    TJournalGameEnd End;
    End.End = QDateTime::currentDateTimeUtc();
    End.How = How;
    End.RecordedInHighScores = RecordedInHighScores;
    if (CurrentGame) {
        End.LevelsReached = CurrentGame->LevelNumber();
        End.Score = RoundScore(CurrentGame->Score());
    }
    FGameJournal->End(End);
}

void TMainForm::PlayMisses(const QList<TJournalAnswer>& Misses) {
    QStringList Pictures;
    for (const TJournalAnswer& Miss : Misses)
        Pictures.append(PictureKey(Miss.Collection, Miss.Picture));
    FMissesToPlay = Pictures;
    NewgameItemClick();
    // A game refused (another one runs, the grid is too small) must not
    // turn the next ordinary game into one of misses.
    FMissesToPlay.clear();
}

void TMainForm::QuizPanelAllGuessed(QObject* Sender, int TimeLeft) {
    if (!CurrentGame)
        return;
    // The level just won stays in sight behind the next level's box; the
    // panel has put its layout away already.
    if (Sender == FQuizPanel && !FRunEnded)
        FQuizPanel->setVisible(true);
    // Relaxed play has no clock, so no time to earn a bonus with.
    if (CurrentGame->LevelNumber() > 1 && !FRelaxedGame)
        CurrentGame->AddTimeBonus(0, TimeLeft);
    // A game of misses is done once each has been placed right: another
    // level would ask the same ones again, and again.
    if (Sender == FQuizPanel && FMissesGame && FQuizPanel->AskedPicturesAllPlaced()) {
        FAllMissesPlaced = true;
        FQuizPanel->EndGame();
        return;
    }
    CurrentGame->NextLevel();
    ShowLevelMessage(CurrentGame->LevelNumber(), RoundScore(CurrentGame->Score()));
    // The run may have ended while the message was up.
    if (!CurrentGame || FRunEnded)
        return;
    StartLevelTimer->start();
    if (!Controller->MusicOn)
        return;
    try {
        const bool StillPlaying =
            FMediaPlayer->IsOpen() && FMediaPlayer->Position() < FMediaPlayer->Length();
        if (CurrentGame && CurrentGame->LevelNumber() != 1 && StillPlaying)
            return;
        RestartMusic();
    } catch (const EMCIDeviceError&) {
        // No music: the game goes on without it.
    }
}

void TMainForm::UserChanged() {
    ShowPlayer();
    ReadPastAhead();
    if (!CurrentGame && FCurrentPanel == FBrowsePanel)
        FBrowsePanel->ShowPanel();
}

void TMainForm::ShowLevelMessage(int Level, int Score) {
    MessageBox(tr("Level %1\r\nScore %2").arg(Level).arg(Score), tr("Game in progress"), MB_OK);
}

void TMainForm::StartLevelTimerTimer() {
    StartLevelTimer->stop();
    if (!CurrentGame)
        return;
    try {
        FBrowsePanel->setVisible(false);
        FQuizPanel->setGeometry(Panel1->rect());
        TakeLevelWeights();
        FQuizPanel->ShowPanel();
        FQuizPanel->OnNo = [this](QObject* Sender) { QuizPanelNo(Sender); };
    } catch (const std::exception&) {
        // The player sees the game-over message, not the set-up error.
        FQuizPanel->EndGame();
    }
}

void TMainForm::QuizPanelGuessed(QObject* /*Sender*/) {
    if (!CurrentGame)
        return;
    const int N = FBrowsePanel->Grid()->ImageCount();
    CurrentGame->AddAnswerPoints(N / 100.0 * 2);
    UpdateScoreText();
    PlayEffect(QStringLiteral("Sounds/Whistle.Wav"));
}

void TMainForm::QuizPanelNo(QObject* /*Sender*/) {
    if (!CurrentGame)
        return;
    CurrentGame->SubtractPenalty(1.0);
    UpdateScoreText();
    PlayEffect(QStringLiteral("Sounds/No2.Wav"));
}

void TMainForm::QuizPanelGameOver() {
    if (std::exchange(FAllMissesPlaced, false))
        FinishGame(tr("All misses placed!\nScore %1"), tr("Misses played"));
    else
        FinishGame(tr("GAME OVER\r\nScore %1"), tr("Game over"));
}

void TMainForm::FinishGame(const QString& BoxText, const QString& BoxCaption) {
    const int Score = CurrentGame ? RoundScore(CurrentGame->Score()) : 0;
    PlayEffect(QStringLiteral("Sounds/Sound10.Wav"));
    FQuizPanel->OnNo = nullptr;
    bool Recorded = false;
    QString ScoreError;
    // The high scores stay the timed game's.
    if (ScoreForm && Controller && !FRelaxedGame) {
        ScoreForm->AddScore(Controller->UserName, Score);
        const bool Saved = ScoreForm->SaveScores(&ScoreError);
        Recorded = Saved && Score > 0;
    }
    EndGameJournal(TGameEnd::Over, Recorded);
    Journal().FlushFor(GameEndWriteWait);
    MessageBox(BoxText.arg(Score), BoxCaption, MB_OK);
    // A run that ended while the box was up has saved its layout and closed
    // its window already; the score still counts.
    if (!FRunEnded) {
        // Leaving the quiz saves its layout; a store that refuses it is told,
        // and the game still ends in browse mode with its score.
        Guarded([this] { FQuizPanel->HidePanel(); });
        FCurrentPanel = FBrowsePanel;
        FBrowsePanel->setGeometry(Panel1->rect());
        FBrowsePanel->ShowPanel();
    }
    FBrowsePanel->SetFirstStartHint(false);
    if (!ScoreError.isEmpty())
        MessageBox(ScoreError, tr("High Scores"), MB_OK);
    StopMusic();
    const std::unique_ptr<TGameJournal> Ended = std::move(FGameJournal);
    if (FRunEnded || !Ended || !Controller || !Controller->ShowMissesAfterGame ||
        Ended->Misses().isEmpty())
        return;
    const QList<TJournalAnswer> Misses = Ended->Misses();
    const bool Play = AskToPlayMisses ? AskToPlayMisses(Misses)
                                      : TMissesForm(Misses, this).exec() == QDialog::Accepted;
    // The game is freed and its panel hidden once this returns: the game of
    // misses starts after that.
    if (Play && !FRunEnded)
        QTimer::singleShot(0, this, [this, Misses] { Guarded([&] { PlayMisses(Misses); }); });
}

void TMainForm::ContinueMusic() {
    if (!Controller || !Controller->MusicOn)
        return;
    try {
        // A player whose last opening failed stays silent until the next level.
        if (!FMediaPlayer->IsOpen() || FMediaPlayer->Position() < FMediaPlayer->Length())
            return;
        RestartMusic();
    } catch (const EMCIDeviceError&) {
    }
}

void TMainForm::RestartMusic() {
    if (!Controller->MusicFileName.isEmpty())
        FMediaPlayer->SetFileName(Controller->MusicFileName);
    FMediaPlayer->Open();
    FMediaPlayer->Seek(0);
    FMediaPlayer->Play();
}

void TMainForm::PlayEffect(const QString& RelativeName) {
    if (Controller && Controller->SoundOn)
        PlaySoundAsync(ExeFolder() + RelativeName);
}

void TMainForm::UserItemClick() {
    if (!CommandAllowedNow(TCommand::User))
        return;
    ShowModeless(UserForm);
}

void TMainForm::ExitItemClick() {
    if (!CommandAllowedNow(TCommand::Exit))
        return;
    if (AskHoldingClock(tr("Are you sure you want to leave?"), tr("Message"), MB_OKCANCEL) != IDOK)
        return;
    close();
    FreeController();
}

void TMainForm::SpeedButton1Click() {
    if (!CommandAllowedNow(TCommand::Colors))
        return;
    HoldClock();
    const auto Release = qScopeGuard([this] { ReleaseClock(); });
    FCurrentPanel->ChooseBackgroundColor();
}

void TMainForm::EnvironmentClick() {
    if (!CommandAllowedNow(TCommand::Environment) || !TorvikColorForm)
        return;
    TorvikColorForm->exec();
    FBrowsePanel->UpdateGridSize();
    ReadPastAhead();
}

void TMainForm::DifficultyItemClick() {
    if (!CommandAllowedNow(TCommand::Difficulty))
        return;
    ShowModeless(VeskDifficultyForm);
}

void TMainForm::MapsMenuItemClick() {
    if (!CommandAllowedNow(TCommand::Images))
        return;
    const int AskedAbout = FGameNumber;
    if (AskHoldingClock(tr("Are you sure you want to abort the current game?"), tr("Message"),
                        MB_OKCANCEL) != IDOK)
        return;
    // A game may have ended while the question was open (whatever ran in
    // its loop), and its end must not be played a second time.
    if (!CurrentGame || AskedAbout != FGameNumber || !CommandAllowedNow(TCommand::Images))
        return;
    FQuizPanel->EndGame();
}

void TMainForm::Scores1Click() {
    if (!CommandAllowedNow(TCommand::Scores))
        return;
    ShowModeless(ScoreForm);
}

void TMainForm::About1Click() {
    if (!CommandAllowedNow(TCommand::About))
        return;
    ShowModeless(TandrelAboutBox);
}

void TMainForm::ContentsItemClick() {
    if (!CommandAllowedNow(TCommand::Contents))
        return;
    const THelpFiles Help = HelpFilesFor(ExeFolder(), InterfaceLanguage());
    const QString Chm = Help.Chm;
    const QString Html = Help.Html;
    const bool HasChm = QFileInfo::exists(Chm);
    const bool HasHtml = QFileInfo::exists(Html);
    if (!HasChm && !HasHtml) {
        AskHoldingClock(
            tr("The help file %1 was not found in %2.").arg(QFileInfo(Chm).fileName(), ExeFolder()),
            tr("Help"), MB_OK);
        return;
    }
    if (!HasChm || !HasHtml) {
        OpenHelp(HasChm ? Chm : Html);
        return;
    }
    // A stock Linux desktop has no viewer for compiled help; the same pages
    // ship as HTML for that case. Asking the desktop takes a moment, which
    // the window must not wait for.
    if (FHelpQuery)
        return;
    FHelpQuery = new TCompiledHelpQuery(this);
    connect(FHelpQuery, &TCompiledHelpQuery::Answered, this, [this, Chm, Html](bool CanOpenChm) {
        FHelpQuery->deleteLater();
        FHelpQuery = nullptr;
        Guarded([&] { OpenHelp(CanOpenChm ? Chm : Html); });
    });
    FHelpQuery->Start();
}

void TMainForm::OpenHelp(const QString& FileName) {
    if (ShellOpen(FileName))
        return;
    AskHoldingClock(tr("No program to show the help was found. The help is in %1").arg(FileName),
                    tr("Help"), MB_OK);
}

void TMainForm::ProgressItemClick() {
    if (!CommandAllowedNow(TCommand::Progress) || !ProgressForm || !Controller)
        return;
    ProgressForm->ShowFor(Controller->UserName);
    ShowModeless(ProgressForm);
}

void TMainForm::RefreshItemClick() {
    // During a game the quiz keeps the collections it began with; browse
    // mode builds its tree from the disk when it shows again.
    if (!CommandAllowedNow(TCommand::Refresh) || FCurrentPanel != FBrowsePanel)
        return;
    FBrowsePanel->RefreshCollections();
}

void TMainForm::CollectionsFolderItemClick() {
    if (!CommandAllowedNow(TCommand::CollectionsFolder))
        return;
    // Where the player can put a folder of pictures: beside the game when
    // its folder takes files, else the player's own folder.
    const QString Folder = UserFolder();
    if (!ShellOpen(Folder))
        MessageBox(tr("No program to show folders was found. Put your own collections in %1")
                       .arg(QDir::toNativeSeparators(Folder)),
                   tr("Open Collections Folder"), MB_OK);
}

QStringList TMainForm::AskPictures() {
    if (AskNewCollectionPictures)
        return AskNewCollectionPictures();
    QStringList Patterns;
    for (const QString& Extension : ReadablePictureExtensions())
        Patterns.append(QLatin1Char('*') + Extension);
    return QFileDialog::getOpenFileNames(this, tr("Pictures for the New Collection"),
                                         QDir::homePath(),
                                         tr("Pictures (%1)").arg(Patterns.join(QLatin1Char(' '))));
}

bool TMainForm::AskCollectionName(QString& Name) {
    if (AskNewCollectionName)
        return AskNewCollectionName(Name);
    bool Ok = false;
    Name = QInputDialog::getText(this, tr("New Collection"), tr("Name of the new collection:"),
                                 QLineEdit::Normal, Name, &Ok);
    return Ok;
}

void TMainForm::NewCollectionItemClick() {
    if (!CommandAllowedNow(TCommand::NewCollection))
        return;
    const QStringList Pictures = AskPictures();
    if (Pictures.isEmpty())
        return;
    // The folder the pictures come from is the likeliest name.
    QString Name = QFileInfo(QFileInfo(Pictures.first()).absolutePath()).fileName();
    for (;;) {
        if (!AskCollectionName(Name))
            return;
        const QString Refusal = CollectionNameRefusal(Name);
        if (Refusal.isEmpty())
            break;
        MessageBox(Refusal, tr("New Collection"), MB_OK);
    }

    QProgressDialog Progress(tr("Copying the pictures..."), tr("Cancel"), 0, int(Pictures.size()),
                             this);
    Progress.setWindowModality(Qt::WindowModal);
    Progress.setMinimumDuration(500);
    const TCollectionCopy Copy =
        CopyNewCollection(Pictures, UserFolder(), Name, [&](qsizetype Done, qsizetype Total) {
            Progress.setMaximum(int(Total));
            Progress.setValue(int(Done));
            return !Progress.wasCanceled();
        });
    Progress.reset();

    if (!Copy.Unreadable.isEmpty()) {
        QStringList Shown;
        for (const QString& Picture : Copy.Unreadable)
            Shown.append(QDir::toNativeSeparators(Picture));
        MessageBox(tr("These files cannot be read as pictures and were not copied:\n%1")
                       .arg(Shown.join(QLatin1Char('\n'))),
                   tr("New Collection"), MB_OK);
    }
    if (Copy.Outcome == TCollectionCopy::TOutcome::Refused)
        MessageBox(Copy.Reason, tr("New Collection"), MB_OK);
    if (Copy.Outcome != TCollectionCopy::TOutcome::Copied)
        return;
    if (FCurrentPanel == FBrowsePanel)
        FBrowsePanel->RefreshCollections(Copy.Folder + QLatin1Char('/'));
}

void TMainForm::DownloadMenuItemClick() {
    if (!CommandAllowedNow(TCommand::Download))
        return;
    if (!ShellOpen(FDownloadAddress))
        AskHoldingClock(
            tr("No web browser was found. More collections are at %1").arg(FDownloadAddress),
            tr("Download Images"), MB_OK);
}
