// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/OvalButton.h"

#include "core/Exceptions.h"
#include "core/ShownText.h"
#include "widgets/AccessibleEvents.h"
#include "widgets/QtGraphics.h"

#include <algorithm>
#include <cmath>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <vector>

namespace {
// What a screen reader hears of an oval button: the whole name (the caption
// may be cut to the button's width), a radio button among the answers, of
// which the selected one is checked, and the key that chooses it.
class TOvalButtonAccessible : public QAccessibleWidget {
public:
    explicit TOvalButtonAccessible(TOvalButton* Button)
        : QAccessibleWidget(Button, QAccessible::Button) {}

    TOvalButton* Button() const { return static_cast<TOvalButton*>(widget()); }

    QAccessible::Role role() const override {
        return Button()->Selectable() ? QAccessible::RadioButton : QAccessible::Button;
    }
    QString text(QAccessible::Text Kind) const override {
        switch (Kind) {
        case QAccessible::Name:
            if (!Button()->accessibleName().isEmpty())
                return Button()->accessibleName();
            return ShownText(Button()->Hint().isEmpty() ? Button()->Caption() : Button()->Hint());
        case QAccessible::Accelerator:
            return Button()->KeyName();
        default:
            return QAccessibleWidget::text(Kind);
        }
    }
    QAccessible::State state() const override {
        QAccessible::State State = QAccessibleWidget::state();
        State.pressed = Button()->isDown();
        State.checkable = Button()->Selectable();
        State.checked = Button()->Selected();
        State.selected = Button()->Selected();
        return State;
    }
    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& Action) override {
        if (Action == pressAction()) {
            if (Button()->isEnabled())
                Button()->click();
            return;
        }
        QAccessibleWidget::doAction(Action);
    }
};

QAccessibleInterface* OvalButtonFactory(const QString& ClassName, QObject* Object) {
    if (ClassName == QLatin1String("TOvalButton") && Object && Object->isWidgetType())
        return new TOvalButtonAccessible(static_cast<TOvalButton*>(Object));
    return nullptr;
}

QRectF OvalOf(const QSizeF& Size) {
    return QRectF(QPointF(0, 0), Size).adjusted(1.5, 1.5, -1.5, -1.5);
}

// A caption as the button draws it: its lines, centred one under the other.
struct TCaptionLines {
    QStringList Lines;
    qreal LineHeight = 0;
    bool Whole = true;
};

// How wide each of Count lines may be, centred one under the other in Oval:
// the oval narrows towards its top and bottom, and so does a line there.
// Empty when Count lines are higher than the oval.
std::vector<qreal> LineRoom(const QRectF& Oval, int Count, qreal LineHeight) {
    std::vector<qreal> Room;
    const qreal HalfWidth = Oval.width() / 2;
    const qreal HalfHeight = Oval.height() / 2;
    const qreal Block = Count * LineHeight;
    if (Count <= 0 || HalfHeight <= 2 || Block > 2 * (HalfHeight - 2))
        return Room;
    // Clear of the outline, and of the outline a selected button gets.
    const qreal Margin = 4 + Oval.height() / 8;
    for (int I = 0; I < Count; ++I) {
        const qreal Top = -Block / 2 + I * LineHeight;
        const qreal Far = std::max(std::abs(Top), std::abs(Top + LineHeight)) / HalfHeight;
        const qreal Across = 2 * HalfWidth * std::sqrt(std::max<qreal>(0, 1 - Far * Far));
        Room.push_back(std::max<qreal>(Across - 2 * Margin, 1));
    }
    return Room;
}

// Lays Text out in lines as wide as Room gives, broken as Mode allows. True
// when all of it went into those lines, none wider than its room; Lines
// gets the lines made, LastStart where the last of them begins.
bool BreakLines(const QString& Text, const QFont& Font, const std::vector<qreal>& Room,
                QTextOption::WrapMode Mode, QStringList& Lines, int& LastStart) {
    QTextLayout Layout(Text, Font);
    QTextOption Option;
    Option.setWrapMode(Mode);
    Layout.setTextOption(Option);
    bool Within = true;
    int End = 0;
    Layout.beginLayout();
    for (const qreal Width : Room) {
        QTextLine Line = Layout.createLine();
        if (!Line.isValid())
            break;
        Line.setLineWidth(Width);
        LastStart = Line.textStart();
        End = Line.textStart() + Line.textLength();
        Lines.append(Text.mid(Line.textStart(), Line.textLength()).trimmed());
        Within = Within && Line.naturalTextWidth() <= Width + 0.5;
    }
    Layout.endLayout();
    return Within && End >= Text.size();
}

TCaptionLines LayCaption(const QString& Text, const QFont& Font, const QRectF& Oval) {
    TCaptionLines Caption;
    Caption.LineHeight = QFontMetricsF(Font).lineSpacing();
    if (Text.isEmpty() || Caption.LineHeight <= 0)
        return Caption;
    const int MostLines = int((Oval.height() - 4) / Caption.LineHeight);
    // The fewest lines that hold the name broken between words only.
    for (int Count = 1; Count <= MostLines; ++Count) {
        QStringList Lines;
        int LastStart = 0;
        if (BreakLines(Text, Font, LineRoom(Oval, Count, Caption.LineHeight), QTextOption::WordWrap,
                       Lines, LastStart)) {
            Caption.Lines = Lines;
            return Caption;
        }
        if (Lines.size() < Count)
            break; // a word wider than its line: more lines only narrow them
    }
    // It does not fit: as much as the lines hold, broken inside a word where
    // it must, the last line cut with an ellipsis.
    Caption.Whole = false;
    std::vector<qreal> Room = LineRoom(Oval, MostLines, Caption.LineHeight);
    if (Room.empty())
        Room.push_back(std::max<qreal>(Oval.width() - Oval.height() / 2, 1));
    int LastStart = 0;
    if (!BreakLines(Text, Font, Room, QTextOption::WrapAtWordBoundaryOrAnywhere, Caption.Lines,
                    LastStart) &&
        !Caption.Lines.isEmpty())
        Caption.Lines.last() = QFontMetricsF(Font).elidedText(Text.mid(LastStart).simplified(),
                                                              Qt::ElideRight, Room.back());
    return Caption;
}
} // namespace

TOvalButton::TOvalButton(QWidget* Parent) : QAbstractButton(Parent) {
    static const bool Installed = [] {
        QAccessible::installFactory(OvalButtonFactory);
        return true;
    }();
    Q_UNUSED(Installed);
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
    // A caption is a picture's or a player's name: the "&" of "Fish & Chips"
    // must not give the button Alt+Space, nor a player's name take a key of
    // the dialog it is shown in.
    setShortcut(QKeySequence());
    updateGeometry();
    update();
    QAccessibleEvent Renamed(this, QAccessible::NameChanged);
    TellAccessibility(Renamed);
}

void TOvalButton::SetHint(const QString& Value) {
    FHint = Value;
    UpdateToolTip();
    QAccessibleEvent Renamed(this, QAccessible::NameChanged);
    TellAccessibility(Renamed);
}

void TOvalButton::SetSelected(bool Value) {
    if (FSelected == Value)
        return;
    FSelected = Value;
    update();
    QAccessible::State Changed;
    Changed.checked = true;
    Changed.selected = true;
    QAccessibleStateChangeEvent Event(this, Changed);
    TellAccessibility(Event);
}

void TOvalButton::SetShowMarks(bool Value) {
    if (FShowMarks == Value)
        return;
    FShowMarks = Value;
    update();
}

void TOvalButton::SetBadge(TAnswerBadge Value) {
    if (FBadge == Value)
        return;
    FBadge = Value;
    update();
}

QRect TOvalButton::BadgeRect() const {
    // At the right end of the oval, clear of a centred caption.
    const QRectF Oval = OvalRect();
    const qreal Side = std::min<qreal>(Oval.height() * 0.55, 22);
    return QRectF(Oval.right() - Oval.height() * 0.25 - Side, Oval.center().y() - Side / 2, Side,
                  Side)
        .toAlignedRect();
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
    return OvalOf(size());
}

bool TOvalButton::CaptionFits(const QString& Caption, const QFont& Font, const QSize& Size) {
    return LayCaption(Caption, Font, OvalOf(Size)).Whole;
}

bool TOvalButton::CaptionShownWhole() const {
    return CaptionFits(text(), font(), size());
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
        if (FShowMarks)
            PaintSelectedOutline(Painter, Oval);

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
        const TCaptionLines Caption = LayCaption(text(), font(), Oval);
        QRectF Line(Oval.left(), Oval.center().y() - Caption.Lines.size() * Caption.LineHeight / 2,
                    Oval.width(), Caption.LineHeight);
        if (Down)
            Line.translate(1, 1);
        // drawText never interprets markup, so a caption shows exactly as written.
        for (const QString& Text : Caption.Lines) {
            Painter.drawText(Line, Qt::AlignCenter | Qt::TextSingleLine, Text);
            Line.translate(0, Caption.LineHeight);
        }
        // Over the caption: the answer's mark must not hide under a long name.
        if (FShowMarks)
            PaintAnswerBadge(Painter, BadgeRect(), FBadge);
    });
}

void TOvalButton::PaintSelectedOutline(QPainter& Painter, const QRectF& Oval) {
    if (FSelected && isEnabled()) {
        // A thick dark ring with a light one inside: seen on any face colour,
        // and inside it the focus ring still shows.
        Painter.setBrush(Qt::NoBrush);
        Painter.setPen(QPen(Qt::black, 4.0));
        Painter.drawEllipse(Oval.adjusted(1.0, 1.0, -1.0, -1.0));
        Painter.setPen(QPen(Qt::white, 1.0));
        Painter.drawEllipse(Oval.adjusted(3.5, 3.5, -3.5, -3.5));
    }
}
