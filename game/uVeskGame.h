// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/uGame.h"

// The picture quiz: right answers earn more the more pictures the grid holds
// beyond the questions; the time bonus is a point per ten seconds left beyond
// one question's time.
class TVeskGame : public TGame {
public:
    TVeskGame(int QuestionsPerLevel, int SecondsPerQuestion, int ImagesOnPanel);

    void AddAnswerPoints(double Points) override;
    void AddTimeBonus(int Offset, double TimeLeft) override;
    void SubtractPenalty(double Points) override;

private:
    double FImagesOnPanel;
};
