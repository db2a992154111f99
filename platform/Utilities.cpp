/*
 * Small helpers plus two desktop actions, opening a target and playing a sound, each of which a
 * test hook can take over. Each hook lives in a function-local static, so it exists before its
 * first use.
 */
#include "platform/Utilities.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace {
TShellOpenHook& ShellHook() {
    static TShellOpenHook Hook;
    return Hook;
}

TPlaySoundHook& SoundHook() {
    static TPlaySoundHook Hook;
    return Hook;
}

// An absolute path becomes a file URL, so characters such as '#' or spaces in it are not read as
// URL syntax; anything else is parsed as an address.
QUrl TargetUrl(const QString& Target) {
    if (QFileInfo(Target).isAbsolute())
        return QUrl::fromLocalFile(Target);
    return QUrl(Target, QUrl::TolerantMode);
}
} // namespace

void BlankString(int Count, QString& S) {
    S = Count > 0 ? QString(Count, QLatin1Char(' ')) : QString();
}

int Min(int A, int B) {
    return A < B ? A : B;
}
int Max(int A, int B) {
    return A > B ? A : B;
}

// Keeps only the four style flags, so any other bit is dropped in both directions.
int FontStyleToInt(TFontStyles Style) {
    return Style & (fsBold | fsItalic | fsUnderline | fsStrikeOut);
}

TFontStyles IntToFontStyle(int Value) {
    return Value & (fsBold | fsItalic | fsUnderline | fsStrikeOut);
}

void SetShellOpenHook(TShellOpenHook Hook) {
    ShellHook() = std::move(Hook);
}
void SetPlaySoundHook(TPlaySoundHook Hook) {
    SoundHook() = std::move(Hook);
}

bool ShellOpen(const QString& Target) {
    if (ShellHook())
        return ShellHook()(Target);
    return QDesktopServices::openUrl(TargetUrl(Target));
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
    // QPointer turns null when the application object deletes the effect, so a later call builds a
    // new effect instead of using a freed one.
    if (!Effect)
        Effect = new QSoundEffect(QCoreApplication::instance());
    // Stopping before the new source is set cuts off the sound still playing.
    Effect->stop();
    Effect->setSource(QUrl::fromLocalFile(FileName));
    Effect->play();
}
