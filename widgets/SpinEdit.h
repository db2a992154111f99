// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <QAbstractSpinBox>

// An integer field with up and down arrows that behaves the way our dialogs
// expect of a spin edit:
// - a value set from code is brought into the bounds;
// - the player may type any number; an entry outside the bounds is brought to
//   the nearest bound when the field loses the focus or Enter is pressed;
// - keys that cannot form a number are refused with a beep;
// - text that is not a number reads as the minimum.
// Equal bounds (the default, 0 and 0) mean the field has no bounds.
class TSpinEdit : public QAbstractSpinBox {
    Q_OBJECT

public:
    explicit TSpinEdit(QWidget* Parent = nullptr);

    int Value() const;
    void SetValue(int NewValue);

    int MinValue() const { return FMinValue; }
    int MaxValue() const { return FMaxValue; }
    void SetMinValue(int Value);
    void SetMaxValue(int Value);
    bool HasBounds() const { return FMinValue != FMaxValue; }

    int Increment() const { return FIncrement; }
    void SetIncrement(int Value) { FIncrement = Value; }

    QString Text() const;
    void SetText(const QString& Text);

    // Brings a typed entry into the bounds, as leaving the field does. A
    // dialog calls it before it reads the fields, so pressing OK by Enter or
    // by a shortcut cannot store an entry the field would have refused.
    void CheckBounds();

    // Fired whenever the text changes, by typing, the arrows or code.
    std::function<void(QObject* Sender)> OnChange;

    // The value a spin edit with these bounds keeps for a wanted value.
    static int Bounded(int Value, int MinValue, int MaxValue);

protected:
    QValidator::State validate(QString& Input, int& Pos) const override;
    void fixup(QString& Input) const override;
    void stepBy(int Steps) override;
    StepEnabled stepEnabled() const override;
    void focusOutEvent(QFocusEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    QSize sizeHint() const override;

private:
    void TextChanged();

    int FMinValue = 0;
    int FMaxValue = 0;
    int FIncrement = 1;
};
