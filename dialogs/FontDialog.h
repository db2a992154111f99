// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Graphics.h"

#include <functional>

class QFont;
class QWidget;

// The typeface a font is really drawn with: its own family when the system
// lists it, otherwise the one the font falls back to.
QString ShownFamily(const QFont& Font);

// The font selection of the environment dialog: typeface, size, style and,
// unlike Qt's own font dialog, the colour of the text, since the answer
// buttons keep a font colour of their own.
class TFontDialog {
public:
    TFontDialog();

    // Shows the dialog starting from Font; true when the player confirmed,
    // with Font the choice.
    bool Execute(QWidget* Parent);

    TFont Font;

    // How Execute asks; tests replace it so no modal loop runs.
    using TAskFont = std::function<bool(QWidget* Parent, TFont& Font)>;
    TAskFont AskFont;

    // The real dialog.
    static bool AskWithDialog(QWidget* Parent, TFont& Font);
};
