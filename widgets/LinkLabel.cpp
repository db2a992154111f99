// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/LinkLabel.h"

#include "core/Exceptions.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

// Plain text, so a name is never read as markup; StrongFocus lets Tab and a click give it the
// focus.
TLinkLabel::TLinkLabel(const QString& Text, QWidget* Parent) : QLabel(Text, Parent) {
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void TLinkLabel::SetTextColor(const QColor& Color) {
    QPalette Colors = palette();
    Colors.setColor(QPalette::WindowText, Color);
    setPalette(Colors);
}

void TLinkLabel::Click() {
    if (OnClick)
        OnClick(this);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* Event) {
    // Only a release inside the label clicks, so pressing and dragging off it cancels.
    if (Event->button() == Qt::LeftButton && rect().contains(Event->position().toPoint())) {
        Guarded([&] { Click(); });
        Event->accept();
        return;
    }
    QLabel::mouseReleaseEvent(Event);
}

void TLinkLabel::keyPressEvent(QKeyEvent* Event) {
    switch (Event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter belongs to the link while it has the focus, not to the
        // dialog's default button.
        Guarded([&] { Click(); });
        Event->accept();
        return;
    // Every other key goes to QLabel, so Tab still moves on.
    default:
        QLabel::keyPressEvent(Event);
    }
}

void TLinkLabel::paintEvent(QPaintEvent* Event) {
    // The focus frame is drawn after the text, over the whole label.
    QLabel::paintEvent(Event);
    if (!hasFocus())
        return;
    QStylePainter Painter(this);
    QStyleOptionFocusRect Option;
    Option.initFrom(this);
    Option.backgroundColor = palette().color(QPalette::Window);
    Painter.drawPrimitive(QStyle::PE_FrameFocusRect, Option);
}
