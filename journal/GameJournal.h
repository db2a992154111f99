// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journal/Journal.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QString>

class TJournalService;

// One game on its way into the journal, and what the learning options need
// of it while it runs: the misses so far and the player's past on each
// picture with this game's answers added. Every write goes to the journal's
// worker; nothing here waits for the disk, except the first look at the
// past, which was asked for when the game began: ask PastRead first to
// never wait.
class TGameJournal {
public:
    // ReadPast: whether the player's past will be asked for (the weighted
    // draw); without it HistoryOf knows this game's answers only.
    TGameJournal(TJournalService& Service, TJournalGameStart Start, bool ReadPast);

    void Answer(const TJournalAnswer& Answer);
    // Once; a second end (the game over after an abandoning) is ignored.
    void End(const TJournalGameEnd& End);

    // The misses of this game in the order made: wrong clicks, and the
    // names left unanswered when time ran out.
    const QList<TJournalAnswer>& Misses() const { return FMisses; }
    // Right (true) and missed answers on the picture, oldest first.
    QList<bool> HistoryOf(const QString& Collection, const QString& Picture);
    // Whether the past asked for has come (or none was asked), so that
    // HistoryOf answers without waiting.
    bool PastRead() const { return !FPast.isValid() || FPastTaken || FPast.isFinished(); }

private:
    TJournalService& FService;
    TJournalGameStart FStart;
    QFuture<QHash<QString, TPictureHistory>> FPast;
    bool FPastTaken = false;
    QHash<QString, TPictureHistory> FHistories;
    QList<TJournalAnswer> FMisses;
    bool FEnded = false;
};

// A new game's journal key: unique across runs and games.
QString NewGameKey();
