// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/QtGraphics.h"
#include "widgets/WindowPlacement.h"

#include <initializer_list>
#include <QFont>
#include <QList>
#include <QString>

class QDialog;
class QDialogButtonBox;
class QFrame;
class QLabel;
class QLayout;
class QPushButton;
class QWidget;

// Shared look of the game's dialogs: laid out by Qt's layouts in the
// desktop's font, so they fit their texts at any font size and screen
// scale; a fixed frame the size of their content; buttons with glyphs in
// the platform's order.

// The font the dialogs use: the desktop's.
QFont DialogFont();

// A dialog frame that cannot be resized and always has the size its layout
// asks for, so a larger font or a longer text grows the dialog instead of
// cutting it.
void SetFixedDialogFrame(QDialog* Dialog, QLayout* Layout);

// Opens a dialog over the game's main window, centred, unless the player
// left it somewhere on the screen: its position is kept per player in the
// section "Forms" as Prefix + "Left" and Prefix + "Top" ("ColorLeft",
// "ColorTop"). A stored place no screen shows any more (a screen that is
// gone) is passed over. Call it once the dialog's controls are loaded, so
// it is centred at its final size.
void RestoreFormPosition(QWidget* Window, const QString& Prefix);
void SaveFormPosition(const QWidget* Window, const QString& Prefix);
// For a dialog that keeps no position: centred over the main window.
void CentreOnMainWindow(QWidget* Window);

// Font scaled by Factor (a heading a little larger than the text), whether
// it was given in points or pixels.
QFont ScaledFont(const QFont& Font, double Factor, bool Bold = false);

QLabel* MakeLabel(QWidget* Parent, const QString& Name, const QString& Text);

enum class TGlyph { None, Ok, Cancel, Close };
QPushButton* MakeButton(QWidget* Parent, const QString& Name, const QString& Text,
                        TGlyph Glyph = TGlyph::None);

// OK and Cancel, in the order the desktop puts them.
QDialogButtonBox* MakeOkCancelBox(QWidget* Parent, QPushButton* OkButton,
                                  QPushButton* CancelButton);

// Tab goes through Order from the first to the last.
void SetTabOrder(const QList<QWidget*>& Order);

// The order Tab takes through a dialog, kept in one list per dialog: its
// controls in the order they are reached, and after them, always, the
// buttons of its button box (OK and Cancel, then any other), so a control
// put anywhere in the list comes before OK. A derived dialog puts its own
// controls into its base's list instead of repeating the order. A control
// left out of the list still comes before the buttons, after the listed
// ones. Applied when the dialog is shown, once the most derived constructor
// has added to it.
class TTabOrder {
public:
    TTabOrder(std::initializer_list<QWidget*> Controls = {}) : FControls(Controls) {}

    void Append(std::initializer_list<QWidget*> Controls);
    // Controls come right after After, or at the end when After is not listed.
    void InsertAfter(QWidget* After, std::initializer_list<QWidget*> Controls);
    // The whole order through Dialog: the list, the controls it leaves out,
    // then the buttons of its button box.
    QList<QWidget*> Order(const QWidget* Dialog) const;
    void Apply(const QWidget* Dialog) const { SetTabOrder(Order(Dialog)); }

private:
    QList<QWidget*> FControls;
};

// A sunken frame around a group of controls.
QFrame* MakeGroupFrame(QWidget* Parent, const QString& Name);

// Shows a dialog without making it modal; when it is already open it comes
// to the front instead, so there is only ever the one.
void ShowModeless(QWidget* Dialog);
