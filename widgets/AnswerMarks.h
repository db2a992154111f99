// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

// What an answer was, told by shape as well as by colour for players who
// cannot tell red from green: a tick for a right answer, a cross for a
// wrong one.
enum class TAnswerBadge { None, Right, Wrong };

// The colours of right and wrong when the player asks for marks: blue and
// orange, which every kind of colour blindness still tells apart, and
// which differ in lightness too.
inline const QColor RightMarkColor(0x00, 0x72, 0xB2);
inline const QColor WrongMarkColor(0xE6, 0x9F, 0x00);

// Paints Badge as a filled disc with its tick or cross, inside Box (the
// disc is the largest circle that fits).
void PaintAnswerBadge(QPainter& Painter, const QRectF& Box, TAnswerBadge Badge);
