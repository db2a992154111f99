// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QString;

// Shows the game's message boxes as Qt dialogs from now on.
void InstallQtMessageBoxes();

// How wide a window must be for the window manager to show Caption whole in
// its title bar: the text in the bold title font, plus the window icon and
// the minimise, maximise and close buttons beside it.
int CaptionWidth(const QString& Caption);
