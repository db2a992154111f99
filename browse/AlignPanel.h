// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <QFrame>

class QRubberBand;

// Docking of child controls the way the panels of the game are designed:
// each child sticks to a side of its parent (or fills what is left), in the
// order top, bottom, left, right, client. Children of one side are stacked
// by where they are: the lowest bottom-docked control goes to the very
// bottom, the leftmost left-docked one to the very left.
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

void SetAlign(QWidget* Control, TAlign Align);
TAlign AlignOf(const QWidget* Control);

// A panel that docks its children by their TAlign.
class TAlignPanel : public QFrame {
    Q_OBJECT

public:
    explicit TAlignPanel(QWidget* Parent = nullptr);

    // Places the docked children again; call after changing their sizes.
    void Realign();

protected:
    void resizeEvent(QResizeEvent* Event) override;
};

// The bar between two docked controls. Dragging it resizes the control it
// is docked against (the one on its own side: the grid left of a left-docked
// bar, the list below a bottom-docked bar); the change is applied when the
// button is released, then OnMoved fires.
class TSplitter : public QWidget {
    Q_OBJECT

public:
    explicit TSplitter(QWidget* Parent);

    std::function<void(QObject* Sender)> OnMoved;
    int MinSize = 30;

    // The control the bar resizes; nullptr when none touches it.
    QWidget* Neighbour() const;
    // Moves the bar by Delta pixels (right or down), as a drag would.
    void MoveBy(int Delta);

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;

private:
    bool IsVertical() const;
    int ClampedDelta(QWidget* Control, int Delta) const;

    QWidget* FDragged = nullptr;
    int FStart = 0;
    int FDelta = 0;
    QRubberBand* FBand = nullptr;
};
