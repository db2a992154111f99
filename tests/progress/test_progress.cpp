// SPDX-License-Identifier: GPL-3.0-or-later
#include "faults/FaultFixtures.h"
#include "journal/JournalService.h"
#include "progress/ProgressForm.h"
#include "TestSupport.h"

#include <climits>
#include <QAbstractBarSeries>
#include <QAbstractButton>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDirIterator>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSemaphore>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QValueAxis>

namespace {

// A fixed moment for every game and answer, so summaries and journal rows never depend on the
// clock.
const QDateTime Noon(QDate(2026, 3, 1), QTime(12, 0));

TGamePoint Game(qint64 Score, TGameKind Kind = TGameKind::Timed) {
    return {Noon, Score, Kind};
}

// A summary of one player with Missed pictures p01.bmp.. of Folder, named
// "Pic 1".., missed 20, 19, ... times.
TProgressSummary SummaryWithMissed(const QString& Folder, int Missed) {
    TProgressSummary Summary;
    Summary.Player = QStringLiteral("Anna");
    Summary.Games = {Game(40), Game(55)};
    Summary.GamesPlayed = 2;
    Summary.Answers = 40;
    Summary.RightAnswers = 30;
    Summary.Rates = {{Folder, 30, 40}};
    // arg(I, 2, 10, '0') pads to two digits: I = 7 gives "p07.bmp" and "Pic 7".
    for (int I = 1; I <= Missed; ++I)
        Summary.MostMissed.append({Folder,
                                   QStringLiteral("p%1.bmp").arg(I, 2, 10, QLatin1Char('0')),
                                   QStringLiteral("Pic %1").arg(I), 21 - I, 30});
    return Summary;
}

// Returns the points of the first series with that name, assuming it is a line series. An empty
// list means no series of that name is shown.
QList<QPointF> Points(const QChart* Chart, const QString& SeriesName) {
    for (QAbstractSeries* Series : Chart->series())
        if (Series->name() == SeriesName)
            return static_cast<QLineSeries*>(Series)->points();
    return {};
}

QStringList SeriesNames(const QChart* Chart) {
    QStringList Names;
    for (const QAbstractSeries* Series : Chart->series())
        Names.append(Series->name());
    return Names;
}

// Yields null unless the rate chart has exactly one series holding exactly one bar set. Any other
// layout makes the callers' checks fail.
QBarSet* RateBars(const TProgressForm& Form) {
    const auto Series = Form.RateChart->chart()->series();
    if (Series.size() != 1)
        return nullptr;
    const auto Sets = static_cast<QAbstractBarSeries*>(Series.first())->barSets();
    return Sets.size() == 1 ? Sets.first() : nullptr;
}

// The rates of the bars as shown, from the top.
QList<qreal> RatePercents(const TProgressForm& Form) {
    // Prepending reverses the bar order. Bars [a, b, c] at indices 0..2 read as [c, b, a], top
    // first.
    QList<qreal> Values;
    if (const QBarSet* Bars = RateBars(Form))
        for (int I = 0; I < Bars->count(); ++I)
            Values.prepend(Bars->at(I));
    return Values;
}

// The index of the bar shown for the Number-th collection (from 0).
int BarOf(const TProgressForm& Form, int Number) {
    // Counts from the top: with three bars, Number 0 maps to index 2 and Number 2 to index 0. When
    // there are no bars the result is -1.
    const QBarSet* Bars = RateBars(Form);
    return Bars ? int(Bars->count()) - 1 - Number : -1;
}

// Text as a Qt Charts label shows it (its categories and titles are rich
// text), read back on one line: a name wrapped into lines reads as the name.
QString ShownAsRichText(const QString& Text) {
    // If the form put a tagged name such as "<b>x</b>" into a label unescaped, reading it back as
    // HTML gives "x" and the comparison with the written name fails.
    QTextDocument Document;
    Document.setHtml(Text);
    // Removing line separators and newlines joins a name that the chart wrapped onto several lines
    // back into one string.
    return Document.toPlainText().remove(QChar::LineSeparator).remove(QLatin1Char('\n'));
}

// The collections' names as the rate chart shows them, from the top (the
// chart's first bar is its lowest).
QStringList RateNames(const TProgressForm& Form) {
    // Uses the first category axis found. A chart without one gives an empty list.
    const auto Axes = Form.RateChart->chart()->axes();
    for (QAbstractAxis* Axis : Axes)
        if (auto* Names = qobject_cast<QBarCategoryAxis*>(Axis)) {
            QStringList Shown;
            for (const QString& Category : Names->categories())
                Shown.prepend(ShownAsRichText(Category));
            return Shown;
        }
    return {};
}

// The window shown at Size with its charts laid out, as the player sees it.
void ShowLaidOut(TProgressForm& Form, QSize Size) {
    // The window is resized only once it is exposed. The repeated rounds of posted events and
    // processing let the layouts and the charts' geometry settle.
    Form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Form));
    Form.resize(Size);
    for (int I = 0; I < 5; ++I) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// The texts a chart shows, the visible ones, each read back on one line;
// with Beside, only those left of its plot area: the labels of its left axis
// (and that axis's title).
QStringList ShownTexts(const QChart* Chart, bool Beside = false) {
    // The plot area is mapped into scene coordinates so it can be compared with the text items'
    // scene rectangles.
    const QRectF Plot = Chart->mapRectToScene(Chart->plotArea());
    QStringList Texts;
    for (QGraphicsItem* Item : Chart->scene()->items()) {
        const auto* Text = dynamic_cast<const QGraphicsTextItem*>(Item);
        // Skips text items that are hidden or empty. With Beside, it also skips any item whose
        // right edge lies more than one pixel past the plot's left edge.
        if (!Text || !Text->isVisible() || Text->toPlainText().isEmpty() ||
            (Beside && Text->sceneBoundingRect().right() > Plot.left() + 1))
            continue;
        Texts.append(Text->toPlainText().remove(QChar::LineSeparator).remove(QLatin1Char('\n')));
    }
    return Texts;
}

// Cells are direct children of the grid named MissedCell1, MissedCell2 and so on, numbered from 1.
QWidget* MissedCell(const TProgressForm& Form, int Number) {
    return Form.MissedGrid->findChild<QWidget*>(QStringLiteral("MissedCell%1").arg(Number),
                                                Qt::FindDirectChildrenOnly);
}

QString CellText(const TProgressForm& Form, int Number, const QString& Label) {
    const QWidget* Cell = MissedCell(Form, Number);
    const auto* Text = Cell ? Cell->findChild<QLabel*>(Label) : nullptr;
    // The "<no cell>" value makes a missing cell or label fail any comparison with a readable
    // message.
    return Text ? Text->text() : QStringLiteral("<no cell>");
}

bool CellHasPicture(const TProgressForm& Form, int Number) {
    const QWidget* Cell = MissedCell(Form, Number);
    const auto* Picture =
        Cell ? Cell->findChild<QLabel*>(QStringLiteral("MissedPicture")) : nullptr;
    // A cell counts as showing its picture only when its picture label holds a non-null pixmap.
    return Picture && !Picture->pixmap().isNull();
}

int CellCount(const TProgressForm& Form) {
    // Counts only direct children of the grid whose object name begins with MissedCell.
    return int(Form.MissedGrid
                   ->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^MissedCell")),
                                            Qt::FindDirectChildrenOnly)
                   .size());
}

TJournalAnswer Answer(const QString& Collection, const QString& Picture, const QString& Name,
                      bool Right) {
    TJournalAnswer A;
    A.Time = Noon;
    A.Collection = Collection;
    A.Picture = Picture;
    A.Asked = Name;
    A.Outcome = Right ? TAnswerOutcome::Right : TAnswerOutcome::Wrong;
    // A wrong answer also records what was clicked instead: a different picture of the same
    // collection.
    if (!Right) {
        A.ClickedCollection = Collection;
        A.ClickedPicture = QStringLiteral("other.bmp");
        A.ClickedName = QStringLiteral("Other");
    }
    return A;
}

// One finished game of Player in the program's journal: Right right and
// Wrong wrong answers on p01.bmp of Collection.
void PlayGame(const QString& Key, const QString& Player, const QString& Collection, int Score,
              int Right, int Wrong) {
    // All answers are on p01.bmp, right ones first and wrong ones after.
    QList<TJournalAnswer> Answers;
    for (int I = 0; I < Right; ++I)
        Answers.append(
            Answer(Collection, QStringLiteral("p01.bmp"), QStringLiteral("Pic 1"), true));
    for (int I = 0; I < Wrong; ++I)
        Answers.append(
            Answer(Collection, QStringLiteral("p01.bmp"), QStringLiteral("Pic 1"), false));
    TJournalGameStart Start;
    Start.Key = Key;
    Start.Player = Player;
    Start.Start = Noon;
    Start.Collections = {Collection};
    TJournalGameEnd End;
    // Each game lasts 125 seconds, which the totals show as "0:02"; two games make 250 seconds,
    // shown as "0:04".
    End.End = Noon.addSecs(125);
    End.LevelsReached = 1;
    End.Score = Score;
    // The job is captured by value because it may run on the journal's thread after this function
    // returns. Callers wait for it with Journal().Flush().
    Journal().Post([=](TJournal& J) {
        J.BeginGame(Start);
        J.AddAnswers(Key, Answers);
        J.EndGame(Key, End);
    });
}

QByteArray FileBytes(const QString& Path) {
    QFile In(Path);
    // A file that cannot be opened reads as empty, so "no file" and "empty file" compare equal.
    return In.open(QIODevice::ReadOnly) ? In.readAll() : QByteArray();
}

// The journal of the game folder ends with the test that used it.
struct TJournalClosed {
    // Declared after the TGameFolder in each test, so it is destroyed first. The journal is
    // therefore closed before the folder object goes away.
    ~TJournalClosed() { CloseJournal(); }
};

} // namespace

// QTEST_MAIN gives these slots a full GUI application, which the shown windows and charts need.
class TestProgress : public QObject {
    Q_OBJECT

private slots:
    void scoreChartHasAPointPerGame_data();
    void scoreChartHasAPointPerGame();
    void scorePointsStayInsideTheChart_data();
    void scorePointsStayInsideTheChart();
    void collectionNamesFitBesideTheirBars_data();
    void collectionNamesFitBesideTheirBars();
    void chartsKeepTheirProportions_data();
    void chartsKeepTheirProportions();
    void namesFromFilesShowAsWritten();
    void rateChartHasABarPerCollection_data();
    void rateChartHasABarPerCollection();
    void rateBarTellsWhereTheCollectionLies_data();
    void rateBarTellsWhereTheCollectionLies();
    void totalsShowGamesAnswersAndTime_data();
    void totalsShowGamesAnswersAndTime();
    void missedGridShowsPicturesInOrder_data();
    void missedGridShowsPicturesInOrder();
    void newSummaryReplacesTheGrid();
    void emptyJournalSaysNoGamesYet();
    void escapeClosesTheWindow();
    void printingMakesAPdfOfTheResults();
    void exportWritesTheJournalRows_data();
    void exportWritesTheJournalRows();
    void failedExportIsToldOnce_data();
    void failedExportIsToldOnce();
    void showForReadsThePlayersJournal();
    void choiceOfPlayersDrivesScreenSheetAndCsv_data();
    void choiceOfPlayersDrivesScreenSheetAndCsv();
    void classViewListsEveryPlayer();
    void exportLeavesTheWindowFree();
    void cancelledExportLeavesNoFile_data();
    void cancelledExportLeavesNoFile();
    void historySurvivesAMoveOfTheGameFolder();
};

void TestProgress::scoreChartHasAPointPerGame_data() {
    QTest::addColumn<QList<TGamePoint>>("Games");
    QTest::addColumn<QList<QPointF>>("Timed");
    QTest::addColumn<QList<QPointF>>("Relaxed");
    QTest::addColumn<QStringList>("Series");
    // The x value is the game's position, counted from 1.
    QTest::newRow("timed only") << QList<TGamePoint>{Game(10), Game(30), Game(20)}
                                << QList<QPointF>{{1, 10}, {2, 30}, {3, 20}} << QList<QPointF>{}
                                << QStringList{QStringLiteral("Timed games")};
    QTest::newRow("a score below zero")
        << QList<TGamePoint>{Game(12), Game(-7), Game(3)}
        << QList<QPointF>{{1, 12}, {2, -7}, {3, 3}} << QList<QPointF>{}
        << QStringList{QStringLiteral("Timed games")};
    // Each game keeps its number among all games, so the two lines stay in
    // step with the order played.
    QTest::newRow("relaxed apart")
        << QList<TGamePoint>{Game(10), Game(5, TGameKind::Relaxed), Game(40),
                             Game(8, TGameKind::Relaxed)}
        << QList<QPointF>{{1, 10}, {3, 40}} << QList<QPointF>{{2, 5}, {4, 8}}
        << QStringList{QStringLiteral("Timed games"), QStringLiteral("Relaxed games")};
    QTest::newRow("relaxed only") << QList<TGamePoint>{Game(7, TGameKind::Relaxed)}
                                  << QList<QPointF>{} << QList<QPointF>{{1, 7}}
                                  << QStringList{QStringLiteral("Relaxed games")};
    // A score the journal holds as it was written, however large: the
    // margin above the highest wrapped round in int arithmetic, and the
    // axis ended below the point.
    QTest::newRow("the largest int")
        << QList<TGamePoint>{Game(30), Game(INT_MAX)}
        << QList<QPointF>{{1, 30}, {2, double(INT_MAX)}} << QList<QPointF>{}
        << QStringList{QStringLiteral("Timed games")};
    QTest::newRow("the smallest int")
        << QList<TGamePoint>{Game(INT_MIN), Game(4)} << QList<QPointF>{{1, double(INT_MIN)}, {2, 4}}
        << QList<QPointF>{} << QStringList{QStringLiteral("Timed games")};
    // Each extreme lands in a series of its own: the timed one at x = 1 and the relaxed one at x =
    // 2.
    QTest::newRow("both ends") << QList<TGamePoint>{Game(INT_MAX),
                                                    Game(INT_MIN, TGameKind::Relaxed)}
                               << QList<QPointF>{{1, double(INT_MAX)}}
                               << QList<QPointF>{{2, double(INT_MIN)}}
                               << QStringList{QStringLiteral("Timed games"),
                                              QStringLiteral("Relaxed games")};
}

void TestProgress::scorePointsStayInsideTheChart_data() {
    QTest::addColumn<QList<TGamePoint>>("Games");
    QList<TGamePoint> Fourteen;
    // Fourteen timed scores, the last of them the second lowest.
    for (int Score : {49, 33, 15, 14, 20, 27, 33, 41, 49, 11, 53, 28, 22, 17})
        Fourteen.append(Game(Score));
    // The last game's point lay on the axis's end and was drawn half off
    // the chart.
    QTest::newRow("fourteen games") << Fourteen;
    QTest::newRow("one game") << QList<TGamePoint>{Game(35)};
    QTest::newRow("below zero") << QList<TGamePoint>{Game(-5), Game(12), Game(-5)};
    QTest::newRow("relaxed last") << QList<TGamePoint>{Game(10), Game(20),
                                                       Game(15, TGameKind::Relaxed)};
    // The axis printed its labels through an int: a scale past 2^31 was
    // labelled with negative numbers.
    QTest::newRow("the largest int") << QList<TGamePoint>{Game(12), Game(INT_MAX)};
    QTest::newRow("the smallest int") << QList<TGamePoint>{Game(INT_MIN), Game(12)};
    // 5000000000 needs more than 32 bits and must still be labelled as a positive number.
    QTest::newRow("past 32 bits") << QList<TGamePoint>{Game(12), Game(5000000000)};
    // Both ends of qint64 in one chart; they reach the chart as doubles.
    QTest::newRow("the qint64 ends") << QList<TGamePoint>{Game(LLONG_MIN), Game(LLONG_MAX)};
}

// Every marker, as a square of its marker size around the point's position, must lie inside the
// plot area. The score axis's numeric labels must also span every score.
void TestProgress::scorePointsStayInsideTheChart() {
    QFETCH(QList<TGamePoint>, Games);
    TProgressForm Form;
    TProgressSummary Summary = SummaryWithMissed(QStringLiteral("/games/Birds/"), 0);
    Summary.Games = Games;
    Summary.GamesPlayed = int(Games.size());
    Form.ShowSummary(Summary);
    ShowLaidOut(Form, QSize(1000, 800));
    QChart* Chart = Form.ScoreChart->chart();
    // Grown by half a pixel on each side, so a marker that touches the edge at sub-pixel positions
    // still counts as inside.
    const QRectF Plot = Chart->plotArea().adjusted(-0.5, -0.5, 0.5, 0.5);
    QVERIFY(!Plot.isEmpty());
    // Both start at 0, so the labels must always reach zero as well. With the single score 35, the
    // labels must cover 0..35.
    double Highest = 0;
    double Lowest = 0;
    for (QAbstractSeries* Abstract : Chart->series()) {
        auto* Series = static_cast<QLineSeries*>(Abstract);
        // markerSize is a diameter, so the radius is half of it.
        const qreal Radius = Series->markerSize() / 2;
        for (const QPointF& Point : Series->points()) {
            const QPointF At = Chart->mapToPosition(Point, Series);
            const QRectF Marker(At - QPointF(Radius, Radius), At + QPointF(Radius, Radius));
            QVERIFY2(Plot.contains(Marker),
                     qPrintable(QStringLiteral("game %1 drawn at %2,%3 %4x%5, plot %6,%7 %8x%9")
                                    .arg(Point.x())
                                    .arg(Marker.x())
                                    .arg(Marker.y())
                                    .arg(Marker.width())
                                    .arg(Marker.height())
                                    .arg(Plot.x())
                                    .arg(Plot.y())
                                    .arg(Plot.width())
                                    .arg(Plot.height())));
            Highest = std::max(Highest, Point.y());
            Lowest = std::min(Lowest, Point.y());
        }
    }
    // The score axis's labels are the numbers its lines stand for: they
    // reach past the highest and the lowest score.
    QList<double> Labels;
    // Only texts left of the plot are read. Those that the C locale cannot read as numbers, such
    // as an axis title, are skipped.
    for (const QString& Text : ShownTexts(Chart, true)) {
        bool Number = false;
        const double Value = QLocale::c().toDouble(Text, &Number);
        if (Number)
            Labels.append(Value);
    }
    // At least two numeric labels are needed before a lowest and a highest can be compared.
    QVERIFY2(Labels.size() >= 2, qPrintable(ShownTexts(Chart, true).join(QLatin1Char('|'))));
    std::sort(Labels.begin(), Labels.end());
    QVERIFY2(Labels.last() >= Highest && Labels.first() <= Lowest,
             qPrintable(ShownTexts(Chart, true).join(QLatin1Char('|'))));
}

void TestProgress::collectionNamesFitBesideTheirBars_data() {
    QTest::addColumn<QStringList>("Folders");
    QTest::addColumn<QSize>("Window");
    // Under standing bars the names were cut to "Anim..." once a few
    // collections shared the chart's width.
    const QStringList Eight{QStringLiteral("Animals"),       QStringLiteral("Cards"),
                            QStringLiteral("Flags"),         QStringLiteral("Food"),
                            QStringLiteral("Birds of prey"), QStringLiteral("Mushrooms"),
                            QStringLiteral("Trees"),         QStringLiteral("Vegetables")};
    QTest::newRow("eight collections") << Eight << QSize(900, 760);
    QTest::newRow("a long name")
        << QStringList{QStringLiteral("Flags"),
                       QStringLiteral("Flags of the countries of Europe and their regions")}
        << QSize(900, 760);
    QTest::newRow("one word wider than its place")
        << QStringList{QStringLiteral("Vogelbestimmungsübungsbilder"), QStringLiteral("Fish")}
        << QSize(900, 760);
    QTest::newRow("a name longer than is shown")
        << QStringList{QString(QStringLiteral("Birds ")).repeated(30)} << QSize(900, 760);
    QStringList Twenty;
    for (int I = 1; I <= 20; ++I)
        Twenty.append(QStringLiteral("Collection number %1").arg(I));
    QTest::newRow("twenty collections") << Twenty << QSize(900, 760);
    QTest::newRow("eight in a small window") << Eight << QSize(640, 480);
}

// Every collection is rated 3 of 4. Each label the form derives for the rates must appear whole
// among the chart's visible texts, not cut short.
void TestProgress::collectionNamesFitBesideTheirBars() {
    QFETCH(QStringList, Folders);
    QFETCH(QSize, Window);
    TProgressForm Form;
    TProgressSummary Summary = SummaryWithMissed(QStringLiteral("/games/Birds/"), 0);
    Summary.Rates.clear();
    for (const QString& Folder : Folders)
        Summary.Rates.append({QStringLiteral("/games/") + Folder + QLatin1Char('/'), 3, 4});
    Form.ShowSummary(Summary);
    ShowLaidOut(Form, Window);
    const QStringList Shown = ShownTexts(Form.RateChart->chart());
    for (const QString& Label : CollectionLabels(Summary.Rates))
        QVERIFY2(Shown.contains(Label),
                 qPrintable(Label + QStringLiteral(" not among ") + Shown.join(QLatin1Char('|'))));
}

void TestProgress::chartsKeepTheirProportions_data() {
    QTest::addColumn<int>("Games");
    QTest::addColumn<int>("Missed");
    QTest::addColumn<QSize>("Window");
    // With one game and one missed picture the charts were drawn out over
    // the whole height of the window.
    QTest::newRow("one game, high window") << 1 << 1 << QSize(900, 1000);
    QTest::newRow("one game, wide window") << 1 << 0 << QSize(1400, 760);
    QTest::newRow("twenty games, twenty missed") << 20 << 20 << QSize(900, 760);
}

// Both chart views must keep a height-to-width ratio between 0.4 and 0.8, whatever the data. For
// example, 900x540 gives 0.6 and passes.
void TestProgress::chartsKeepTheirProportions() {
    QFETCH(int, Games);
    QFETCH(int, Missed);
    QFETCH(QSize, Window);
    TProgressForm Form;
    TProgressSummary Summary = SummaryWithMissed(QStringLiteral("/games/Birds/"), Missed);
    Summary.Games.clear();
    // Scores 10, 11, ... so the chart has Games distinct points.
    for (int I = 0; I < Games; ++I)
        Summary.Games.append(Game(10 + I));
    Summary.GamesPlayed = Games;
    Form.ShowSummary(Summary);
    ShowLaidOut(Form, Window);
    for (const QChartView* Chart : {Form.ScoreChart, Form.RateChart}) {
        const double Ratio = double(Chart->height()) / Chart->width();
        QVERIFY2(Ratio >= 0.4 && Ratio <= 0.8, qPrintable(QStringLiteral("%1 is %2x%3")
                                                              .arg(Chart->objectName())
                                                              .arg(Chart->width())
                                                              .arg(Chart->height())));
    }
}

void TestProgress::namesFromFilesShowAsWritten() {
    // Qt Charts reads its labels as rich text: a folder called
    // "<img src=...>Birds" was loaded as a picture, "<h1>" drew a heading.
    const QStringList Names{QStringLiteral("<img src=\"no-such-picture.png\">Birds"),
                            QStringLiteral("<h1>Trees"), QStringLiteral("Fish & Chips")};
    // Each name is used both as a collection's folder and as a missed picture's name. Rate chart,
    // tooltip, grid, labels and sheet can then all be checked for it.
    TProgressForm Form;
    TProgressSummary Summary;
    Summary.Player = QStringLiteral("<i>Anna</i>");
    Summary.Games = {Game(10), Game(20)};
    Summary.GamesPlayed = 2;
    Summary.Answers = 12;
    Summary.RightAnswers = 9;
    for (const QString& Name : Names) {
        Summary.Rates.append({QStringLiteral("/games/") + Name + QLatin1Char('/'), 3, 4});
        Summary.MostMissed.append({QStringLiteral("/games/") + Name + QLatin1Char('/'),
                                   QStringLiteral("p01.bmp"), Name, 2, 4});
    }
    Form.ShowSummary(Summary);
    ShowLaidOut(Form, QSize(1000, 800));
    // RateNames reads the categories back as HTML. Getting the raw names back means the categories
    // hold them escaped.
    QCOMPARE(RateNames(Form), Names);
    const QStringList Shown = ShownTexts(Form.RateChart->chart());
    for (const QString& Name : Names)
        QVERIFY2(Shown.contains(Name),
                 qPrintable(Name + QStringLiteral(" not among ") + Shown.join(QLatin1Char('|'))));
    for (int I = 0; I < Names.size(); ++I) {
        // Emitting hovered directly stands in for the mouse over the bar of the I-th collection.
        // BarOf turns that top-down number into the bar's index.
        emit RateBars(Form)->hovered(true, BarOf(Form, I));
        QVERIFY2(ShownAsRichText(Form.RateChart->toolTip()).contains(Names[I]),
                 qPrintable(Form.RateChart->toolTip()));
        // Cells are numbered from 1, hence I + 1.
        QCOMPARE(CellText(Form, I + 1, QStringLiteral("MissedName")), Names[I]);
    }
    // Every label that shows such a name shows it as plain text.
    for (const QLabel* Label : Form.findChildren<QLabel*>())
        if (Label->text().contains(QLatin1Char('<')))
            QVERIFY2(Label->textFormat() == Qt::PlainText, qPrintable(Label->text()));
    QCOMPARE(Form.PlayerLabel->text(), Summary.Player);
    // The sheet is a text document. Its plain text must contain every name exactly as written,
    // player's included.
    const QString Sheet = Form.ResultsSheet()->toPlainText();
    for (const QString& Name : Names + QStringList{Summary.Player})
        QVERIFY2(Sheet.contains(Name), qPrintable(Name + QStringLiteral(" not in ") + Sheet));
}

// Only the games are set, so the score chart is all that matters here.
void TestProgress::scoreChartHasAPointPerGame() {
    QFETCH(QList<TGamePoint>, Games);
    QFETCH(QList<QPointF>, Timed);
    QFETCH(QList<QPointF>, Relaxed);
    QFETCH(QStringList, Series);
    TProgressForm Form;
    TProgressSummary Summary;
    Summary.Games = Games;
    Summary.GamesPlayed = int(Games.size());
    Form.ShowSummary(Summary);
    const QChart* Chart = Form.ScoreChart->chart();
    QCOMPARE(SeriesNames(Chart), Series);
    QCOMPARE(Points(Chart, QStringLiteral("Timed games")), Timed);
    QCOMPARE(Points(Chart, QStringLiteral("Relaxed games")), Relaxed);
    // Every point lies within the score axis: a game below zero was drawn
    // off the chart.
    const auto* Axis = qobject_cast<const QValueAxis*>(Chart->axes(Qt::Vertical).value(0));
    QVERIFY(Axis);
    // Checks the expected points, not those the chart holds. Their presence is already proven by
    // the comparisons above.
    for (const QPointF& Point : Timed + Relaxed)
        QVERIFY2(
            Point.y() >= Axis->min() && Point.y() <= Axis->max(),
            qPrintable(
                QString("%1 outside %2..%3").arg(Point.y()).arg(Axis->min()).arg(Axis->max())));
}

void TestProgress::rateChartHasABarPerCollection_data() {
    QTest::addColumn<QList<TCollectionRate>>("Rates");
    QTest::addColumn<QStringList>("Names");
    QTest::addColumn<QList<qreal>>("Percent");
    // Rates 3 of 4 and 1 of 5 give 75 and 20 percent.
    QTest::newRow("by folder name")
        << QList<TCollectionRate>{{QStringLiteral("/games/Birds/"), 3, 4},
                                  {QStringLiteral("/games/Trees/"), 1, 5}}
        << QStringList{QStringLiteral("Birds"), QStringLiteral("Trees")} << QList<qreal>{75, 20};
    // The chart keeps one bar per distinct name: the second "Birds" lost its
    // bar and "Trees" took its rate.
    QTest::newRow("same folder name twice")
        << QList<TCollectionRate>{{QStringLiteral("/games/Birds/"), 1, 1},
                                  {QStringLiteral("/home/a/.local/share/tandrel/Birds/"), 0, 2},
                                  {QStringLiteral("/games/Trees/"), 1, 2}}
        << QStringList{QStringLiteral("Birds"), QStringLiteral("Birds (2)"),
                       QStringLiteral("Trees")}
        << QList<qreal>{100, 0, 50};
    // Zero answers must give a 0 bar, not a failed division. A path without a trailing slash is
    // still named by its last component.
    QTest::newRow("no trailing slash, no answers")
        << QList<TCollectionRate>{{QStringLiteral("/games/Fish"), 0, 0}}
        << QStringList{QStringLiteral("Fish")} << QList<qreal>{0};
}

void TestProgress::rateChartHasABarPerCollection() {
    QFETCH(QList<TCollectionRate>, Rates);
    QFETCH(QStringList, Names);
    QFETCH(QList<qreal>, Percent);
    TProgressForm Form;
    TProgressSummary Summary = SummaryWithMissed(QStringLiteral("/games/Birds/"), 0);
    Summary.Rates = Rates;
    Form.ShowSummary(Summary);
    QCOMPARE(RateNames(Form), Names);
    QVERIFY(RateBars(Form));
    QCOMPARE(RatePercents(Form), Percent);
}

void TestProgress::rateBarTellsWhereTheCollectionLies_data() {
    QTest::addColumn<QString>("Root");
    QTest::addColumn<QString>("Collection");
    QTest::addColumn<QString>("Place");
    // The tip told the machine's whole path: after the game folder moved, a
    // path that was no longer there.
    QTest::newRow("in the game folder") << "game"
                                        << "Birds/"
                                        << "Birds";
    // Below the game folder the tip gives the path relative to it. A tag in a folder name must
    // come back as written.
    QTest::newRow("nested, with a tag") << "game"
                                        << "Animals/<b>Birds</b>/"
                                        << "Animals/<b>Birds</b>";
    // Outside any known root only the folder's own name is told, not the rest of the path.
    QTest::newRow("below no root") << ""
                                   << "/home/a/<b>mine</b>/Birds/"
                                   << "Birds";
    // A collection in the player's own folder is named with "(mine)" added.
    QTest::newRow("the player's own") << "own"
                                      << "Birds/"
                                      << "Birds (mine)";
}

void TestProgress::rateBarTellsWhereTheCollectionLies() {
    QFETCH(QString, Root);
    QFETCH(QString, Collection);
    QFETCH(QString, Place);
    // The player's own folder is apart from the game folder when the player
    // cannot write there, as for an installed game.
    RUN_AS_ORDINARY_USER_IF(Root == QStringLiteral("own"));
    QTemporaryDir Scratch;
    const TEnvironmentValue DataHome("XDG_DATA_HOME", QFile::encodeName(Scratch.path()));
    TGameFolder Folder;
    // Restores the owner's read, write and execute rights however the slot ends, including an
    // early return from a failed check. The folder can then be cleaned up.
    const auto Writable = qScopeGuard([&] {
        QFile::setPermissions(Folder.Path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ExeOwner);
    });
    if (Root == QStringLiteral("own")) {
        // Taking away write permission makes the game folder read-only. Run from there, the game
        // must switch to the player's own folder.
        QVERIFY(
            QFile::setPermissions(Folder.Path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        SetExeFolder(Folder.Path());
        QVERIFY(UsesOwnUserFolder());
    }
    // The second rate's path lies under the game folder, under the player's own folder, or is used
    // as given, according to Root.
    const QString Path = Root == QStringLiteral("game")  ? Folder.File(Collection)
                         : Root == QStringLiteral("own") ? UserFolder() + Collection
                                                         : Collection;
    TProgressForm Form;
    TProgressSummary Summary = SummaryWithMissed(QStringLiteral("/games/Birds/"), 0);
    // The second collection, 1 of 4 right, is the one hovered below.
    Summary.Rates = {{QStringLiteral("/games/Birds/"), 1, 1}, {Path, 1, 4}};
    Form.ShowSummary(Summary);
    emit RateBars(Form)->hovered(true, BarOf(Form, 1));
    // Read as Qt shows a tip: as HTML only when it looks like HTML.
    QTextDocument Tip;
    const QString Shown = Form.RateChart->toolTip();
    if (Qt::mightBeRichText(Shown))
        Tip.setHtml(Shown);
    else
        Tip.setPlainText(Shown);
    // For example, the "game" row must read "Birds", a newline, then "1 of 4 answers right (25
    // %)".
    QCOMPARE(Tip.toPlainText(), Place + QStringLiteral("\n1 of 4 answers right (25 %)"));
    // Leaving the bar must clear the tooltip to an empty string.
    emit RateBars(Form)->hovered(false, BarOf(Form, 1));
    QCOMPARE(Form.RateChart->toolTip(), QString());
}

void TestProgress::totalsShowGamesAnswersAndTime_data() {
    QTest::addColumn<qint64>("Answers");
    QTest::addColumn<qint64>("Right");
    QTest::addColumn<qint64>("Seconds");
    QTest::addColumn<QString>("Totals");
    // Time played is hours:minutes with the seconds dropped: 125 s is 2 min 5 s, so "0:02".
    QTest::newRow("minutes") << qint64(40) << qint64(30) << qint64(125)
                             << "Games: 2    Answers: 40    Right answers: 30 (75 %)    "
                                "Time played: 0:02";
    // 39599 s is 10 h 59 min 59 s, shown as "10:59". Right answers of 1 in 3 show as 33 %.
    QTest::newRow("hours") << qint64(3) << qint64(1) << qint64(10 * 3600 + 59 * 60 + 59)
                           << "Games: 2    Answers: 3    Right answers: 1 (33 %)    "
                              "Time played: 10:59";
    QTest::newRow("no answers") << qint64(0) << qint64(0) << qint64(0)
                                << "Games: 2    Answers: 0    Right answers: 0 (0 %)    "
                                   "Time played: 0:00";
    // Counts of a journal of years, past what an int holds.
    QTest::newRow("past 32 bits") << qint64(6000000000) << qint64(4500000000)
                                  << qint64(5000000000) * 60
                                  << "Games: 2    Answers: 6000000000    Right answers: "
                                     "4500000000 (75 %)    Time played: 83333333:20";
}

void TestProgress::totalsShowGamesAnswersAndTime() {
    QFETCH(qint64, Answers);
    QFETCH(qint64, Right);
    QFETCH(qint64, Seconds);
    QFETCH(QString, Totals);
    TProgressForm Form;
    TProgressSummary Summary = SummaryWithMissed(QStringLiteral("/games/Birds/"), 0);
    Summary.Answers = Answers;
    Summary.RightAnswers = Right;
    Summary.SecondsPlayed = Seconds;
    Form.ShowSummary(Summary);
    QCOMPARE(Form.TotalsLabel->text(), Totals);
    // A summary with games must bring the results page to the front.
    QCOMPARE(Form.Pages->currentWidget(), Form.ResultsArea);
}

void TestProgress::missedGridShowsPicturesInOrder_data() {
    QTest::addColumn<int>("Missed");
    QTest::addColumn<QList<int>>("Blank");
    QTest::addColumn<QByteArray>("BlankBytes");
    QTest::newRow("twenty, all there") << 20 << QList<int>{} << QByteArray();
    // A picture deleted since it was missed must leave its cell blank and the
    // rest of the grid filled.
    QTest::newRow("one removed") << 20 << QList<int>{7} << QByteArray();
    // Five pictures, the first overwritten with bytes that begin like a bitmap but cannot be
    // decoded.
    QTest::newRow("one damaged") << 5 << QList<int>{1} << QByteArray("BM not a bitmap");
}

void TestProgress::missedGridShowsPicturesInOrder() {
    QFETCH(int, Missed);
    QFETCH(QList<int>, Blank);
    QFETCH(QByteArray, BlankBytes);
    TGameFolder Folder;
    QVERIFY(Folder.MakeCollection(QStringLiteral("Birds"), Missed));
    // Each listed picture is deleted and, for the damaged row, written again with the broken
    // bytes.
    for (int Number : Blank) {
        const QString Picture =
            QStringLiteral("Birds/p%1.bmp").arg(Number, 2, 10, QLatin1Char('0'));
        QFile::remove(Folder.File(Picture));
        if (!BlankBytes.isEmpty())
            Folder.WriteBytes(Picture, BlankBytes);
    }
    TProgressForm Form;
    Form.ShowSummary(SummaryWithMissed(Folder.File(QStringLiteral("Birds/")), Missed));
    // Thumbnails are decoded in the background. They must be waited for before any pixmap is
    // checked.
    Form.WaitForThumbnails();
    QCOMPARE(CellCount(Form), Missed);
    for (int I = 1; I <= Missed; ++I) {
        QCOMPARE(CellText(Form, I, QStringLiteral("MissedName")), QStringLiteral("Pic %1").arg(I));
        QCOMPARE(CellText(Form, I, QStringLiteral("MissedCount")),
                 QStringLiteral("missed %1 of 30").arg(21 - I));
        QCOMPARE(CellHasPicture(Form, I), !Blank.contains(I));
        // A picture that cannot be shown leaves a placeholder with its file
        // name, not an empty cell that looks as if it were still loading.
        QCOMPARE(CellText(Form, I, QStringLiteral("MissedPicture")),
                 Blank.contains(I) ? QStringLiteral("p%1.bmp").arg(I, 2, 10, QLatin1Char('0'))
                                   : QString());
    }
}

// The second summary has two entries, the first pointing at a file that does not exist.
void TestProgress::newSummaryReplacesTheGrid() {
    // Pictures still being decoded for the last summary must not land in the
    // cells of the next one.
    TGameFolder Folder;
    QVERIFY(Folder.MakeCollection(QStringLiteral("Birds"), 20));
    TProgressForm Form;
    Form.ShowSummary(SummaryWithMissed(Folder.File(QStringLiteral("Birds/")), 20));
    TProgressSummary Fewer = SummaryWithMissed(Folder.File(QStringLiteral("Birds/")), 2);
    Fewer.MostMissed[0].Picture = QStringLiteral("gone.bmp");
    Form.ShowSummary(Fewer);
    Form.WaitForThumbnails();
    // Delivers any result that was still queued for the first summary. Had one landed, cell 1
    // would show a picture.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(CellCount(Form), 2);
    QCOMPARE(CellHasPicture(Form, 1), false);
    QCOMPARE(CellHasPicture(Form, 2), true);
}

void TestProgress::emptyJournalSaysNoGamesYet() {
    TProgressForm Form;
    Form.ShowSummary(SummaryWithMissed(QStringLiteral("/games/Birds/"), 3));
    TProgressSummary Empty;
    Empty.Player = QStringLiteral("Bo");
    // Going from a full summary to an empty one must show the empty page and the new player's
    // name. Print must be disabled.
    Form.ShowSummary(Empty);
    QCOMPARE(Form.Pages->currentWidget(), Form.EmptyLabel);
    QVERIFY(Form.EmptyLabel->text().startsWith(QStringLiteral("No games yet")));
    QCOMPARE(Form.PlayerLabel->text(), QStringLiteral("Bo"));
    QVERIFY(!Form.PrintButton->isEnabled());
    // Another player's rows can still be exported.
    QVERIFY(Form.ExportButton->isEnabled());
}

void TestProgress::escapeClosesTheWindow() {
    TProgressForm Form;
    Form.ShowSummary(SummaryWithMissed(QStringLiteral("/games/Birds/"), 1));
    Form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Form));
    // Escape must hide the window. Once shown again, the Close button must hide it too.
    QTest::keyClick(&Form, Qt::Key_Escape);
    QVERIFY(!Form.isVisible());
    Form.show();
    Form.CloseButton->click();
    QVERIFY(!Form.isVisible());
}

void TestProgress::printingMakesAPdfOfTheResults() {
    QTemporaryDir Dir;
    TProgressForm Form;
    TProgressSummary Summary = SummaryWithMissed(QStringLiteral("/games/Birds/"), 3);
    // Names come from players and files: the sheet prints them as written.
    Summary.Player = QStringLiteral("<b>Ann & Bo</b>");
    Form.ShowSummary(Summary);
    const QString Sheet = Form.ResultsSheet()->toPlainText();
    // "missed 18 of 30" is the third picture (21 - 3 = 18). "75 %" is 30 of 40 right. The picture
    // is named by its collection and file.
    for (const QString& Expected :
         {QStringLiteral("Results of <b>Ann & Bo</b>"), QStringLiteral("Time played: 0:00"),
          QStringLiteral("Birds/p03.bmp"), QStringLiteral("75 %"), QStringLiteral("Pic 3"),
          QStringLiteral("missed 18 of 30")})
        QVERIFY2(Sheet.contains(Expected), qPrintable(Expected + QStringLiteral(" in ") + Sheet));
    // A collection goes by its name, not by the machine's path to it.
    QVERIFY2(!Sheet.contains(QStringLiteral("/games/")), qPrintable(Sheet));

    QPrinter Printer(QPrinter::HighResolution);
    // The PDF output is checked only for the file's leading "%PDF" marker.
    Printer.setOutputFormat(QPrinter::PdfFormat);
    const QString File = Dir.filePath(QStringLiteral("results.pdf"));
    Printer.setOutputFileName(File);
    Form.PrintResults(Printer);
    QVERIFY(FileBytes(File).startsWith("%PDF"));
}

void TestProgress::exportWritesTheJournalRows_data() {
    QTest::addColumn<bool>("AllPlayers");
    QTest::addColumn<bool>("HasBo");
    QTest::newRow("this player") << false << false;
    QTest::newRow("all players") << true << true;
}

void TestProgress::exportWritesTheJournalRows() {
    QFETCH(bool, AllPlayers);
    QFETCH(bool, HasBo);
    TGameFolder Folder;
    TJournalClosed Closed;
    TBoxRecorder Boxes;
    // Two games by two players in two collections: Birds for the first, Trees for the second.
    PlayGame(QStringLiteral("g1"), QStringLiteral("Anna"), Folder.File(QStringLiteral("Birds/")),
             10, 1, 1);
    PlayGame(QStringLiteral("g2"), QStringLiteral("Bo"), Folder.File(QStringLiteral("Trees/")), 5,
             1, 0);
    TProgressForm Form;
    // The name is given in lower case, yet the first player's rows must still be found.
    Form.ShowFor(QStringLiteral("anna"));
    const QString File = Folder.File(QStringLiteral("out/export.csv"));
    QDir().mkpath(Folder.File(QStringLiteral("out")));
    QVERIFY(Form.ExportCsvTo(File, AllPlayers));
    // A successful export must raise no message box.
    QCOMPARE(Boxes.Texts(), QStringList());
    const QString Csv = QString::fromUtf8(FileBytes(File));
    QVERIFY2(Csv.contains(QStringLiteral("Birds")), qPrintable(Csv));
    QCOMPARE(Csv.contains(QStringLiteral("Trees")), HasBo);
    // The out folder must hold only export.csv, with no side file left behind.
    QCOMPARE(QDir(Folder.File(QStringLiteral("out"))).entryList(QDir::Files),
             QStringList{QStringLiteral("export.csv")});
}

void TestProgress::failedExportIsToldOnce_data() {
    QTest::addColumn<QString>("Target");
    QTest::addColumn<bool>("ReadOnlyFolder");
    QTest::newRow("folder missing") << "missing/export.csv" << false;
    QTest::newRow("a file in the way") << "in-the-way/export.csv" << false;
    QTest::newRow("read-only folder") << "locked/export.csv" << true;
}

void TestProgress::failedExportIsToldOnce() {
    QFETCH(QString, Target);
    QFETCH(bool, ReadOnlyFolder);
    RUN_AS_ORDINARY_USER_IF(ReadOnlyFolder);
    TGameFolder Folder;
    TJournalClosed Closed;
    TBoxRecorder Boxes;
    PlayGame(QStringLiteral("g1"), QStringLiteral("Anna"), Folder.File(QStringLiteral("Birds/")),
             10, 1, 1);
    // "in-the-way" is a file, so no folder can be made under it.
    Folder.WriteBytes(QStringLiteral("in-the-way"), "a file, not a folder");
    QDir().mkpath(Folder.File(QStringLiteral("locked")));
    // The locked folder loses write permission for its owner. It is made for every row, but only
    // the "read-only folder" row writes into it.
    QFile::setPermissions(Folder.File(QStringLiteral("locked")),
                          QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    TProgressForm Form;
    Form.ShowFor(QStringLiteral("Anna"));
    const QString File = Folder.File(Target);
    // Each failure must return false and raise exactly one box naming the target path. No file may
    // be left at that path.
    QVERIFY(!Form.ExportCsvTo(File, false));
    QCOMPARE(Boxes.Boxes.size(), 1);
    QVERIFY2(Boxes.Boxes.first().Text.contains(File), qPrintable(Boxes.Boxes.first().Text));
    QVERIFY(!QFile::exists(File));
    QFile::setPermissions(Folder.File(QStringLiteral("locked")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void TestProgress::showForReadsThePlayersJournal() {
    TGameFolder Folder;
    TJournalClosed Closed;
    QVERIFY(Folder.MakeCollection(QStringLiteral("Birds"), 2));
    const QString Birds = Folder.File(QStringLiteral("Birds/"));
    PlayGame(QStringLiteral("g1"), QStringLiteral("Anna"), Birds, 10, 3, 1);
    PlayGame(QStringLiteral("g2"), QStringLiteral("Anna"), Birds, 25, 4, 0);
    // The third game is another player's and must not enter the totals.
    PlayGame(QStringLiteral("g3"), QStringLiteral("Bo"), Birds, 99, 1, 5);
    TProgressForm Form;
    // The window opens before the journal has answered.
    Form.ShowFor(QStringLiteral("ANNA"));
    QVERIFY(Form.isVisible());
    // Until the journal has answered, the window shows the reading page.
    QCOMPARE(Form.Pages->currentWidget(), Form.ReadingLabel);
    // Flush waits for the journal, and sendPostedEvents delivers its answer to the window.
    Journal().Flush();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(Form.Pages->currentWidget(), Form.ResultsArea);
    QCOMPARE(Form.PlayerLabel->text(), QStringLiteral("Anna"));
    // Answers 3 + 1 and 4 + 0 make 8 with 7 right (87.5, shown as 88 %). Two games of 125 s are
    // 250 s, shown as "0:04".
    QCOMPARE(Form.TotalsLabel->text(),
             QStringLiteral("Games: 2    Answers: 8    Right answers: 7 (88 %)    "
                            "Time played: 0:04"));
    QCOMPARE(Points(Form.ScoreChart->chart(), QStringLiteral("Timed games")),
             (QList<QPointF>{{1, 10}, {2, 25}}));
    QCOMPARE(RateNames(Form), QStringList{QStringLiteral("Birds")});
    Form.WaitForThumbnails();
    QCOMPARE(CellText(Form, 1, QStringLiteral("MissedName")), QStringLiteral("Pic 1"));
    // The one wrong answer among 8 on p01.bmp gives "missed 1 of 8".
    QCOMPARE(CellText(Form, 1, QStringLiteral("MissedCount")), QStringLiteral("missed 1 of 8"));
    QVERIFY(CellHasPicture(Form, 1));
}

void TestProgress::choiceOfPlayersDrivesScreenSheetAndCsv_data() {
    QTest::addColumn<bool>("AllPlayers");
    QTest::newRow("this player") << false;
    // "All players" chose the rows of the CSV only: the window and the
    // printed sheet went on showing one player.
    QTest::newRow("all players") << true;
}

void TestProgress::choiceOfPlayersDrivesScreenSheetAndCsv() {
    QFETCH(bool, AllPlayers);
    TGameFolder Folder;
    TJournalClosed Closed;
    TBoxRecorder Boxes;
    QVERIFY(Folder.MakeCollection(QStringLiteral("Birds"), 2));
    QVERIFY(Folder.MakeCollection(QStringLiteral("Trees"), 2));
    PlayGame(QStringLiteral("g1"), QStringLiteral("Anna"), Folder.File(QStringLiteral("Birds/")),
             10, 3, 1);
    PlayGame(QStringLiteral("g2"), QStringLiteral("Anna"), Folder.File(QStringLiteral("Birds/")),
             20, 4, 0);
    PlayGame(QStringLiteral("g3"), QStringLiteral("Bo"), Folder.File(QStringLiteral("Trees/")), 7,
             1, 1);
    TProgressForm Form;
    Form.ShowFor(QStringLiteral("Anna"));
    Journal().Flush();
    QCoreApplication::sendPostedEvents();
    // As the teacher chooses it, in the window.
    Form.ScopeCombo->setCurrentIndex(AllPlayers ? 1 : 0);
    Journal().Flush();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(Form.Pages->currentWidget(), Form.ResultsArea);

    // The screen.
    QCOMPARE(Form.PlayerLabel->text(),
             AllPlayers ? QStringLiteral("All players") : QStringLiteral("Anna"));
    // All players: 3 games, 4 + 4 + 2 = 10 answers with 3 + 4 + 1 = 8 right (80 %), and 3 × 125 s
    // = 375 s, shown as "0:06".
    QCOMPARE(Form.TotalsLabel->text(),
             AllPlayers ? QStringLiteral("Games: 3    Answers: 10    Right answers: 8 (80 %)    "
                                         "Time played: 0:06")
                        : QStringLiteral("Games: 2    Answers: 8    Right answers: 7 (88 %)    "
                                         "Time played: 0:04"));
    QCOMPARE(RateNames(Form), AllPlayers
                                  ? (QStringList{QStringLiteral("Birds"), QStringLiteral("Trees")})
                                  : QStringList{QStringLiteral("Birds")});
    // The players table must be shown only for all players, with one row each.
    QCOMPARE(Form.PlayersTable->isVisibleTo(&Form), AllPlayers);
    QCOMPARE(Form.PlayersTable->rowCount(), AllPlayers ? 2 : 0);

    // The printed sheet.
    const QString Sheet = Form.ResultsSheet()->toPlainText();
    QVERIFY2(Sheet.contains(AllPlayers ? QStringLiteral("Results of all players")
                                       : QStringLiteral("Results of Anna")),
             qPrintable(Sheet));
    QCOMPARE(Sheet.contains(QStringLiteral("Trees")), AllPlayers);

    // The CSV.
    const QString File = Folder.File(QStringLiteral("export.csv"));
    // No players argument is given, so the rows must follow the combo's choice.
    QVERIFY(Form.ExportCsvTo(File));
    QCOMPARE(Boxes.Texts(), QStringList());
    const QString Csv = QString::fromUtf8(FileBytes(File));
    QVERIFY2(Csv.contains(QStringLiteral("Anna")), qPrintable(Csv));
    // The second player's name is checked with a comma after it, as a CSV field, so no other text
    // can match.
    QCOMPARE(Csv.contains(QStringLiteral("Bo,")), AllPlayers);
}

void TestProgress::classViewListsEveryPlayer() {
    TProgressForm Form;
    TProgressSummary Class;
    Class.AllPlayers = true;
    // Each row is name, games, answers, right answers and seconds played.
    Class.Players = {{QStringLiteral("<b>Anna</b>"), 2, 40, 30, 125},
                     {QStringLiteral("Bo"), 12, 900, 81, 4000},
                     {QStringLiteral("Cleo"), 1, 10, 10, 59}};
    for (const TPlayerTotals& Player : Class.Players) {
        Class.GamesPlayed += Player.GamesPlayed;
        Class.Answers += Player.Answers;
        Class.RightAnswers += Player.RightAnswers;
    }
    Class.Games = {Game(10), Game(30), Game(5, TGameKind::Relaxed), Game(8), Game(40)};
    const QStringList Whose{QStringLiteral("<b>Anna</b>"), QStringLiteral("Bo"),
                            QStringLiteral("Bo"), QStringLiteral("<b>Anna</b>"),
                            QStringLiteral("Cleo")};
    for (int I = 0; I < Whose.size(); ++I)
        Class.Games[I].Player = Whose[I];
    Form.ShowSummary(Class);
    ShowLaidOut(Form, QSize(1000, 900));

    QCOMPARE(Form.ScopeCombo->currentIndex(), 1);
    QTableWidget* Table = Form.PlayersTable;
    QVERIFY(Table->isVisible());
    const auto Row = [Table](int R) {
        QStringList Cells;
        for (int C = 0; C < Table->columnCount(); ++C)
            Cells.append(Table->item(R, C) ? Table->item(R, C)->text() : QString());
        return Cells;
    };
    // 30 of 40 is 75 % and 125 s is "0:02".
    QCOMPARE(Row(0), (QStringList{"<b>Anna</b>", "2", "40", "75 %", "0:02"}));
    // 81 of 900 is 9 % and 4000 s (1 h 6 min 40 s) is "1:06".
    QCOMPARE(Row(1), (QStringList{"Bo", "12", "900", "9 %", "1:06"}));
    // 10 of 10 is 100 % and 59 s is "0:00".
    QCOMPARE(Row(2), (QStringList{"Cleo", "1", "10", "100 %", "0:00"}));
    // Sorted by the right answers, as numbers: "9 %" is the lowest.
    Table->sortItems(3, Qt::AscendingOrder);
    QCOMPARE(Table->item(0, 0)->text(), QStringLiteral("Bo"));
    QCOMPARE(Table->item(2, 0)->text(), QStringLiteral("Cleo"));
    // The table stands above the charts and shows all its rows.
    QVERIFY(Table->geometry().bottom() <= Form.ScoreChart->geometry().top());
    // A viewport at least as tall as all the rows means no row is hidden behind a scroll bar.
    QVERIFY(Table->viewport()->height() >= Table->verticalHeader()->length());

    // A line per player over their own games, the relaxed ones apart; the
    // legend shows the names as written.
    const QChart* Chart = Form.ScoreChart->chart();
    QStringList Lines;
    for (const QString& Name : SeriesNames(Chart))
        Lines.append(ShownAsRichText(Name));
    QCOMPARE(Lines, (QStringList{"<b>Anna</b>", "Bo", "Bo (relaxed)", "Cleo"}));
    // The first player's series is looked up by position: its name holds the tags escaped. That
    // player's own games, scores 10 and 8, are numbered 1 and 2.
    QCOMPARE(Points(Chart, SeriesNames(Chart).first()), (QList<QPointF>{{1, 10}, {2, 8}}));
    QCOMPARE(Points(Chart, QStringLiteral("Bo")), (QList<QPointF>{{1, 30}}));
    // The second player's relaxed game is its second game overall, so it lies at x = 2 while the
    // timed one lies at 1.
    QCOMPARE(Points(Chart, QStringLiteral("Bo (relaxed)")), (QList<QPointF>{{2, 5}}));
    QVERIFY2(ShownTexts(Chart).contains(QStringLiteral("<b>Anna</b>")),
             qPrintable(ShownTexts(Chart).join(QLatin1Char('|'))));

    const QString Sheet = Form.ResultsSheet()->toPlainText();
    for (const QString& Expected : {QStringLiteral("Results of all players"),
                                    QStringLiteral("<b>Anna</b>"), QStringLiteral("1:06")})
        QVERIFY2(Sheet.contains(Expected), qPrintable(Expected + QStringLiteral(" in ") + Sheet));
}

void TestProgress::exportLeavesTheWindowFree() {
    // The window waited for the whole export on the journal's thread: with
    // a big journal it froze for a minute, Cancel or not.
    TGameFolder Folder;
    TJournalClosed Closed;
    TBoxRecorder Boxes;
    PlayGame(QStringLiteral("g1"), QStringLiteral("Anna"), Folder.File(QStringLiteral("Birds/")),
             10, 3, 1);
    TProgressForm Form;
    Form.ShowFor(QStringLiteral("Anna"));
    Journal().Flush();
    QCoreApplication::sendPostedEvents();
    // The journal's thread is busy until the window has been seen to answer.
    auto Busy = std::make_shared<QSemaphore>();
    Journal().Post([Busy](TJournal&) { Busy->tryAcquire(1, 5000); });
    bool Answered = false;
    bool Cancellable = false;
    // The timer can fire only if ExportCsvTo keeps the event loop running while it waits. It then
    // records whether a progress dialog with a button is up and frees the journal's thread.
    QTimer::singleShot(1, &Form, [&] {
        Answered = true;
        Cancellable =
            Form.ExportProgress && Form.ExportProgress->findChild<QAbstractButton*>() != nullptr;
        Busy->release();
    });
    const QString File = Folder.File(QStringLiteral("export.csv"));
    QVERIFY(Form.ExportCsvTo(File));
    QVERIFY(Answered);
    QVERIFY(Cancellable);
    QVERIFY(FileBytes(File).contains("Anna"));
    // After the export the progress dialog is gone and the export button is usable again.
    QCOMPARE(Form.ExportProgress, nullptr);
    QVERIFY(Form.ExportButton->isEnabled());
    QCOMPARE(Boxes.Texts(), QStringList());
}

void TestProgress::cancelledExportLeavesNoFile_data() {
    QTest::addColumn<QByteArray>("Before");
    QTest::newRow("a new file") << QByteArray();
    QTest::newRow("over an earlier export") << QByteArray("an earlier export\r\n");
}

void TestProgress::cancelledExportLeavesNoFile() {
    QFETCH(QByteArray, Before);
    TGameFolder Folder;
    TJournalClosed Closed;
    TBoxRecorder Boxes;
    PlayGame(QStringLiteral("g1"), QStringLiteral("Anna"), Folder.File(QStringLiteral("Birds/")),
             10, 3, 1);
    const QString File = Folder.File(QStringLiteral("out/export.csv"));
    // For the second row an earlier export already stands where the new file would go.
    if (!Before.isEmpty())
        Folder.WriteBytes(QStringLiteral("out/export.csv"), Before);
    QDir().mkpath(Folder.File(QStringLiteral("out")));
    TProgressForm Form;
    Form.ShowFor(QStringLiteral("Anna"));
    Journal().Flush();
    QCoreApplication::sendPostedEvents();
    // Cancelled while the journal's thread has not got to it yet.
    auto Busy = std::make_shared<QSemaphore>();
    // The journal's thread is held up, so the cancel below comes before the export job has
    // started.
    Journal().Post([Busy](TJournal&) { Busy->tryAcquire(1, 5000); });
    QSignalSpy Finished(&Form, &TProgressForm::ExportFinished);
    Form.StartExport(File, false);
    QVERIFY(Form.ExportProgress);
    QVERIFY(!Form.ExportButton->isEnabled());
    auto* Cancel = Form.ExportProgress->findChild<QPushButton*>();
    QVERIFY(Cancel);
    Cancel->click();
    Busy->release();
    QVERIFY(Finished.wait(5000));
    // ExportFinished carries false, and the file keeps its earlier bytes or stays absent. An empty
    // Before matches a missing file, since FileBytes reads that as empty.
    QCOMPARE(Finished.first().first().toBool(), false);
    QCOMPARE(FileBytes(File), Before);
    QCOMPARE(QDir(Folder.File(QStringLiteral("out"))).entryList(QDir::Files),
             Before.isEmpty() ? QStringList() : QStringList{QStringLiteral("export.csv")});
    // Stopped by the player: no box tells a failure.
    QCOMPARE(Boxes.Texts(), QStringList());
    QVERIFY(Form.ExportButton->isEnabled());
}

void TestProgress::historySurvivesAMoveOfTheGameFolder() {
    // After the portable game folder moved, the window showed "Birds" twice
    // (the old place and the new), the missed pictures blank and the
    // machine's old path on the sheet.
    QTemporaryDir Moved;
    QString Old;
    {
        TGameFolder Folder;
        Old = Folder.Path();
        QVERIFY(Folder.MakeCollection(QStringLiteral("Birds"), 2));
        PlayGame(QStringLiteral("g1"), QStringLiteral("Anna"),
                 Folder.File(QStringLiteral("Birds/")), 10, 3, 1);
        // The journal is closed before its files are copied, so the copy takes it complete. Hidden
        // files are included.
        CloseJournal();
        QDirIterator Files(Old, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (Files.hasNext()) {
            const QString File = Files.next();
            const QString Copy = Moved.filePath(QDir(Old).relativeFilePath(File));
            QDir().mkpath(QFileInfo(Copy).absolutePath());
            QVERIFY(QFile::copy(File, Copy));
        }
    }
    TGameFolder Folder;
    // From here the game runs from the moved copy, which holds the first game's history.
    SetExeFolder(Moved.path());
    TJournalClosed Closed;
    PlayGame(QStringLiteral("g2"), QStringLiteral("Anna"), Folder.File(QStringLiteral("Birds/")),
             20, 2, 2);
    TProgressForm Form;
    Form.ShowFor(QStringLiteral("Anna"));
    Journal().Flush();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(RateNames(Form), QStringList{QStringLiteral("Birds")});
    // Both games count under one "Birds": 3 + 2 right of 4 + 4 answers is 5 of 8, so 62.5.
    QCOMPARE(RatePercents(Form), QList<qreal>{62.5});
    Form.WaitForThumbnails();
    QCOMPARE(CellText(Form, 1, QStringLiteral("MissedName")), QStringLiteral("Pic 1"));
    QVERIFY(CellHasPicture(Form, 1));
    const QString Sheet = Form.ResultsSheet()->toPlainText();
    QVERIFY2(Sheet.contains(QStringLiteral("Birds/p01.bmp")), qPrintable(Sheet));
    // The sheet must give neither the old nor the new absolute path of the folder.
    QVERIFY2(!Sheet.contains(Old) && !Sheet.contains(Moved.path()), qPrintable(Sheet));
    emit RateBars(Form)->hovered(true, BarOf(Form, 0));
    QVERIFY2(!Form.RateChart->toolTip().contains(Moved.path()),
             qPrintable(Form.RateChart->toolTip()));
}

QTEST_MAIN(TestProgress)
#include "test_progress.moc"
