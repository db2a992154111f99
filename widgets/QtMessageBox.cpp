// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/QtMessageBox.h"

#include "core/MessageBox.h"
#include "widgets/WindowPlacement.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>

namespace {
// The game's icon: the application's, or failing that the main window's.
QIcon GameIcon(const QWidget* Anchor) {
    QIcon Icon = QApplication::windowIcon();
    if (Icon.isNull() && Anchor)
        Icon = Anchor->windowIcon();
    return Icon;
}

} // namespace

TGameMessageBox::TGameMessageBox() {
    FAnchor = ActiveOrMainWindow(this);
    const QIcon Game = GameIcon(FAnchor);
    if (!Game.isNull()) {
        setWindowIcon(Game);
        const int Size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        setIconPixmap(Game.pixmap(Size, Size));
    }
    // Texts can carry player names, folder names and file contents: never
    // rich text.
    setTextFormat(Qt::PlainText);
}

void TGameMessageBox::showEvent(QShowEvent* Event) {
    if (!Event->spontaneous())
        WidenToCaption();
    // QMessageBox fixes its size here, from its text and the least width of
    // its layout.
    QMessageBox::showEvent(Event);
    if (!Event->spontaneous())
        CentreOn(this, FAnchor);
}

// The button row spans the box: held at the caption's width it holds the box
// at least that wide, whenever QMessageBox sizes itself again.
void TGameMessageBox::WidenToCaption() {
    auto* Buttons = findChild<QDialogButtonBox*>();
    if (!Buttons || !layout())
        return;
    int Wanted = TitleBarWidth(windowTitle());
    if (QScreen* Screen = screen())
        Wanted = qMin(Wanted, Screen->availableGeometry().width());
    const QMargins Margins = layout()->contentsMargins();
    Buttons->setMinimumWidth(Wanted - Margins.left() - Margins.right());
}

namespace {

int ShowQtMessageBox(const QString& Text, const QString& Caption, int Buttons) {
    TGameMessageBox Box;
    Box.setWindowTitle(Caption);
    Box.setText(Text);
    if (Buttons == MB_OKCANCEL) {
        Box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        Box.setDefaultButton(QMessageBox::Ok);
        Box.setEscapeButton(QMessageBox::Cancel);
    } else {
        Box.setStandardButtons(QMessageBox::Ok);
        Box.setEscapeButton(QMessageBox::Ok);
    }
    return Box.exec() == QMessageBox::Ok ? IDOK : IDCANCEL;
}
} // namespace

int TitleBarWidth(const QString& Caption) {
    QFont TitleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    // Window managers draw captions bold, often a little larger than the
    // text of the window; measure with whichever is wider.
    if (QApplication::font().pointSizeF() > TitleFont.pointSizeF())
        TitleFont.setPointSizeF(QApplication::font().pointSizeF());
    TitleFont.setBold(true);
    const QFontMetrics Metrics(TitleFont);
    // The icon at the left, three buttons at the right, each about as wide
    // as the bar is high, and a margin of the same size either side.
    const int BarHeight = Metrics.height() + 8;
    return Metrics.horizontalAdvance(Caption) + 6 * BarHeight;
}

void InstallQtMessageBoxes() {
    SetMessageBoxPresenter(ShowQtMessageBox);
}
