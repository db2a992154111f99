// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/SpinEdit.h"

#include "core/Exceptions.h"

#include <algorithm>
#include <limits>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {
// A complete integer, or nothing when the text is not one (empty, "-",
// letters, out of the int range).
bool ParseInteger(const QString& Text, int& Value) {
    // Trimmed first, so " 12 " reads as 12; on failure Value is left untouched, and the caller
    // decides what a non-number means.
    bool Ok = false;
    const int Parsed = Text.trimmed().toInt(&Ok);
    if (Ok)
        Value = Parsed;
    return Ok;
}
} // namespace

TSpinEdit::TSpinEdit(QWidget* Parent) : QAbstractSpinBox(Parent) {
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setAccelerated(true);
    // The field starts as "0", so a new spin edit reads 0 rather than falling back to its minimum.
    lineEdit()->setText(QStringLiteral("0"));
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] { Guarded([&] { TextChanged(); }); });
    connect(this, &QAbstractSpinBox::editingFinished, this,
            [this] { Guarded([&] { CheckBounds(); }); });
}

// With equal bounds the value passes unchanged: Bounded(15, 5, 5) gives 15, while Bounded(15, 1,
// 10) gives 10.
int TSpinEdit::Bounded(int Value, int MinValue, int MaxValue) {
    if (MinValue == MaxValue)
        return Value;
    if (Value < MinValue)
        return MinValue;
    if (Value > MaxValue)
        return MaxValue;
    return Value;
}

int TSpinEdit::Value() const {
    int Result = 0;
    if (!ParseInteger(Text(), Result))
        return FMinValue;
    return Result;
}

void TSpinEdit::SetValue(int NewValue) {
    // Writes only when the text differs, so setting the value already shown does not rewrite the
    // line edit.
    SetText(QString::number(Bounded(NewValue, FMinValue, FMaxValue)));
}

void TSpinEdit::SetMinValue(int Value) {
    FMinValue = Value;
    // Repaints so the arrows, which ask stepEnabled, follow the new bounds.
    update();
}

void TSpinEdit::SetMaxValue(int Value) {
    FMaxValue = Value;
    update();
}

QString TSpinEdit::Text() const {
    return lineEdit()->text();
}

void TSpinEdit::SetText(const QString& Text) {
    if (lineEdit()->text() != Text)
        lineEdit()->setText(Text);
}

void TSpinEdit::CheckBounds() {
    int Typed = 0;
    if (!ParseInteger(Text(), Typed))
        return; // a field left empty reads as the minimum; the text stays as typed
    // Bounds 1 to 10, typed 15: Kept is 10 and the field shows "10". An entry already within the
    // bounds keeps its typed form, such as "007".
    const int Kept = Bounded(Typed, FMinValue, FMaxValue);
    if (Kept != Typed)
        SetValue(Kept);
}

void TSpinEdit::TextChanged() {
    if (OnChange)
        OnChange(this);
}

QValidator::State TSpinEdit::validate(QString& Input, int& Pos) const {
    Q_UNUSED(Pos);
    // Anything on the way to an integer is allowed, even outside the bounds:
    // the bounds are applied when the player leaves the field.
    if (Input.isEmpty() || Input == QStringLiteral("-"))
        return QValidator::Intermediate;
    // A minus sign is allowed only first. isDigit also accepts digits of other scripts, so the
    // code check keeps to ASCII 0 to 9.
    int Start = Input.startsWith(QLatin1Char('-')) ? 1 : 0;
    for (int I = Start; I < Input.size(); ++I)
        if (!Input.at(I).isDigit() || Input.at(I).unicode() > 0x7F)
            return QValidator::Invalid;
    // Text of digits alone can still overflow int, as "99999999999", and is refused.
    int Parsed = 0;
    return ParseInteger(Input, Parsed) ? QValidator::Acceptable : QValidator::Invalid;
}

// Does nothing, so text the validator calls intermediate is left as typed rather than replaced.
void TSpinEdit::fixup(QString& Input) const {
    Q_UNUSED(Input);
}

// Summed in long long, so a value near the int limit plus a step cannot overflow. With value 8,
// increment 5, one step and bounds 0 to 10, Wanted is 13 and SetValue keeps 10.
void TSpinEdit::stepBy(int Steps) {
    const long long Wanted =
        static_cast<long long>(Value()) + static_cast<long long>(Steps) * FIncrement;
    const long long Clamped = std::clamp<long long>(Wanted, std::numeric_limits<int>::min(),
                                                    std::numeric_limits<int>::max());
    SetValue(static_cast<int>(Clamped));
    // Selected so that the next digit typed replaces the value.
    lineEdit()->selectAll();
}

// Bounds 0 to 10 at value 10 give down only; without bounds both arrows stay on.
QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const {
    if (isReadOnly())
        return StepNone;
    if (!HasBounds())
        return StepUpEnabled | StepDownEnabled;
    StepEnabled Result = StepNone;
    const int Current = Value();
    if (Current < FMaxValue)
        Result |= StepUpEnabled;
    if (Current > FMinValue)
        Result |= StepDownEnabled;
    return Result;
}

void TSpinEdit::focusOutEvent(QFocusEvent* Event) {
    // The entry is bounded before the base class handles the focus loss.
    Guarded([&] { CheckBounds(); });
    QAbstractSpinBox::focusOutEvent(Event);
}

void TSpinEdit::keyPressEvent(QKeyEvent* Event) {
    const QString Typed = Event->text();
    // Keys with Control or Alt are shortcuts and pass without a beep.
    const bool Printable = !Typed.isEmpty() && Typed.at(0).isPrint() &&
                           !(Event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (Printable && !isReadOnly()) {
        // What the text would become; a key that cannot lead to a number is
        // refused by the validator, and the player hears why nothing happened.
        QString Candidate = Text();
        // The key is applied as the line edit would apply it: over the selection, else at the
        // cursor. For "12" with the cursor at 1, "a" gives "1a2", which is Invalid and beeps; the
        // base class then refuses the key itself.
        const int Start = lineEdit()->hasSelectedText() ? lineEdit()->selectionStart()
                                                        : lineEdit()->cursorPosition();
        Candidate.replace(Start, lineEdit()->selectedText().size(), Typed);
        int Pos = Start + int(Typed.size());
        if (validate(Candidate, Pos) == QValidator::Invalid)
            QApplication::beep();
    }
    QAbstractSpinBox::keyPressEvent(Event);
}

QSize TSpinEdit::sizeHint() const {
    QSize Hint = QAbstractSpinBox::sizeHint();
    // Wide enough for a sign and seven digits, whatever the style suggests.
    const int Digits = fontMetrics().horizontalAdvance(QStringLiteral("-0000000"));
    Hint.setWidth(qMax(Hint.width(), Digits));
    return Hint;
}
