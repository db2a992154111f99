// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QAbstractButton;
class QMessageBox;

// At the first start of a game installed where the player cannot write,
// tells where the player's own collections go, with a button that opens
// that folder. Once: the settings store remembers it was told. Nothing in
// a game folder the player can write (the own collections are beside the
// game there, as the browse panel's first hint says).
void TellWhereOwnCollectionsGo();

// Tests press a button of the notice without a modal loop: the function is
// given the box and returns the button pressed (nullptr: the box was
// closed). Empty: the box is shown.
using TOwnFolderNoticeExecutor = std::function<QAbstractButton*(QMessageBox& Box)>;
void SetOwnFolderNoticeExecutor(TOwnFolderNoticeExecutor Executor);
