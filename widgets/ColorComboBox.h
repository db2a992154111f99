// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Graphics.h"

#include <functional>
#include <QComboBox>

// A drop-down list of colours, each shown as a swatch with its name: the
// sixteen basic colours, any other colour the field was given, and "Other..."
// which lets the player mix a colour of their own.
class TColorComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit TColorComboBox(QWidget* Parent = nullptr);

    TColor ColorValue() const;
    // Selects the colour, adding it to the list when it is not one of the
    // basic colours. Does not fire OnChange: only the player's choices do.
    void SetColorValue(TColor Color);

    // Fired when the player picks a colour.
    std::function<void(QObject* Sender)> OnChange;

    // How "Other..." asks for a colour; tests replace it. Returns false when
    // the player cancels.
    using TAskColor = std::function<bool(QWidget* Parent, TColor& Color)>;
    TAskColor AskColor;

    // The name shown for a colour: the basic colour's name or its hex code.
    static QString ColorName(TColor Color);

    // Offers colours that colour-blind players tell apart (blue and orange
    // where the basic set has red and green) instead of the basic set. The
    // colour chosen stays chosen.
    bool ColorBlindSafe() const { return FColorBlindSafe; }
    void SetColorBlindSafe(bool Value);
    // The colour of the safe set that takes a red's or a green's place:
    // orange for red, sky blue for green; any other colour is its own.
    static TColor ColorBlindSafeCounterpart(TColor Color);

private:
    void FillColors();
    int IndexOfColor(TColor Color) const;
    int AddColor(TColor Color, const QString& Name);
    void IndexActivated(int Index);

    int FOtherIndex = -1;
    int FLastIndex = 0;
    bool FSetting = false;
    bool FColorBlindSafe = false;
};
