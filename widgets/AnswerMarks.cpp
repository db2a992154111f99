// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/AnswerMarks.h"

#include <algorithm>
#include <QPainter>
#include <QPainterPath>

void PaintAnswerBadge(QPainter& Painter, const QRectF& Box, TAnswerBadge Badge) {
    if (Badge == TAnswerBadge::None || Box.isEmpty())
        return;
    const qreal Side = std::min(Box.width(), Box.height());
    const QRectF Disc(Box.center().x() - Side / 2, Box.center().y() - Side / 2, Side, Side);
    const bool Right = Badge == TAnswerBadge::Right;
    Painter.save();
    Painter.setRenderHint(QPainter::Antialiasing);
    // A white rim keeps the disc apart from a picture of the same colour.
    Painter.setPen(QPen(Qt::white, std::max<qreal>(1.0, Side / 12)));
    Painter.setBrush(Right ? RightMarkColor : WrongMarkColor);
    Painter.drawEllipse(Disc);
    // Drawn as strokes, not as characters: no font on the system need
    // hold a tick.
    const QRectF Mark = Disc.adjusted(Side * 0.27, Side * 0.27, -Side * 0.27, -Side * 0.27);
    QPainterPath Stroke;
    if (Right) {
        Stroke.moveTo(Mark.left(), Mark.top() + Mark.height() * 0.55);
        Stroke.lineTo(Mark.left() + Mark.width() * 0.38, Mark.bottom());
        Stroke.lineTo(Mark.right(), Mark.top());
    } else {
        Stroke.moveTo(Mark.topLeft());
        Stroke.lineTo(Mark.bottomRight());
        Stroke.moveTo(Mark.topRight());
        Stroke.lineTo(Mark.bottomLeft());
    }
    Painter.setBrush(Qt::NoBrush);
    Painter.setPen(QPen(Right ? Qt::white : Qt::black, std::max<qreal>(1.5, Side / 7),
                        Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    Painter.drawPath(Stroke);
    Painter.restore();
}
