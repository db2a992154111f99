// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMessageBox>

class QString;

// A box as the game shows them: the game's icon, plain text, over the window
// the player is looking at, wide enough that the window manager never cuts
// its caption ("Game in progress" came out as "Ga… ss"). The presenter's
// boxes are these; a box with buttons of its own can be one too.
class TGameMessageBox : public QMessageBox {
public:
    TGameMessageBox();

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void WidenToCaption();

    QWidget* FAnchor = nullptr;
};

// Shows the game's message boxes as Qt dialogs from now on.
void InstallQtMessageBoxes();

// How wide a window must be for the window manager to show Caption whole in
// its title bar: the text in the bold title font, plus the window icon and
// the minimise, maximise and close buttons beside it.
int TitleBarWidth(const QString& Caption);
