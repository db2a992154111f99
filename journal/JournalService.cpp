// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/JournalService.h"

#include "core/ExeFolder.h"
#include "core/PlayerNotice.h"

#include <QCoreApplication>
#include <QDir>
#include <QMetaObject>

namespace {
const QString JournalTopic = QStringLiteral("journal");

// A box is a window: it is shown from the main thread, at the next turn of
// its event loop.
void TellFromMainThread(const QString& Text) {
    QCoreApplication* App = QCoreApplication::instance();
    if (!App)
        return;
    QMetaObject::invokeMethod(
        App, [Text] { TellPlayerOnce(JournalTopic, Text); }, Qt::QueuedConnection);
}

std::unique_ptr<TJournalService>& ProgramJournal() {
    static std::unique_ptr<TJournalService> Service;
    return Service;
}
} // namespace

TJournalService::TJournalService(const QString& File) : Tell(TellFromMainThread), FFile(File) {
    FWorker = std::thread([this] { Run(); });
}

TJournalService::~TJournalService() {
    {
        std::lock_guard Lock(FMutex);
        FStopping = true;
    }
    FWake.notify_all();
    FWorker.join();
}

void TJournalService::Post(std::function<void(TJournal&)> Work) {
    Enqueue([this, Work = std::move(Work)](TJournal* Journal) {
        if (!Journal)
            return;
        try {
            // One piece of work lands whole or not at all.
            Journal->Transaction([&] { Work(*Journal); });
        } catch (const std::exception& Error) {
            Failed(QString::fromUtf8(Error.what()));
        }
    });
}

void TJournalService::ReadHistoriesAhead(const QString& Player) {
    Enqueue([Player](TJournal* Journal) {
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
    auto Promise = std::make_shared<QPromise<TCsvExport>>();
    QFuture<TCsvExport> Future = Promise->future();
    Promise->start();
    Enqueue([Promise, File, Player, Progress = std::move(Progress)](TJournal* Journal) {
        TCsvExport Result;
        if (!Journal) {
            Result.Error =
                QCoreApplication::translate("TJournalService", "The journal could not be read.");
        } else {
            try {
                Result.Outcome = Journal->ExportCsv(File, Player, Progress)
                                     ? TCsvExportOutcome::Written
                                     : TCsvExportOutcome::Stopped;
            } catch (const std::exception& Error) {
                Result.Outcome = TCsvExportOutcome::Failed;
                Result.Error = QString::fromUtf8(Error.what());
            }
        }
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
    FIdle.wait(Lock, [this] { return FQueue.empty() && !FBusy; });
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
    for (;;) {
        TTask Task;
        {
            std::unique_lock Lock(FMutex);
            FWake.wait(Lock, [this] { return FStopping || !FQueue.empty(); });
            // What was sent before the end is still written.
            if (FQueue.empty())
                break;
            Task = std::move(FQueue.front());
            FQueue.pop_front();
            FBusy = true;
        }
        Task(Open());
        {
            std::lock_guard Lock(FMutex);
            FBusy = false;
        }
        FIdle.notify_all();
    }
    FJournal.reset();
}

TJournal* TJournalService::Open() {
    if (FJournal || FGivenUp)
        return FJournal.get();
    const QString Aside = TJournal::SetAsideIfDamaged(FFile);
    try {
        FJournal = std::make_unique<TJournal>(FFile);
    } catch (const std::exception& Error) {
        GiveUp(QString::fromUtf8(Error.what()));
        return nullptr;
    }
    if (!Aside.isEmpty())
        Tell(QCoreApplication::translate("TJournalService",
                                         "The learning journal was damaged and has been set "
                                         "aside as %1. A new journal has been started.")
                 .arg(QDir::toNativeSeparators(Aside)));
    return FJournal.get();
}

void TJournalService::Failed(const QString& Why) {
    // A file damaged while in use is set aside like one found damaged at the
    // start, and the next piece of work begins a new one; anything else (a
    // folder or disk that takes nothing) will not pass this run.
    FJournal.reset();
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
    std::unique_ptr<TJournalService>& Service = ProgramJournal();
    // Tests move from one game folder to the next within a run.
    if (!Service || Service->File() != JournalFile())
        Service = std::make_unique<TJournalService>(JournalFile());
    return *Service;
}

void CloseJournal() {
    ProgramJournal().reset();
}
