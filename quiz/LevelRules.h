// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The quiz panel keeps its layout by the rule both panels share
// (IsNearSavedSize), beside its own below.
#include "browse/ImagePanelRules.h"
#include "core/StringList.h"

#include <random>

// The arithmetic and list rules of one quiz level, free of widgets so the
// tests run them without a window.

// Seconds on the time bar at the start of every level, whatever its number.
int LevelTimeBudget(int QuestionsPerLevel, int SecondsPerQuestion);

// How urgently the time bar warns: amber in the last quarter of the level's
// time, red in its last tenth.
enum class TTimeWarning { None, Low, Critical };
TTimeWarning TimeWarning(int TimeLeft, int Budget);

// A level needs strictly more names in the pool than it has questions.
bool HasEnoughNames(int PoolNames, int QuestionsPerLevel);

// Removes, for each excluded name in order, the first pool name equal to it
// (ignoring case). An exclusion list as long as the pool or longer excludes
// nothing, so a player who excluded everything still gets a game.
void ExcludeNames(TStringList& PoolNames, const TStringList& ExcludedNames);

// The grid of a level, drawn from the pool's picture lines (path=caption):
// first a picture of every answer, so each answer can be found, and the
// other pictures of the answers' captions as long as NImages allows; then
// random other lines, never one twice, until NImages lines are chosen or the
// pool has no unused line left (the remaining cells stay empty); then a
// shuffle.
TStringList ChooseLevelEntries(const TStringList& PoolEntries, const TStringList& Answers,
                               int NImages, std::mt19937& Generator);

// Swaps random pairs of lines a random number of times (up to five per line).
void ShuffleLines(TStringList& Lines, std::mt19937& Generator);

// The grid may not be squeezed below half the panel; then it gets two thirds.
bool IsGridTooNarrow(int GridWidth, int PanelWidth);
int DefaultGridWidth(int PanelWidth);

// The answer box fills what the upper area (three quarters) and the bottom
// splitter leave of the panel.
int DefaultAnswerBoxHeight(int PanelHeight);
