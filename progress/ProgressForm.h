// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journal/Journal.h"
#include "widgets/LazyForm.h"

#include <memory>
#include <QDialog>
#include <QFuture>
#include <QImage>
#include <QList>
#include <QString>

class QChartView;
class QComboBox;
class QGridLayout;
class QLabel;
class QPrinter;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTextDocument;
class QWidget;
template <typename T> class QFutureWatcher;

// The text a total of time played is shown in: hours and minutes ("1:05"),
// the seconds of an unfinished minute left out.
QString TimePlayedText(qint64 Seconds);

// What a collection is called on the rate chart: its folder's own name, with
// " (2)", " (3)" ... after a name an earlier collection already took, so two
// folders called "Birds" in different places keep a bar each.
QStringList CollectionLabels(const QList<TCollectionRate>& Rates);

// The Progress window: how the current player has done, read from the
// journal on its own thread so the window opens at once, however long the
// journal. It shows the score of every game, the right answers per
// collection, the pictures missed most and the totals; it exports the
// journal's rows as CSV and prints a results sheet.
class TProgressForm : public QDialog {
    Q_OBJECT

public:
    explicit TProgressForm(QWidget* Parent = nullptr);
    ~TProgressForm() override;

    // Shows the window at once, saying it is reading, and fills it when the
    // journal has answered.
    void ShowFor(const QString& Player);
    // Fills the window with a summary already read.
    void ShowSummary(const TProgressSummary& Summary);
    const TProgressSummary& Summary() const { return FSummary; }

    // Export CSV without the save dialog: the journal's rows of the player
    // shown (or of every player) written to File, atomically. A failure is
    // told to the player in one box; returns whether the file was written.
    bool ExportCsvTo(const QString& File, bool AllPlayers);
    // The results sheet, printed or saved as PDF on Printer.
    void PrintResults(QPrinter& Printer);
    // The results sheet as printed.
    std::unique_ptr<QTextDocument> ResultsSheet() const;

    // Waits for the pictures of the most-missed grid and puts them in.
    void WaitForThumbnails();

    void ExportCsvClick();
    void PrintClick();

    // The box the grid's pictures are decoded to fit.
    static QSize ThumbnailSize();

    QLabel* PlayerLabel = nullptr;
    QStackedWidget* Pages = nullptr;
    QLabel* ReadingLabel = nullptr;
    QLabel* EmptyLabel = nullptr;
    // The results, in a scroll area so that a small screen reaches all of them.
    QScrollArea* ResultsArea = nullptr;
    QWidget* ResultsPage = nullptr;
    QLabel* TotalsLabel = nullptr;
    QChartView* ScoreChart = nullptr;
    QChartView* RateChart = nullptr;
    QWidget* MissedGrid = nullptr;
    QComboBox* CsvScope = nullptr;
    QPushButton* ExportButton = nullptr;
    QPushButton* PrintButton = nullptr;
    QPushButton* CloseButton = nullptr;

signals:
    // The window shows a summary (the journal's answer has arrived).
    void SummaryShown();

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void CreateControls();
    QWidget* CreateResultsPage();
    void FillTotals();
    void FillScoreChart();
    void FillRateChart();
    void FillMissedGrid();
    void ShowRateTip(bool Hovering, int Index);
    void StartThumbnails();
    void PutThumbnail(QFutureWatcher<QImage>* Watcher, int Index);
    QString ShownPlayer() const;

    QString FPlayer;
    TProgressSummary FSummary;
    QGridLayout* FMissedLayout = nullptr;
    QList<QLabel*> FMissedPictures;
    QFutureWatcher<TProgressSummary>* FReading = nullptr;
    QFutureWatcher<QImage>* FThumbnails = nullptr;
    bool FPlaced = false;
};

extern TLazyForm<TProgressForm> ProgressForm;
