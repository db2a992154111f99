// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class TAudioModule;

// The audio module, opened on first use or, sooner, in the background once
// the first window is painted (PreloadAudioModule). Null when it cannot be
// opened (not installed beside the game, a library it needs is missing):
// the game then plays on silently, as it does without a sound card.
TAudioModule* AudioModule();

// Starts opening the module on a worker thread and returns at once; a later
// AudioModule() waits only for what is left of the opening.
void PreloadAudioModule();

// Where the module is looked for; by default beside the executable. A module
// already open stays in use; one that could not be opened is looked for
// again. Tests built elsewhere point it at the built module.
void SetAudioModuleFile(const QString& FileName);
