// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// Folders that hold what is the player's alone: their settings, scores and
// journal, and small copies of their pictures. Such a folder is taken only
// when it is a folder of the player's own under its own name. A link there
// (to another user's folder, say) would hand the player's files to whoever
// owns its target, and a folder others may write to holds whatever they put
// in it.

enum class TOwnFolder {
    // A folder of this user's, not a link, open to its owner only.
    Ready,
    // Missing, and it could not be made (no parent, a medium that takes
    // nothing): nothing is wrong with what is there.
    NotMade,
    // Something else stands at its name: a link, a file, another user's
    // folder, or rights for others that cannot be taken away.
    Refused,
};

// Makes Folder with rights for its owner only when it is missing. When it
// stands, it is checked, and rights it gives to others are taken away.
TOwnFolder MakeOwnFolder(const QByteArray& Folder);

// Whether what Folder holds may be trusted as the user's own: a folder of
// this user's, not a link, that nobody else may write to.
bool IsOwnFolder(const QByteArray& Folder);
