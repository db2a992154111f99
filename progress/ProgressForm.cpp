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
#include <atomic>
#include <cmath>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QFutureWatcher>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QMap>
#include <QPixmap>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableWidget>
#include <QtConcurrent/QtConcurrentMap>
#include <QTextDocument>
#include <QTimer>
#include <QValueAxis>
#include <QVBoxLayout>

TLazyForm<TProgressForm> ProgressForm;

namespace {
// Five pictures a row: the twenty most missed fit in four rows.
constexpr int MissedColumns = 5;
// Below this the charts' axis texts crowd their lines out.
constexpr int ChartHeight = 260;
constexpr int ChartWidth = 420;
// A chart is drawn this much higher than wide, however much height the
// window has to spare.
constexpr double ChartAspect = 0.6;
// A collection's name on the rate chart wraps into lines of about this many
// characters, and is cut after this many: a folder name of a hundred
// characters must not push the bars off the chart.
constexpr int LabelLineCharacters = 16;
constexpr qsizetype MaxLabelCharacters = 60;

// Right answers of Answers in percent, 0 without answers. Counts of a long
// journal (or of a damaged one) may pass what an int holds.
double RatePercent(qint64 Right, qint64 Answers) {
    return Answers > 0 ? 100.0 * double(Right) / double(Answers) : 0.0;
}

QString PercentText(qint64 Right, qint64 Answers) {
    return QLocale().toString(RatePercent(Right, Answers), 'f', 0);
}

QString PicturePath(const TMissedPicture& Missed) {
    return QDir(Missed.Collection).filePath(Missed.Picture);
}

// The name under a missed picture: the name the game asked for; a picture
// asked without a caption goes by its file name.
QString MissedName(const TMissedPicture& Missed) {
    return Missed.Name.isEmpty() ? QFileInfo(Missed.Picture).completeBaseName() : Missed.Name;
}

// How a collection in the player's own folder is told apart, as the
// collection tree marks it.
const QString OwnCollectionMark = QStringLiteral(" (mine)");

QString FolderName(const QString& Collection) {
    QString Path = Collection;
    while (Path.size() > 1 && Path.endsWith(QLatin1Char('/')))
        Path.chop(1);
    const QString Name = QFileInfo(Path).fileName();
    return Name.isEmpty() ? Path : Name;
}

// Qt Charts lays out every axis label, title and legend text as rich text. A
// name from a folder or a player goes in escaped, so "<img src=...>" is shown
// as written and never loaded, and "<h1>" draws no heading.
QString ChartText(const QString& Text) {
    return Text.toHtmlEscaped();
}

// A line of a category's name, its spaces kept as they are instead of
// running together.
QString CategoryLine(const QString& Text) {
    return ChartText(Text).replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
}

// Text broken into lines no wider than Width: after a space, and inside a
// word that is wider on its own. The lines joined give the text again.
QStringList WrappedLines(const QString& Text, const QFontMetricsF& Metrics, qreal Width) {
    const auto Fits = [&](const QString& Candidate) {
        return Metrics.horizontalAdvance(Candidate.trimmed()) <= Width;
    };
    QStringList Lines;
    QString Line;
    for (qsizetype Start = 0; Start < Text.size();) {
        // A word with the spaces after it.
        qsizetype End = Start;
        while (End < Text.size() && Text.at(End) != QLatin1Char(' '))
            ++End;
        while (End < Text.size() && Text.at(End) == QLatin1Char(' '))
            ++End;
        const QString Word = Text.mid(Start, End - Start);
        Start = End;
        if (Fits(Line + Word)) {
            Line += Word;
            continue;
        }
        if (!Line.isEmpty())
            Lines.append(Line);
        Line.clear();
        for (const QChar Character : Word) {
            // A surrogate pair stays together: its low half joins the high one.
            if (!Line.isEmpty() && !Character.isLowSurrogate() && !Fits(Line + Character)) {
                Lines.append(Line);
                Line.clear();
            }
            Line += Character;
        }
    }
    if (!Line.isEmpty() || Lines.isEmpty())
        Lines.append(Line);
    return Lines;
}

// Decoded off the interface thread at the grid's size: a folder of camera
// photos must not hold the window up. A missing or broken file gives a null
// picture, and the cell shows a placeholder.
QImage DecodeThumbnail(const QString& Path) {
    return ReadPictureFile(Path, TProgressForm::ThumbnailSize(), FitWithin).Image;
}

// A cell of the players' table that sorts by its number, not its text
// ("10:05" after "9:59", "100 %" after "99 %").
class TNumberItem : public QTableWidgetItem {
public:
    TNumberItem(const QString& Text, double Value) : QTableWidgetItem(Text) {
        setData(Qt::UserRole, Value);
        setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    bool operator<(const QTableWidgetItem& Other) const override {
        return data(Qt::UserRole).toDouble() < Other.data(Qt::UserRole).toDouble();
    }
};

// The score axis: lines at a round interval (1, 2 or 5 times a power of
// ten), from a little below the lowest score to a line above the highest.
// No point lies on the chart's edge, where half of it was cut off: a game
// scored 0 sits a little above the bottom, whose line is not labelled.
struct TScoreScale {
    double Min = 0;
    double Max = 10;
    double Interval = 2;
};

TScoreScale ScoreScale(double Lowest, double Highest) {
    const double Span = std::max(10.0, Highest - Lowest);
    const double Rough = Span / 5;
    const double Power = std::pow(10.0, std::floor(std::log10(Rough)));
    const double Step = Rough / Power;
    TScoreScale Scale;
    Scale.Interval = Power * (Step > 5 ? 10 : Step > 2 ? 5 : Step > 1 ? 2 : 1);
    const double Margin = Span / 20;
    Scale.Max = std::ceil((std::max(Highest, 0.0) + Margin) / Scale.Interval) * Scale.Interval;
    Scale.Max = std::max(Scale.Max, std::ceil(10 / Scale.Interval) * Scale.Interval);
    Scale.Min =
        Lowest < 0 ? std::floor((Lowest - Margin) / Scale.Interval) * Scale.Interval : -Margin;
    return Scale;
}

// A chart keeps its proportions: as wide as its place, and as high as that
// width asks (or as its rows need), whatever height the window has to spare.
// With one game and one missed picture the charts were stretched over the
// whole window.
class TChartView : public QChartView {
public:
    explicit TChartView(QWidget* Parent) : QChartView(Parent) {
        QSizePolicy Policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        Policy.setHeightForWidth(true);
        setSizePolicy(Policy);
    }
    // The height the chart's rows need, whatever its width.
    void SetNeededHeight(int Height) {
        FNeededHeight = Height;
        updateGeometry();
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int Width) const override {
        return std::max({int(Width * ChartAspect), minimumHeight(), FNeededHeight});
    }
    QSize sizeHint() const override { return {ChartWidth, heightForWidth(ChartWidth)}; }

private:
    int FNeededHeight = 0;
};

QChart* NewChart(const QString& Title) {
    auto* Chart = new QChart;
    Chart->setTitle(Title);
    Chart->setAnimationOptions(QChart::NoAnimation);
    Chart->legend()->setAlignment(Qt::AlignBottom);
    return Chart;
}

QChartView* NewChartView(QWidget* Parent, const QString& Name) {
    auto* View = new TChartView(Parent);
    View->setObjectName(Name);
    View->setRenderHint(QPainter::Antialiasing);
    View->setMinimumSize(ChartWidth, ChartHeight);
    return View;
}

// The view takes the new chart and drops the old one with its series.
void Replace(QChartView* View, QChart* Chart) {
    QChart* Old = View->chart();
    View->setChart(Chart);
    delete Old;
}

QString Cell(const QString& Text) {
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
    return QStringLiteral("<table border='1' cellspacing='0' cellpadding='3'>") +
           HeaderRow(Titles) + Rows.join(QString()) + QStringLiteral("</table>");
}
} // namespace

QString TimePlayedText(qint64 Seconds) {
    const qint64 Minutes = std::max<qint64>(Seconds, 0) / 60;
    return QStringLiteral("%1:%2").arg(Minutes / 60).arg(Minutes % 60, 2, 10, QLatin1Char('0'));
}

QStringList CollectionLabels(const QList<TCollectionRate>& Rates) {
    // The chart's category axis keeps one bar per distinct text: a second
    // "Birds" would lose its bar, and every bar after it would slide onto
    // the wrong name. Names are cut before they are told apart, as two long
    // names may differ only after the cut.
    QStringList Labels;
    for (const TCollectionRate& Rate : Rates) {
        const QString Name = ShownText(
            Rate.Name.isEmpty() ? FolderName(Rate.Collection) : Rate.Name, MaxLabelCharacters);
        QString Label = Name;
        for (int N = 2; Labels.contains(Label); ++N)
            Label = QStringLiteral("%1 (%2)").arg(Name).arg(N);
        Labels.append(Label);
    }
    return Labels;
}

QString CollectionPlace(const QString& Collection) {
    // Named as the collection tree and the CSV export name it: the player's
    // own collections carry the tree's mark after their top folder.
    QString Below;
    const TCollectionRoot Root = TJournalRoots::Current().RootOf(Collection, Below);
    while (Below.endsWith(QLatin1Char('/')))
        Below.chop(1);
    if (Root == TCollectionRoot::Absolute || Below.isEmpty())
        return FolderName(Collection);
    if (Root == TCollectionRoot::PlayerFolder) {
        const qsizetype Slash = Below.indexOf(QLatin1Char('/'));
        return Slash < 0 ? Below + OwnCollectionMark
                         : Below.left(Slash) + OwnCollectionMark + Below.mid(Slash);
    }
    return Below;
}

namespace {
// A missed picture as the player knows it: "Animals/Birds/p01.bmp".
QString PicturePlace(const TMissedPicture& Missed) {
    return CollectionPlace(Missed.Collection) + QLatin1Char('/') + Missed.Picture;
}
} // namespace

// An export running on the journal's thread: what it has done, and whether
// the player has stopped it. Shared with the worker, which may still be
// writing when the window has gone.
struct TProgressForm::TExportState {
    std::atomic<bool> Stop = false;
    std::atomic<qint64> Done = 0;
    std::atomic<qint64> Total = 0;
};

TProgressForm::TProgressForm(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("ProgressForm"));
    setWindowTitle(tr("Progress"));
    setModal(false);
    CreateControls();
    ShowSummary(TProgressSummary{});
}

TProgressForm::~TProgressForm() {
    // Decoding that is still running keeps its own copies; what has not
    // started is not wanted any more. An export still running stops at its
    // next rows and leaves no file.
    if (FThumbnails)
        FThumbnails->cancel();
    if (FExport)
        FExport->Stop = true;
}

QSize TProgressForm::ThumbnailSize() {
    return {96, 72};
}

void TProgressForm::CreateControls() {
    PlayerLabel = new QLabel(this);
    PlayerLabel->setObjectName(QStringLiteral("PlayerLabel"));
    PlayerLabel->setTextFormat(Qt::PlainText);
    QFont Heading = PlayerLabel->font();
    Heading.setBold(true);
    PlayerLabel->setFont(Heading);

    // One choice for what the window shows, what it prints and what it
    // exports: a teacher who picks all players gets them in all three.
    auto* ScopeLabel = new QLabel(tr("S&how:"), this);
    ScopeCombo = new QComboBox(this);
    ScopeCombo->setObjectName(QStringLiteral("ScopeCombo"));
    ScopeCombo->addItem(tr("This player"));
    ScopeCombo->addItem(tr("All players"));
    ScopeLabel->setBuddy(ScopeCombo);
    connect(ScopeCombo, &QComboBox::currentIndexChanged, this,
            [this](int Index) { Guarded([&] { SetShowsAllPlayers(Index == 1); }); });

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

    ExportButton = new QPushButton(tr("&Export CSV"), this);
    ExportButton->setObjectName(QStringLiteral("ExportButton"));
    PrintButton = new QPushButton(tr("&Print"), this);
    PrintButton->setObjectName(QStringLiteral("PrintButton"));
    CloseButton = new QPushButton(tr("&Close"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->setDefault(true);
    connect(ExportButton, &QPushButton::clicked, this,
            [this] { Guarded([&] { ExportCsvClick(); }); });
    connect(PrintButton, &QPushButton::clicked, this, [this] { Guarded([&] { PrintClick(); }); });
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::close);

    auto* Top = new QHBoxLayout;
    Top->addWidget(PlayerLabel, 1);
    Top->addWidget(ScopeLabel);
    Top->addWidget(ScopeCombo);

    auto* Buttons = new QHBoxLayout;
    Buttons->addWidget(ExportButton);
    Buttons->addWidget(PrintButton);
    Buttons->addStretch();
    Buttons->addWidget(CloseButton);

    auto* Layout = new QVBoxLayout(this);
    Layout->addLayout(Top);
    Layout->addWidget(Pages, 1);
    Layout->addLayout(Buttons);
}

QWidget* TProgressForm::CreateResultsPage() {
    ResultsPage = new QWidget;
    ResultsPage->setObjectName(QStringLiteral("ResultsPage"));
    TotalsLabel = new QLabel(ResultsPage);
    TotalsLabel->setObjectName(QStringLiteral("TotalsLabel"));
    TotalsLabel->setTextFormat(Qt::PlainText);
    TotalsLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // The class view: a teacher sees every player at a glance, and sorts by
    // any column.
    PlayersTable = new QTableWidget(0, 5, ResultsPage);
    PlayersTable->setObjectName(QStringLiteral("PlayersTable"));
    PlayersTable->setHorizontalHeaderLabels(
        {tr("Player"), tr("Games"), tr("Answers"), tr("Right answers"), tr("Time played")});
    PlayersTable->verticalHeader()->hide();
    PlayersTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    PlayersTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    PlayersTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PlayersTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    PlayersTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PlayersTable->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    PlayersTable->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    PlayersTable->hide();

    ScoreChart = NewChartView(ResultsPage, QStringLiteral("ScoreChart"));
    RateChart = NewChartView(ResultsPage, QStringLiteral("RateChart"));
    // Side by side, each as high as its own width and rows ask: the score
    // chart is not drawn out to the height of a long list of collections.
    auto* Charts = new QHBoxLayout;
    Charts->addWidget(ScoreChart, 1, Qt::AlignTop);
    Charts->addWidget(RateChart, 1, Qt::AlignTop);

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
    Layout->addWidget(PlayersTable);
    Layout->addLayout(Charts);
    Layout->addWidget(MissedHeading);
    Layout->addWidget(MissedGrid);
    Layout->addStretch();
    return ResultsPage;
}

void TProgressForm::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    if (FPlaced || Event->spontaneous())
        return;
    FPlaced = true;
    Guarded([&] {
        // As large as the charts and the grid ask, within the screen.
        QSize Size = sizeHint().expandedTo(QSize(900, 760));
        if (const QScreen* Screen = screen())
            Size = Size.boundedTo(Screen->availableGeometry().size() * 9 / 10);
        resize(Size);
        TakeGameIcon(this, MainWindowFor(this));
        CentreOn(this, MainWindowFor(this));
    });
}

void TProgressForm::ShowFor(const QString& Player) {
    FPlayer = Player;
    show();
    raise();
    activateWindow();
    ReadSummary();
}

bool TProgressForm::ShowsAllPlayers() const {
    return ScopeCombo->currentIndex() == 1;
}

void TProgressForm::SetShowsAllPlayers(bool AllPlayers) {
    {
        const QSignalBlocker Quiet(ScopeCombo);
        ScopeCombo->setCurrentIndex(AllPlayers ? 1 : 0);
    }
    ReadSummary();
}

void TProgressForm::ReadSummary() {
    const bool AllPlayers = ShowsAllPlayers();
    PlayerLabel->setText(AllPlayers ? tr("All players") : ShownText(FPlayer));
    Pages->setCurrentWidget(ReadingLabel);
    ExportButton->setEnabled(false);
    PrintButton->setEnabled(false);

    // The watcher of an earlier request goes, and with it its answer: a
    // summary of the player (or the class) shown before must not fill this
    // one's window.
    delete FReading;
    FReading = new QFutureWatcher<TProgressSummary>(this);
    QFutureWatcher<TProgressSummary>* Watcher = FReading;
    connect(Watcher, &QFutureWatcherBase::finished, this, [this, Watcher, AllPlayers] {
        Guarded([&] {
            if (Watcher != FReading)
                return;
            TProgressSummary Read =
                Watcher->future().resultCount() > 0 ? Watcher->result() : TProgressSummary{};
            Read.AllPlayers = AllPlayers;
            ShowSummary(Read);
        });
    });
    const QString Player = FPlayer;
    Watcher->setFuture(Journal().Ask<TProgressSummary>([Player, AllPlayers](TJournal& J) {
        return AllPlayers ? J.ProgressOfAllPlayers() : J.Progress(Player);
    }));
}

QString TProgressForm::ShownPlayer() const {
    return FSummary.Player.isEmpty() ? FPlayer : FSummary.Player;
}

void TProgressForm::ShowSummary(const TProgressSummary& Summary) {
    FSummary = Summary;
    {
        const QSignalBlocker Quiet(ScopeCombo);
        ScopeCombo->setCurrentIndex(Summary.AllPlayers ? 1 : 0);
    }
    PlayerLabel->setText(Summary.AllPlayers ? tr("All players") : ShownText(ShownPlayer()));
    const bool Empty = Summary.GamesPlayed == 0 && Summary.Games.isEmpty() && Summary.Answers == 0;
    FillTotals();
    FillPlayersTable();
    FillScoreChart();
    FillRateChart();
    FillMissedGrid();
    Pages->setCurrentWidget(Empty ? static_cast<QWidget*>(EmptyLabel) : ResultsArea);
    // The rows of all players can be exported while this one has none.
    ExportButton->setEnabled(!FExport);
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

void TProgressForm::FillPlayersTable() {
    PlayersTable->setVisible(FSummary.AllPlayers);
    PlayersTable->setSortingEnabled(false);
    PlayersTable->setRowCount(0);
    if (!FSummary.AllPlayers)
        return;
    const QLocale Locale;
    PlayersTable->setRowCount(int(FSummary.Players.size()));
    for (int Row = 0; Row < FSummary.Players.size(); ++Row) {
        const TPlayerTotals& Player = FSummary.Players[Row];
        // A table cell shows its text as it is: a name such as "<b>" stays.
        // By name, as the journal orders them (ignoring case).
        auto* Name = new TNumberItem(ShownText(Player.Player, 60), Row);
        Name->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        Name->setToolTip(PlainToolTip(Player.Player));
        PlayersTable->setItem(Row, 0, Name);
        PlayersTable->setItem(
            Row, 1,
            new TNumberItem(Locale.toString(Player.GamesPlayed), double(Player.GamesPlayed)));
        PlayersTable->setItem(
            Row, 2, new TNumberItem(Locale.toString(Player.Answers), double(Player.Answers)));
        PlayersTable->setItem(
            Row, 3,
            new TNumberItem(PercentText(Player.RightAnswers, Player.Answers) + QStringLiteral(" %"),
                            RatePercent(Player.RightAnswers, Player.Answers)));
        PlayersTable->setItem(
            Row, 4,
            new TNumberItem(TimePlayedText(Player.SecondsPlayed), double(Player.SecondsPlayed)));
    }
    PlayersTable->setSortingEnabled(true);
    // As high as its rows: the window's own scroll bar reaches them all.
    PlayersTable->resizeRowsToContents();
    PlayersTable->setFixedHeight(PlayersTable->horizontalHeader()->sizeHint().height() +
                                 PlayersTable->verticalHeader()->length() +
                                 2 * PlayersTable->frameWidth());
}

void TProgressForm::FillScoreChart() {
    QChart* Chart = NewChart(tr("Score per game"));
    // Relaxed games have no time bonus: on one line with the timed games
    // they would read as a slump. Each kind has its own line, over the
    // game's number among all games played; with all players, each player
    // has a line (two if they played both kinds) over their own games.
    QMap<QString, QLineSeries*> Lines;
    QHash<QString, int> GamesOf;
    const auto LineOf = [&](const QString& Key, const QString& Name) {
        QLineSeries*& Line = Lines[Key];
        if (!Line) {
            Line = new QLineSeries;
            Line->setName(Name);
        }
        return Line;
    };
    // In doubles: a score read from the journal may be anything a 64-bit
    // field holds, and a margin added to the highest in integers wrapped
    // round to the lowest. A score may fall below zero (more wrong clicks
    // than right ones): such a game stays on the chart, below the zero line.
    double Highest = 0;
    double Lowest = 0;
    int Count = 0;
    for (int I = 0; I < FSummary.Games.size(); ++I) {
        const TGamePoint& Game = FSummary.Games[I];
        const bool Relaxed = Game.Kind == TGameKind::Relaxed;
        const QString Kind = Relaxed ? QStringLiteral("1") : QStringLiteral("0");
        QLineSeries* Line = nullptr;
        int Number = I + 1;
        if (FSummary.AllPlayers) {
            const QString Fold = Game.Player.toCaseFolded();
            Number = ++GamesOf[Fold];
            const QString Player = ChartText(ShownText(Game.Player, 30));
            Line =
                LineOf(Fold + QChar(0) + Kind, Relaxed ? tr("%1 (relaxed)").arg(Player) : Player);
        } else {
            Line = LineOf(Kind, Relaxed ? tr("Relaxed games") : tr("Timed games"));
        }
        const double Score = double(Game.Score);
        Line->append(Number, Score);
        Count = std::max(Count, Number);
        Highest = std::max(Highest, Score);
        Lowest = std::min(Lowest, Score);
    }
    auto* X = new QValueAxis;
    X->setTitleText(tr("Game"));
    // "%d" would print the low half of a 64-bit number.
    X->setLabelFormat(QStringLiteral("%.0f"));
    // Half a game either side: a point on the axis's end is drawn half off
    // the chart. Ticks on whole games only, about ten of them: a tick between
    // two games would name a game that is not there.
    X->setRange(0.5, std::max(1, Count) + 0.5);
    X->setTickType(QValueAxis::TicksDynamic);
    X->setTickAnchor(1);
    X->setTickInterval(std::max(1, (Count + 9) / 10));
    auto* Y = new QValueAxis;
    Y->setTitleText(tr("Score"));
    const TScoreScale Scale = ScoreScale(Lowest, Highest);
    // Whole numbers, as long as their digits fit beside the chart; a score
    // of twenty digits in three ("1.5e+19").
    const bool Huge = std::max(std::abs(Scale.Min), std::abs(Scale.Max)) >= 1e12;
    Y->setLabelFormat(Huge ? QStringLiteral("%.3g") : QStringLiteral("%.0f"));
    Y->setRange(Scale.Min, Scale.Max);
    Y->setTickType(QValueAxis::TicksDynamic);
    Y->setTickAnchor(0);
    Y->setTickInterval(Scale.Interval);
    Chart->addAxis(X, Qt::AlignBottom);
    Chart->addAxis(Y, Qt::AlignLeft);
    for (QLineSeries* Series : std::as_const(Lines)) {
        Series->setPointsVisible(true);
        Chart->addSeries(Series);
        Series->attachAxis(X);
        Series->attachAxis(Y);
    }
    Replace(ScoreChart, Chart);
}

void TProgressForm::FillRateChart() {
    QChart* Chart = NewChart(tr("Right answers per collection"));
    // Bars lying down, the collections' names beside them: names stand in
    // a row of their own however many collections there are, where under
    // standing bars they were cut to "Anim...". The chart puts its first
    // bar at the bottom: the bars go in last first, so that the collections
    // read from the top in name order.
    auto* Rates = new QBarSet(tr("Right answers (%)"));
    for (auto Rate = FSummary.Rates.crbegin(); Rate != FSummary.Rates.crend(); ++Rate)
        Rates->append(RatePercent(Rate->Right, Rate->Answers));
    connect(Rates, &QBarSet::hovered, this,
            [this](bool Hovering, int Index) { Guarded([&] { ShowRateTip(Hovering, Index); }); });
    auto* Series = new QHorizontalBarSeries;
    Series->append(Rates);
    Chart->addSeries(Series);
    auto* Names = new QBarCategoryAxis;
    auto* Percent = new QValueAxis;
    Percent->setRange(0, 100);
    Percent->setLabelFormat(QStringLiteral("%d"));
    Percent->setTitleText(tr("%"));
    // The chart's theme gives the axis its font: the names are wrapped after.
    Chart->addAxis(Names, Qt::AlignLeft);
    Chart->addAxis(Percent, Qt::AlignBottom);
    const QFontMetricsF Metrics(Names->labelsFont());
    const qreal LineWidth = Metrics.averageCharWidth() * LabelLineCharacters;
    qsizetype MostLines = 1;
    QStringList Categories;
    for (const QString& Label : CollectionLabels(FSummary.Rates)) {
        QStringList Lines = WrappedLines(Label, Metrics, LineWidth);
        MostLines = std::max(MostLines, Lines.size());
        for (QString& Line : Lines)
            Line = CategoryLine(Line);
        Categories.append(Lines.join(QStringLiteral("<br>")));
    }
    std::reverse(Categories.begin(), Categories.end());
    Names->append(Categories);
    Series->attachAxis(Names);
    Series->attachAxis(Percent);
    Replace(RateChart, Chart);
    // Each name has the height of its lines and a line more (the label's
    // padding); the axis lays out two rows more than it has names, and the
    // title, the legend and the percent axis take about eight lines.
    const double Rows = double(Categories.size()) + 2;
    static_cast<TChartView*>(RateChart)->SetNeededHeight(
        int(std::ceil(Metrics.lineSpacing() * (8 + Rows * double(MostLines + 1)))));
    RateChart->setToolTip(QString());
}

void TProgressForm::ShowRateTip(bool Hovering, int Index) {
    // Two collections can share a folder name; where each lies tells them
    // apart. The bars run from the last collection to the first.
    const qsizetype Collection = FSummary.Rates.size() - 1 - Index;
    if (!Hovering || Index < 0 || Collection < 0) {
        RateChart->setToolTip(QString());
        return;
    }
    const TCollectionRate& Rate = FSummary.Rates[Collection];
    RateChart->setToolTip(PlainToolTip(tr("%1\n%2 of %3 answers right (%4 %)")
                                           .arg(CollectionPlace(Rate.Collection))
                                           .arg(Rate.Right)
                                           .arg(Rate.Answers)
                                           .arg(PercentText(Rate.Right, Rate.Answers))));
}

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
        Picture->setTextFormat(Qt::PlainText);
        Picture->setToolTip(PlainToolTip(PicturePlace(Missed)));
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
    if (FSummary.MostMissed.isEmpty())
        return;
    QStringList Paths;
    for (const TMissedPicture& Missed : FSummary.MostMissed)
        Paths.append(PicturePath(Missed));
    FThumbnails = new QFutureWatcher<QImage>(this);
    QFutureWatcher<QImage>* Watcher = FThumbnails;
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
    QLabel* Picture = FMissedPictures[Index];
    if (!Image.isNull()) {
        Picture->setPixmap(QPixmap::fromImage(Image));
        return;
    }
    // A picture moved, deleted or damaged since it was missed: a frame with
    // its file name, so the cell does not look as if it were still loading.
    const TMissedPicture& Missed = FSummary.MostMissed[Index];
    Picture->setFrameShape(QFrame::Box);
    Picture->setEnabled(false);
    Picture->setWordWrap(true);
    Picture->setText(ShownText(Missed.Picture, 40));
    Picture->setToolTip(
        PlainToolTip(tr("This picture is gone or cannot be read: %1").arg(PicturePlace(Missed))));
}

void TProgressForm::WaitForThumbnails() {
    if (!FThumbnails)
        return;
    FThumbnails->waitForFinished();
    for (int I = 0; I < FMissedPictures.size(); ++I)
        if (FThumbnails->future().isResultReadyAt(I))
            PutThumbnail(FThumbnails, I);
}

void TProgressForm::ExportCsvClick() {
    const bool AllPlayers = ShowsAllPlayers();
    const QString File = QFileDialog::getSaveFileName(
        this, tr("Export CSV"), QDir::home().filePath(QStringLiteral("tandrel-journal.csv")),
        tr("CSV files (*.csv);;All files (*)"));
    if (!File.isEmpty())
        StartExport(File, AllPlayers);
}

void TProgressForm::StartExport(const QString& File, bool AllPlayers) {
    // One export at a time: the button is off while one runs.
    if (FExport)
        return;
    const QString Player = AllPlayers ? QString() : ShownPlayer();
    auto State = std::make_shared<TExportState>();
    FExport = State;
    ExportButton->setEnabled(false);

    // The rows are read and written where the journal is kept, batch by
    // batch: a journal of a million answers neither holds the window nor
    // fills the memory. The dialog shows itself if the export takes a
    // moment; its Cancel stops the export, and the file is not made.
    ExportProgress = new QProgressDialog(this);
    ExportProgress->setObjectName(QStringLiteral("ExportProgress"));
    ExportProgress->setWindowTitle(tr("Export CSV"));
    ExportProgress->setLabelText(tr("Exporting the journal…"));
    ExportProgress->setWindowModality(Qt::WindowModal);
    ExportProgress->setAutoReset(false);
    ExportProgress->setAutoClose(false);
    ExportProgress->setRange(0, 0);
    ExportProgress->setMinimumDuration(400);
    connect(ExportProgress, &QProgressDialog::canceled, this, [State] { State->Stop = true; });
    auto* Ticker = new QTimer(ExportProgress);
    connect(Ticker, &QTimer::timeout, this, [this] { Guarded([&] { ShowExportProgress(); }); });
    Ticker->start(100);

    auto* Watcher = new QFutureWatcher<TCsvExport>(this);
    connect(Watcher, &QFutureWatcherBase::finished, this, [this, Watcher, File, State] {
        Guarded([&] {
            Watcher->deleteLater();
            TCsvExport Result;
            if (Watcher->future().resultCount() > 0)
                Result = Watcher->result();
            else
                Result.Error = tr("The journal could not be read.");
            if (State != FExport)
                return;
            if (Result.Outcome == TCsvExportOutcome::Written)
                EndExport(File, true, QString());
            else
                EndExport(File, false,
                          Result.Outcome == TCsvExportOutcome::Stopped ? QString() : Result.Error);
        });
    });
    Watcher->setFuture(Journal().ExportCsv(File, Player, [State](qint64 Done, qint64 Total) {
        State->Done = Done;
        State->Total = Total;
        return !State->Stop.load();
    }));
}

void TProgressForm::ShowExportProgress() {
    const QPointer<QProgressDialog> Dialog = ExportProgress;
    if (!Dialog || !FExport)
        return;
    const qint64 Done = FExport->Done;
    const qint64 Total = FExport->Total;
    if (Total <= 0)
        return;
    const QLocale Locale;
    Dialog->setLabelText(tr("Exporting the journal: %1 of %2 answers")
                             .arg(Locale.toString(Done), Locale.toString(Total)));
    // The dialog counts in int: a journal of more answers is shown in
    // thousandths.
    Dialog->setMaximum(1000);
    Dialog->setValue(int(std::min<qint64>(1000, Done * 1000 / Total)));
}

void TProgressForm::EndExport(const QString& File, bool Written, const QString& Error) {
    FExport.reset();
    if (ExportProgress) {
        ExportProgress->hide();
        ExportProgress->deleteLater();
        ExportProgress = nullptr;
    }
    ExportButton->setEnabled(Pages->currentWidget() != ReadingLabel);
    // Stopped by the player: nothing to tell.
    if (!Written && !Error.isEmpty())
        MessageBox(tr("The journal could not be exported to %1.\n%2").arg(File, Error),
                   tr("Export CSV"), MB_OK);
    emit ExportFinished(Written);
}

bool TProgressForm::ExportCsvTo(const QString& File, bool AllPlayers) {
    if (FExport)
        return false;
    bool Written = false;
    QEventLoop Waiting;
    const QMetaObject::Connection Ended =
        connect(this, &TProgressForm::ExportFinished, &Waiting, [&](bool Done) {
            Written = Done;
            Waiting.quit();
        });
    StartExport(File, AllPlayers);
    if (FExport)
        Waiting.exec();
    disconnect(Ended);
    return Written;
}

void TProgressForm::PrintClick() {
    QPrinter Printer(QPrinter::HighResolution);
    Printer.setDocName(FSummary.AllPlayers ? tr("Tandrel results of all players")
                                           : tr("Tandrel results of %1").arg(ShownPlayer()));
    QPrintDialog Dialog(&Printer, this);
    Dialog.setWindowTitle(tr("Print Results"));
    if (Dialog.exec() == QDialog::Accepted)
        PrintResults(Printer);
}

void TProgressForm::PrintResults(QPrinter& Printer) {
    ResultsSheet()->print(&Printer);
}

std::unique_ptr<QTextDocument> TProgressForm::ResultsSheet() const {
    const TProgressSummary& S = FSummary;
    const QLocale Locale;
    // Every name comes from a player or a file: escaped, so "<b>" prints as
    // written.
    const QString Title = S.AllPlayers ? tr("Results of all players")
                                       : tr("Results of %1").arg(ShownText(ShownPlayer()));
    QString Html = QStringLiteral("<h1>") + Title.toHtmlEscaped() + QStringLiteral("</h1><p>") +
                   TotalsLabel->text().toHtmlEscaped() + QStringLiteral("</p>");

    if (S.AllPlayers) {
        QStringList Players;
        for (const TPlayerTotals& Player : S.Players)
            Players.append(
                QStringLiteral("<tr>") + Cell(ShownText(Player.Player)) +
                Cell(Locale.toString(Player.GamesPlayed)) + Cell(Locale.toString(Player.Answers)) +
                Cell(PercentText(Player.RightAnswers, Player.Answers) + QStringLiteral(" %")) +
                Cell(TimePlayedText(Player.SecondsPlayed)) + QStringLiteral("</tr>"));
        Html += QStringLiteral("<h2>") + tr("Players").toHtmlEscaped() + QStringLiteral("</h2>") +
                Table({tr("Player"), tr("Games"), tr("Answers"), tr("Right answers"),
                       tr("Time played")},
                      Players);
    }

    QStringList Games;
    for (int I = 0; I < S.Games.size(); ++I) {
        const TGamePoint& Game = S.Games[I];
        Games.append(QStringLiteral("<tr>") + Cell(QString::number(I + 1)) +
                     (S.AllPlayers ? Cell(ShownText(Game.Player)) : QString()) +
                     Cell(Locale.toString(Game.Start, QLocale::ShortFormat)) +
                     Cell(Game.Kind == TGameKind::Relaxed ? tr("relaxed") : tr("timed")) +
                     Cell(QString::number(Game.Score)) + QStringLiteral("</tr>"));
    }
    QStringList GameTitles{tr("Game"), tr("Started"), tr("Kind"), tr("Score")};
    if (S.AllPlayers)
        GameTitles.insert(1, tr("Player"));
    Html += QStringLiteral("<h2>") + tr("Games").toHtmlEscaped() + QStringLiteral("</h2>") +
            Table(GameTitles, Games);

    QStringList Rates;
    for (const TCollectionRate& Rate : S.Rates)
        Rates.append(QStringLiteral("<tr>") + Cell(ShownText(CollectionPlace(Rate.Collection))) +
                     Cell(QString::number(Rate.Right)) + Cell(QString::number(Rate.Answers)) +
                     Cell(PercentText(Rate.Right, Rate.Answers) + QStringLiteral(" %")) +
                     QStringLiteral("</tr>"));
    Html += QStringLiteral("<h2>") + tr("Right answers per collection").toHtmlEscaped() +
            QStringLiteral("</h2>") +
            Table({tr("Collection"), tr("Right"), tr("Answers"), tr("Rate")}, Rates);

    QStringList Missed;
    for (const TMissedPicture& Picture : S.MostMissed)
        Missed.append(QStringLiteral("<tr>") + Cell(ShownText(MissedName(Picture))) +
                      Cell(ShownText(PicturePlace(Picture))) +
                      Cell(tr("missed %1 of %2").arg(Picture.Misses).arg(Picture.Answers)) +
                      QStringLiteral("</tr>"));
    Html += QStringLiteral("<h2>") + tr("Pictures missed most").toHtmlEscaped() +
            QStringLiteral("</h2>") + Table({tr("Name"), tr("Picture"), tr("Missed")}, Missed);

    auto Sheet = std::make_unique<QTextDocument>();
    Sheet->setHtml(Html);
    return Sheet;
}
