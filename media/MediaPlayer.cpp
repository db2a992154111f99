#include "media/MediaPlayer.h"

#include "core/Exceptions.h"

#include <fluidsynth.h>
#include <QDir>
#include <QFileInfo>

namespace {
// fluidsynth reports through its own logger; a game without a sound card
// should not fill the terminal with it.
void QuietLog(int, const char*, void*) {}

void SilenceFluidSynth() {
    static const bool Done = [] {
        for (int Level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluid_set_log_function(Level, QuietLog, nullptr);
        return true;
    }();
    (void)Done;
}
} // namespace

struct TMediaPlayer::TSynth {
    fluid_settings_t* Settings = nullptr;
    fluid_synth_t* Synth = nullptr;
    fluid_player_t* Player = nullptr;
    fluid_audio_driver_t* Driver = nullptr;

    ~TSynth() {
        if (Player) {
            fluid_player_stop(Player);
            fluid_player_join(Player);
        }
        // The driver pulls from the synth on its own thread: it goes first.
        if (Driver)
            delete_fluid_audio_driver(Driver);
        if (Player)
            delete_fluid_player(Player);
        if (Synth)
            delete_fluid_synth(Synth);
        if (Settings)
            delete_fluid_settings(Settings);
    }
};

TMediaPlayer::TMediaPlayer() = default;
TMediaPlayer::~TMediaPlayer() = default;

void TMediaPlayer::SetAudioDriver(const QString& Driver, const QString& OutputFile) {
    FDriver = Driver;
    FOutputFile = OutputFile;
}

QString TMediaPlayer::FindSoundFont() {
    const QStringList Candidates = {QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2"),
                                    QStringLiteral("/usr/share/sounds/sf2/default-GM.sf2"),
                                    QStringLiteral("/usr/share/sounds/sf2/FluidR3_GM.sf2")};
    for (const QString& Candidate : Candidates)
        if (QFileInfo::exists(Candidate))
            return Candidate;
    const QFileInfoList Others =
        QDir(QStringLiteral("/usr/share/sounds/sf2")).entryInfoList({QStringLiteral("*.sf2")});
    return Others.isEmpty() ? QString() : Others.first().absoluteFilePath();
}

void TMediaPlayer::Open() {
    Close();
    SilenceFluidSynth();
    const QByteArray File = QFile::encodeName(FFileName);
    if (FFileName.isEmpty() || !fluid_is_midifile(File.constData()))
        throw EMCIDeviceError(QStringLiteral("Cannot open the music file %1").arg(FFileName));
    const QString SoundFont = FindSoundFont();
    if (SoundFont.isEmpty())
        throw EMCIDeviceError(QStringLiteral("No General MIDI soundfont is installed"));

    auto Synth = std::make_unique<TSynth>();
    Synth->Settings = new_fluid_settings();
    if (!FDriver.isEmpty())
        fluid_settings_setstr(Synth->Settings, "audio.driver", FDriver.toUtf8().constData());
    if (!FOutputFile.isEmpty())
        fluid_settings_setstr(Synth->Settings, "audio.file.name",
                              QFile::encodeName(FOutputFile).constData());
    Synth->Synth = new_fluid_synth(Synth->Settings);
    if (!Synth->Synth || fluid_synth_sfload(Synth->Synth, QFile::encodeName(SoundFont).constData(),
                                            1) == FLUID_FAILED)
        throw EMCIDeviceError(QStringLiteral("The synthesizer cannot load its soundfont"));
    Synth->Player = new_fluid_player(Synth->Synth);
    if (!Synth->Player || fluid_player_add(Synth->Player, File.constData()) != FLUID_OK)
        throw EMCIDeviceError(QStringLiteral("Cannot open the music file %1").arg(FFileName));
    Synth->Driver = new_fluid_audio_driver(Synth->Settings, Synth->Synth);
    if (!Synth->Driver)
        throw EMCIDeviceError(QStringLiteral("No audio device for the music"));
    FSynth = std::move(Synth);
}

void TMediaPlayer::Close() {
    FSynth.reset();
}

bool TMediaPlayer::IsOpen() const {
    return FSynth != nullptr;
}

void TMediaPlayer::RequireOpen() const {
    if (!FSynth)
        throw EMCIDeviceError(QStringLiteral("The music device is not open"));
}

int TMediaPlayer::Position() const {
    RequireOpen();
    return fluid_player_get_current_tick(FSynth->Player);
}

int TMediaPlayer::Length() const {
    RequireOpen();
    const int Total = fluid_player_get_total_ticks(FSynth->Player);
    // The synthesizer reads the file on its own thread once playing starts;
    // until then a playing tune must not look finished.
    if (Total == 0 && fluid_player_get_status(FSynth->Player) == FLUID_PLAYER_PLAYING)
        return Position() + 1;
    return Total;
}

void TMediaPlayer::Seek(int Position) {
    RequireOpen();
    fluid_player_seek(FSynth->Player, Position);
}

void TMediaPlayer::Play() {
    RequireOpen();
    // A player that reached its end must be told to play again from where
    // Seek put it; fluidsynth keeps the file list.
    if (fluid_player_get_status(FSynth->Player) == FLUID_PLAYER_DONE)
        fluid_player_stop(FSynth->Player);
    if (fluid_player_play(FSynth->Player) != FLUID_OK)
        throw EMCIDeviceError(QStringLiteral("The music cannot be played"));
}

void TMediaPlayer::Stop() {
    RequireOpen();
    fluid_player_stop(FSynth->Player);
    fluid_synth_all_notes_off(FSynth->Synth, -1);
    fluid_synth_all_sounds_off(FSynth->Synth, -1);
}
