// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/JournalService.h"

#include "core/ExeFolder.h"
#include "core/PlayerNotice.h"

#include <QCoreApplication>
#include <QDir>
#include <QMetaObject>

namespace {
// Runs every read and write of the learning journal on one worker thread that alone owns the
// TJournal connection. Post, Ask, ReadHistoriesAhead and ExportCsv put tasks into FQueue under
// FMutex and wake the worker through FWake. Run takes them in order and RunTask hands a read the
// open journal, or null, or tries a write in one transaction. Writes refused because another
// program holds the file move to FHeld and are retried every RetryPause, while Open, Failed and
// GiveUp deal with damaged, stray or unwritable files and report through Tell. Flush waits on
// FIdle; the destructor sets FStopping and joins the worker.
const QString JournalTopic = QStringLiteral("journal");

// A box is a window: it is shown from the main thread, at the next turn of
// its event loop. The service tells each kind of news once; a run may bring
// two (held by another program, then given up), and both are told.
void TellFromMainThread(const QString& Text) {
    // Without an application object there is no loop to show a box on, so the message is dropped.
    QCoreApplication* App = QCoreApplication::instance();
    if (!App)
        return;
    // Queued onto the application object's thread, so the box is never shown from the worker that
    // calls Tell.
    QMetaObject::invokeMethod(
        App, [Text] { TellPlayerOnce(JournalTopic + QStringLiteral(": ") + Text, Text); },
        Qt::QueuedConnection);
}

// A function-local static, so it is made on first use; Journal() replaces it and CloseJournal()
// resets it.
std::unique_ptr<TJournalService>& ProgramJournal() {
    static std::unique_ptr<TJournalService> Service;
    return Service;
}
} // namespace

TJournalService::TJournalService(const QString& File, const TJournalRoots& Roots)
    : Tell(TellFromMainThread), FFile(File), FRoots(Roots) {
    // The thread starts only after Tell, FFile and FRoots are set, because Run uses them at once.
    FWorker = std::thread([this] { Run(); });
}

TJournalService::~TJournalService() {
    {
        std::lock_guard Lock(FMutex);
        FStopping = true;
        // The deadline is set under the same lock as FStopping, so the worker sees both together:
        // held writes get LastTries (5000 ms) more before being dropped.
        FStopAt = std::chrono::steady_clock::now() + LastTries;
    }
    FWake.notify_all();
    // Blocks until the queue is drained and every held write has landed or the deadline has
    // passed.
    FWorker.join();
}

void TJournalService::Post(std::function<void(TJournal&)> Work) {
    Enqueue({{}, std::move(Work)});
}

void TJournalService::EnqueueRead(TRead Read) {
    Enqueue({std::move(Read), {}});
}

void TJournalService::ReadHistoriesAhead(const QString& Player) {
    EnqueueRead([Player](TJournal* Journal) {
        if (!Journal)
            return;
        try {
            Journal->PictureHistories(Player);
        } catch (const std::exception&) {
            // The game asks again when it needs the past, and hears then.
        }
    });
}

QFuture<TCsvExport> TJournalService::ExportCsv(const QString& File, const QString& Player,
                                               TCsvProgress Progress) {
    // A shared_ptr, because the move-only QPromise must sit inside a copyable std::function.
    auto Promise = std::make_shared<QPromise<TCsvExport>>();
    QFuture<TCsvExport> Future = Promise->future();
    Promise->start();
    EnqueueRead([Promise, File, Player, Progress = std::move(Progress)](TJournal* Journal) {
        TCsvExport Result;
        if (!Journal) {
            Result.Error =
                QCoreApplication::translate("TJournalService", "The journal could not be read.");
        } else {
            try {
                // False from TJournal::ExportCsv means Progress returned false, so the export is
                // Stopped, not Failed.
                Result.Outcome = Journal->ExportCsv(File, Player, Progress)
                                     ? TCsvExportOutcome::Written
                                     : TCsvExportOutcome::Stopped;
            } catch (const std::exception& Error) {
                Result.Outcome = TCsvExportOutcome::Failed;
                Result.Error = QString::fromUtf8(Error.what());
            }
        }
        // Every branch adds exactly one result and finishes, so a caller waiting on the future
        // never hangs.
        Promise->addResult(std::move(Result));
        Promise->finish();
    });
    return Future;
}

void TJournalService::Enqueue(TTask Task) {
    {
        std::lock_guard Lock(FMutex);
        FQueue.push_back(std::move(Task));
    }
    FWake.notify_one();
}

void TJournalService::Flush() {
    std::unique_lock Lock(FMutex);
    // Held writes count too, so this can wait as long as another program keeps the journal.
    FIdle.wait(Lock, [this] { return FQueue.empty() && FHeld.empty() && !FBusy; });
}

bool TJournalService::FlushFor(std::chrono::milliseconds Timeout) {
    std::unique_lock Lock(FMutex);
    return FIdle.wait_for(Lock, Timeout, [this] { return FQueue.empty() && !FBusy; });
}

bool TJournalService::Usable() const {
    std::lock_guard Lock(FMutex);
    return !FGivenUp;
}

void TJournalService::Run() {
    using Clock = std::chrono::steady_clock;
    for (;;) {
        TTask Task;
        bool Retry = false;
        {
            std::unique_lock Lock(FMutex);
            for (;;) {
                // Held writes whose retry time has come, or any queued task, end the wait.
                const bool RetryDue = !FHeld.empty() && Clock::now() >= FRetryAt;
                if (RetryDue || !FQueue.empty())
                    break;
                // What was sent before the end is still written.
                if (FStopping && FHeld.empty())
                    break;
                // With writes held, the wait ends at FRetryAt even if no new work arrives, so
                // retries go on.
                if (FHeld.empty())
                    FWake.wait(Lock);
                else
                    FWake.wait_until(Lock, FRetryAt);
            }
            // Reached only when stopping with nothing queued or held, which ends the worker.
            if (FQueue.empty() && FHeld.empty())
                break;
            // Past the stop deadline the held writes are dropped and FIdle is woken, so Flush
            // waiters see the empty state.
            if (FStopping && !FHeld.empty() && Clock::now() >= FStopAt) {
                // The run ends; another program has held the journal all
                // this while, and the game cannot wait for it for ever.
                qWarning("The learning journal %s stayed busy: %d writes were not kept",
                         qPrintable(FFile), int(FHeld.size()));
                FHeld.clear();
                FIdle.notify_all();
                continue;
            }
            // A due retry goes before queued tasks. For example, a write held at 0 ms is retried
            // at 500 ms, but a read queued at 200 ms runs at once and sees the file without it.
            Retry = !FHeld.empty() && Clock::now() >= FRetryAt;
            if (!Retry) {
                Task = std::move(FQueue.front());
                FQueue.pop_front();
            }
            // Set before the lock is released, so Flush never sees an empty queue while a task
            // still runs outside the lock.
            FBusy = true;
        }
        if (Retry)
            RetryHeld();
        else
            RunTask(Task);
        {
            std::lock_guard Lock(FMutex);
            FBusy = false;
        }
        FIdle.notify_all();
    }
    // The connection is closed on the same worker thread that opened it.
    FJournal.reset();
}

void TJournalService::RunTask(TTask& Task) {
    if (Task.Read) {
        // Open() may give null when the journal is busy or given up; each read closure handles
        // that itself.
        Task.Read(Open());
        return;
    }
    {
        // Behind writes that wait, a write waits too: they land in order.
        std::lock_guard Lock(FMutex);
        // Once any write waits, later writes join it instead of overtaking it.
        if (!FHeld.empty()) {
            FHeld.push_back(std::move(Task.Write));
            return;
        }
    }
    // TryWrite is also true when the write failed for another reason or the journal was given up;
    // that write is dropped, not held.
    if (TryWrite(Task.Write))
        return;
    std::lock_guard Lock(FMutex);
    FHeld.push_back(std::move(Task.Write));
    // The first write to be held sets when the retry comes.
    FRetryAt = std::chrono::steady_clock::now() + RetryPause;
}

void TJournalService::RetryHeld() {
    for (;;) {
        TWrite Work;
        {
            std::lock_guard Lock(FMutex);
            if (FHeld.empty())
                return;
            // A copy, so the write stays first in FHeld until it lands and a failed retry keeps
            // the order.
            Work = FHeld.front();
        }
        const bool Landed = TryWrite(Work);
        std::lock_guard Lock(FMutex);
        if (!Landed) {
            FRetryAt = std::chrono::steady_clock::now() + RetryPause;
            return;
        }
        FHeld.pop_front();
    }
}

void TJournalService::TellHeld() {
    // FToldHeld is touched by the worker only, so it needs no lock.
    if (FToldHeld)
        return;
    FToldHeld = true;
    Tell(QCoreApplication::translate("TJournalService",
                                     "The learning journal is in use by another program. Your "
                                     "games wait and are written as soon as it is free."));
}

bool TJournalService::TryWrite(const TWrite& Work) {
    TJournal* Journal = Open();
    // A null journal means either busy or given up; only busy counts as held.
    if (!Journal && FOpenBusy)
        TellHeld();
    // Given up gives true, so the write is dropped instead of held for ever.
    if (!Journal)
        return !FOpenBusy;
    try {
        // One piece of work lands whole or not at all, so a write held back
        // halfway is tried again from its start.
        Journal->Transaction([&] { Work(*Journal); });
        return true;
    } catch (const EJournalBusy&) {
        TellHeld();
        return false;
    } catch (const std::exception& Error) {
        Failed(QString::fromUtf8(Error.what()));
        // Failed has already replaced the journal or given it up, and this write is not tried
        // again.
        return true;
    }
}

TJournal* TJournalService::Open() {
    // While FOpenBusy, each call tries to open the journal again; once given up, it stays null for
    // the run.
    if (FJournal || FGivenUp)
        return FJournal.get();
    for (const QString& Stray : TJournal::SetStrayCompanionsAside(FFile))
        Tell(QCoreApplication::translate("TJournalService",
                                         "Something that was not a file of the learning journal "
                                         "lay beside it and has been set aside as %1. The "
                                         "journal is kept.")
                 .arg(QDir::toNativeSeparators(Stray)));
    // Runs before the constructor so a damaged file never reaches it; an empty result means
    // nothing was set aside.
    const QString Aside = TJournal::SetAsideIfDamaged(FFile);
    FOpenBusy = false;
    try {
        FJournal = std::make_unique<TJournal>(FFile, FRoots);
    } catch (const EJournalBusy&) {
        // Bringing an earlier journal up needs it to itself: later.
        FOpenBusy = true;
        return nullptr;
    } catch (const std::exception& Error) {
        GiveUp(QString::fromUtf8(Error.what()));
        return nullptr;
    }
    if (!Aside.isEmpty())
        Tell(QCoreApplication::translate("TJournalService",
                                         "The learning journal was damaged and has been set "
                                         "aside as %1. A new journal has been started.")
                 .arg(QDir::toNativeSeparators(Aside)));
    // FToldLater keeps this to once per service, even if Failed opens the journal again.
    if (FJournal->WrittenByLaterVersion() && !FToldLater) {
        FToldLater = true;
        Tell(QCoreApplication::translate("TJournalService",
                                         "The learning journal %1 was written by a later version "
                                         "of Tandrel. Progress and Export read it, but the games "
                                         "of this run are not added to it.")
                 .arg(QDir::toNativeSeparators(FFile)));
    }
    return FJournal.get();
}

void TJournalService::Failed(const QString& Why) {
    // A file damaged while in use is set aside like one found damaged at the
    // start, and the next piece of work begins a new one; anything else (a
    // folder or disk that takes nothing) will not pass this run.
    FJournal.reset();
    // A new journal is opened only when a damaged file was actually set aside; Open may still
    // return null.
    if (!TJournal::SetAsideIfDamaged(FFile).isEmpty()) {
        Open();
        if (FJournal) {
            Tell(QCoreApplication::translate("TJournalService",
                                             "The learning journal was damaged and has been "
                                             "set aside. A new journal has been started."));
            return;
        }
    }
    GiveUp(Why);
}

void TJournalService::GiveUp(const QString& Why) {
    if (FGivenUp)
        return;
    {
        // Usable() reads FGivenUp from other threads, hence the lock; the worker is its only
        // writer.
        std::lock_guard Lock(FMutex);
        FGivenUp = true;
    }
    FJournal.reset();
    Tell(QCoreApplication::translate("TJournalService",
                                     "The learning journal cannot be kept in %1 (%2). The game "
                                     "plays on without it.")
             .arg(QDir::toNativeSeparators(FFile), Why));
}

QString JournalFile() {
    return UserFolder() + QStringLiteral("journal.db");
}

TJournalService& Journal() {
    // When the path changes, the new service is built before the old one is released, and the old
    // one's destructor finishes its pending writes.
    std::unique_ptr<TJournalService>& Service = ProgramJournal();
    // Tests move from one game folder to the next within a run.
    if (!Service || Service->File() != JournalFile())
        Service = std::make_unique<TJournalService>(JournalFile());
    return *Service;
}

void CloseJournal() {
    // Resetting runs the destructor, which drains the queue, joins the worker and closes the file.
    ProgramJournal().reset();
}
