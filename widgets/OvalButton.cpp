#include "widgets/OvalButton.h"

#include "core/Exceptions.h"
#include "core/ShownText.h"
#include "widgets/QtGraphics.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

QString PlainToolTip(const QString& Text) {
    if (Text.isEmpty())
        return QString();
    // Without the paragraph Qt guesses: a name like "<b>x</b>" would be bold.
    // A name from a damaged file can be megabytes long: only its start is told.
    return QStringLiteral("<p style='white-space:pre-wrap'>") + ShownText(Text).toHtmlEscaped() +
           QStringLiteral("</p>");
}

TOvalButton::TOvalButton(QWidget* Parent) : QAbstractButton(Parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    connect(this, &QAbstractButton::clicked, this, [this] { FireClick(); });
}

void TOvalButton::FireClick() {
    Guarded([&] {
        if (OnClick)
            OnClick(this);
    });
}

void TOvalButton::SetCaption(const QString& Value) {
    setText(Value);
    updateGeometry();
    update();
}

void TOvalButton::SetHint(const QString& Value) {
    FHint = Value;
    UpdateToolTip();
}

void TOvalButton::SetShowHint(bool Value) {
    FShowHint = Value;
    UpdateToolTip();
}

void TOvalButton::UpdateToolTip() {
    setToolTip(FShowHint ? PlainToolTip(FHint) : QString());
}

void TOvalButton::SetColor(TColor Value) {
    FColor = Value;
    update();
}

void TOvalButton::SetFont(const QFont& Font, TColor FontColor) {
    setFont(Font);
    FFontColor = FontColor;
    updateGeometry();
    update();
}

QSize TOvalButton::sizeHint() const {
    const QFontMetrics Metrics(font());
    const int H = Metrics.height() * 2;
    return QSize(Metrics.horizontalAdvance(text()) + H, H);
}

QSize TOvalButton::minimumSizeHint() const {
    const QFontMetrics Metrics(font());
    return QSize(Metrics.height() * 2, Metrics.height() + 4);
}

QRectF TOvalButton::OvalRect() const {
    return QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
}

bool TOvalButton::hitButton(const QPoint& Pos) const {
    // Only the oval is the button; the corners belong to what lies behind.
    QPainterPath Oval;
    Oval.addEllipse(OvalRect());
    return Oval.contains(QPointF(Pos));
}

void TOvalButton::keyPressEvent(QKeyEvent* Event) {
    // Space is handled by the base class (press on key down, click on key up).
    if ((Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) &&
        Event->modifiers() == Qt::NoModifier) {
        click();
        Event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(Event);
}

void TOvalButton::enterEvent(QEnterEvent* Event) {
    FHovered = true;
    update();
    QAbstractButton::enterEvent(Event);
}

void TOvalButton::leaveEvent(QEvent* Event) {
    FHovered = false;
    update();
    QAbstractButton::leaveEvent(Event);
}

void TOvalButton::paintEvent(QPaintEvent*) {
    Guarded([&] {
        QPainter Painter(this);
        Painter.setRenderHint(QPainter::Antialiasing);
        const QRectF Oval = OvalRect();
        if (Oval.width() <= 0 || Oval.height() <= 0)
            return;
        const QColor Face = ToQColor(FColor);
        const bool Live = isEnabled();
        const bool Down = Live && isDown();

        // A lit dome when in play, sunk when pressed, flat when retired: a
        // retired answer button keeps the colour its panel gave it.
        if (Live) {
            const QColor Base = FHovered && !Down ? Face.lighter(112) : Face;
            QLinearGradient Dome(Oval.topLeft(), Oval.bottomLeft());
            Dome.setColorAt(0.0, Down ? Base.darker(125) : Base.lighter(165));
            Dome.setColorAt(0.5, Base);
            Dome.setColorAt(1.0, Down ? Base.lighter(130) : Base.darker(130));
            Painter.setBrush(Dome);
            Painter.setPen(QPen(Face.darker(200), 1.5));
        } else {
            Painter.setBrush(Face);
            Painter.setPen(
                QPen(Face.lightness() > 128 ? Face.darker(140) : QColor(120, 120, 120), 1.0));
        }
        Painter.drawEllipse(Oval);

        if (hasFocus()) {
            // Dark dashes on a light ring, as round the focused picture: a
            // thin dotted line vanished on many face colours.
            const QRectF Ring = Oval.adjusted(4, 4, -4, -4);
            Painter.setBrush(Qt::NoBrush);
            Painter.setPen(QPen(Qt::white, 2.0));
            Painter.drawEllipse(Ring);
            Painter.setPen(QPen(Qt::black, 2.0, Qt::DashLine));
            Painter.drawEllipse(Ring);
        }

        QColor TextColor = ToQColor(FFontColor);
        if (!Live)
            TextColor = Face.lightness() > 128 ? QColor(110, 110, 110) : QColor(170, 170, 170);
        Painter.setPen(TextColor);
        Painter.setFont(font());
        QRectF TextArea = Oval.adjusted(Oval.height() / 4, 2, -Oval.height() / 4, -2);
        if (Down)
            TextArea.translate(1, 1);
        // drawText never interprets markup, so a caption shows exactly as written.
        Painter.drawText(TextArea, Qt::AlignCenter | Qt::TextWordWrap, text());
    });
}
