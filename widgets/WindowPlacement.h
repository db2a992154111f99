// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// Where the game's dialogs and boxes open. A dialog that pops up at the
// screen's edge, far from the window the player is looking at, reads as
// unrelated to what was just asked for.

// The window a dialog belongs over: its parent's window, otherwise the
// game's visible main window, otherwise the active window; nullptr when
// there is none (start-up, end of the run).
QWidget* MainWindowFor(const QWidget* Window);

// The window a box belongs over: the active top-level window (the box was
// asked for from there), otherwise the game's visible main window.
QWidget* ActiveOrMainWindow(const QWidget* Except);

// Moves a top-level window so that its frame is centred on Anchor's frame,
// or on the available screen when Anchor is nullptr, and lies on the screen
// as far as it fits.
void CentreOn(QWidget* Window, const QWidget* Anchor);

// Moves a top-level window so that it lies on the screen it is on (or the
// primary screen), as far as it fits.
void KeepOnScreen(QWidget* Window);

// A window without an icon of its own takes the game's: the application's,
// or else its main window's.
void TakeGameIcon(QWidget* Window, const QWidget* MainWindow);
