// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <QString>

// A colour as the settings store it: $00BBGGRR, red in the low byte.
using TColor = std::uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clGreen = 0x008000;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clBtnFace = 0xF0F0F0;

// Font styles as a bit set; the same bits are what the settings store keeps.
enum TFontStyle : int { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = int;

// A font as the settings keep it: name, size in points, colour and style bits.
struct TFont {
    QString Name = QStringLiteral("Arial");
    int Size = 12;
    TColor Color = clBlue;
    TFontStyles Style = 0;

    bool operator==(const TFont&) const = default;
};
