// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/MediaPlayer.h"

#include "core/Exceptions.h"
#include "core/PlainFile.h"
#include "media/AudioModule.h"
#include "media/AudioModuleLoader.h"

#include <QDir>
#include <QFileInfo>

// Only stored here; the driver and output file take effect at the next Open, which passes both to
// OpenMusic.
TMediaPlayer::TMediaPlayer() = default;
TMediaPlayer::~TMediaPlayer() = default;

void TMediaPlayer::SetAudioDriver(const QString& Driver, const QString& OutputFile) {
    FDriver = Driver;
    FOutputFile = OutputFile;
}

// Tries three fixed file names in the system soundfont folder in order, then any other *.sf2 file
// there that is a plain file; the first match wins, and an empty string means none was found.
QString TMediaPlayer::FindSoundFont() {
    const QStringList Candidates = {QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2"),
                                    QStringLiteral("/usr/share/sounds/sf2/default-GM.sf2"),
                                    QStringLiteral("/usr/share/sounds/sf2/FluidR3_GM.sf2")};
    for (const QString& Candidate : Candidates)
        if (IsPlainFile(Candidate))
            return Candidate;
    const QFileInfoList Others =
        QDir(QStringLiteral("/usr/share/sounds/sf2")).entryInfoList({QStringLiteral("*.sf2")});
    for (const QFileInfo& Other : Others)
        if (IsPlainFile(Other.absoluteFilePath()))
            return Other.absoluteFilePath();
    return QString();
}

// Close comes first, so a failed Open leaves the player closed instead of still holding the
// earlier tune. The checks run from cheapest to costliest (name, plain file, audio module, MIDI
// content, soundfont), and each failure throws before OpenMusic is reached.
void TMediaPlayer::Open() {
    Close();
    const auto CannotOpen = [this] {
        return EMCIDeviceError(QStringLiteral("Cannot open the music file %1").arg(FFileName));
    };
    if (FFileName.isEmpty())
        throw CannotOpen();
    // The synthesizer opens the tune by its name and would wait for ever on
    // a named pipe, on the interface thread.
    if (!IsPlainFile(FFileName))
        throw CannotOpen();
    TAudioModule* Audio = AudioModule();
    if (!Audio)
        throw EMCIDeviceError(QStringLiteral("The game's audio module cannot be opened"));
    if (!Audio->IsMidiFile(FFileName))
        throw CannotOpen();
    const QString SoundFont = FindSoundFont();
    if (SoundFont.isEmpty())
        throw EMCIDeviceError(QStringLiteral("No General MIDI soundfont is installed"));

    // OpenMusic reports its failure through Error; any value other than None ends in
    // EMCIDeviceError, with NotMidi given the same message as a missing file.
    TMusicError Error = TMusicError::None;
    FMusic = Audio->OpenMusic(FFileName, SoundFont, FDriver, FOutputFile, Error);
    switch (Error) {
    case TMusicError::None:
        break;
    case TMusicError::NotMidi:
        throw CannotOpen();
    case TMusicError::SoundFont:
        throw EMCIDeviceError(QStringLiteral("The synthesizer cannot load its soundfont"));
    case TMusicError::NoDevice:
        throw EMCIDeviceError(QStringLiteral("No audio device for the music"));
    }
}

void TMediaPlayer::Close() {
    FMusic.reset();
}

bool TMediaPlayer::IsOpen() const {
    return FMusic != nullptr;
}

// Shared guard of Position, Length, Seek, Play and Stop: each throws instead of dereferencing a
// null FMusic.
void TMediaPlayer::RequireOpen() const {
    if (!FMusic)
        throw EMCIDeviceError(QStringLiteral("The music device is not open"));
}

int TMediaPlayer::Position() const {
    RequireOpen();
    return FMusic->CurrentTick();
}

// Example: a tune just started whose file is not read yet reports a total of 0 while playing;
// Length then returns Position() + 1, so 1 at tick 0, and a caller testing Position below Length
// keeps waiting.
int TMediaPlayer::Length() const {
    RequireOpen();
    const int Total = FMusic->TotalTicks();
    // The synthesizer reads the file on its own thread once playing starts;
    // until then a playing tune must not look finished.
    if (Total == 0 && FMusic->IsPlaying())
        return Position() + 1;
    return Total;
}

void TMediaPlayer::Seek(int Position) {
    RequireOpen();
    FMusic->Seek(Position);
}

void TMediaPlayer::Play() {
    RequireOpen();
    // Play answers with a bool; false becomes the same exception type as every other failure of
    // the player.
    if (!FMusic->Play())
        throw EMCIDeviceError(QStringLiteral("The music cannot be played"));
}

void TMediaPlayer::Stop() {
    RequireOpen();
    FMusic->Stop();
}
