// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/StringList.h"
#include "quiz/AnswerRules.h"

#include <QList>
#include <random>
#include <vector>

// Practising what the player misses: each picture weighs in the level's draw
// by how the player has answered it, so the pictures they keep missing come
// up more often, and the ones they know come up less, never not at all.

// Leitner boxes: an unseen picture starts in box 1, a miss sends it back to
// box 0, a right answer moves it one box up, at most to the last.
constexpr int FirstLeitnerBox = 1;
constexpr int LastLeitnerBox = 4;
int LeitnerBox(const QList<bool>& RightInOrder);
// The weight of each box: 8, 4, 3, 2, 1 for boxes 0 to 4.
int LeitnerBoxWeight(int Box);

// How far back a miss still counts as missed often.
constexpr int RecentAnswers = 10;
int RecentMisses(const QList<bool>& RightInOrder);

// The weight of a picture in the draw from the player's answers on it,
// oldest first (true: right): the weight of its box plus its misses among
// the last ten answers, so a picture missed lately and often weighs most
// (8 + 10 at most), one answered right four times running the least (1).
int PictureWeight(const QList<bool>& RightInOrder);

// Heavier weights count as this much, so that the sum of a large pool's
// weights stays within the generator's range.
constexpr int MaxDrawWeight = 1000;

// Like DrawDistinctNames, but each pool line is drawn with a probability in
// proportion to its weight (Weights is parallel to the pool; a weight below
// 1, or missing, counts as 1): Count names, no name twice (ignoring case),
// in the order drawn, each with the object of its pool line. Raises
// ENoValues as DrawDistinctNames does. Only whole numbers and the game's
// Random, so a seed draws the same on every machine.
TStringList DrawWeightedDistinctNames(const TStringList& Pool, const std::vector<int>& Weights,
                                      int Count, std::mt19937& Generator);
