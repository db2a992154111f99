// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/uVeskGame.h"

#include "core/Utilities.h"

TVeskGame::TVeskGame(int QuestionsPerLevel, int SecondsPerQuestion, int ImagesOnPanel)
    : TGame(QuestionsPerLevel, SecondsPerQuestion), FImagesOnPanel(ImagesOnPanel) {}

void TVeskGame::AddAnswerPoints(double Points) {
    // Each picture beyond the questions adds a tenth to the multiplier: 20 pictures and 10
    // questions give 2, doubling Points.
    FScore = ((FImagesOnPanel - FQuestionsPerLevel) / 10.0 + 1) * Points + FScore;
}

void TVeskGame::AddTimeBonus(int /*Offset*/, double TimeLeft) {
    const int Seconds = RoundScore(TimeLeft);
    const int Extra = Max(Seconds - FSecondsPerQuestion, 0);
    // With 47.6 seconds left and 10 per question: 48, then 38 extra, then a bonus of 4.
    const int Bonus = RoundScore(Extra / 10.0);
    FScore = Bonus * 1.0 + FScore;
}

void TVeskGame::SubtractPenalty(double Points) {
    FScore = FScore - Points;
}
