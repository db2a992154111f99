// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/uGame.h"

#include <cmath>

TGame* CurrentGame = nullptr;

namespace {
std::unique_ptr<TGame>& OwnedGame() {
    static std::unique_ptr<TGame> Game;
    return Game;
}
} // namespace

void SetCurrentGame(std::unique_ptr<TGame> Game) {
    OwnedGame() = std::move(Game);
    CurrentGame = OwnedGame().get();
}

void FreeCurrentGame() {
    SetCurrentGame(nullptr);
}

int RoundScore(double Value) {
    // nearbyint follows the current rounding mode, which nobody here changes
    // from the default round-to-nearest-even; 2.5 must become 2, not 3.
    return static_cast<int>(std::nearbyint(Value));
}

TGame::TGame(int QuestionsPerLevel, int SecondsPerQuestion)
    : FQuestionsPerLevel(QuestionsPerLevel), FSecondsPerQuestion(SecondsPerQuestion) {}

void TGame::AddAnswerPoints(double Points) {
    FScore = FScore + Points * FMultiplier;
}

void TGame::AddTimeBonus(int Offset, double TimeLeft) {
    const int Bonus = RoundScore(TimeLeft - Offset);
    if (Bonus > 0)
        FScore = FScore + Bonus;
}
