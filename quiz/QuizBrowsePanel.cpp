// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/QuizBrowsePanel.h"

#include "core/Random.h"
#include "core/ShownText.h"
#include "game/uGame.h"
#include "quiz/LearningRules.h"
#include "quiz/LevelRules.h"
#include "quiz/OvalButtonsPanel.h"
#include "settings/uVeskController.h"
#include "widgets/Announcer.h"
#include "widgets/AnswerMarks.h"
#include "widgets/OvalButton.h"

#include <algorithm>
#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QProgressBar>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>
#include <utility>

namespace {
const QColor TimeLowColor(0xF2, 0xA9, 0x00);
const QColor TimeCriticalColor(0xD3, 0x2F, 0x2F);
const QColor RightAnswerColor(0x2E, 0xA0, 0x43);
const QColor WrongAnswerColor(0xD3, 0x2F, 0x2F);
// With marks as well as colours the bar's two warnings differ in lightness,
// not only in hue: yellow, then vermilion.
const QColor MarkedTimeLowColor(0xF0, 0xE4, 0x42);
const QColor MarkedTimeCriticalColor(0xD5, 0x5E, 0x00);
// The countdown is told to a screen reader once, at this many seconds left.
constexpr int TimeToldAt = 10;
constexpr int CountdownIntervalMs = 1000;

// A picture's whole path as the journal keeps it: its folder, ending in
// "/", and its file name.
void SplitPicturePath(const QString& Path, QString& Collection, QString& Picture) {
    const qsizetype Slash = Path.lastIndexOf(QLatin1Char('/'));
    Collection = Path.left(Slash + 1);
    Picture = Path.mid(Slash + 1);
}

QTimer* MakeTimer(QObject* Owner, int Interval, std::function<void()> Handler) {
    auto* Timer = new QTimer(Owner);
    Timer->setInterval(Interval);
    QObject::connect(Timer, &QTimer::timeout, Owner, [Handler] { Guarded(Handler); });
    return Timer;
}
} // namespace

TQuizBrowsePanel::TQuizBrowsePanel(QWidget* Owner) : TVeskBrowsePanel(Owner) {
    FLayoutPrefix = QStringLiteral("Quiz");
    FGameOverTimer = MakeTimer(this, 2000, [this] { GameOverTimerTimer(); });
    FLevelDoneTimer = MakeTimer(this, 1000, [this] { LevelDoneTimerTimer(); });
    // Selecting a collection in the quiz's tree must not replace the level.
    FTree->OnChange = nullptr;
    FBottomSplitter->OnMoved = [this](QObject*) { FitAnswerPanel(); };
    FGrid->SetLabelVisible(false);

    FTimeBar = new QProgressBar(FRightPanel);
    FTimeBar->setGeometry(1, FPreviewSplitter->y() - 16, FRightPanel->width(), 16);
    FTimeBar->setRange(0, 100);
    FTimeBar->setValue(100);
    FTimeBar->setFormat(QStringLiteral("%v"));
    SetAlign(FTimeBar, alBottom);
    FTimeBarColors = FTimeBar->palette();
    connect(FTimeBar, &QProgressBar::valueChanged, this,
            [this](int) { Guarded([&] { ShowTimeWarning(); }); });

    FAnswerBox = new QScrollArea(this);
    FAnswerBox->setGeometry(0, height() - DefaultAnswerBoxHeight(height()), width(),
                            DefaultAnswerBoxHeight(height()));
    FAnswerBox->setWidgetResizable(false);
    // The answers lie in rows across the box, every one in sight: there is
    // nothing to scroll to.
    FAnswerBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FAnswerBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FAnswerBox->installEventFilter(this);
    SetAlign(FAnswerBox, alBottom);

    FAnswers = new TOvalButtonsPanel();
    FAnswers->ButtonWidth = 0;
    FAnswers->OvalDirection = OvalRows;
    FAnswers->SelectColor = 0;
    FAnswers->DisableColor = 0;
    FAnswers->SetNButtons(0);
    FAnswers->SetFaceColor(0);
    FAnswers->Disappear = true;
    FAnswers->OnAllGuessed = [this] { AnswersAllGuessed(); };
    FAnswerBox->setWidget(FAnswers);

    FCountdownTimer = MakeTimer(this, CountdownIntervalMs, [this] { CountdownTimerTimer(); });
    FAnnouncer = new TAnnouncer(this);
    CreateAnswerKeys();

    FTreeDirectoryHandler = FTree->FileLoader().OnDirectoryFound;
    FTree->FileLoader().OnDirectoryFound = [this](const QString& DirPath) {
        TreeDirectoryFound(DirPath);
    };
    setFocusPolicy(Qt::NoFocus);
}

TQuizBrowsePanel::~TQuizBrowsePanel() {
    StopTimers();
    FTree->FileLoader().OnDirectoryFound = nullptr;
    FAnswers->OnAllGuessed = nullptr;
    FAnswerBox->removeEventFilter(this);
}

// ---------------------------------------------------------------- a level

void TQuizBrowsePanel::ShowPanel() {
    FFinished = false;
    FLayoutSaved = false;
    // A pause left over from the previous level or game must not fire into this one.
    FGameOverTimer->stop();
    FLevelDoneTimer->stop();
    TVeskBrowsePanel::ShowPanel();
    GatherPool();
    ApplyGridSize();
    TakeAnswerLook();
    SetupLevel(Controller->QPL, Controller->SPQ);
    FAnswers->HighlightFirst();
    FilesLoaded();
    FGrid->Loaded();
    // A level can be played from the keyboard at once: the arrows move over
    // the pictures, Enter answers, Tab goes to the answer buttons.
    FGrid->setFocus(Qt::OtherFocusReason);
}

void TQuizBrowsePanel::GatherPool() {
    FPoolEntries.Clear();
    FTree->ClearNodes();
    FPoolNames.Clear();
    FTreeLoading = true;
    try {
        FTree->LoadCollections();
    } catch (...) {
        FTreeLoading = false;
        throw;
    }
    FTreeLoading = false;
}

void TQuizBrowsePanel::ApplyGridSize() {
    // Without a collection in the tree (or a controller) the grid keeps its shape.
    try {
        TTreeNode* First = FTree->FirstNode();
        if (!First || !Controller)
            return;
        FTree->SetSelected(First);
        // The size of the collection chosen in browse mode, as the start
        // check and the game's scoring take it: a level may not have fewer
        // cells than the check allowed for, or answers would lie off the grid.
        ShapeGrid(Controller->CurrentCollection);
    } catch (const std::exception&) {
    }
}

void TQuizBrowsePanel::CreateAnswerKeys() {
    // Shortcuts of the panel, not key handlers of one widget: a key chooses
    // its answer wherever the focus is in the panel, the tree included,
    // whose own typing search would take the letters otherwise.
    for (int Number = 1; Number <= AnswerKeyCount; ++Number) {
        const int Key = Number <= 9 ? Qt::Key_1 + Number - 1 : Qt::Key_A + Number - 10;
        auto* Shortcut = new QShortcut(this);
        if (Number <= 9)
            Shortcut->setKeys({QKeySequence(Key), QKeySequence(Qt::KeypadModifier | Key)});
        else
            Shortcut->setKey(QKeySequence(Key));
        Shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        Shortcut->setAutoRepeat(false);
        connect(Shortcut, &QShortcut::activated, this,
                [this, Key] { Guarded([&] { AnswerKeyPressed(Key); }); });
    }
}

bool TQuizBrowsePanel::PlayingLevel() const {
    return isVisible() && !FFinished && (FRelaxedLevel || CountdownRunning());
}

void TQuizBrowsePanel::AnswerKeyPressed(int Key) {
    if (!PlayingLevel())
        return;
    if (!FAnswers->ChooseByKey(Key))
        return;
    if (QWidget* Chosen = FAnswers->SelectedButton())
        FAnswerBox->ensureWidgetVisible(Chosen);
}

void TQuizBrowsePanel::TakeAnswerLook() {
    if (!Controller)
        throw Exception(QStringLiteral("No settings to start a level with"));
    FMarks = Controller->MarksAsWellAsColours;
    FAnswers->SetShowMarks(FMarks);
    FAnswers->ButtonWidth = Controller->ButtonWidth;
    FAnswers->SetFaceColor(Controller->FaceColor);
    FAnswers->SelectColor = Controller->SelColor;
    FAnswers->SetButtonFont(Controller->ButtonFont);
}

void TQuizBrowsePanel::SetupLevel(int QuestionsPerLevel, int SecondsPerQuestion) {
    FRelaxedLevel = FRelaxed;
    FAnswers->SetNButtons(QuestionsPerLevel);
    FGrid->SetLabelVisible(false);
    StartClock(QuestionsPerLevel, SecondsPerQuestion);
    if (!HasEnoughNames(FPoolNames.Count(), QuestionsPerLevel))
        throw Exception(tr("Not enough images!"));
    if (Controller)
        ExcludeNames(FPoolNames, Controller->ExcludedNames);
    try {
        // Without misses to ask and without weights this is the draw a seed
        // has always given: the pool's names, plainly at random.
        const TStringList Asked = AskedPoolNames();
        if (!Asked.IsEmpty()) {
            // Fewer misses than questions make a shorter level, with the
            // time of its questions.
            const int Questions = std::min(QuestionsPerLevel, CountDistinctNames(Asked));
            if (Questions != FAnswers->NButtons()) {
                FAnswers->SetNButtons(Questions);
                StartClock(Questions, SecondsPerQuestion);
            }
        }
        FAnswers->SetValues(
            DrawAnswers(Asked.IsEmpty() ? FPoolNames : Asked, FAnswers->NButtons()));
    } catch (const ENoValues&) {
        FCountdownTimer->stop();
        throw;
    }
    FitAnswerPanel();
}

void TQuizBrowsePanel::StartClock(int Questions, int SecondsPerQuestion) {
    const int Budget = LevelTimeBudget(Questions, SecondsPerQuestion);
    FTimeBar->setMaximum(Budget);
    FTimeBar->setValue(Budget);
    ShowTimeWarning();
    FTimeBar->setVisible(!FRelaxedLevel);
    if (FRelaxedLevel)
        FCountdownTimer->stop();
    else
        FCountdownTimer->start(CountdownIntervalMs);
}

void TQuizBrowsePanel::SetAskedPictures(const QStringList& PictureKeys) {
    FAskedPictures = QSet<QString>(PictureKeys.begin(), PictureKeys.end());
    FPlacedPictures.clear();
}

bool TQuizBrowsePanel::AskedPicturesAllPlaced() const {
    // At least one placed: misses that are all gone from the collections
    // leave an ordinary game, which does not end by itself.
    return !FPlacedPictures.isEmpty() && AskedPoolNames().IsEmpty();
}

void TQuizBrowsePanel::PlaceAskedPictures(const QString& Name) {
    if (FAskedPictures.isEmpty())
        return;
    for (int I = 0; I < FPoolNames.Count(); ++I) {
        const auto Entry = FPoolNames.Objects(I);
        if (FPoolNames[I] != Name || Entry < 0 || Entry >= FPoolEntries.Count())
            continue;
        const QString Path = PathOfLine(FPoolEntries[int(Entry)]);
        if (FAskedPictures.contains(Path))
            FPlacedPictures.insert(Path);
    }
}

TStringList TQuizBrowsePanel::AskedPoolNames() const {
    TStringList Asked;
    if (FAskedPictures.isEmpty())
        return Asked;
    for (int I = 0; I < FPoolNames.Count(); ++I) {
        const auto Entry = FPoolNames.Objects(I);
        if (Entry < 0 || Entry >= FPoolEntries.Count())
            continue;
        const QString Path = PathOfLine(FPoolEntries[int(Entry)]);
        if (FAskedPictures.contains(Path) && !FPlacedPictures.contains(Path))
            Asked.Add(FPoolNames[I], Entry);
    }
    return Asked;
}

TStringList TQuizBrowsePanel::DrawAnswers(const TStringList& Names, int Count) const {
    Randomize();
    if (!PictureWeightOf)
        return DrawDistinctNames(Names, Count, RandomGenerator());
    std::vector<int> Weights;
    Weights.reserve(std::size_t(Names.Count()));
    for (int I = 0; I < Names.Count(); ++I) {
        const auto Entry = Names.Objects(I);
        int Weight = 1;
        if (Entry >= 0 && Entry < FPoolEntries.Count()) {
            QString Collection, Picture;
            SplitPicturePath(PathOfLine(FPoolEntries[int(Entry)]), Collection, Picture);
            Weight = PictureWeightOf(Collection, Picture);
        }
        Weights.push_back(Weight);
    }
    return DrawWeightedDistinctNames(Names, Weights, Count, RandomGenerator());
}

// ---------------------------------------------------------------- the pool

bool TQuizBrowsePanel::IsSelectedFolder(const QString& DirPath) const {
    // A new player has every folder chosen, the game's sounds among them;
    // what browse mode does not offer is not played either.
    return Controller && Controller->SelectedFolders.IndexOf(DirPath) >= 0 &&
           !IsGameOwnFolder(DirPath);
}

void TQuizBrowsePanel::TreeDirectoryFound(const QString& DirPath) {
    if (!IsSelectedFolder(DirPath))
        return;
    ReadCaptions(DirPath);
    if (FTreeDirectoryHandler)
        FTreeDirectoryHandler(DirPath);
}

void TQuizBrowsePanel::TreeFileFound(const QString& Dir, const QString& FileName) {
    if (!IsSelectedFolder(Dir) || !IsUsablePicture(Dir, FileName))
        return;
    const QString Name = PictureCaption(Dir, FileName);
    // A file named only ".jpg" has no name to put on a button. Each name
    // keeps the index of its picture's line: exclusions delete names, and a
    // practice game needs to know which picture a name stands for.
    if (!Name.isEmpty())
        FPoolNames.Add(Name, FPoolEntries.Count());
    FPoolEntries.Add(PictureEntry(Dir, FileName));
}

void TQuizBrowsePanel::FilesLoaded() {
    Randomize();
    FLevelEntries = ChooseLevelEntries(FPoolEntries, FAnswers->ValueList(), FGrid->NImages(),
                                       RandomGenerator());
    FGrid->SetAllBitmapFiles(FLevelEntries);
    ClearPreview();
}

// ---------------------------------------------------------------- playing

void TQuizBrowsePanel::ImageClicked(QObject* Sender, const QString& ImageName) {
    // Once the level is won or its time is up the grid is only to look at:
    // a click there neither scores nor costs, and makes no sound.
    if (FFinished)
        return;
    TVeskBrowsePanel::ImageClicked(Sender, ImageName);
    if (OnContinueMusic)
        OnContinueMusic();
    const QString Wanted = FAnswers->GetSelectedValue();
    // The cell clicked is the one the grid framed for this click.
    QWidget* Cell = FGrid->SelectedImage();
    // With no button selected (the pause after the last answer) nothing is
    // right, not even a picture whose caption is empty.
    TOvalButton* Selected = FAnswers->SelectedButton();
    if (Selected)
        Selected->SetBadge(TAnswerBadge::None);
    const QString ClickedPath = PicturePathOf(Cell);
    if (!Wanted.isEmpty() && ImageName == Wanted) {
        TellAnswer(TAnswerOutcome::Right, Wanted, ClickedPath);
        PlaceAskedPictures(Wanted);
        FAnswers->AcceptSelected();
        if (OnGuessed)
            OnGuessed(this);
        FGrid->MarkGuessed(ImageName, false);
        if (FMarks)
            FGrid->FlashFrame(Cell, RightMarkColor, TAnswerBadge::Right);
        else
            FGrid->FlashFrame(Cell, RightAnswerColor);
        FAnnouncer->Announce(tr("Right: %1").arg(ShownText(ImageName)));
    } else {
        if (!Wanted.isEmpty())
            TellAnswer(TAnswerOutcome::Wrong, Wanted, LevelPictureNamed(Wanted), ClickedPath,
                       ImageName);
        if (OnNo)
            OnNo(this);
        if (FMarks) {
            FGrid->FlashFrame(Cell, WrongMarkColor, TAnswerBadge::Wrong);
            // The name still looked for says it too, until the next try.
            if (Selected && Selected == FAnswers->SelectedButton())
                Selected->SetBadge(TAnswerBadge::Wrong);
        } else {
            FGrid->FlashFrame(Cell, WrongAnswerColor);
        }
        FAnnouncer->Announce(tr("Wrong"));
    }
}

QString TQuizBrowsePanel::PicturePathOf(const QWidget* Cell) const {
    const int At = FGrid->CellOf(Cell);
    if (!FGrid->HasPicture(At))
        return QString();
    return PathOfLine(FGrid->AllBitmapFiles()[FGrid->CellToIndex(At)]);
}

QString TQuizBrowsePanel::LevelPictureNamed(const QString& Name) const {
    for (int I = 0; I < FLevelEntries.Count(); ++I)
        if (CaptionOfLine(FLevelEntries[I]) == Name)
            return PathOfLine(FLevelEntries[I]);
    return QString();
}

void TQuizBrowsePanel::TellAnswer(TAnswerOutcome Outcome, const QString& Asked,
                                  const QString& AskedPath, const QString& ClickedPath,
                                  const QString& ClickedName) const {
    if (!OnAnswer)
        return;
    TJournalAnswer Answer;
    Answer.Time = QDateTime::currentDateTimeUtc();
    SplitPicturePath(AskedPath, Answer.Collection, Answer.Picture);
    Answer.Asked = Asked;
    Answer.Outcome = Outcome;
    if (!ClickedPath.isEmpty())
        SplitPicturePath(ClickedPath, Answer.ClickedCollection, Answer.ClickedPicture);
    Answer.ClickedName = ClickedName;
    OnAnswer(Answer);
}

void TQuizBrowsePanel::TellTimedOut() const {
    if (!OnAnswer)
        return;
    // Read before telling: whoever hears of an answer may change the buttons.
    QStringList Unanswered;
    for (int Place = 1; Place <= FAnswers->NButtons(); ++Place)
        if (const TOvalButton* Button = FAnswers->Button(Place); Button && Button->Enabled())
            Unanswered.append(Button->Hint());
    for (const QString& Name : Unanswered)
        TellAnswer(TAnswerOutcome::TimedOut, Name, LevelPictureNamed(Name));
}

void TQuizBrowsePanel::ShowTimeWarning() {
    // The player sees time running out without reading the number: the
    // bar turns amber, then red. The number keeps a readable colour.
    QPalette Colors = FTimeBarColors;
    switch (TimeWarning(TimeLeft(), FTimeBar->maximum())) {
    case TTimeWarning::None:
        break;
    case TTimeWarning::Low:
        Colors.setColor(QPalette::Highlight, FMarks ? MarkedTimeLowColor : TimeLowColor);
        Colors.setColor(QPalette::HighlightedText, Qt::black);
        break;
    case TTimeWarning::Critical:
        Colors.setColor(QPalette::Highlight, FMarks ? MarkedTimeCriticalColor : TimeCriticalColor);
        Colors.setColor(QPalette::HighlightedText, Qt::white);
        break;
    }
    FTimeBar->setPalette(Colors);
}

int TQuizBrowsePanel::TimeLeft() const {
    return std::max(FTimeBar->value(), 0);
}
bool TQuizBrowsePanel::CountdownRunning() const {
    return FCountdownTimer->isActive();
}
bool TQuizBrowsePanel::GameOverPending() const {
    return FGameOverTimer->isActive();
}
bool TQuizBrowsePanel::LevelDonePending() const {
    return FLevelDoneTimer->isActive();
}

void TQuizBrowsePanel::CountdownTimerTimer() {
    // A level resumed after a box ticks first after what was left of its
    // second, then every second again.
    if (FCountdownTimer->isActive() && FCountdownTimer->interval() != CountdownIntervalMs)
        FCountdownTimer->setInterval(CountdownIntervalMs);
    // A relaxed level has no clock; a tick left over must not end it.
    if (FRelaxedLevel)
        return;
    if (TimeLeft() > 0) {
        FTimeBar->setValue(FTimeBar->value() - 1);
        if (TimeLeft() == TimeToldAt)
            FAnnouncer->Announce(tr("%1 seconds left").arg(TimeToldAt));
        return;
    }
    FCountdownTimer->stop();
    FFinished = true;
    FAnnouncer->Announce(tr("Time is up"));
    if (OnGameOver) {
        FGrid->SetLabelVisible(true);
        FGrid->Resize();
        FGameOverTimer->start();
    }
    TellTimedOut();
}

void TQuizBrowsePanel::GameOverTimerTimer() {
    FGameOverTimer->stop();
    if (CurrentGame)
        EndGame();
}

void TQuizBrowsePanel::AnswersAllGuessed() {
    FFinished = true;
    FCountdownTimer->stop();
    FLevelDoneTimer->start();
}

void TQuizBrowsePanel::LevelDoneTimerTimer() {
    FLevelDoneTimer->stop();
    HidePanel();
    // A relaxed level had all the time it wanted: no time bonus.
    if (OnAllGuessed)
        OnAllGuessed(this, FRelaxedLevel ? 0 : TimeLeft());
}

void TQuizBrowsePanel::StopTimers() {
    FCountdownTimer->stop();
    FGameOverTimer->stop();
    FLevelDoneTimer->stop();
    FPaused = {};
}

void TQuizBrowsePanel::PauseClock() {
    if (FPaused.Held)
        return;
    FPaused.Held = true;
    FPaused.Countdown = FCountdownTimer->isActive();
    FPaused.CountdownLeftMs = std::max(FCountdownTimer->remainingTime(), 0);
    FPaused.LevelDone = FLevelDoneTimer->isActive();
    FPaused.GameOver = FGameOverTimer->isActive();
    FCountdownTimer->stop();
    FLevelDoneTimer->stop();
    FGameOverTimer->stop();
}

void TQuizBrowsePanel::ResumeClock() {
    const TPausedClock Paused = std::exchange(FPaused, {});
    if (!Paused.Held)
        return;
    if (Paused.Countdown)
        FCountdownTimer->start(Paused.CountdownLeftMs);
    // The pauses after a level start over: nothing is judged in them, so
    // the player gains no time.
    if (Paused.LevelDone)
        FLevelDoneTimer->start();
    if (Paused.GameOver)
        FGameOverTimer->start();
}

void TQuizBrowsePanel::EndGame() {
    FFinished = true;
    // Also the pauses: a level-done report after the game has gone would
    // start a level of no game.
    StopTimers();
    // The main window shows its game-over box inside OnGameOver; clicks made
    // meanwhile must not be judged.
    TOnClickedImage Judge = std::move(FGrid->OnClickedImage);
    FGrid->OnClickedImage = nullptr;
    FAnnouncer->Announce(tr("Game over"));
    try {
        if (OnGameOver)
            OnGameOver();
    } catch (...) {
        FGrid->OnClickedImage = std::move(Judge);
        throw;
    }
    FGrid->OnClickedImage = std::move(Judge);
    FreeCurrentGame();
    HidePanel();
}

// ---------------------------------------------------------------- layout

void TQuizBrowsePanel::FitAnswerPanel() {
    FAnswers->resize(FAnswerBox->viewport()->size());
    FAnswers->Resize();
}

QList<QWidget*> TQuizBrowsePanel::PlayChain() const {
    QList<QWidget*> Chain{FGrid};
    for (int Place = 1; Place <= FAnswers->NButtons(); ++Place) {
        QWidget* Button = FAnswers->Button(Place);
        if (Button && Button->isEnabled() && Button->isVisible())
            Chain.append(Button);
    }
    return Chain;
}

bool TQuizBrowsePanel::focusNextPrevChild(bool Next) {
    // Tab goes round the pictures and the answer buttons: out on the tool
    // bar, Space started a command in the middle of a level.
    const QList<QWidget*> Chain = PlayChain();
    const qsizetype At = Chain.indexOf(QApplication::focusWidget());
    if (At < 0)
        return TVeskBrowsePanel::focusNextPrevChild(Next);
    QWidget* Target = Chain[(At + (Next ? 1 : Chain.size() - 1)) % Chain.size()];
    Target->setFocus(Next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    if (Target != FGrid)
        FAnswerBox->ensureWidgetVisible(Target);
    return true;
}

bool TQuizBrowsePanel::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == FAnswerBox && Event->type() == QEvent::Resize)
        Guarded([&] { FitAnswerPanel(); });
    return TVeskBrowsePanel::eventFilter(Watched, Event);
}

void TQuizBrowsePanel::HidePanel() {
    TVeskBrowsePanel::HidePanel();
    // Once a showing: the end of a game hides the panel before the game is
    // freed and again after, and a store that refuses the layout is told once.
    if (FLayoutSaved)
        return;
    FLayoutSaved = true;
    SaveLayout();
}

TPanelLayout TQuizBrowsePanel::CurrentLayout() const {
    TPanelLayout Layout = TVeskBrowsePanel::CurrentLayout();
    Layout.AnswerBoxHeight = FAnswerBox->height();
    return Layout;
}

void TQuizBrowsePanel::ApplyLayout(const TPanelLayout& Layout) {
    if (Layout.AnswerBoxHeight)
        FAnswerBox->resize(FAnswerBox->width(), std::max(*Layout.AnswerBoxHeight, 0));
    TVeskBrowsePanel::ApplyLayout(Layout);
}

void TQuizBrowsePanel::RestoreLayout(int W, int H) {
    // Without a saved layout the quiz takes its own proportions for the
    // answer box and the grid.
    TPanelLayout Saved = CurrentLayout();
    Saved.AnswerBoxHeight = DefaultAnswerBoxHeight(H);
    Saved.GridWidth = DefaultGridWidth(W);
    if (ReadSavedLayout(Saved) && !FFinished)
        ApplyLayout(Saved);
}

void TQuizBrowsePanel::Resize() {
    if (FFinished || FInResize)
        return;
    const QScopedValueRollback<bool> Resizing(FInResize, true);
    // The first time the panel is shown at its real size it takes the
    // browse proportions; from then on only the saved layout moves things.
    if (!FProportioned && isVisible()) {
        FProportioned = true;
        TVeskBrowsePanel::Resize();
    }
    const int W = width();
    const int H = height();
    FTimeBar->move(FTimeBar->x(), FPreviewSplitter->y() - 16);
    RestoreLayout(W, H);
    Realign();
    FRightPanel->Realign();
    FitAnswerPanel();
    if (IsGridTooNarrow(FGrid->width(), width())) {
        FGrid->resize(DefaultGridWidth(W), FGrid->height());
        Realign();
    }
}
