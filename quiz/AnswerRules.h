// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Exceptions.h"
#include "core/StringList.h"

#include <functional>
#include <QRect>
#include <QString>
#include <random>

// The pool cannot give as many different names as there are answer buttons.
class ENoValues : public Exception {
public:
    ENoValues();
};

enum TOvalDirection { OvalVertical = 0, OvalHorizontal = 1, OvalNone = 2 };

// The answer panel holds at most this many buttons, in places 1..50.
constexpr int MaxAnswerButtons = 50;

// What a button shows of its name: as many characters as fit the width at
// the font's size, plus two (a 120 wide button at 10 pt shows 14). The full
// name stays in the hint.
int ButtonCaptionLength(int ButtonWidth, int FontSize);
QString ButtonCaption(const QString& Name, int ButtonWidth, int FontSize);

// Names of the pool that differ other than by letter case.
int CountDistinctNames(const TStringList& Pool);

// Count names drawn at random from Pool, no name twice (ignoring case), in
// the order drawn, each with the object of its pool line. Raises ENoValues
// when the pool cannot give Count different names, so the draw never spins
// on a pool of repeats.
TStringList DrawDistinctNames(const TStringList& Pool, int Count, std::mt19937& Generator);

// The place to select after place K is retired: the first place after K,
// wrapping round from NButtons to 1, whose button is still in play; 0 when
// K was the last one.
int NextEnabledPlace(int K, int NButtons, const std::function<bool(int Place)>& InPlay);

// Bounds of the N-th button still on the panel (N counts from 1, in place
// order) for a panel of Width x Height. The vertical layout divides the
// height among all NButtons places, empty ones included.
QRect AnswerButtonRect(TOvalDirection Direction, int N, int Width, int Height, int NButtons,
                       int ButtonWidth);

// Width of a horizontal row, so a scroll box around it can scroll it.
int AnswerRowWidth(int ButtonWidth, int ButtonsOnPanel);

// The keys that choose answers during a level: 1 to 9 for the first nine
// buttons in play, then A to Z. The number of the button a key chooses
// (1..35), 0 for any other key.
int AnswerKeyNumber(int Key);
// The key of the Number-th button in play ("1".."9", "A".."Z"); empty past Z.
QString AnswerKeyName(int Number);
// As many buttons as have a key.
constexpr int AnswerKeyCount = 9 + 26;
