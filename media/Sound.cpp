#include "media/Sound.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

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
    // One effect for the whole program, so a new sound cuts off the old one.
    // Owned by the application object, so it goes before the audio system does.
    static QPointer<QSoundEffect> Effect;
    if (!Effect)
        Effect = new QSoundEffect(QCoreApplication::instance());
    Effect->stop();
    Effect->setSource(QUrl::fromLocalFile(FileName));
    Effect->play();
}
