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
class QProgressDialog;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTableWidget;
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

// Where a collection lies, as the player knows it: its path below the game
// folder, or below the player's own folder with " (mine)" after its top
// folder as the collection tree marks it; a folder below neither goes by its
// own name. Never the machine's whole path, which says nothing once the game
// folder has moved.
QString CollectionPlace(const QString& Collection);

// The Progress window: how the current player has done, or the whole class,
// read from the journal on its own thread so the window opens at once,
// however long the journal. It shows the score of every game, the right
// answers per collection, the pictures missed most and the totals, and with
// all players a table of them above; it exports the journal's rows as CSV
// and prints a results sheet, of the player or of all players as the window
// shows.
class TProgressForm : public QDialog {
    Q_OBJECT

public:
    explicit TProgressForm(QWidget* Parent = nullptr);
    ~TProgressForm() override;

    // Shows the window at once, saying it is reading, and fills it when the
    // journal has answered: with the player's summary, or every player's
    // when the window shows all players.
    void ShowFor(const QString& Player);
    // Fills the window with a summary already read (of one player or of
    // all, as the summary says).
    void ShowSummary(const TProgressSummary& Summary);
    const TProgressSummary& Summary() const { return FSummary; }
    // Whether the window shows all players (the screen, the sheet and the
    // CSV alike).
    bool ShowsAllPlayers() const;
    // Switches between the player and all players, and reads the journal
    // again.
    void SetShowsAllPlayers(bool AllPlayers);

    // Export CSV without the save dialog: starts writing the journal's rows
    // of the player shown (or of every player) into File on the journal's
    // thread, with a progress dialog whose Cancel stops it; the window goes
    // on. ExportFinished tells the end; a failure is told in one box, a
    // stopped export leaves no file.
    void StartExport(const QString& File, bool AllPlayers);
    // StartExport, then waits (the window's events go on) for its end;
    // returns whether the file was written.
    bool ExportCsvTo(const QString& File, bool AllPlayers);
    // The same, of the players the window shows.
    bool ExportCsvTo(const QString& File) { return ExportCsvTo(File, ShowsAllPlayers()); }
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
    QComboBox* ScopeCombo = nullptr;
    QStackedWidget* Pages = nullptr;
    QLabel* ReadingLabel = nullptr;
    QLabel* EmptyLabel = nullptr;
    // The results, in a scroll area so that a small screen reaches all of them.
    QScrollArea* ResultsArea = nullptr;
    QWidget* ResultsPage = nullptr;
    QLabel* TotalsLabel = nullptr;
    // The class view: one row per player, shown with all players only.
    QTableWidget* PlayersTable = nullptr;
    QChartView* ScoreChart = nullptr;
    QChartView* RateChart = nullptr;
    QWidget* MissedGrid = nullptr;
    QPushButton* ExportButton = nullptr;
    QPushButton* PrintButton = nullptr;
    QPushButton* CloseButton = nullptr;
    // While an export runs.
    QProgressDialog* ExportProgress = nullptr;

signals:
    // The window shows a summary (the journal's answer has arrived).
    void SummaryShown();
    // An export has ended: written, or not (stopped or failed).
    void ExportFinished(bool Written);

protected:
    void showEvent(QShowEvent* Event) override;

private:
    struct TExportState;

    void CreateControls();
    QWidget* CreateResultsPage();
    void ReadSummary();
    void FillTotals();
    void FillPlayersTable();
    void FillScoreChart();
    void FillRateChart();
    void FillMissedGrid();
    void ShowRateTip(bool Hovering, int Index);
    void StartThumbnails();
    void PutThumbnail(QFutureWatcher<QImage>* Watcher, int Index);
    void ShowExportProgress();
    void EndExport(const QString& File, bool Written, const QString& Error);
    QString ShownPlayer() const;

    QString FPlayer;
    TProgressSummary FSummary;
    QGridLayout* FMissedLayout = nullptr;
    QList<QLabel*> FMissedPictures;
    QFutureWatcher<TProgressSummary>* FReading = nullptr;
    QFutureWatcher<QImage>* FThumbnails = nullptr;
    std::shared_ptr<TExportState> FExport;
    bool FPlaced = false;
};

extern TLazyForm<TProgressForm> ProgressForm;
