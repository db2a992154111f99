// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// A kind of still picture a collection may hold: its extension (lower case,
// with the dot) and the Qt image format that reads it.
struct TPictureKind {
    QString Extension;
    QByteArray Format;
};

// Every kind the game knows, whether or not this machine has its reader:
// photographs and drawings as cameras, phones, scanners and browsers save
// them. Left out on purpose: vector drawings (svg, drawn at any size and
// able to pull in other files), icons and cursors (ico, cur, icns), the
// bitmaps of source code (xbm, xpm), animations (mng), the layered documents
// of paint programs (psd, xcf, kra, ora) and kinds without a signature (tga),
// which a stray file of another kind can pass for.
const std::vector<TPictureKind>& StillPictureKinds();

// The extensions of old, exactly as a collection had to spell them.
QStringList ClassicPictureExtensions();
