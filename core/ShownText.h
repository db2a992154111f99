// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChar>
#include <QString>

// Text from the players' files (captions, descriptions, names) is shown at
// most this long. A damaged index.txt can hold a caption of megabytes, and
// laying that out at every refresh froze the game for half a minute; no
// real caption or description comes near it.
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
