// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browse/ImagePanelRules.h"
#include "core/Graphics.h"
#include "settings/SettingTable.h"

#include <optional>
#include <QString>

// A full-window panel's layout as kept per player in "Forms": the widths of
// the grid and the right column, the grid's colour, the preview's height,
// the bottom part's height and the panel's own bounds when it was saved.
struct TPanelLayout {
    int GridWidth = 0;
    int RightWidth = 0;
    // The bottom part: browse mode's picture list, the quiz's answer box.
    // Each panel has one of the two; the other is neither read nor written.
    std::optional<int> ListHeight;
    std::optional<int> AnswerBoxHeight;
    TColor GridColor = 0;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int PreviewHeight = 0;
};

// The layout values of the panel whose stored names begin with Prefix
// ("List", "Quiz"), in the order they are written.
TSettingTable<TPanelLayout> PanelLayoutTable(const QString& Prefix);
