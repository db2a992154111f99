// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journal/Journal.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <QFuture>
#include <QPromise>
#include <QString>
#include <thread>

// What became of a CSV export.
enum class TCsvExportOutcome { Written, Stopped, Failed };
struct TCsvExport {
    TCsvExportOutcome Outcome = TCsvExportOutcome::Failed;
    // Why it failed, in the system's words.
    QString Error;
};

// The journal on a thread of its own, so a click never waits for the disk.
// Work runs in the order given, on one connection opened with the first
// piece of work.
//
// What can go wrong, and what the player hears of it (each once a run):
// - Another program holds the file past the wait (a second game writing,
//   a backup tool): the writes wait, in their order, and are tried again
//   until they land; the player is told they wait. Reads meanwhile answer
//   from the file as it is, without the waiting writes.
// - The file is damaged: it is set aside and a new journal begun.
// - A pipe, link or folder by the name of the journal's companions (-wal,
//   -shm): it is set aside, the journal kept.
// - The file is of a later version: it is read, never written; this run's
//   games are kept in memory, so the misses and the practice draw have them.
// - The folder or disk takes nothing (read-only, full): the journal is given
//   up for the run and what is sent to it dropped; reads give empty results.
// The game plays on through all of them.
class TJournalService {
public:
    explicit TJournalService(const QString& File,
                             const TJournalRoots& Roots = TJournalRoots::Current());
    // Finishes what was sent before: writes that wait for another program
    // are tried for a few seconds more, then dropped.
    ~TJournalService();
    TJournalService(const TJournalService&) = delete;
    TJournalService& operator=(const TJournalService&) = delete;

    const QString& File() const { return FFile; }

    // A write: runs later, on the worker, as one transaction.
    void Post(std::function<void(TJournal&)> Work);

    // A read: its result arrives in the future, after everything sent
    // before it; a default T when the journal cannot be read.
    template <typename T> QFuture<T> Ask(std::function<T(TJournal&)> Read) {
        auto Promise = std::make_shared<QPromise<T>>();
        QFuture<T> Future = Promise->future();
        Promise->start();
        EnqueueRead([Promise, Read = std::move(Read)](TJournal* Journal) {
            T Result{};
            if (Journal) {
                try {
                    Result = Read(*Journal);
                } catch (const std::exception&) {
                }
            }
            Promise->addResult(std::move(Result));
            Promise->finish();
        });
        return Future;
    }

    // Starts reading the player's past per picture now, so that the first
    // game with "Practise what I miss" finds it ready instead of waiting for
    // it: at start-up and when the player changes. The journal keeps the past
    // of the last player read up to date with every answer written after,
    // so a game begun later asks for it and gets it at once.
    void ReadHistoriesAhead(const QString& Player);

    // Writes the CSV of the player's answers (every player's when Player is
    // empty) into File, on the worker, row batch by row batch, never holding
    // the whole export in memory. Progress, when given, is called on the
    // worker thread after each batch with the rows written and the rows in
    // all; returning false stops the export. The file is written through
    // QSaveFile: a stopped or failed export leaves no file and keeps
    // whatever was there before.
    QFuture<TCsvExport> ExportCsv(const QString& File, const QString& Player,
                                  TCsvProgress Progress = {});

    // Waits until everything sent so far has run (writes that wait for
    // another program included).
    void Flush();
    // The same, for at most Timeout: true when everything ran. For a write
    // that must be in the file before the game goes on, without hanging on
    // a journal another program holds.
    bool FlushFor(std::chrono::milliseconds Timeout);

    // False once the journal was given up for this run.
    bool Usable() const;

    // How the player is told what became of the journal; by default a
    // TellPlayerOnce from the main thread. Called on the worker. Tests
    // replace it.
    std::function<void(const QString& Text)> Tell;

    // How long writes held back by another program wait between tries, and
    // how long the end of the run still tries them.
    static constexpr std::chrono::milliseconds RetryPause{500};
    static constexpr std::chrono::milliseconds LastTries{5000};

private:
    using TRead = std::function<void(TJournal* Journal)>;
    using TWrite = std::function<void(TJournal&)>;
    struct TTask {
        TRead Read;
        TWrite Write;
    };
    void EnqueueRead(TRead Read);
    void Enqueue(TTask Task);
    void Run();
    void RunTask(TTask& Task);
    // Tries the writes held back, in order, until one is held back again.
    void RetryHeld();
    // Runs one write; false when another program holds the journal and the
    // write must wait.
    bool TryWrite(const TWrite& Work);
    // Once: the writes wait for another program.
    void TellHeld();
    // On the worker: the journal, opened with the first piece of work;
    // nullptr once given up, or while another program keeps it from being
    // opened (FOpenBusy).
    TJournal* Open();
    void Failed(const QString& Why);
    void GiveUp(const QString& Why);

    QString FFile;
    TJournalRoots FRoots;
    std::unique_ptr<TJournal> FJournal;
    mutable std::mutex FMutex;
    std::condition_variable FWake;
    std::condition_variable FIdle;
    std::deque<TTask> FQueue;
    // Writes another program held back, in the order sent.
    std::deque<TWrite> FHeld;
    std::chrono::steady_clock::time_point FRetryAt;
    std::chrono::steady_clock::time_point FStopAt;
    bool FBusy = false;
    bool FStopping = false;
    bool FGivenUp = false;
    // Worker only.
    bool FOpenBusy = false;
    bool FToldHeld = false;
    bool FToldLater = false;
    // Last: the worker starts once everything it uses is made.
    std::thread FWorker;
};

// The program's journal: journal.db in the player's folder, beside
// registry.db. Made on first use.
QString JournalFile();
TJournalService& Journal();
// At the end of the run: finishes the pending writes and closes the file.
// Tests call it between game folders.
void CloseJournal();
