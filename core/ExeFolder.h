// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The game folder: the executable's folder, ending in "/". The installed
// collections, sounds and help live here. A folder whose path is not UTF-8
// is given as a link to it with a UTF-8 name.
QString ExeFolder();

// The folder of the player's own files, ending in "/": registry.db, the
// .hsl/.exl lists and score.dat. The game folder itself when a file can be
// made there (the game unpacked into a folder of its own); otherwise, as
// when the game is installed for every user, $XDG_DATA_HOME/tandrel/ (made,
// open to its owner only, on first use), whose subfolders are the player's
// own collections. That folder is taken only as a folder of the player's
// own: rights it gives others are taken away, and one that is a link, a file
// or another user's is refused, which the player is told once. Decided once
// per run; the game folder again when neither can be written or the own
// folder is refused, and the game then keeps nothing.
QString UserFolder();

// True when the player's files are kept apart from the game folder.
bool UsesOwnUserFolder();

// The executable's file name, also when its folder's path is not UTF-8.
QString ExecutableName();

// Tests point the game at a temporary folder; an empty path restores the
// executable's folder. The player's folder is decided afresh for the new
// folder, at once: as a game started from it would decide.
void SetExeFolder(const QString& Folder);
