// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <QString>

// Plays a WAV file and returns at once; a new sound cuts off the one still
// playing, a missing file beeps.
void PlaySoundAsync(const QString& FileName);

// Tests watch what would be played instead of playing it.
using TPlaySoundHook = std::function<void(const QString& FileName)>;
void SetPlaySoundHook(TPlaySoundHook Hook);
