// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Graphics.h"

#include <QString>

// S becomes Count blanks; empty for Count <= 0.
void BlankString(int Count, QString& S);

int Min(int A, int B);
int Max(int A, int B);

// bold 1, italic 2, underline 4, strike-out 8; other bits are ignored.
int FontStyleToInt(TFontStyles Style);
TFontStyles IntToFontStyle(int Value);
