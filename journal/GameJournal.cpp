// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/GameJournal.h"

#include "journal/JournalService.h"

#include <QUuid>

QString NewGameKey() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

TGameJournal::TGameJournal(TJournalService& Service, TJournalGameStart Start, bool ReadPast)
    : FService(Service), FStart(std::move(Start)) {
    if (FStart.Key.isEmpty())
        FStart.Key = NewGameKey();
    // The past is read before this game's first answer is written, so no
    // answer is counted twice.
    if (ReadPast) {
        const QString Player = FStart.Player;
        FPast = FService.Ask<QHash<QString, TPictureHistory>>(
            [Player](TJournal& Journal) { return Journal.PictureHistories(Player); });
    }
    FService.Post([Game = FStart](TJournal& Journal) { Journal.BeginGame(Game); });
}

void TGameJournal::Answer(const TJournalAnswer& Answer) {
    FService.Post(
        [Key = FStart.Key, Answer](TJournal& Journal) { Journal.AddAnswers(Key, {Answer}); });
    // A name left unanswered when time ran out was not known in time: a
    // miss to show, to play again and to practise, like a wrong click.
    if (Answer.Outcome != TAnswerOutcome::Right)
        FMisses.append(Answer);
    FHistories[PictureKey(Answer.Collection, Answer.Picture)].RightInOrder.append(
        Answer.Outcome == TAnswerOutcome::Right);
}

void TGameJournal::End(const TJournalGameEnd& End) {
    if (FEnded)
        return;
    FEnded = true;
    FService.Post([Key = FStart.Key, End](TJournal& Journal) { Journal.EndGame(Key, End); });
}

QList<bool> TGameJournal::HistoryOf(const QString& Collection, const QString& Picture) {
    if (FPast.isValid() && !FPastTaken) {
        FPastTaken = true;
        // This game's answers so far come after the past.
        QHash<QString, TPictureHistory> Past = FPast.result();
        for (auto It = FHistories.cbegin(); It != FHistories.cend(); ++It)
            Past[It.key()].RightInOrder.append(It.value().RightInOrder);
        FHistories = std::move(Past);
    }
    return FHistories.value(PictureKey(Collection, Picture)).RightInOrder;
}
