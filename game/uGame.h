// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

// One running game: the level counter and the score with the rules that
// change it. The score may go below zero and is never clamped.
class TGame {
public:
    TGame(int QuestionsPerLevel, int SecondsPerQuestion);
    virtual ~TGame() = default;

    int LevelNumber() const { return FLevelNumber; }
    double Score() const { return FScore; }

    virtual void AddAnswerPoints(double Points);
    virtual void AddTimeBonus(int Offset, double TimeLeft);
    virtual void SubtractPenalty(double Points) = 0;

    void NextLevel() { ++FLevelNumber; }

protected:
    int FLevelNumber = 0;
    double FScore = 0.0;
    double FMultiplier = 1.0;
    int FQuestionsPerLevel;
    int FSecondsPerQuestion;
};

// Rounding of every score shown or recorded: to nearest, ties to even.
int RoundScore(double Value);

// The running game; nullptr between games.
extern TGame* CurrentGame;

// Makes Game the running game; a game that was running is discarded unscored.
void SetCurrentGame(std::unique_ptr<TGame> Game);
// Destroys the running game; CurrentGame becomes nullptr.
void FreeCurrentGame();
