// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Exceptions.h"
#include "media/AudioModuleLoader.h"
#include "media/MediaPlayer.h"
#include "media/Sound.h"
#include "widgets/Desktop.h"

#include <dlfcn.h>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A format-0 file: one note of a quarter at 96 ticks per quarter, 120 bpm,
// so the tune lasts half a second.
bool IsLoaded(const char* Library) {
    // RTLD_NOLOAD makes dlopen return a handle only when the library is already mapped into the
    // process and never loads it. Probing this way cannot itself make a later check pass.
    void* Handle = dlopen(Library, RTLD_NOW | RTLD_NOLOAD);
    // A successful dlopen took a reference on the library, so it is given back at once. The
    // library stays loaded exactly as it was before the probe.
    if (Handle)
        dlclose(Handle);
    return Handle != nullptr;
}

// Builds the whole file in memory: a fixed header chunk, a track chunk tag, the track's length as
// four big-endian bytes, then the track's events. Nothing touches the disk, so each test writes
// the bytes wherever it needs them.
QByteArray ShortTune() {
    const QByteArray Track = QByteArray::fromHex("00903C64"   // note on, middle C
                                                 "60803C00"   // 96 ticks later: note off
                                                 "00FF2F00"); // end of track
    QByteArray File = QByteArray::fromHex("4D54686400000006000000010060");
    File += QByteArray::fromHex("4D54726B");
    // The track holds three four-byte events, so Size is 12 and the length field comes out as the
    // bytes 0, 0, 0, 12.
    const int Size = int(Track.size());
    // char() keeps only the low eight bits of each shift. This yields the most significant byte
    // first, as the chunk length field needs.
    File += char(Size >> 24);
    File += char(Size >> 16);
    File += char(Size >> 8);
    File += char(Size);
    File += Track;
    return File;
}
} // namespace

// Qt Test runs the private slots in the order they are declared. The checks on the module
// therefore come before any slot that plays a sound or a tune.
class TestMediaPlayer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // First: these look at the module before anything has used it.
    void withoutTheModuleTheGamePlaysOnSilently();
    void theAudioLibrariesLoadOnlyWhenAskedFor();
    void aSoundReachesTheModulesEffect();
    void soundAndShellGoThroughTheirHooks();
    void aShortTunePlaysToItsEnd();
    void deviceErrors_data();
    void deviceErrors();
    void notOpenRaisesTheDeviceError();
};

// Runs once before every slot and points the loader at the module file whose path the build passes
// in as a macro.
void TestMediaPlayer::initTestCase() {
    SetAudioModuleFile(QStringLiteral(TANDREL_AUDIO_MODULE_FILE));
}

// This runs after the slot that pointed at a missing module. The libraries can still be absent
// only because that module never opened.
void TestMediaPlayer::theAudioLibrariesLoadOnlyWhenAskedFor() {
    // The synthesizer and Qt Multimedia bring some fifty libraries; linked
    // into the program they were all loaded before the first window showed.
    QVERIFY(!IsLoaded("libfluidsynth.so.3"));
    QVERIFY(!IsLoaded("libQt6Multimedia.so.6"));
    // Until this call neither library may be resident. Afterwards the module must be there and
    // both libraries must be mapped.
    PreloadAudioModule();
    QVERIFY(AudioModule());
    QVERIFY(IsLoaded("libfluidsynth.so.3"));
    QVERIFY(IsLoaded("libQt6Multimedia.so.6"));
}

// Writes a valid tune and an empty sound file next to it. Only the module file is unavailable, so
// any failure comes from the module alone.
void TestMediaPlayer::withoutTheModuleTheGamePlaysOnSilently() {
    // A module that cannot be opened must cost the music and the sounds,
    // never the game.
    QTemporaryDir Dir;
    QFile Midi(Dir.filePath("tune.mid"));
    QVERIFY(Midi.open(QIODevice::WriteOnly));
    Midi.write(ShortTune());
    Midi.close();
    QFile Wav(Dir.filePath("Yes.wav"));
    QVERIFY(Wav.open(QIODevice::WriteOnly));
    // The sound file is left empty. It only has to exist for PlaySoundAsync to be handed a real
    // path.
    Wav.close();

    // The path lies in the fresh temporary directory, where nothing of that name is ever created.
    SetAudioModuleFile(Dir.filePath("missing.so"));
    QVERIFY(!AudioModule());
    TMediaPlayer Player;
    Player.SetFileName(Midi.fileName());
    // With no module, Open must raise EMCIDeviceError, and the player must stay closed.
    QVERIFY_THROWS_EXCEPTION(EMCIDeviceError, Player.Open());
    QVERIFY(!Player.IsOpen());
    // There is no check after this call: the slot passes if playing the sound neither throws nor
    // crashes.
    PlaySoundAsync(Wav.fileName());

    // Found at its place after all, it plays.
    SetAudioModuleFile(QStringLiteral(TANDREL_AUDIO_MODULE_FILE));
}

// Finds the module's effect among the application object's children by its class name. If several
// match, the last one found is used.
void TestMediaPlayer::aSoundReachesTheModulesEffect() {
    QTemporaryDir Dir;
    const QString Wav = Dir.filePath("Yes.wav");
    QFile Out(Wav);
    QVERIFY(Out.open(QIODevice::WriteOnly));
    Out.close();
    PlaySoundAsync(Wav);
    QObject* Effect = nullptr;
    for (QObject* Child : QCoreApplication::instance()->children())
        if (qstrcmp(Child->metaObject()->className(), "QSoundEffect") == 0)
            Effect = Child;
    QVERIFY2(Effect, "the sound went to the module's sound effect");
    // The effect's source must be the local-file URL of exactly the file that was asked for.
    QCOMPARE(Effect->property("source").toUrl(), QUrl::fromLocalFile(Wav));
}

// Rendering the tune needs a soundfont. Without one the slot is skipped rather than failed.
void TestMediaPlayer::aShortTunePlaysToItsEnd() {
    if (TMediaPlayer::FindSoundFont().isEmpty())
        QSKIP("no General MIDI soundfont installed");
    QTemporaryDir Dir;
    const QString Midi = Dir.filePath("tune.mid");
    QFile Out(Midi);
    QVERIFY(Out.open(QIODevice::WriteOnly));
    Out.write(ShortTune());
    Out.close();

    TMediaPlayer Player;
    // The "file" driver renders into out.wav instead of a sound device. The final size check then
    // shows that audio was really produced.
    Player.SetAudioDriver("file", Dir.filePath("out.wav"));
    Player.SetFileName(Midi);
    Player.Open();
    QVERIFY(Player.IsOpen());
    Player.Seek(0);
    Player.Play();
    // Checked at once after Play: the position must not have reached the length yet.
    QVERIFY2(Player.Position() < Player.Length(), "just started: still playing");
    // Polls for up to ten seconds. Requiring Length() > 0 keeps a player that reports zero for
    // both values from passing at once.
    QTRY_VERIFY_WITH_TIMEOUT(Player.Length() > 0 && Player.Position() >= Player.Length(), 10000);
    // The note lasts 96 ticks, and the length reported is 96, so Length counts ticks, not
    // milliseconds.
    QCOMPARE(Player.Length(), 96);

    // Played to its end it can start again from the beginning.
    Player.Open();
    Player.Seek(0);
    Player.Play();
    QVERIFY(Player.Position() < Player.Length());
    Player.Stop();
    Player.Close();
    // Close must leave a non-empty rendering in out.wav.
    QVERIFY(QFileInfo(Dir.filePath("out.wav")).size() > 0);
}

// Three rows: no file at all, a file with no bytes, and a file whose bytes begin like a WAVE
// header instead of a tune.
void TestMediaPlayer::deviceErrors_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("create");
    QTest::newRow("missing file") << QByteArray() << false;
    QTest::newRow("empty file") << QByteArray() << true;
    QTest::newRow("not a midi file") << QByteArray("RIFF....WAVEfmt ") << true;
}

void TestMediaPlayer::deviceErrors() {
    QFETCH(QByteArray, content);
    QFETCH(bool, create);
    QTemporaryDir Dir;
    const QString File = Dir.filePath("Macaren2.mid");
    // When create is false, nothing is written and Open meets a path that does not exist.
    // Otherwise Out is closed when this block ends, before Open reads the file.
    if (create) {
        QFile Out(File);
        QVERIFY(Out.open(QIODevice::WriteOnly));
        Out.write(content);
    }
    TMediaPlayer Player;
    Player.SetAudioDriver("file", Dir.filePath("out.wav"));
    Player.SetFileName(File);
    QVERIFY_THROWS_EXCEPTION(EMCIDeviceError, Player.Open());
    QVERIFY(!Player.IsOpen());
}

// A player that was never opened must raise EMCIDeviceError from Position, Play and Stop alike.
void TestMediaPlayer::notOpenRaisesTheDeviceError() {
    TMediaPlayer Player;
    QVERIFY_THROWS_EXCEPTION(EMCIDeviceError, Player.Position());
    QVERIFY_THROWS_EXCEPTION(EMCIDeviceError, Player.Play());
    QVERIFY_THROWS_EXCEPTION(EMCIDeviceError, Player.Stop());
}

// The hooks capture the local lists by reference. They are reset to empty functions before the
// lists go out of scope, so no hook is left pointing at dead storage.
void TestMediaPlayer::soundAndShellGoThroughTheirHooks() {
    QStringList Played;
    QStringList Opened;
    SetPlaySoundHook([&](const QString& File) { Played.append(File); });
    SetShellOpenHook([&](const QString& Target) {
        Opened.append(Target);
        return true;
    });
    // The path need not exist: the hook receives it in place of any playback.
    PlaySoundAsync("/game/Sounds/No2.Wav");
    ShellOpen("mailto:someone@example.org");
    SetPlaySoundHook({});
    SetShellOpenHook({});
    QCOMPARE(Played, QStringList{"/game/Sounds/No2.Wav"});
    QCOMPARE(Opened, QStringList{"mailto:someone@example.org"});
}

QTEST_GUILESS_MAIN(TestMediaPlayer)
#include "test_mediaplayer.moc"
