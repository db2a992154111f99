// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/Sound.h"

#include "media/AudioModule.h"
#include "media/AudioModuleLoader.h"

#include <QApplication>
#include <QFileInfo>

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
    if (!QFileInfo::exists(FileName)) {
        QApplication::beep();
        return;
    }
    if (TAudioModule* Audio = AudioModule())
        Audio->PlaySound(FileName);
}
