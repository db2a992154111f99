// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChar>
#include <QString>

// Text from the players' files, folders and names (captions, descriptions,
// collection and player names) is shown as written: never as markup, never
// as a mnemonic or a title bar's placeholder. Every place that shows such
// text goes through these; a label that shows it is made Qt::PlainText.

// Such text is shown at most this long. A damaged index.txt can hold a
// caption of megabytes, and laying that out at every refresh froze the game
// for half a minute; no real caption or description comes near it.
constexpr qsizetype MaxShownText = 500;

// Text as it may be shown: cut after MaxLength characters (MaxShownText
// unless a narrower place asks for less), with an ellipsis. Only for
// showing: what is matched, kept and saved stays whole.
inline QString ShownText(const QString& Text, qsizetype MaxLength = MaxShownText) {
    if (Text.size() <= MaxLength)
        return Text;
    qsizetype Length = MaxLength;
    // A character outside the basic plane must not be split in two.
    if (Text.at(Length - 1).isHighSurrogate())
        --Length;
    return Text.left(Length) + QChar(0x2026);
}

// Text as a tool tip shows it. Qt reads a tip as rich text when it looks like
// markup: a folder named "<img src=/dev/zero>" was loaded as a picture until
// memory ran out, one naming a pipe hung the game. Such a text goes escaped
// in a paragraph that keeps its line breaks; so does a long one, which Qt
// then wraps. A short text without "<" or "&" Qt shows as written, and it
// goes as it is.
inline QString PlainToolTip(const QString& Text) {
    // About where Qt wraps a rich tip.
    constexpr qsizetype OneLine = 80;
    const QString Shown = ShownText(Text);
    if (Shown.size() <= OneLine && !Shown.contains(QLatin1Char('<')) &&
        !Shown.contains(QLatin1Char('&')))
        return Shown;
    return QStringLiteral("<p style='white-space:pre-wrap'>") + Shown.toHtmlEscaped() +
           QStringLiteral("</p>");
}

// Text in a window's title: a title bar takes "[*]" for the mark of unsaved
// changes and drops it, unless it is doubled.
inline QString ShownTitle(const QString& Text, qsizetype MaxLength = MaxShownText) {
    return ShownText(Text, MaxLength).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}
