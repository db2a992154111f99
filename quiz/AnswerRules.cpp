// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/AnswerRules.h"

#include "core/Random.h"

#include <algorithm>
#include <QSet>

ENoValues::ENoValues() : Exception(QStringLiteral("No values to generate test")) {}

// A zero or negative font size gives -1, which ButtonCaption takes as no limit; the integer
// division drops the part of a character that does not fit.
int ButtonCaptionLength(int ButtonWidth, int FontSize) {
    if (FontSize <= 0)
        return -1;
    return ButtonWidth / FontSize + 2;
}

QString ButtonCaption(const QString& Name, int ButtonWidth, int FontSize) {
    const int Length = ButtonCaptionLength(ButtonWidth, FontSize);
    // A font without a size would divide by zero: show the whole name then.
    if (Length < 0)
        return Name;
    return Name.left(Length);
}

// Folding case before inserting makes "Owl" and "OWL" one entry, so the count is of names the
// draws below treat as different.
int CountDistinctNames(const TStringList& Pool) {
    QSet<QString> Seen;
    for (int I = 0; I < Pool.Count(); ++I)
        Seen.insert(Pool[I].toCaseFolded());
    return int(Seen.size());
}

TStringList DrawDistinctNames(const TStringList& Pool, int Count, std::mt19937& Generator) {
    TStringList Drawn;
    if (Count <= 0)
        return Drawn;
    if (Pool.Count() < Count || CountDistinctNames(Pool) < Count)
        throw ENoValues();
    // Draws with replacement and skips names already drawn; the distinct-name check above is what
    // lets this loop reach Count, and each drawn line carries its pool object along.
    while (Drawn.Count() < Count) {
        const int R = Random(Generator, Pool.Count());
        if (Drawn.IndexOf(Pool[R]) < 0)
            Drawn.Add(Pool[R], Pool.Objects(R));
    }
    return Drawn;
}

// Place % NButtons + 1 steps round 1..NButtons: with five buttons K = 5 goes to 1 and K = 2 to 3.
// The loop takes NButtons - 1 steps, so K itself is never tested.
int NextEnabledPlace(int K, int NButtons, const std::function<bool(int Place)>& InPlay) {
    if (NButtons <= 0)
        return 0;
    int Place = K;
    for (int Step = 1; Step < NButtons; ++Step) {
        Place = Place % NButtons + 1;
        if (InPlay(Place))
            return Place;
    }
    return 0;
}

QRect AnswerButtonRect(TOvalDirection Direction, int N, int Width, int Height, int NButtons,
                       int ButtonWidth) {
    // The button takes the middle half of the width; the height is cut into 3 * NButtons + 1
    // units, each button two units high after a one-unit gap. With Height 100 and three places U
    // is 10, and button 2 spans 40 to 60.
    if (Direction == OvalVertical) {
        const int Q = Width / 4;
        const int U = Height / (3 * NButtons + 1);
        return QRect(Q, (3 * (N - 1) + 1) * U, 2 * Q, 2 * U);
    }
    // The middle half of the height; along the row W is half ButtonWidth, and button N starts 3N -
    // 2 half-widths in and is ButtonWidth wide.
    const int T = Height / 4;
    const int W = ButtonWidth / 2;
    return QRect((3 * (N - 1) + 1) * W, T, 2 * W, 2 * T);
}

int AnswerRowWidth(int ButtonWidth, int ButtonsOnPanel) {
    return 2 * ButtonWidth * ButtonsOnPanel;
}

std::vector<TAnswerRows> AnswerRowChoices(int Count, const QSize& Panel, int ButtonWidth,
                                          int MaxHeight) {
    std::vector<TAnswerRows> Choices;
    if (Count <= 0)
        return Choices;
    const int Gap = AnswerRowGap;
    // Rows is Count / Columns rounded up: 5 buttons give 5, 3, 2, 2 and 1 rows for 1 to 5 columns,
    // and the skip below keeps 1, 2, 3 and 5 columns.
    for (int Columns = 1; Columns <= Count; ++Columns) {
        const int Rows = (Count + Columns - 1) / Columns;
        // As many columns as give these rows: more would only narrow the buttons.
        if (Columns > 1 && (Count + Columns - 2) / (Columns - 1) == Rows)
            continue;
        // Each size is capped by its share of the panel once a gap is left on both sides of every
        // button and row.
        const int Width = std::min(ButtonWidth, (Panel.width() - (Columns + 1) * Gap) / Columns);
        const int Height = std::min({MaxHeight, Width, (Panel.height() - (Rows + 1) * Gap) / Rows});
        if (Width <= 0 || Height <= 0)
            continue;
        // The player's width in more rows than needed is the same button,
        // only lower: the fewer rows replace it.
        if (!Choices.empty() && Choices.back().Button.width() == Width)
            Choices.pop_back();
        Choices.push_back({Columns, Rows, QSize(Width, Height)});
    }
    return Choices;
}

// With Shown = 5 and three columns there are two rows; button 5 is row 1, column 1, in a row of
// two that is centred on its own.
QRect AnswerRowsRect(const TAnswerRows& Rows, int N, int Shown, const QSize& Panel) {
    if (Rows.Columns <= 0 || N < 1 || N > Shown)
        return QRect();
    const int Gap = AnswerRowGap;
    const QSize& Button = Rows.Button;
    const int RowCount = (Shown + Rows.Columns - 1) / Rows.Columns;
    const int Row = (N - 1) / Rows.Columns;
    const int Column = (N - 1) % Rows.Columns;
    const int InRow = std::min(Rows.Columns, Shown - Row * Rows.Columns);
    const int RowWidth = InRow * Button.width() + (InRow - 1) * Gap;
    const int BlockHeight = RowCount * Button.height() + (RowCount - 1) * Gap;
    const int Left = (Panel.width() - RowWidth) / 2 + Column * (Button.width() + Gap);
    const int Top = (Panel.height() - BlockHeight) / 2 + Row * (Button.height() + Gap);
    return QRect(QPoint(Left, Top), Button);
}

// Qt's key codes for 1..9 and for A..Z are consecutive, so the offsets map Key_1 to 1 and Key_A to
// 10; AnswerKeyName is the inverse.
int AnswerKeyNumber(int Key) {
    if (Key >= Qt::Key_1 && Key <= Qt::Key_9)
        return Key - Qt::Key_1 + 1;
    if (Key >= Qt::Key_A && Key <= Qt::Key_Z)
        return Key - Qt::Key_A + 10;
    return 0;
}

QString AnswerKeyName(int Number) {
    if (Number >= 1 && Number <= 9)
        return QString::number(Number);
    if (Number >= 10 && Number <= AnswerKeyCount)
        return QString(QLatin1Char(char('A' + Number - 10)));
    return QString();
}
