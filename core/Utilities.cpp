// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Utilities.h"

void BlankString(int Count, QString& S) {
    S = Count > 0 ? QString(Count, QLatin1Char(' ')) : QString();
}

int Min(int A, int B) {
    return A < B ? A : B;
}
int Max(int A, int B) {
    return A > B ? A : B;
}

// Both directions keep only the four style bits, so extra bits in a stored number are dropped
// rather than carried into a font.
int FontStyleToInt(TFontStyles Style) {
    return Style & (fsBold | fsItalic | fsUnderline | fsStrikeOut);
}

TFontStyles IntToFontStyle(int Value) {
    return Value & (fsBold | fsItalic | fsUnderline | fsStrikeOut);
}
