// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmarks of pictures, folders, levels and start-up. Each prints one
// RESULT line: the figure, the reference measured in the same run on the same
// files, their ratio and the target. Run by scripts/bench:
//   tandrel-bench grid|walk|level|check|memory|restart|progress|journal [runs]
//   tandrel-bench startup PROBE MINIMAL [runs]

#include "bench/BenchSupport.h"
#include "browse/ListBrowsePanel.h"
#include "browse/PictureLoader.h"
#include "browse/SimpleBrowseDCTreeView.h"
#include "browse/ThumbnailCache.h"
#include "browse/uFileLoader.h"
#include "browse/uImagePanel.h"
#include "core/ExeFolder.h"
#include "game/uGame.h"
#include "journal/Journal.h"
#include "journal/JournalService.h"
#include "progress/ProgressForm.h"
#include "quiz/QuizBrowsePanel.h"
#include "settings/KelmReg.h"
#include "settings/uVeskController.h"

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTreeWidget>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

using namespace Bench;

// The process environment, passed unchanged to each child that ProcessMs starts with posix_spawn.
extern char** environ;

namespace {

// Builds "path=caption" lines for SetAllBitmapFiles; both %2 markers take the same padded number,
// so I = 7 gives "…p0007.jpg=Picture 0007".
TStringList PictureLines(const QString& Dir, int Count) {
    TStringList Lines;
    for (int I = 0; I < Count; ++I)
        Lines.Add(QStringLiteral("%1p%2.jpg=Picture %2").arg(Dir).arg(I, 4, 10, QLatin1Char('0')));
    return Lines;
}

// Count links named p0000.jpg.. to the given photos, in turn.
void LinkPictures(const QStringList& Photos, const QString& Dir, int Count) {
    // I % Photos.size() cycles through the photos: with 8 photos and 110 links, p0008 links to the
    // first photo again.
    for (int I = 0; I < Count; ++I)
        LinkFile(Photos[I % Photos.size()],
                 Dir + QStringLiteral("p%1.jpg").arg(I, 4, 10, QLatin1Char('0')));
}

QString PathOf(const QString& Line) {
    // indexOf returns -1 when there is no '=', and left(-1) then returns the whole line.
    return Line.left(Line.indexOf(QLatin1Char('=')));
}

// What a bare program does to show pictures at a size: one reader a file.
void DecodeLoop(const QStringList& Paths, const QSize& Size) {
    for (const QString& Path : Paths) {
        QImageReader Reader(Path);
        // setScaledSize makes the decoder produce the cell size directly, as the grid needs it,
        // rather than full size followed by scaling.
        Reader.setScaledSize(Size);
        const QImage Image = Reader.read();
        if (Image.isNull())
            std::fprintf(stderr, "reference could not read %s\n", qPrintable(Path));
    }
}

// A bare walk of a tree: every entry once, by the kind the listing gives.
int ReferenceWalk(const QString& Root) {
    int Folders = 0;
    int Files = 0;
    // The iterator yields every entry below Root exactly once and not Root itself; encodeName
    // gives the path in the file system's encoding.
    for (const auto& Entry :
         std::filesystem::recursive_directory_iterator(QFile::encodeName(Root).toStdString()))
        ++(Entry.is_directory() ? Folders : Files);
    return Folders + Files;
}

// Reads the given clock in milliseconds: the thread clock counts only the calling thread's CPU
// time, the process clock that of all threads.
double CpuMs(clockid_t Clock) {
    timespec Now{};
    ::clock_gettime(Clock, &Now);
    // For example, 2 s and 500 000 000 ns give 2000 + 500 = 2500 ms.
    return double(Now.tv_sec) * 1e3 + double(Now.tv_nsec) / 1e6;
}

QSize CellSize(TImagePanel& Grid) {
    // Image(1) is the first cell; its logical size times the device pixel ratio gives the device
    // pixels a decode must fill, e.g. 150 x 100 at ratio 2 becomes 300 x 200.
    return Grid.Image(1)->size() * Grid.devicePixelRatioF();
}

// A grid of 100 cells with captions, as a maximised window shows it, filled
// with the first Count pictures of Dir and painted once.
void ShowHundredCells(TImagePanel& Grid, const QString& Dir, int Count) {
    Grid.resize(1600, 1200);
    // Ten cells on a row out of 100 make ten rows.
    Grid.NImagesOnRow = 10;
    Grid.SetNImages(100);
    Grid.SetLabelVisible(true);
    Grid.show();
    // Processing events lets show() settle the size and layout before pictures are assigned, so
    // the cell sizes read later are final.
    QCoreApplication::processEvents();
    // RunGrid passes 110 lines for 100 cells, leaving one row beyond the first screen for the
    // scroll to bring in.
    Grid.SetAllBitmapFiles(PictureLines(Dir, Count));
    Grid.repaint();
}

// ---------------------------------------------------------------- 1, 2 grid

void RunGrid(int Runs) {
    const QStringList Photos = PhotoFiles(8);
    const QString Dir = CachedFixture(QStringLiteral("grid-110-of-8"),
                                      [&](const QString& D) { LinkPictures(Photos, D, 110); });
    TImagePanel Grid;
    ShowHundredCells(Grid, Dir, 110);
    const QSize Size = CellSize(Grid);
    // The first 100 paths are what the grid shows at index 0, so the reference decodes exactly the
    // shown pictures at the same size.
    QStringList Shown;
    for (int I = 0; I < 100; ++I)
        Shown.append(PathOf(Grid.AllBitmapFiles()[I]));

    TPictureLoader& Loader = TPictureLoader::Instance();
    std::vector<double> Reference, Cold, Warm, Projected;
    int MostDecodes = 0;
    // Runs + 1 rounds; round 0 is dropped, so each median is taken over Runs samples.
    for (int Run = 0; Run <= Runs; ++Run) {
        const double R = TimeMs([&] { DecodeLoop(Shown, Size); });
        // Cold: no thumbnail of an earlier round serves this one.
        ForgetThumbnails();
        Loader.Clear();
        // DecodeCount is cumulative, so the difference after the refresh gives this round's
        // decodes.
        const int Before = Loader.DecodeCount();
        // What each thread did: on a machine whose other work leaves no core
        // free, the wall clock cannot show the split.
        const double ThreadBefore = CpuMs(CLOCK_THREAD_CPUTIME_ID);
        const double ProcessBefore = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
        const double C = TimeMs([&] {
            Grid.RefreshImages();
            Grid.repaint();
        });
        const double Own = CpuMs(CLOCK_THREAD_CPUTIME_ID) - ThreadBefore;
        // Process CPU minus this thread's CPU is what every other thread spent during the refresh.
        const double Helpers = CpuMs(CLOCK_PROCESS_CPUTIME_ID) - ProcessBefore - Own;
        MostDecodes = std::max(MostDecodes, Loader.DecodeCount() - Before);
        // Scroll on by a row (new pictures come in), then back.
        Grid.SetImIndex(10);
        Grid.repaint();
        // Pending thumbnail writes from the cold refresh finish before the warm timing, so they do
        // not overlap it.
        WaitForThumbnailWrites();
        const double W = TimeMs([&] {
            Grid.SetImIndex(0);
            Grid.repaint();
        });
        if (Run == 0)
            continue; // the first round warms the disk cache and the plugins
        Reference.push_back(R);
        Cold.push_back(C);
        Warm.push_back(W);
        // The busier of the interface thread and the helpers, over the reference: with the helpers
        // on a second free core, the wall time would be bound by the larger of the two.
        Projected.push_back(std::max(Own, Helpers) / R);
    }
    const QString Note =
        QStringLiteral("100 cells of %1x%2 px; at most %3 decodes a cold refresh; "
                       "busiest thread's CPU / reference = %4 (the ratio on two free cores)")
            .arg(Size.width())
            .arg(Size.height())
            .arg(MostDecodes)
            .arg(Median(Projected), 0, 'f', 2);
    // Target 0.6 of the bare decode loop's time for the cold refresh.
    Report({1, QStringLiteral("Grid refresh, cold"), Median(Cold), QStringLiteral("ms"),
            QStringLiteral("bare QImageReader loop"), Median(Reference), -1, 0.6, Note});
    // The warm figure is set against the cold refresh of the same round, with a target of 0.02.
    Report({2, QStringLiteral("Grid refresh, warm (scroll back)"), Median(Warm),
            QStringLiteral("ms"), QStringLiteral("cold refresh"), Median(Cold), -1, 0.02,
            QString()});
}

// ---------------------------------------------------------------- 3 walk

void RunWalk(int Runs) {
    // 50 folders of 9 subfolders each: 500 folders, 100 files in every one.
    const QString Root = CachedFixture(QStringLiteral("tree-500x100"), [](const QString& D) {
        // File F takes Kinds[F % 10], so each 100-file folder holds 70 .jpg, 10 .bmp, 10 .gif and
        // 10 .txt files; the loader, given three extensions, should report 90 and skip the .txt.
        const char* Kinds[] = {".jpg", ".jpg", ".jpg", ".jpg", ".jpg",
                               ".jpg", ".jpg", ".bmp", ".gif", ".txt"};
        auto Fill = [&](const QString& Folder) {
            QDir().mkpath(Folder);
            for (int F = 0; F < 100; ++F) {
                const QByteArray Name =
                    QFile::encodeName(Folder +
                                      QStringLiteral("file%1").arg(F, 3, 10, QLatin1Char('0'))) +
                    Kinds[F % 10];
                // O_CREAT makes an empty file; the handle is closed only when the open succeeded.
                const int Handle = ::open(Name.constData(), O_CREAT | O_WRONLY, 0644);
                if (Handle >= 0)
                    ::close(Handle);
            }
        };
        for (int Top = 0; Top < 50; ++Top) {
            // Top folders c00 to c49, each filled and each holding s0 to s8, also filled.
            const QString TopDir = D + QStringLiteral("c%1/").arg(Top, 2, 10, QLatin1Char('0'));
            Fill(TopDir);
            for (int Sub = 0; Sub < 9; ++Sub)
                Fill(TopDir + QStringLiteral("s%1/").arg(Sub));
        }
    });
    TStringList Extensions;
    Extensions.Add(QStringLiteral(".jpg"));
    Extensions.Add(QStringLiteral(".bmp"));
    Extensions.Add(QStringLiteral(".gif"));
    std::vector<double> Reference, Figure;
    int Folders = 0, Files = 0, Entries = 0;
    for (int Run = 0; Run <= Runs; ++Run) {
        // The reference counts 500 folders plus 50 000 files, 50 500 entries, Root itself
        // excluded.
        const double R = TimeMs([&] { Entries = ReferenceWalk(Root); });
        const double F = TimeMs([&] {
            TFileLoader Loader;
            Loader.Recursive = true;
            Loader.Extensions = &Extensions;
            // The counters are reset inside the timed lambda, so only the last round's counts
            // reach the report.
            Folders = Files = 0;
            Loader.OnDirectoryFound = [&](const QString&) { ++Folders; };
            Loader.OnFileFound = [&](const QString&, const QString&) { ++Files; };
            Loader.LoadDirectory(Root);
        });
        if (Run == 0)
            continue;
        Reference.push_back(R);
        Figure.push_back(F);
    }
    Report({3, QStringLiteral("Folder walk (TFileLoader)"), Median(Figure), QStringLiteral("ms"),
            QStringLiteral("recursive_directory_iterator"), Median(Reference), -1, 1.3,
            QStringLiteral("%1 folders, %2 pictures reported; %3 entries")
                .arg(Folders)
                .arg(Files)
                .arg(Entries)});
}

// ---------------------------------------------------------------- game folders

// The settings store and the controller of a game folder, as start-up makes them.
struct TGameSetup {
    explicit TGameSetup(const QString& Folder) {
        // The order follows start-up: root files removed, program folder set, then the settings
        // store and the controller.
        RemoveRootFiles(Folder);
        SetExeFolder(Folder);
        CreateSettingsReg();
        CreateController();
    }
    ~TGameSetup() {
        // Freed in reverse order of creation: the game before the controller that created it.
        FreeCurrentGame();
        FreeController();
    }
};

// ---------------------------------------------------------------- 4 level

void RunLevel(int Runs) {
    const QStringList Photos = PhotoFiles(8);
    const QString Root = CachedFixture(QStringLiteral("game-200x100"), [&](const QString& D) {
        for (int C = 0; C < 200; ++C) {
            const QString Folder = D + QStringLiteral("C%1/").arg(C, 3, 10, QLatin1Char('0'));
            QDir().mkpath(Folder);
            LinkPictures(Photos, Folder, 100);
        }
    });
    TGameSetup Setup(Root);
    Controller->SelectedFolders.Clear();
    // C = 0, 20, … 180 selects ten folders, each given a 4 x 4 grid.
    for (int C = 0; C < 200; C += 20) {
        const QString Caption = QStringLiteral("C%1/").arg(C, 3, 10, QLatin1Char('0'));
        Controller->SelectedFolders.Add(Root + Caption);
        Controller->SetGridSize(Caption, 4, 4);
    }
    Controller->ExcludedNames.Clear();
    // The game is created only after the folders, grid sizes and exclusions are set, since it is
    // built from the controller's state.
    SetCurrentGame(Controller->CreateGame());

    // As in the game, the panel is a child of the main window: hiding it
    // between levels does not take a window off the screen.
    QWidget Window;
    Window.resize(1600, 1000);
    TQuizBrowsePanel Panel(&Window);
    Panel.setGeometry(0, 0, 1600, 1000);
    Window.show();
    QCoreApplication::processEvents();
    TPictureLoader& Loader = TPictureLoader::Instance();
    std::vector<double> Reference, Figure;
    QSize Size;
    int Decodes = 0;
    for (int Run = 0; Run <= Runs; ++Run) {
        // Each round starts cold: thumbnails forgotten, loader emptied and panel hidden, so
        // ShowPanel builds the level anew.
        ForgetThumbnails();
        Loader.Clear();
        Panel.HidePanel();
        const int Before = Loader.DecodeCount();
        const double F = TimeMs([&] {
            Panel.ShowPanel();
            Window.repaint();
        });
        Decodes = Loader.DecodeCount() - Before;
        WaitForThumbnailWrites();
        // Timers are stopped so they do not fire during the reference timings that follow.
        Panel.StopTimers();
        TImagePanel& Grid = *Panel.Grid();
        Size = CellSize(Grid);
        QStringList Cells;
        // Cells are numbered from 1; CellToIndex maps each to its line in the list, so the
        // reference decodes exactly the pictures shown.
        for (int K = 1; K <= Grid.NImages(); ++K)
            Cells.append(PathOf(Grid.AllBitmapFiles()[Grid.CellToIndex(K)]));
        // The reference is the walk of the whole root plus decoding the shown cells: what a bare
        // program needs to find and show a level.
        const double Walk = TimeMs([&] { ReferenceWalk(Root); });
        const double Decode = TimeMs([&] { DecodeLoop(Cells, Size); });
        if (Run == 0)
            continue;
        Reference.push_back(Walk + Decode);
        Figure.push_back(F);
    }
    Report({4, QStringLiteral("Level start (quiz ShowPanel)"), Median(Figure), QStringLiteral("ms"),
            QStringLiteral("walk + decoding the cells"), Median(Reference), -1, 1.5,
            QStringLiteral("%1 cells of %2x%3 px, %4 decodes, pool %5 pictures")
                .arg(Panel.Grid()->NImages())
                .arg(Size.width())
                .arg(Size.height())
                .arg(Decodes)
                .arg(Panel.PoolEntries().Count())});
    // Ended while Panel, Window and Setup still exist; they are destroyed afterwards in reverse
    // order of declaration.
    Panel.EndGame();
}

// ---------------------------------------------------------------- 5 check click

void RunCheck(int Runs) {
    const QStringList Photos = PhotoFiles(2, QSize(640, 480));
    const QString Root = CachedFixture(QStringLiteral("browse-1000"), [&](const QString& D) {
        QDir().mkpath(D + QStringLiteral("Big"));
        LinkPictures(Photos, D + QStringLiteral("Big/"), 1000);
    });
    TGameSetup Setup(Root);
    // A player who left a tenth of the collection out.
    Controller->ExcludedNames.Clear();
    // I = 0, 10, … 990 excludes p0000, p0010 and so on: 100 of the 1000 names.
    for (int I = 0; I < 1000; I += 10)
        Controller->ExcludedNames.Add(QStringLiteral("p%1").arg(I, 4, 10, QLatin1Char('0')));
    // Saved once so the lists on disk already hold the exclusions when the panel is shown.
    Controller->SaveLists();

    QWidget Window;
    Window.resize(1600, 1000);
    TListBrowsePanel Panel(&Window);
    Panel.setGeometry(0, 0, 1600, 1000);
    Window.show();
    QCoreApplication::processEvents();
    Panel.ShowPanel();
    Window.repaint();
    TSimpleBrowseDCTreeView& Tree = *Panel.Tree();
    TTreeNode* Node = Tree.FirstNode();
    // The row count is read once after ShowPanel and goes only into the note.
    const int Rows = Panel.ListView()->topLevelItemCount();
    std::vector<double> Reference, Figure;
    // 2 * Runs + 1 rounds; each toggle flips the node, so the rounds alternate between checking
    // and unchecking, and the Runs * 2 kept samples split evenly between the two.
    for (int Run = 0; Run <= 2 * Runs; ++Run) {
        const double F = TimeMs([&] {
            Tree.ToggleCheck(Node);
            Window.repaint();
        });
        // The reference is a single SaveLists; target 10 lets a click cost up to ten of them.
        const double R = TimeMs([&] { Controller->SaveLists(); });
        if (Run == 0)
            continue;
        Figure.push_back(F);
        Reference.push_back(R);
    }
    Report({5, QStringLiteral("Browse check click"), Median(Figure), QStringLiteral("ms"),
            QStringLiteral("one SaveLists"), Median(Reference), -1, 10,
            QStringLiteral("%1 rows listed").arg(Rows)});
}

// ---------------------------------------------------------------- 6 memory

void RunMemory(int) {
    const QStringList Photos = PhotoFiles(8, QSize(4000, 3000), true);
    const QString Dir = CachedFixture(QStringLiteral("scroll-5000"),
                                      [&](const QString& D) { LinkPictures(Photos, D, 5000); });
    TImagePanel Grid;
    Grid.resize(1200, 900);
    Grid.NImagesOnRow = 4;
    Grid.SetNImages(16);
    Grid.SetLabelVisible(true);
    Grid.show();
    QCoreApplication::processEvents();
    Grid.SetAllBitmapFiles(PictureLines(Dir, 5000));
    Grid.repaint();
    // Idle is read after the first page is painted; the peak is reset so it covers only the
    // scrolling below.
    const double Idle = ResidentMb();
    ResetPeakResident();
    // Steps a page of 16 at a time: Index 0, 16, … 4992, 313 pages.
    for (int Index = 0; Index < 5000; Index += Grid.NImages()) {
        Grid.SetImIndex(Index);
        Grid.repaint();
    }
    // The larger of the recorded peak and the current reading.
    const double Peak = std::max(PeakResidentMb(), ResidentMb());
    const QSize Size = CellSize(Grid);
    // The seventh field, Peak - Idle, fills the ratio column, as the note says.
    Report({6, QStringLiteral("Memory scrolling 5000 photos (peak RSS)"), Peak,
            QStringLiteral("MB"), QStringLiteral("idle RSS"), Idle, Peak - Idle, 150,
            QStringLiteral("ratio column = growth in MB; 16 cells of %1x%2 px, %3 decodes")
                .arg(Size.width())
                .arg(Size.height())
                .arg(TPictureLoader::Instance().DecodeCount())});
}

// ---------------------------------------------------------------- 8 restart

void RunRestart(int Runs) {
    // Distinct photos, as in a real folder: one thumbnail for each.
    const QStringList Photos = PhotoFiles(100);
    const QString Dir = CachedFixture(QStringLiteral("restart-100-photos"),
                                      [&](const QString& D) { LinkPictures(Photos, D, 100); });
    TImagePanel Grid;
    ShowHundredCells(Grid, Dir, 100);
    const QSize Size = CellSize(Grid);

    TPictureLoader& Loader = TPictureLoader::Instance();
    std::vector<double> Cold, Restarted, Writing;
    int FromThumbnails = 0;
    int Shown = 0;
    for (int Run = 0; Run <= Runs; ++Run) {
        // The first run of the game on this folder: decoded, thumbnails kept.
        ForgetThumbnails();
        Loader.Clear();
        const double C = TimeMs([&] {
            Grid.RefreshImages();
            Grid.repaint();
        });
        // What the writer still had to do once the grid was shown.
        const double Tail = TimeMs([] { WaitForThumbnailWrites(); });
        // The next start: nothing in memory, the thumbnails on disk.
        Loader.Clear();
        const int Decodes = Loader.DecodeCount();
        const int FileReads = Loader.FileReadCount();
        const double R = TimeMs([&] {
            Grid.RefreshImages();
            Grid.repaint();
        });
        Shown = Loader.DecodeCount() - Decodes;
        // Decodes not matched by a file read: 100 decodes with 3 file reads give 97 from
        // thumbnails.
        FromThumbnails = Shown - (Loader.FileReadCount() - FileReads);
        if (Run == 0)
            continue;
        Cold.push_back(C);
        Restarted.push_back(R);
        Writing.push_back(Tail);
    }
    Report({8, QStringLiteral("Grid refresh, restarted game"), Median(Restarted),
            QStringLiteral("ms"), QStringLiteral("cold refresh, same photos"), Median(Cold), -1,
            0.05,
            QStringLiteral("100 cells of %1x%2 px, 100 distinct 4000x3000 photos; %3 of %4 "
                           "from thumbnails; the writer finished %5 ms after the cold grid")
                .arg(Size.width())
                .arg(Size.height())
                .arg(FromThumbnails)
                .arg(Shown)
                .arg(Median(Writing), 0, 'f', 0)});
}

// ---------------------------------------------------------------- 9 progress

// A player's journal of 100 000 answers: 1000 games of 100 answers over 200
// pictures in 10 collections, about one answer in five wrong. Kept between
// runs under the journal's schema version, so a new schema makes it anew.
QString JournalOf100000Answers(const QString& Player) {
    const QString Name = QStringLiteral("journal-1000x100-v%1").arg(TJournal::SchemaVersion);
    return CachedFixture(Name, [&](const QString& D) {
        TJournal Journal(D + QStringLiteral("journal.db"));
        const QDateTime First(QDate(2025, 1, 1), QTime(9, 0));
        for (int Game = 0; Game < 1000; ++Game) {
            // One game an hour; answers come 3 s apart, and each game ends 300 s after its start.
            const QDateTime Start = First.addSecs(qint64(Game) * 3600);
            TJournalGameStart Begin;
            Begin.Key = QStringLiteral("bench-%1").arg(Game);
            Begin.Player = Player;
            Begin.Start = Start;
            // Every tenth game is relaxed: 100 of the 1000.
            Begin.Kind = Game % 10 == 0 ? TGameKind::Relaxed : TGameKind::Timed;
            QList<TJournalAnswer> Answers;
            for (int A = 0; A < 100; ++A) {
                // The formula spreads the picture numbers: game 1, answer 2 gives (37 + 22) % 200
                // = 59, in collection C9.
                const int Picture = (Game * 37 + A * 11) % 200;
                const QString Collection = D + QStringLiteral("C%1/").arg(Picture % 10);
                // Each collection is listed once per game however often its pictures come up.
                if (!Begin.Collections.contains(Collection))
                    Begin.Collections.append(Collection);
                TJournalAnswer Answer;
                Answer.Time = Start.addSecs(A * 3);
                Answer.Collection = Collection;
                Answer.Picture = QStringLiteral("p%1.jpg").arg(Picture, 3, 10, QLatin1Char('0'));
                Answer.Asked = QStringLiteral("Picture %1").arg(Picture);
                // (Game * 7 + A * 13) % 5 hits 0 for exactly one A in every five, so each game has
                // exactly 20 wrong answers.
                const bool Right = (Game * 7 + A * 13) % 5 != 0;
                Answer.Outcome = Right ? TAnswerOutcome::Right : TAnswerOutcome::Wrong;
                if (!Right) {
                    Answer.ClickedCollection = Collection;
                    Answer.ClickedPicture = QStringLiteral("p%1.jpg").arg((Picture + 1) % 200);
                    Answer.ClickedName = QStringLiteral("Picture %1").arg((Picture + 1) % 200);
                }
                Answers.append(Answer);
            }
            // The game is begun, answered and ended under the same Begin.Key, in that order.
            Journal.BeginGame(Begin);
            Journal.AddAnswers(Begin.Key, Answers);
            TJournalGameEnd End;
            End.End = Start.addSecs(300);
            End.LevelsReached = 5;
            End.Score = 100 + Game % 50;
            Journal.EndGame(Begin.Key, End);
        }
    });
}

void RunProgress(int Runs) {
    const QString Player = QStringLiteral("Bench");
    const QString Dir = JournalOf100000Answers(Player);
    SetExeFolder(Dir);
    TProgressForm Form;
    Form.resize(1000, 800);
    std::vector<double> Reference, Figure;
    TProgressSummary Read;
    for (int Run = 0; Run <= Runs; ++Run) {
        // The read alone, on this thread: what the worker has to do.
        const double R = TimeMs([&] {
            TJournal Journal(JournalFile());
            Read = Journal.Progress(Player);
        });
        // Hidden first so each timed ShowFor starts from a hidden window.
        Form.hide();
        const double F = TimeMs([&] {
            QEventLoop Loop;
            bool Shown = false;
            // The Shown flag covers SummaryShown being emitted inside ShowFor itself; without it
            // the loop would wait for a signal already gone.
            QObject::connect(&Form, &TProgressForm::SummaryShown, &Loop, [&] {
                Shown = true;
                Loop.quit();
            });
            Form.ShowFor(Player);
            if (!Shown)
                Loop.exec();
            Form.repaint();
        });
        // Thumbnails are awaited outside the timing so one round's decoding does not slow the
        // next.
        Form.WaitForThumbnails();
        if (Run == 0)
            continue;
        Reference.push_back(R);
        Figure.push_back(F);
    }
    CloseJournal();
    const double Shown = Median(Figure);
    // The seventh field passes the figure itself, so the ratio column shows milliseconds, as the
    // note says.
    Report({9, QStringLiteral("Progress window, 100 000 answers"), Shown, QStringLiteral("ms"),
            QStringLiteral("Progress() read alone"), Median(Reference), Shown, 300,
            QStringLiteral("ratio column = the figure in ms; ShowFor to the window filled and "
                           "painted, the grid's thumbnails excluded (decoded after, off the "
                           "interface thread); %1 games, %2 answers, %3 collections")
                .arg(Read.GamesPlayed)
                .arg(Read.Answers)
                .arg(Read.Rates.size())});
}

// ---------------------------------------------------------------- 10, 11 journal

// The CSV export of 100 000 answers, on the journal's worker: the memory it
// adds against the size of what it writes (it streams; the whole export in
// memory is a ratio above 1), and a player's past asked for by a new game
// once it was read ahead, against the first read of it.
void RunJournal(int Runs) {
    const QString Player = QStringLiteral("Bench");
    const QString Dir = JournalOf100000Answers(Player);
    SetExeFolder(Dir);
    const QString Out = Dir + QStringLiteral("export.csv");
    std::vector<double> Added, Written, Export;
    std::vector<double> Cold, Ahead;
    for (int Run = 0; Run <= Runs; ++Run) {
        {
            TJournalService Service(JournalFile());
            // Flushed before Before is read, so pending work is not counted as export memory.
            Service.Flush();
            const double Before = ResidentMb();
            ResetPeakResident();
            TCsvExport Result;
            // result() is waited on inside the timing, so Ms covers the whole export.
            const double Ms = TimeMs([&] { Result = Service.ExportCsv(Out, QString()).result(); });
            // Memory added is the peak during the export minus the resident size before it.
            const double Peak = PeakResidentMb() - Before;
            if (Result.Outcome != TCsvExportOutcome::Written)
                std::fprintf(stderr, "export failed: %s\n", qPrintable(Result.Error));
            // Bytes to MB: 5 242 880 bytes give 5.0.
            const double Size = double(QFileInfo(Out).size()) / (1024.0 * 1024.0);
            // Removed so the next round writes a fresh file.
            QFile::remove(Out);
            if (Run > 0) {
                Added.push_back(Peak);
                Written.push_back(Size);
                Export.push_back(Ms);
            }
        }
        {
            TJournalService Service(JournalFile());
            const auto Ask = [&] {
                return Service
                    .Ask<QHash<QString, TPictureHistory>>(
                        [&](TJournal& J) { return J.PictureHistories(Player); })
                    .result()
                    .size();
            };
            // Both asks go to the same service: the first timing stands for the first read, the
            // second for the read ahead.
            const double First = TimeMs([&] { Ask(); });
            const double Again = TimeMs([&] { Ask(); });
            if (Run > 0) {
                Cold.push_back(First);
                Ahead.push_back(Again);
            }
        }
    }
    CloseJournal();
    Report({10, QStringLiteral("CSV export, 100 000 answers: memory"), Median(Added),
            QStringLiteral("MB"), QStringLiteral("size of the CSV written (MB)"), Median(Written),
            -1, 0.5,
            QStringLiteral("peak resident memory added while the worker wrote; %1 ms for the "
                           "export, none of it on the interface thread")
                .arg(Median(Export), 0, 'f', 0)});
    Report({11, QStringLiteral("A player's past, read ahead"), Median(Ahead), QStringLiteral("ms"),
            QStringLiteral("first read of it"), Median(Cold), -1, 0.1,
            QStringLiteral("what a new game with \"Practise what I miss\" waits once the past "
                           "was read ahead at start-up or player switch")});
}

// ---------------------------------------------------------------- 7 start-up

double ProcessMs(const QString& Program) {
    const QByteArray Path = QFile::encodeName(Program);
    // The child gets only its own path as argv, terminated by the null pointer posix_spawn
    // requires.
    char* Argv[] = {const_cast<char*>(Path.constData()), nullptr};
    return TimeMs([&] {
        pid_t Child = 0;
        // posix_spawn returns nonzero on failure; the early return skips the wait, so that sample
        // times only the failed attempt.
        if (::posix_spawn(&Child, Path.constData(), nullptr, nullptr, Argv, environ) != 0) {
            std::fprintf(stderr, "cannot start %s\n", Path.constData());
            return;
        }
        int Status = 0;
        ::waitpid(Child, &Status, 0);
        // A signal or a nonzero exit is reported, yet the sample is still kept.
        if (!WIFEXITED(Status) || WEXITSTATUS(Status) != 0)
            std::fprintf(stderr, "%s ended with status %d\n", Path.constData(), Status);
    });
}

void RunStartup(const QString& Probe, const QString& Minimal, int Runs) {
    std::vector<double> Reference, Figure;
    for (int Run = 0; Run <= Runs; ++Run) {
        // The minimal program and the probe run in turn each round, so both meet the same machine
        // state.
        const double R = ProcessMs(Minimal);
        const double F = ProcessMs(Probe);
        if (Run == 0)
            continue;
        Reference.push_back(R);
        Figure.push_back(F);
    }
    Report({7, QStringLiteral("Start-up to main window shown"), Median(Figure),
            QStringLiteral("ms"), QStringLiteral("minimal Qt Widgets window"), Median(Reference),
            -1, 1.5, QStringLiteral("whole processes, sample game folder")});
}

int Usage() {
    std::fprintf(stderr,
                 "usage: tandrel-bench grid|walk|level|check|memory|restart|progress|journal "
                 "[runs]\n"
                 "       tandrel-bench startup PROBE MINIMAL [runs]\n");
    // Exit status 2 marks wrong usage, apart from the 0 of a finished run.
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2)
        return Usage();
    const QString Name = QString::fromLocal8Bit(argv[1]);
    if (Name == QStringLiteral("startup")) {
        if (argc < 4)
            return Usage();
        // The start-up benchmark only starts other processes, so a QCoreApplication without
        // widgets suffices.
        QCoreApplication Application(argc, argv);
        RunStartup(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                   argc > 4 ? std::atoi(argv[4]) : 5);
        return 0;
    }
    QApplication Application(argc, argv);
    // Switched before any benchmark runs, so every thumbnail the benchmarks make goes through it.
    UseScratchThumbnails();
    // At least one run: "0" or a non-number gives atoi 0, raised to 1.
    const int Runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    if (Name == QStringLiteral("grid"))
        RunGrid(Runs);
    else if (Name == QStringLiteral("walk"))
        RunWalk(Runs);
    else if (Name == QStringLiteral("level"))
        RunLevel(Runs);
    else if (Name == QStringLiteral("check"))
        RunCheck(Runs);
    else if (Name == QStringLiteral("memory"))
        RunMemory(Runs);
    else if (Name == QStringLiteral("restart"))
        RunRestart(Runs);
    else if (Name == QStringLiteral("progress"))
        RunProgress(Runs);
    else if (Name == QStringLiteral("journal"))
        RunJournal(Runs);
    else
        return Usage();
    return 0;
}
