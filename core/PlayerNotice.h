// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// Some states of the game folder would be reported at every click: a caption
// file too large to read, settings that cannot be saved. The player hears of
// each once a run, the first time it matters, by a message box. A topic
// "family: detail" counts as told once its family ("family") was.
void TellPlayerOnce(const QString& Topic, const QString& Text);
// Tells Text once under the first of Topics, and takes the others as told
// with it: what it says covers them, so none of them is told on its own.
void TellPlayerOnce(const QStringList& Topics, const QString& Text);

// Forgets what was told, so a new game folder is reported afresh (tests
// start one game folder after another in one run).
void ForgetToldTopics();
