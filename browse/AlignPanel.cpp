// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/AlignPanel.h"

#include "core/Exceptions.h"

#include <algorithm>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <vector>

namespace {

// Dynamic property that stores a widget's TAlign as an int.
const char* const AlignProperty = "tandrelAlign";

} // namespace

// A null control is ignored; the new alignment takes effect at once only when the parent is a
// TAlignPanel, otherwise at that panel's next Realign.
void SetAlign(QWidget* Control, TAlign Align) {
    if (!Control)
        return;
    Control->setProperty(AlignProperty, int(Align));
    if (auto* Panel = qobject_cast<TAlignPanel*>(Control->parentWidget()))
        Panel->Realign();
}

TAlign AlignOf(const QWidget* Control) {
    const QVariant Value = Control ? Control->property(AlignProperty) : QVariant();
    // A widget that was never given an alignment counts as alNone and is not docked.
    return Value.isValid() ? TAlign(Value.toInt()) : alNone;
}

// ---------------------------------------------------------------- TAlignPanel

TAlignPanel::TAlignPanel(QWidget* Parent) : QFrame(Parent) {}

// Sorts visible, non-window children into one bucket per side, orders each bucket by position,
// then docks the sides in turn, each taking its part of Free. With 100 x 100 contents, a top
// control of height 20 gets (0,0,100,20) and a bottom one of height 10 gets y = 90; the client
// then fills (0,20,100,70).
void TAlignPanel::Realign() {
    QRect Free = contentsRect();
    // Indexed by TAlign itself, so alClient + 1 entries cover every value.
    std::vector<QWidget*> Docked[alClient + 1];
    for (QObject* Child : children()) {
        auto* Control = qobject_cast<QWidget*>(Child);
        if (!Control || Control->isWindow() || Control->isHidden())
            continue;
        const TAlign Align = AlignOf(Control);
        if (Align != alNone)
            Docked[Align].push_back(Control);
    }
    auto Sort = [](std::vector<QWidget*>& Controls, auto Key) {
        // A stable sort means children at the same position keep their order in children().
        std::stable_sort(Controls.begin(), Controls.end(),
                         [&](QWidget* A, QWidget* B) { return Key(A) < Key(B); });
    };
    Sort(Docked[alTop], [](QWidget* C) { return C->y(); });
    // The negated bottom edge puts the lowest control first, so it docks at the very bottom.
    Sort(Docked[alBottom], [](QWidget* C) { return -(C->y() + C->height()); });
    Sort(Docked[alLeft], [](QWidget* C) { return C->x(); });
    // The negated right edge likewise docks the rightmost control first.
    Sort(Docked[alRight], [](QWidget* C) { return -(C->x() + C->width()); });

    // A docked control keeps its own height (or width) even when the parent
    // is too small for it: clamping here would shrink it for good, and a
    // panel laid out once while tiny would lose its time bar or preview.
    for (QWidget* C : Docked[alTop]) {
        const int H = C->height();
        // Free can become negative once docked sizes exceed the panel; the width is floored at 0.
        C->setGeometry(Free.left(), Free.top(), std::max(Free.width(), 0), H);
        Free.setTop(Free.top() + H);
    }
    for (QWidget* C : Docked[alBottom]) {
        const int H = C->height();
        C->setGeometry(Free.left(), Free.bottom() + 1 - H, std::max(Free.width(), 0), H);
        Free.setBottom(Free.bottom() - H);
    }
    for (QWidget* C : Docked[alLeft]) {
        const int W = C->width();
        C->setGeometry(Free.left(), Free.top(), W, std::max(Free.height(), 0));
        Free.setLeft(Free.left() + W);
    }
    for (QWidget* C : Docked[alRight]) {
        const int W = C->width();
        C->setGeometry(Free.right() + 1 - W, Free.top(), W, std::max(Free.height(), 0));
        Free.setRight(Free.right() - W);
    }
    for (QWidget* C : Docked[alClient])
        C->setGeometry(Free.left(), Free.top(), std::max(Free.width(), 0),
                       std::max(Free.height(), 0));
}

void TAlignPanel::resizeEvent(QResizeEvent* Event) {
    QFrame::resizeEvent(Event);
    // Realign runs inside Guarded, like the drag's MoveBy.
    Guarded([&] { Realign(); });
}

// ---------------------------------------------------------------- TSplitter

TSplitter::TSplitter(QWidget* Parent) : QWidget(Parent) {}

bool TSplitter::IsVertical() const {
    const TAlign Align = AlignOf(this);
    return Align == alLeft || Align == alRight;
}

// The first sibling in children() with the same alignment whose edge meets the bar exactly, e.g. a
// left-docked control whose x + width equals the bar's x. alNone and alClient bars never touch
// one.
QWidget* TSplitter::Neighbour() const {
    QWidget* Parent = parentWidget();
    if (!Parent)
        return nullptr;
    const TAlign Align = AlignOf(this);
    for (QObject* Child : Parent->children()) {
        auto* C = qobject_cast<QWidget*>(Child);
        if (!C || C == this || C->isHidden() || AlignOf(C) != Align)
            continue;
        const bool Touches = (Align == alLeft && C->x() + C->width() == x()) ||
                             (Align == alRight && C->x() == x() + width()) ||
                             (Align == alTop && C->y() + C->height() == y()) ||
                             (Align == alBottom && C->y() == y() + height());
        if (Touches)
            return C;
    }
    return nullptr;
}

int TSplitter::ClampedDelta(QWidget* Control, int Delta) const {
    // Delta moves the bar right or down; the neighbour grows or shrinks by it
    // depending on its side. Neither it nor the rest may go below MinSize.
    const TAlign Align = AlignOf(this);
    // Left or top neighbours grow as the bar moves right or down; right or bottom ones shrink.
    const int Sign = (Align == alLeft || Align == alTop) ? 1 : -1;
    const int Size = IsVertical() ? Control->width() : Control->height();
    const int Extent = IsVertical() ? parentWidget()->width() : parentWidget()->height();
    const int Bar = IsVertical() ? width() : height();
    // Worked example for a left bar: Size 200, Extent 500, Bar 10, MinSize 30 allows 30..460, so
    // Delta 300 yields 260. The bounds never force a size already outside them back in.
    const int NewSize = std::clamp(Size + Sign * Delta, std::min(MinSize, Size),
                                   std::max(Extent - Bar - MinSize, Size));
    return (NewSize - Size) * Sign;
}

void TSplitter::MoveBy(int Delta) {
    QWidget* Control = Neighbour();
    if (!Control)
        return;
    Delta = ClampedDelta(Control, Delta);
    const TAlign Align = AlignOf(this);
    const int Sign = (Align == alLeft || Align == alTop) ? 1 : -1;
    if (IsVertical())
        Control->resize(Control->width() + Sign * Delta, Control->height());
    else
        Control->resize(Control->width(), Control->height() + Sign * Delta);
    // Keep the bar on the same side of its neighbour for the re-docking.
    if (Align == alBottom)
        Control->move(Control->x(), Control->y() - Sign * Delta);
    if (Align == alRight)
        Control->move(Control->x() - Sign * Delta, Control->y());
    // The bar is re-docked beside its resized neighbour before OnMoved fires.
    if (auto* Panel = qobject_cast<TAlignPanel*>(parentWidget()))
        Panel->Realign();
    if (OnMoved)
        OnMoved(this);
}

void TSplitter::mousePressEvent(QMouseEvent* Event) {
    if (Event->button() != Qt::LeftButton)
        return;
    FDragged = Neighbour();
    if (!FDragged)
        return;
    // Scene coordinates stay the same for the whole drag, whatever the bar's own position.
    const QPoint P = Event->scenePosition().toPoint();
    FStart = IsVertical() ? P.x() : P.y();
    FDelta = 0;
    // Created once and parented to the panel, so the line can show over the siblings; geometry()
    // is already in the parent's coordinates.
    if (!FBand)
        FBand = new QRubberBand(QRubberBand::Line, parentWidget());
    FBand->setGeometry(geometry());
    FBand->show();
}

void TSplitter::mouseMoveEvent(QMouseEvent* Event) {
    if (!FDragged)
        return;
    const QPoint P = Event->scenePosition().toPoint();
    // Clamped on every move, so the band only shows a position the release will actually apply.
    FDelta = ClampedDelta(FDragged, (IsVertical() ? P.x() : P.y()) - FStart);
    FBand->setGeometry(geometry().translated(IsVertical() ? FDelta : 0, IsVertical() ? 0 : FDelta));
}

void TSplitter::mouseReleaseEvent(QMouseEvent* Event) {
    if (Event->button() != Qt::LeftButton || !FDragged)
        return;
    // Cleared first; MoveBy looks up the neighbour again and clamps once more.
    FDragged = nullptr;
    FBand->hide();
    Guarded([&] { MoveBy(FDelta); });
}

void TSplitter::paintEvent(QPaintEvent*) {
    // A row of grip dots in the middle shows that the bar can be dragged.
    QPainter Painter(this);
    Painter.setPen(Qt::NoPen);
    Painter.setBrush(palette().color(QPalette::Mid));
    const QPoint C = rect().center();
    // Five dots, 4 px apart, along the bar's long axis.
    for (int I = -2; I <= 2; ++I) {
        const QPoint Dot =
            IsVertical() ? QPoint(C.x(), C.y() + I * 4) : QPoint(C.x() + I * 4, C.y());
        Painter.drawEllipse(Dot, 1, 1);
    }
}
