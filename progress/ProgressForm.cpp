// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/ProgressForm.h"

#include "core/Exceptions.h"
#include "core/MessageBox.h"
#include "core/ShownText.h"
#include "journal/JournalService.h"
#include "widgets/OvalButton.h"
#include "widgets/PictureFile.h"
#include "widgets/WindowPlacement.h"

#include <algorithm>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QStackedWidget>
#include <QtConcurrent/QtConcurrentMap>
#include <QTextDocument>
#include <QValueAxis>
#include <QVBoxLayout>

TLazyForm<TProgressForm> ProgressForm;

namespace {
// Five pictures a row: the twenty most missed fit in four rows.
constexpr int MissedColumns = 5;
// Below this the charts' axis texts crowd their lines out.
constexpr int ChartHeight = 260;
// Minimum width of each chart view; the two charts side by side ask for at least 840 pixels,
// within the 900 the window starts from.
constexpr int ChartWidth = 420;

// Right answers of Answers in percent, 0 without answers.
double RatePercent(int Right, int Answers) {
    // Example: 7 right of 9 gives 77.8, shown by PercentText as "78"; 0 answers gives 0 instead of
    // dividing by zero.
    return Answers > 0 ? 100.0 * Right / Answers : 0.0;
}

// Precision 0 with 'f' rounds to a whole number, written with the user's locale.
QString PercentText(int Right, int Answers) {
    return QLocale().toString(RatePercent(Right, Answers), 'f', 0);
}

// Joins Picture onto the Collection folder; an absolute Picture comes back unchanged, as
// QDir::filePath does.
QString PicturePath(const TMissedPicture& Missed) {
    return QDir(Missed.Collection).filePath(Missed.Picture);
}

// The name under a missed picture: the name the game asked for; a picture
// asked without a caption goes by its file name.
QString MissedName(const TMissedPicture& Missed) {
    // completeBaseName drops only the last suffix: "owl.small.jpg" shows as "owl.small".
    return Missed.Name.isEmpty() ? QFileInfo(Missed.Picture).completeBaseName() : Missed.Name;
}

QString FolderName(const QString& Collection) {
    QString Path = Collection;
    // Trailing slashes go first, or fileName would be empty: "/pics/Birds/" gives "Birds". A lone
    // "/" stays as it is, its fileName is empty, and the path itself becomes the name.
    while (Path.size() > 1 && Path.endsWith(QLatin1Char('/')))
        Path.chop(1);
    const QString Name = QFileInfo(Path).fileName();
    return Name.isEmpty() ? Path : Name;
}

// Decoded off the interface thread at the grid's size: a folder of camera
// photos must not hold the window up. A missing or broken file gives a null
// picture, and the cell stays blank.
QImage DecodeThumbnail(const QString& Path) {
    // Runs on worker threads through QtConcurrent::mapped in StartThumbnails, so it touches no
    // widget and returns only the image.
    return ReadPictureFile(Path, TProgressForm::ThumbnailSize(), FitWithin).Image;
}

QChart* NewChart(const QString& Title) {
    // Each call gives a new chart; Replace hands it to a view, which owns it from then on.
    auto* Chart = new QChart;
    Chart->setTitle(Title);
    Chart->setAnimationOptions(QChart::NoAnimation);
    Chart->legend()->setAlignment(Qt::AlignBottom);
    return Chart;
}

QChartView* NewChartView(QWidget* Parent, const QString& Name) {
    auto* View = new QChartView(Parent);
    View->setObjectName(Name);
    View->setRenderHint(QPainter::Antialiasing);
    View->setMinimumSize(ChartWidth, ChartHeight);
    return View;
}

// The view takes the new chart and drops the old one with its series.
void Replace(QChartView* View, QChart* Chart) {
    // The old chart is taken before setChart, because afterwards the view knows only the new one;
    // deleting it frees the series and axes added to it.
    QChart* Old = View->chart();
    View->setChart(Chart);
    delete Old;
}

QString Cell(const QString& Text) {
    // Escaped, so a collection named "<b>" prints as written in the sheet.
    return QStringLiteral("<td>") + Text.toHtmlEscaped() + QStringLiteral("</td>");
}

QString HeaderRow(const QStringList& Titles) {
    QString Row = QStringLiteral("<tr>");
    for (const QString& Title : Titles)
        Row +=
            QStringLiteral("<th align='left'>") + Title.toHtmlEscaped() + QStringLiteral("</th>");
    return Row + QStringLiteral("</tr>");
}

QString Table(const QStringList& Titles, const QStringList& Rows) {
    // Rows are ready-made "<tr>…</tr>" strings, joined with nothing between them.
    return QStringLiteral("<table border='1' cellspacing='0' cellpadding='3'>") +
           HeaderRow(Titles) + Rows.join(QString()) + QStringLiteral("</table>");
}
} // namespace

QString TimePlayedText(qint64 Seconds) {
    // Negative seconds count as zero and minutes are floored: 3725 seconds is 62 minutes, shown as
    // "1:02".
    const qint64 Minutes = std::max<qint64>(Seconds, 0) / 60;
    return QStringLiteral("%1:%2").arg(Minutes / 60).arg(Minutes % 60, 2, 10, QLatin1Char('0'));
}

QStringList CollectionLabels(const QList<TCollectionRate>& Rates) {
    // The chart's category axis keeps one bar per distinct text: a second
    // "Birds" would lose its bar, and every bar after it would slide onto
    // the wrong name.
    QStringList Labels;
    for (const TCollectionRate& Rate : Rates) {
        const QString Name = FolderName(Rate.Collection);
        QString Label = Name;
        // Example: three folders all named Birds become "Birds", "Birds (2)", "Birds (3)". The
        // contains test also skips a number a real folder already uses: if "Birds (2)" came first,
        // the second Birds gets "Birds (3)".
        for (int N = 2; Labels.contains(Label); ++N)
            Label = QStringLiteral("%1 (%2)").arg(Name).arg(N);
        Labels.append(Label);
    }
    return Labels;
}

// ShowSummary with an empty summary fills both charts and the grid once, so the views hold charts
// and the empty page is up before the first ShowFor.
TProgressForm::TProgressForm(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("ProgressForm"));
    setWindowTitle(tr("Progress"));
    setModal(false);
    CreateControls();
    ShowSummary(TProgressSummary{});
}

TProgressForm::~TProgressForm() {
    // Decoding that is still running keeps its own copies; what has not
    // started is not wanted any more.
    if (FThumbnails)
        FThumbnails->cancel();
}

// The box every thumbnail is decoded into and every picture label is fixed to; cells are capped at
// one and a half times its width, 144 pixels.
QSize TProgressForm::ThumbnailSize() {
    return {96, 72};
}

// Builds one stack of three pages (reading, empty, scrollable results); ShowFor and ShowSummary
// only switch between them.
void TProgressForm::CreateControls() {
    PlayerLabel = new QLabel(this);
    PlayerLabel->setObjectName(QStringLiteral("PlayerLabel"));
    PlayerLabel->setTextFormat(Qt::PlainText);
    QFont Heading = PlayerLabel->font();
    Heading.setBold(true);
    PlayerLabel->setFont(Heading);

    ReadingLabel = new QLabel(tr("Reading the journal…"), this);
    ReadingLabel->setObjectName(QStringLiteral("ReadingLabel"));
    ReadingLabel->setAlignment(Qt::AlignCenter);
    EmptyLabel = new QLabel(tr("No games yet.\nPlay a game, and how it went shows here."), this);
    EmptyLabel->setObjectName(QStringLiteral("EmptyLabel"));
    EmptyLabel->setAlignment(Qt::AlignCenter);

    Pages = new QStackedWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    Pages->addWidget(ReadingLabel);
    Pages->addWidget(EmptyLabel);
    ResultsArea = new QScrollArea(this);
    ResultsArea->setObjectName(QStringLiteral("ResultsArea"));
    ResultsArea->setWidgetResizable(true);
    ResultsArea->setFrameShape(QFrame::NoFrame);
    ResultsArea->setWidget(CreateResultsPage());
    Pages->addWidget(ResultsArea);

    // The "&Rows:" mnemonic moves focus to CsvScope through setBuddy. Item 0 is this player and
    // item 1 all players; ExportCsvClick reads the choice by index, so the order of the two
    // addItem calls matters.
    auto* ScopeLabel = new QLabel(tr("&Rows:"), this);
    CsvScope = new QComboBox(this);
    CsvScope->setObjectName(QStringLiteral("CsvScope"));
    CsvScope->addItem(tr("This player"));
    CsvScope->addItem(tr("All players"));
    ScopeLabel->setBuddy(CsvScope);
    ExportButton = new QPushButton(tr("&Export CSV"), this);
    ExportButton->setObjectName(QStringLiteral("ExportButton"));
    PrintButton = new QPushButton(tr("&Print"), this);
    PrintButton->setObjectName(QStringLiteral("PrintButton"));
    CloseButton = new QPushButton(tr("&Close"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    // Default button, so Enter closes the window.
    CloseButton->setDefault(true);
    connect(ExportButton, &QPushButton::clicked, this,
            [this] { Guarded([&] { ExportCsvClick(); }); });
    connect(PrintButton, &QPushButton::clicked, this, [this] { Guarded([&] { PrintClick(); }); });
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::close);

    auto* Buttons = new QHBoxLayout;
    Buttons->addWidget(ScopeLabel);
    Buttons->addWidget(CsvScope);
    Buttons->addWidget(ExportButton);
    Buttons->addWidget(PrintButton);
    Buttons->addStretch();
    Buttons->addWidget(CloseButton);

    auto* Layout = new QVBoxLayout(this);
    Layout->addWidget(PlayerLabel);
    Layout->addWidget(Pages, 1);
    Layout->addLayout(Buttons);
}

QWidget* TProgressForm::CreateResultsPage() {
    // Made without a parent; setWidget in CreateControls hands it to the scroll area, which then
    // owns it.
    ResultsPage = new QWidget;
    ResultsPage->setObjectName(QStringLiteral("ResultsPage"));
    TotalsLabel = new QLabel(ResultsPage);
    TotalsLabel->setObjectName(QStringLiteral("TotalsLabel"));
    TotalsLabel->setTextFormat(Qt::PlainText);
    TotalsLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    ScoreChart = NewChartView(ResultsPage, QStringLiteral("ScoreChart"));
    RateChart = NewChartView(ResultsPage, QStringLiteral("RateChart"));
    auto* Charts = new QHBoxLayout;
    Charts->addWidget(ScoreChart);
    Charts->addWidget(RateChart);

    auto* MissedHeading = new QLabel(tr("Pictures missed most"), ResultsPage);
    QFont Heading = MissedHeading->font();
    Heading.setBold(true);
    MissedHeading->setFont(Heading);
    MissedGrid = new QWidget(ResultsPage);
    MissedGrid->setObjectName(QStringLiteral("MissedGrid"));
    FMissedLayout = new QGridLayout(MissedGrid);
    FMissedLayout->setContentsMargins(0, 0, 0, 0);

    auto* Layout = new QVBoxLayout(ResultsPage);
    Layout->addWidget(TotalsLabel);
    Layout->addLayout(Charts, 1);
    Layout->addWidget(MissedHeading);
    Layout->addWidget(MissedGrid);
    Layout->addStretch();
    return ResultsPage;
}

void TProgressForm::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    // Sizing and placing happen once per form, and never for a show the window system sends (such
    // as restoring a minimised window); later shows keep the size and place the player chose.
    if (FPlaced || Event->spontaneous())
        return;
    FPlaced = true;
    Guarded([&] {
        // As large as the charts and the grid ask, within the screen.
        QSize Size = sizeHint().expandedTo(QSize(900, 760));
        // Example: a 1366×728 available area caps the 900×760 minimum at 1229×655, nine tenths of
        // each side.
        if (const QScreen* Screen = screen())
            Size = Size.boundedTo(Screen->availableGeometry().size() * 9 / 10);
        resize(Size);
        TakeGameIcon(this, MainWindowFor(this));
        CentreOn(this, MainWindowFor(this));
    });
}

// The reading page shows at once with Export and Print disabled, while the journal builds the
// summary off the interface thread; ShowSummary fills the window when it arrives. Another ShowFor
// before then replaces the pending request.
void TProgressForm::ShowFor(const QString& Player) {
    FPlayer = Player;
    PlayerLabel->setText(ShownText(Player));
    Pages->setCurrentWidget(ReadingLabel);
    ExportButton->setEnabled(false);
    PrintButton->setEnabled(false);
    show();
    raise();
    activateWindow();

    // The watcher of an earlier request goes, and with it its answer: a
    // summary of the player shown before must not fill this one's window.
    delete FReading;
    FReading = new QFutureWatcher<TProgressSummary>(this);
    QFutureWatcher<TProgressSummary>* Watcher = FReading;
    connect(Watcher, &QFutureWatcherBase::finished, this, [this, Watcher] {
        Guarded([&] {
            if (Watcher != FReading)
                return;
            TProgressSummary Read =
                Watcher->future().resultCount() > 0 ? Watcher->result() : TProgressSummary{};
            ShowSummary(Read);
        });
    });
    Watcher->setFuture(
        Journal().Ask<TProgressSummary>([Player](TJournal& J) { return J.Progress(Player); }));
}

QString TProgressForm::ShownPlayer() const {
    // The summary's own name wins once read; before that, or when the summary carries none, the
    // name passed to ShowFor is shown.
    return FSummary.Player.isEmpty() ? FPlayer : FSummary.Player;
}

void TProgressForm::ShowSummary(const TProgressSummary& Summary) {
    FSummary = Summary;
    PlayerLabel->setText(ShownText(ShownPlayer()));
    // Empty only when the game count, the game points and the answers are all zero or missing; any
    // one of them brings up the results page.
    const bool Empty = Summary.GamesPlayed == 0 && Summary.Games.isEmpty() && Summary.Answers == 0;
    FillTotals();
    FillScoreChart();
    FillRateChart();
    FillMissedGrid();
    // The cast gives both branches of ?: the type QWidget*.
    Pages->setCurrentWidget(Empty ? static_cast<QWidget*>(EmptyLabel) : ResultsArea);
    // The rows of all players can be exported while this one has none.
    ExportButton->setEnabled(true);
    PrintButton->setEnabled(!Empty);
    emit SummaryShown();
}

void TProgressForm::FillTotals() {
    const TProgressSummary& S = FSummary;
    TotalsLabel->setText(tr("Games: %1    Answers: %2    Right answers: %3 (%4 %)    "
                            "Time played: %5")
                             .arg(S.GamesPlayed)
                             .arg(S.Answers)
                             .arg(S.RightAnswers)
                             .arg(PercentText(S.RightAnswers, S.Answers))
                             .arg(TimePlayedText(S.SecondsPlayed)));
}

void TProgressForm::FillScoreChart() {
    // Each point's x is the game's 1-based place in the whole list: a relaxed game third in the
    // list plots at x = 3 on the relaxed line and leaves a gap on the timed line.
    QChart* Chart = NewChart(tr("Score per game"));
    // Relaxed games have no time bonus: on one line with the timed games
    // they would read as a slump. Each kind has its own line, over the
    // game's number among all games played.
    auto* Timed = new QLineSeries;
    Timed->setName(tr("Timed games"));
    auto* Relaxed = new QLineSeries;
    Relaxed->setName(tr("Relaxed games"));
    double Highest = 0;
    // A score may fall below zero (more wrong clicks than right ones): such
    // a game stays on the chart, below the zero line.
    double Lowest = 0;
    for (int I = 0; I < FSummary.Games.size(); ++I) {
        const TGamePoint& Game = FSummary.Games[I];
        (Game.Kind == TGameKind::Relaxed ? Relaxed : Timed)->append(I + 1, Game.Score);
        Highest = std::max(Highest, double(Game.Score));
        Lowest = std::min(Lowest, double(Game.Score));
    }
    auto* X = new QValueAxis;
    X->setTitleText(tr("Game"));
    X->setLabelFormat(QStringLiteral("%d"));
    // Ticks on whole games only, about ten of them: a tick between two
    // games would name a game that is not there.
    const int Count = int(FSummary.Games.size());
    // With 0 or 1 games the range is still 1..2, so the axis keeps a width. Interval example: 25
    // games give (25 + 9) / 10 = 3, ticks at 1, 4, 7, …; ten games or fewer tick at every game.
    X->setRange(1, std::max(2, Count));
    X->setTickType(QValueAxis::TicksDynamic);
    X->setTickAnchor(1);
    X->setTickInterval(std::max(1, (Count + 9) / 10));
    auto* Y = new QValueAxis;
    Y->setTitleText(tr("Score"));
    Y->setLabelFormat(QStringLiteral("%d"));
    // Ten percent room at both ends: scores from -20 to 150 give -22..165 before applyNiceNumbers
    // rounds it; the top is at least 10, so a chart of all-zero scores still has height.
    Y->setRange(Lowest + Lowest / 10, std::max(10.0, Highest + Highest / 10));
    Y->applyNiceNumbers();
    Chart->addAxis(X, Qt::AlignBottom);
    Chart->addAxis(Y, Qt::AlignLeft);
    for (QLineSeries* Series : {Timed, Relaxed}) {
        // A series not added to the chart is not owned by it, so an empty one is deleted here; the
        // legend then lists only the kinds actually played.
        if (Series->count() == 0) {
            delete Series;
            continue;
        }
        Series->setPointsVisible(true);
        Chart->addSeries(Series);
        Series->attachAxis(X);
        Series->attachAxis(Y);
    }
    Replace(ScoreChart, Chart);
}

void TProgressForm::FillRateChart() {
    // One bar per entry of FSummary.Rates, in order; CollectionLabels keeps the same order, so bar
    // i and label i describe the same collection.
    QChart* Chart = NewChart(tr("Right answers per collection"));
    auto* Rates = new QBarSet(tr("Right answers (%)"));
    for (const TCollectionRate& Rate : FSummary.Rates)
        Rates->append(RatePercent(Rate.Right, Rate.Answers));
    // hovered gives the bar's index within the set, which ShowRateTip looks up in FSummary.Rates.
    connect(Rates, &QBarSet::hovered, this,
            [this](bool Hovering, int Index) { Guarded([&] { ShowRateTip(Hovering, Index); }); });
    auto* Series = new QBarSeries;
    Series->append(Rates);
    Chart->addSeries(Series);
    auto* Names = new QBarCategoryAxis;
    Names->append(CollectionLabels(FSummary.Rates));
    auto* Percent = new QValueAxis;
    Percent->setRange(0, 100);
    Percent->setLabelFormat(QStringLiteral("%d"));
    Percent->setTitleText(tr("%"));
    Chart->addAxis(Names, Qt::AlignBottom);
    Chart->addAxis(Percent, Qt::AlignLeft);
    Series->attachAxis(Names);
    Series->attachAxis(Percent);
    Replace(RateChart, Chart);
    // Clears any tip left from the old chart, whose bars may no longer exist.
    RateChart->setToolTip(QString());
}

void TProgressForm::ShowRateTip(bool Hovering, int Index) {
    // Two collections can share a folder name; the whole path tells them apart.
    if (!Hovering || Index < 0 || Index >= FSummary.Rates.size()) {
        // Leaving a bar, or an index outside Rates, clears the tip instead of reading past the
        // list.
        RateChart->setToolTip(QString());
        return;
    }
    const TCollectionRate& Rate = FSummary.Rates[Index];
    RateChart->setToolTip(PlainToolTip(tr("%1\n%2 of %3 answers right (%4 %)")
                                           .arg(Rate.Collection)
                                           .arg(Rate.Right)
                                           .arg(Rate.Answers)
                                           .arg(PercentText(Rate.Right, Rate.Answers))));
}

// The previous decoding is cancelled and dropped first, so PutThumbnail ignores its late results;
// then takeAt(0) empties the layout front to back, deleting each cell with its labels. Cells go
// five to a row: the seventh picture (I = 6) lands in row 1, column 1.
void TProgressForm::FillMissedGrid() {
    if (FThumbnails) {
        FThumbnails->cancel();
        delete FThumbnails;
        FThumbnails = nullptr;
    }
    FMissedPictures.clear();
    while (QLayoutItem* Item = FMissedLayout->takeAt(0)) {
        delete Item->widget();
        delete Item;
    }
    const QSize Box = ThumbnailSize();
    for (int I = 0; I < FSummary.MostMissed.size(); ++I) {
        const TMissedPicture& Missed = FSummary.MostMissed[I];
        auto* Cell = new QWidget(MissedGrid);
        Cell->setObjectName(QStringLiteral("MissedCell%1").arg(I + 1));
        auto* Picture = new QLabel(Cell);
        Picture->setObjectName(QStringLiteral("MissedPicture"));
        Picture->setFixedSize(Box);
        Picture->setAlignment(Qt::AlignCenter);
        Picture->setToolTip(PlainToolTip(PicturePath(Missed)));
        auto* Name = new QLabel(ShownText(MissedName(Missed), 60), Cell);
        Name->setObjectName(QStringLiteral("MissedName"));
        Name->setTextFormat(Qt::PlainText);
        Name->setAlignment(Qt::AlignHCenter);
        Name->setWordWrap(true);
        auto* Count =
            new QLabel(tr("missed %1 of %2").arg(Missed.Misses).arg(Missed.Answers), Cell);
        Count->setObjectName(QStringLiteral("MissedCount"));
        Count->setAlignment(Qt::AlignHCenter);
        auto* CellLayout = new QVBoxLayout(Cell);
        CellLayout->setContentsMargins(2, 2, 2, 2);
        CellLayout->addWidget(Picture, 0, Qt::AlignHCenter);
        CellLayout->addWidget(Name);
        CellLayout->addWidget(Count);
        Cell->setMaximumWidth(Box.width() * 3 / 2);
        FMissedLayout->addWidget(Cell, I / MissedColumns, I % MissedColumns, Qt::AlignTop);
        FMissedPictures.append(Picture);
    }
    StartThumbnails();
}

void TProgressForm::StartThumbnails() {
    // No pictures: no work starts and FThumbnails stays null, which WaitForThumbnails and the
    // destructor test for.
    if (FSummary.MostMissed.isEmpty())
        return;
    // Paths follow MostMissed in order, and mapped reports each result under its input's index, so
    // resultReadyAt(Index) names cell Index.
    QStringList Paths;
    for (const TMissedPicture& Missed : FSummary.MostMissed)
        Paths.append(PicturePath(Missed));
    FThumbnails = new QFutureWatcher<QImage>(this);
    QFutureWatcher<QImage>* Watcher = FThumbnails;
    // The watcher is captured by value so PutThumbnail can compare it with the current
    // FThumbnails.
    connect(Watcher, &QFutureWatcherBase::resultReadyAt, this,
            [this, Watcher](int Index) { Guarded([&] { PutThumbnail(Watcher, Index); }); });
    Watcher->setFuture(QtConcurrent::mapped(Paths, DecodeThumbnail));
}

void TProgressForm::PutThumbnail(QFutureWatcher<QImage>* Watcher, int Index) {
    // A picture decoded for the grid of an earlier summary is not this
    // grid's: the cell at its place shows another picture now.
    if (Watcher != FThumbnails || Index < 0 || Index >= FMissedPictures.size())
        return;
    const QImage Image = Watcher->resultAt(Index);
    // A null image (missing or broken file) leaves the label blank.
    if (!Image.isNull())
        FMissedPictures[Index]->setPixmap(QPixmap::fromImage(Image));
}

// Blocks until decoding ends, then places every ready result directly instead of waiting for the
// queued resultReadyAt signals.
void TProgressForm::WaitForThumbnails() {
    if (!FThumbnails)
        return;
    FThumbnails->waitForFinished();
    for (int I = 0; I < FMissedPictures.size(); ++I)
        if (FThumbnails->future().isResultReadyAt(I))
            PutThumbnail(FThumbnails, I);
}

void TProgressForm::ExportCsvClick() {
    const bool AllPlayers = CsvScope->currentIndex() == 1;
    const QString File = QFileDialog::getSaveFileName(
        this, tr("Export CSV"), QDir::home().filePath(QStringLiteral("tandrel-journal.csv")),
        tr("CSV files (*.csv);;All files (*)"));
    // An empty name means the dialog was cancelled; nothing is written.
    if (!File.isEmpty())
        ExportCsvTo(File, AllPlayers);
}

bool TProgressForm::ExportCsvTo(const QString& File, bool AllPlayers) {
    // All players sends an empty name to WriteCsv. The result is true once the file is written;
    // otherwise a message box names the file and the reason, and the result is false.
    const QString Player = AllPlayers ? QString() : ShownPlayer();
    // The rows are read where the journal is kept; the window waits for them
    // as a save dialog waits for its file.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // result() blocks the interface thread until the journal answers; the wait cursor is set
    // before and restored right after.
    QByteArray Csv = Journal()
                         .Ask<QByteArray>([Player](TJournal& J) {
                             QBuffer Out;
                             Out.open(QIODevice::WriteOnly);
                             J.WriteCsv(Out, Player);
                             return Out.data();
                         })
                         .result();
    QGuiApplication::restoreOverrideCursor();
    // Even a journal without rows gives its header line: nothing at all
    // means the journal could not be read.
    QString Error;
    if (Csv.isEmpty()) {
        Error = tr("The journal could not be read.");
    } else {
        QSaveFile Out(File);
        // QSaveFile writes beside the target and replaces it only at commit, so a failed export
        // leaves an existing file as it was; the || chain stops at the first failing step, whose
        // errorString is kept.
        if (!Out.open(QIODevice::WriteOnly) || Out.write(Csv) != Csv.size() || !Out.commit())
            Error = Out.errorString();
    }
    if (Error.isEmpty())
        return true;
    MessageBox(tr("The journal could not be exported to %1.\n%2").arg(File, Error),
               tr("Export CSV"), MB_OK);
    return false;
}

void TProgressForm::PrintClick() {
    QPrinter Printer(QPrinter::HighResolution);
    Printer.setDocName(tr("Tandrel results of %1").arg(ShownPlayer()));
    QPrintDialog Dialog(&Printer, this);
    Dialog.setWindowTitle(tr("Print Results"));
    // Printing happens only when the player accepts the dialog; cancelling prints nothing.
    if (Dialog.exec() == QDialog::Accepted)
        PrintResults(Printer);
}

void TProgressForm::PrintResults(QPrinter& Printer) {
    // Prints without any dialog; PrintClick calls it after the player accepts.
    ResultsSheet()->print(&Printer);
}

// Built from FSummary, with the totals taken from TotalsLabel's current text, so the sheet matches
// what the window shows; the caller owns the returned document.
std::unique_ptr<QTextDocument> TProgressForm::ResultsSheet() const {
    const TProgressSummary& S = FSummary;
    const QLocale Locale;
    // Every name comes from a player or a file: escaped, so "<b>" prints as
    // written.
    QString Html =
        QStringLiteral("<h1>") + tr("Results of %1").arg(ShownText(ShownPlayer())).toHtmlEscaped() +
        QStringLiteral("</h1><p>") + TotalsLabel->text().toHtmlEscaped() + QStringLiteral("</p>");

    QStringList Games;
    for (int I = 0; I < S.Games.size(); ++I) {
        const TGamePoint& Game = S.Games[I];
        // Games are numbered from 1, as on the score chart's x axis.
        Games.append(QStringLiteral("<tr>") + Cell(QString::number(I + 1)) +
                     Cell(Locale.toString(Game.Start, QLocale::ShortFormat)) +
                     Cell(Game.Kind == TGameKind::Relaxed ? tr("relaxed") : tr("timed")) +
                     Cell(QString::number(Game.Score)) + QStringLiteral("</tr>"));
    }
    Html += QStringLiteral("<h2>") + tr("Games").toHtmlEscaped() + QStringLiteral("</h2>") +
            Table({tr("Game"), tr("Started"), tr("Kind"), tr("Score")}, Games);

    QStringList Rates;
    for (const TCollectionRate& Rate : S.Rates)
        Rates.append(QStringLiteral("<tr>") + Cell(ShownText(Rate.Collection)) +
                     Cell(QString::number(Rate.Right)) + Cell(QString::number(Rate.Answers)) +
                     Cell(PercentText(Rate.Right, Rate.Answers) + QStringLiteral(" %")) +
                     QStringLiteral("</tr>"));
    Html += QStringLiteral("<h2>") + tr("Right answers per collection").toHtmlEscaped() +
            QStringLiteral("</h2>") +
            Table({tr("Collection"), tr("Right"), tr("Answers"), tr("Rate")}, Rates);

    QStringList Missed;
    for (const TMissedPicture& Picture : S.MostMissed)
        Missed.append(QStringLiteral("<tr>") + Cell(ShownText(MissedName(Picture))) +
                      Cell(ShownText(PicturePath(Picture))) +
                      Cell(tr("missed %1 of %2").arg(Picture.Misses).arg(Picture.Answers)) +
                      QStringLiteral("</tr>"));
    Html += QStringLiteral("<h2>") + tr("Pictures missed most").toHtmlEscaped() +
            QStringLiteral("</h2>") + Table({tr("Name"), tr("Picture"), tr("Missed")}, Missed);

    // setHtml is applied to a new document on each call, so every sheet reflects the summary of
    // that moment.
    auto Sheet = std::make_unique<QTextDocument>();
    Sheet->setHtml(Html);
    return Sheet;
}
