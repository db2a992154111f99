// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/WindowPlacement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>

namespace {
// An anchor must be another window that is visible, not minimised and not a popup.
bool CanAnchor(const QWidget* Candidate, const QWidget* Window) {
    return Candidate && Candidate != Window && Candidate->isVisible() &&
           !Candidate->isMinimized() && Candidate->windowType() != Qt::Popup;
}

QWidget* VisibleMainWindow(const QWidget* Except) {
    for (QWidget* Candidate : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(Candidate) && CanAnchor(Candidate, Except))
            return Candidate;
    return nullptr;
}

// The screen is tried from the anchor's centre, then the window's own, then the primary screen.
QScreen* ScreenFor(const QWidget* Window, const QWidget* Anchor) {
    QScreen* Screen = nullptr;
    if (Anchor)
        Screen = QGuiApplication::screenAt(Anchor->frameGeometry().center());
    if (!Screen)
        Screen = QGuiApplication::screenAt(Window->geometry().center());
    if (!Screen)
        Screen = QGuiApplication::primaryScreen();
    return Screen;
}
} // namespace

// The parent's window comes first, then a visible main window, then the active window; null if
// none can anchor.
QWidget* MainWindowFor(const QWidget* Window) {
    if (QWidget* Parent = Window->parentWidget())
        if (CanAnchor(Parent->window(), Window))
            return Parent->window();
    if (QWidget* Main = VisibleMainWindow(Window))
        return Main;
    QWidget* Active = QApplication::activeWindow();
    return CanAnchor(Active, Window) ? Active : nullptr;
}

QWidget* ActiveOrMainWindow(const QWidget* Except) {
    QWidget* Active = QApplication::activeWindow();
    if (CanAnchor(Active, Except))
        return Active;
    return VisibleMainWindow(Except);
}

void CentreOn(QWidget* Window, const QWidget* Anchor) {
    QScreen* Screen = ScreenFor(Window, Anchor);
    // ScreenFor falls back to the primary screen, so this returns only when there is neither an
    // anchor nor any screen.
    if (!Anchor && !Screen)
        return;
    const QPoint Centre =
        Anchor ? Anchor->frameGeometry().center() : Screen->availableGeometry().center();
    QRect Frame = Window->frameGeometry();
    Frame.moveCenter(Centre);
    Window->move(Frame.topLeft());
    // Centring on an anchor near a screen edge can push the window off, hence the check
    // afterwards.
    KeepOnScreen(Window);
}

void KeepOnScreen(QWidget* Window) {
    QScreen* Screen = QGuiApplication::screenAt(Window->geometry().center());
    if (!Screen)
        Screen = QGuiApplication::primaryScreen();
    if (!Screen)
        return;
    const QRect Available = Screen->availableGeometry();
    const QRect Frame = Window->frameGeometry();
    int Left = Frame.left();
    int Top = Frame.top();
    // A 400-wide frame at left 1700 on a screen whose right edge is 1919 moves to 1919 - 400 + 1 =
    // 1520.
    if (Frame.right() > Available.right())
        Left = Available.right() - Frame.width() + 1;
    if (Frame.bottom() > Available.bottom())
        Top = Available.bottom() - Frame.height() + 1;
    // Applied last, so a window larger than the screen keeps its top-left corner visible.
    Left = qMax(Left, Available.left());
    Top = qMax(Top, Available.top());
    if (Left != Frame.left() || Top != Frame.top())
        Window->move(Left, Top);
}

void TakeGameIcon(QWidget* Window, const QWidget* MainWindow) {
    // Only when the application has no icon of its own.
    if (QApplication::windowIcon().isNull() && MainWindow)
        Window->setWindowIcon(MainWindow->windowIcon());
}
