// SPDX-License-Identifier: GPL-3.0-or-later
// The audio module itself: FluidSynth for the music, Qt Multimedia for the
// sound effects. Built as a loadable module so that the program links
// neither (see AudioModule.h).

#include "media/AudioModule.h"

#include <fluidsynth.h>
#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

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

class TFluidMusic : public TMusicDevice {
public:
    fluid_settings_t* Settings = nullptr;
    fluid_synth_t* Synth = nullptr;
    fluid_player_t* Player = nullptr;
    fluid_audio_driver_t* Driver = nullptr;

    ~TFluidMusic() override {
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

    int CurrentTick() const override { return fluid_player_get_current_tick(Player); }
    int TotalTicks() const override { return fluid_player_get_total_ticks(Player); }
    bool IsPlaying() const override {
        return fluid_player_get_status(Player) == FLUID_PLAYER_PLAYING;
    }
    void Seek(int Tick) override { fluid_player_seek(Player, Tick); }
    bool Play() override {
        // A player that reached its end must be told to play again from
        // where Seek put it; fluidsynth keeps the file list.
        if (fluid_player_get_status(Player) == FLUID_PLAYER_DONE)
            fluid_player_stop(Player);
        return fluid_player_play(Player) == FLUID_OK;
    }
    void Stop() override {
        fluid_player_stop(Player);
        fluid_synth_all_notes_off(Synth, -1);
        fluid_synth_all_sounds_off(Synth, -1);
    }
};

class TGameAudio : public TAudioModule {
public:
    bool IsMidiFile(const QString& FileName) override {
        return fluid_is_midifile(QFile::encodeName(FileName).constData());
    }

    std::unique_ptr<TMusicDevice> OpenMusic(const QString& FileName, const QString& SoundFont,
                                            const QString& Driver, const QString& OutputFile,
                                            TMusicError& Error) override {
        SilenceFluidSynth();
        auto Music = std::make_unique<TFluidMusic>();
        Music->Settings = new_fluid_settings();
        if (!Driver.isEmpty())
            fluid_settings_setstr(Music->Settings, "audio.driver", Driver.toUtf8().constData());
        if (!OutputFile.isEmpty())
            fluid_settings_setstr(Music->Settings, "audio.file.name",
                                  QFile::encodeName(OutputFile).constData());
        Music->Synth = new_fluid_synth(Music->Settings);
        if (!Music->Synth ||
            fluid_synth_sfload(Music->Synth, QFile::encodeName(SoundFont).constData(), 1) ==
                FLUID_FAILED) {
            Error = TMusicError::SoundFont;
            return nullptr;
        }
        Music->Player = new_fluid_player(Music->Synth);
        if (!Music->Player ||
            fluid_player_add(Music->Player, QFile::encodeName(FileName).constData()) != FLUID_OK) {
            Error = TMusicError::NotMidi;
            return nullptr;
        }
        Music->Driver = new_fluid_audio_driver(Music->Settings, Music->Synth);
        if (!Music->Driver) {
            Error = TMusicError::NoDevice;
            return nullptr;
        }
        Error = TMusicError::None;
        return Music;
    }

    void PlaySound(const QString& FileName) override {
        // One effect for the whole program, so a new sound cuts off the old
        // one. Owned by the application object, so it goes before the audio
        // system does.
        if (!FEffect)
            FEffect = new QSoundEffect(QCoreApplication::instance());
        FEffect->stop();
        FEffect->setSource(QUrl::fromLocalFile(FileName));
        FEffect->play();
    }

private:
    QPointer<QSoundEffect> FEffect;
};
} // namespace

extern "C" __attribute__((visibility("default"))) TAudioModule* TandrelAudioModule() {
    static TGameAudio Audio;
    return &Audio;
}
