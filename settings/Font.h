/*
 * Converts between the settings' font record and QFont in both directions. The four style bits map
 * onto QFont's bold, italic, underline and strike-out flags; colour has no place in QFont, so the
 * caller hands it back to FromQFont.
 */
#pragma once

#include "platform/Graphics.h"

#include <QFont>
#include <QString>

// A font as the settings keep it: name, size in points, colour and style bits.
struct TFont {
    QString Name = QStringLiteral("Arial");
    int Size = 12;
    TColor Color = clBlue;
    TFontStyles Style = 0;

    bool operator==(const TFont&) const = default;
};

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
    // QFont reports -1 for a size set in pixels, so such a font is stored as 12 points.
    Result.Size = Font.pointSize() > 0 ? Font.pointSize() : 12;
    Result.Color = Color;
    Result.Style = (Font.bold() ? fsBold : 0) | (Font.italic() ? fsItalic : 0) |
                   (Font.underline() ? fsUnderline : 0) | (Font.strikeOut() ? fsStrikeOut : 0);
    return Result;
}
