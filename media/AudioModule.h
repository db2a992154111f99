// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the audio module offers the program. The module holds the MIDI
// synthesizer and the sound effects with all the libraries they pull in
// (about fifty: sound servers, codecs, Qt Multimedia); the program opens it
// when the first window is up, so none of that stands between a player and
// the window. Both sides are built together from this header, so plain C++
// crosses the boundary; errors come back as codes, never as exceptions.

#include <memory>
#include <QString>

// A MIDI file loaded into the synthesizer with its own audio output.
class TMusicDevice {
public:
    virtual ~TMusicDevice() = default;
    virtual int CurrentTick() const = 0;
    virtual int TotalTicks() const = 0;
    virtual bool IsPlaying() const = 0;
    virtual void Seek(int Tick) = 0;
    // From where Seek put it, also after the tune has played to its end.
    virtual bool Play() = 0;
    // Stops and silences every sounding note.
    virtual void Stop() = 0;
};

enum class TMusicError { None, NotMidi, SoundFont, NoDevice };

class TAudioModule {
public:
    virtual ~TAudioModule() = default;
    virtual bool IsMidiFile(const QString& FileName) = 0;
    // Null with Error set when the music cannot play. Driver and OutputFile
    // as TMediaPlayer::SetAudioDriver takes them.
    virtual std::unique_ptr<TMusicDevice> OpenMusic(const QString& FileName,
                                                    const QString& SoundFont, const QString& Driver,
                                                    const QString& OutputFile,
                                                    TMusicError& Error) = 0;
    // Plays a WAV file that exists and returns at once; a new sound cuts off
    // the one still playing. Called on the interface thread only.
    virtual void PlaySound(const QString& FileName) = 0;
};

// The one entry point the module exports.
extern "C" TAudioModule* TandrelAudioModule();
using TAudioModuleEntry = TAudioModule* (*)();
constexpr const char* AudioModuleEntryName = "TandrelAudioModule";
// Beside the executable, as the installed game lays it out.
constexpr const char* AudioModuleFileName = "tandrel-audio.so";
