// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Graphics.h"

#include <QColor>
#include <QFont>

// The settings keep colours and fonts in their stored form; widgets paint with Qt's.

inline QColor ToQColor(TColor Color) {
    return QColor(int(Color & 0xFF), int((Color >> 8) & 0xFF), int((Color >> 16) & 0xFF));
}

inline TColor FromQColor(const QColor& Color) {
    return TColor(Color.red()) | (TColor(Color.green()) << 8) | (TColor(Color.blue()) << 16);
}

inline QFont ToQFont(const TFont& Font) {
    QFont Result(Font.Name);
    if (Font.Size > 0)
        Result.setPointSize(Font.Size);
    Result.setBold(Font.Style & fsBold);
    Result.setItalic(Font.Style & fsItalic);
    Result.setUnderline(Font.Style & fsUnderline);
    Result.setStrikeOut(Font.Style & fsStrikeOut);
    return Result;
}

inline TFont FromQFont(const QFont& Font, TColor Color) {
    TFont Result;
    Result.Name = Font.family();
    Result.Size = Font.pointSize() > 0 ? Font.pointSize() : 12;
    Result.Color = Color;
    Result.Style = (Font.bold() ? fsBold : 0) | (Font.italic() ? fsItalic : 0) |
                   (Font.underline() ? fsUnderline : 0) | (Font.strikeOut() ? fsStrikeOut : 0);
    return Result;
}

// Headings and lists of the dialogs are sized in pixels, so they keep their
// place in the fixed dialog frames at any font setting of the desktop.
inline QFont PixelFont(const QFont& Base, int Pixels, bool Bold = false) {
    QFont Font(Base);
    Font.setPixelSize(Pixels);
    Font.setBold(Bold);
    return Font;
}
