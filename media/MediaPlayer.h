// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <QString>

// Background music: one MIDI file played through a software synthesizer.
// Every failure (no file, not a MIDI file, no soundfont, no audio output,
// not open) raises EMCIDeviceError; the game ignores those and plays on.
// Position and Length are in MIDI ticks: the music is still playing while
// Position is below Length.
class TMusicDevice;

class TMediaPlayer {
public:
    TMediaPlayer();
    virtual ~TMediaPlayer();
    TMediaPlayer(const TMediaPlayer&) = delete;
    TMediaPlayer& operator=(const TMediaPlayer&) = delete;

    const QString& FileName() const { return FFileName; }
    virtual void SetFileName(const QString& FileName) { FFileName = FileName; }

    // Opens FileName, closing what was open before.
    virtual void Open();
    virtual void Close();
    virtual bool IsOpen() const;
    virtual int Position() const;
    virtual int Length() const;
    virtual void Seek(int Position);
    virtual void Play();
    // Stops and silences every sounding note.
    virtual void Stop();

    // "file" renders into a WAV file instead of a sound device (tests, and
    // machines without sound). Empty: the synthesizer's default output.
    void SetAudioDriver(const QString& Driver, const QString& OutputFile = QString());

    // The General MIDI soundfont installed with the synthesizer; empty when none is.
    static QString FindSoundFont();

private:
    void RequireOpen() const;

    QString FFileName;
    QString FDriver;
    QString FOutputFile;
    std::unique_ptr<TMusicDevice> FMusic;
};
