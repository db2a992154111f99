// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <QString>

// Opens a file or address with the desktop's default action. False when the
// desktop has no program for it, so the caller can tell the player where to
// look instead.
bool ShellOpen(const QString& Target);

// Tests watch what would be opened instead of opening it; the hook answers
// whether the target opened.
using TShellOpenHook = std::function<bool(const QString& Target)>;
void SetShellOpenHook(TShellOpenHook Hook);
