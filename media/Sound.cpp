// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/Sound.h"

#include "core/PlainFile.h"
#include "media/AudioModule.h"
#include "media/AudioModuleLoader.h"

#include <QApplication>

namespace {
TPlaySoundHook& SoundHook() {
    static TPlaySoundHook Hook;
    return Hook;
}
} // namespace

void SetPlaySoundHook(TPlaySoundHook Hook) {
    SoundHook() = std::move(Hook);
}

void PlaySoundAsync(const QString& FileName) {
    if (SoundHook()) {
        SoundHook()(FileName);
        return;
    }
    // A sound that is no plain file (a named pipe would hold its reader for
    // ever) is as good as missing.
    if (!IsPlainFile(FileName)) {
        QApplication::beep();
        return;
    }
    if (TAudioModule* Audio = AudioModule())
        Audio->PlaySound(FileName);
}
