// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <QString>
#include <QStringList>

// A new collection made from pictures the player picked: they are copied
// into a hidden folder beside the collections and only a whole copy is
// renamed into place, so the tree never lists half a collection and a
// cancelled or failed copy leaves nothing behind.

// Why Name cannot be a collection folder's name, for the player; empty when
// it can.
QString CollectionNameRefusal(const QString& Name);

// Name itself when no entry of Root has it, else "Name 2", "Name 3"...
QString FreeCollectionName(const QString& Root, const QString& Name);

// Told after each picture (Done of Total); false stops the copy.
using TCopyProgress = std::function<bool(qsizetype Done, qsizetype Total)>;

struct TCollectionCopy {
    enum class TOutcome { Copied, Cancelled, Refused };
    TOutcome Outcome = TOutcome::Refused;
    // The new collection's folder (Copied only).
    QString Folder;
    // Pictures left out: not a plain file, or not a picture that decodes.
    QStringList Unreadable;
    // Why nothing was made (Refused), for the player.
    QString Reason;
};

// Copies Pictures into a new folder of Root named Name (numbered when the
// name is taken). Nothing is made when the name is refused, no picture can
// be read, the copy is stopped or anything fails.
TCollectionCopy CopyNewCollection(const QStringList& Pictures, const QString& Root,
                                  const QString& Name, const TCopyProgress& Progress = {});
