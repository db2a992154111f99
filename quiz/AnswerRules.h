// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Exceptions.h"
#include "core/StringList.h"

#include <functional>
#include <QRect>
#include <QSize>
#include <QString>
#include <random>
#include <vector>

// The pool cannot give as many different names as there are answer buttons.
class ENoValues : public Exception {
public:
    ENoValues();
};

// OvalRows lays the buttons in rows that wrap at the panel's width, sized
// so that every button is in sight and every name shows whole (see
// AnswerRowChoices); the others are the fixed layouts of AnswerButtonRect.
enum TOvalDirection { OvalVertical = 0, OvalHorizontal = 1, OvalNone = 2, OvalRows = 3 };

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

// Buttons in rows (OvalRows): every button of a level the same size, as many
// to a row as the panel's width takes.
struct TAnswerRows {
    int Columns = 0;
    int Rows = 0;
    QSize Button;
};

// Between two buttons, and round them.
constexpr int AnswerRowGap = 6;
// A name is shrunk to fit its button no further than this (nor above the
// player's own size).
constexpr double MinAnswerPointSize = 9.0;

// The ways Count buttons, at most ButtonWidth wide and MaxHeight high, can
// lie in rows on a panel of size Panel with every one in sight: first the
// player's width in as few rows as it allows, then narrower buttons in
// fewer rows, down to all in one row. A button is never higher than wide.
// Empty when not one of them leaves a button room.
std::vector<TAnswerRows> AnswerRowChoices(int Count, const QSize& Panel, int ButtonWidth,
                                          int MaxHeight);

// Bounds of the N-th of Shown buttons (N counts from 1) laid as Rows says
// on a panel of size Panel: row after row, each row centred, the rows
// centred in the height. Buttons that have gone leave no gap.
QRect AnswerRowsRect(const TAnswerRows& Rows, int N, int Shown, const QSize& Panel);

// The keys that choose answers during a level: 1 to 9 for the first nine
// buttons in play, then A to Z. The number of the button a key chooses
// (1..35), 0 for any other key.
int AnswerKeyNumber(int Key);
// The key of the Number-th button in play ("1".."9", "A".."Z"); empty past Z.
QString AnswerKeyName(int Number);
// As many buttons as have a key.
constexpr int AnswerKeyCount = 9 + 26;
