// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Hostile file contents, the same for every file of the game folder that
// players or other programs may have touched.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <grp.h>
#include <mutex>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <random>
#include <thread>
#include <unistd.h>

namespace FaultFixtures {

// Bytes of every value, line breaks and NULs among them; the same each run.
inline QByteArray Garbage(int Size, unsigned Seed) {
    std::mt19937 Generator(Seed);
    std::uniform_int_distribution<int> Byte(0, 255);
    QByteArray Bytes(Size, '\0');
    for (char& B : Bytes)
        B = char(Byte(Generator));
    return Bytes;
}

// Garbage without NULs or line breaks: one long line that is no valid UTF-8.
inline QByteArray GarbageLine(int Size, unsigned Seed) {
    QByteArray Bytes = Garbage(Size, Seed);
    for (char& B : Bytes)
        if (B == '\0' || B == '\r' || B == '\n')
            B = '\xFF';
    return Bytes;
}

// Written on Windows in its own code page, not UTF-8.
inline QByteArray Windows1252Lines() {
    return QByteArray("caf\xE9\r\nna\xEFve\r\n\x80uro\r\n");
}
inline QStringList Windows1252Decoded() {
    return {QString::fromUtf8("café"), QString::fromUtf8("naïve"), QString::fromUtf8("€uro")};
}

// A literal with NULs inside, kept whole.
template <int N> QByteArray WithNul(const char (&Text)[N]) {
    return QByteArray(Text, N - 1);
}

constexpr int TenMegabytes = 10 * 1024 * 1024;

inline QByteArray Lines(const QStringList& Lines) {
    QByteArray Bytes;
    for (const QString& Line : Lines)
        Bytes += Line.toUtf8() + "\r\n";
    return Bytes;
}

// Permissions do not stop root, so what a read-only folder does to a player
// is seen only with an ordinary user's rights. Run as root, a test function
// runs itself again in this program as the user "nobody" (with a home and a
// runtime folder of its own) and gives back how that run ended: 0 when it
// passed, -1 when rights cannot be dropped here. Output holds what it said.
constexpr uid_t NobodyId = 65534;
constexpr int CannotDropRights = 77;

inline int RunAsOrdinaryUser(const QString& TestFunction, QString& Output) {
    QTemporaryDir Home;
    QTemporaryDir Runtime;
    for (const QTemporaryDir* Dir : {&Home, &Runtime})
        if (::chown(QFile::encodeName(Dir->path()).constData(), NobodyId, NobodyId) != 0)
            return -1;
    QProcess Child;
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.insert(QStringLiteral("HOME"), Home.path());
    Environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Runtime.path());
    Child.setProcessEnvironment(Environment);
    Child.setWorkingDirectory(QDir::tempPath());
    Child.setProcessChannelMode(QProcess::MergedChannels);
    Child.setChildProcessModifier([] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(NobodyId) != 0 || ::setuid(NobodyId) != 0)
            ::_exit(CannotDropRights);
    });
    Child.start(QCoreApplication::applicationFilePath(), {TestFunction});
    if (!Child.waitForFinished(240000))
        return -1;
    Output = QString::fromLocal8Bit(Child.readAll());
    if (Child.exitStatus() != QProcess::NormalExit)
        return 1;
    if (Child.exitCode() == CannotDropRights)
        return -1;
    // Skipped is not passed: the run must have got through the checks.
    if (Child.exitCode() == 0 && !Output.contains(QStringLiteral(" 0 skipped")))
        return 1;
    return Child.exitCode();
}

// Watches over work that must never wait on a named pipe, so that a test of
// it fails instead of hanging. Past a generous bound (a check for a hang,
// not for speed) the pipes are opened for writing, again and again, so that
// whatever waits on them reads their end and the work comes back.
class TPipeWatchdog {
public:
    explicit TPipeWatchdog(QList<QByteArray> Pipes, int Seconds = 30)
        : FPipes(std::move(Pipes)), FThread([this, Seconds] { Watch(Seconds); }) {}
    ~TPipeWatchdog() { Finish(); }
    TPipeWatchdog(const TPipeWatchdog&) = delete;
    TPipeWatchdog& operator=(const TPipeWatchdog&) = delete;

    // Ends the watch; true when the work came back without the pipes'
    // help.
    bool Finish() {
        {
            std::lock_guard Lock(FMutex);
            FDone = true;
        }
        FWake.notify_all();
        if (FThread.joinable())
            FThread.join();
        return !FHung;
    }

private:
    void Watch(int Seconds) {
        std::unique_lock Lock(FMutex);
        if (FWake.wait_for(Lock, std::chrono::seconds(Seconds), [this] { return FDone; }))
            return;
        FHung = true;
        while (!FDone) {
            for (const QByteArray& Pipe : FPipes) {
                const int Writer = ::open(Pipe.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (Writer >= 0)
                    ::close(Writer);
            }
            FWake.wait_for(Lock, std::chrono::milliseconds(50), [this] { return FDone; });
        }
    }

    QList<QByteArray> FPipes;
    std::mutex FMutex;
    std::condition_variable FWake;
    bool FDone = false;
    std::atomic<bool> FHung{false};
    std::thread FThread;
};

} // namespace FaultFixtures

// As root, a test function (with its data row) that Needed an ordinary
// user's rights runs again as one and ends with that run's verdict.
#define RUN_AS_ORDINARY_USER_IF(Needed)                                                            \
    do {                                                                                           \
        if ((Needed) && ::geteuid() == 0) {                                                        \
            QString Output;                                                                        \
            QString Function = QString::fromLatin1(QTest::currentTestFunction());                  \
            if (QTest::currentDataTag())                                                           \
                Function += QLatin1Char(':') + QString::fromLatin1(QTest::currentDataTag());       \
            const int Result = FaultFixtures::RunAsOrdinaryUser(Function, Output);                 \
            if (Result < 0)                                                                        \
                QSKIP("root here cannot take an ordinary user's rights, which this case "          \
                      "needs");                                                                    \
            QVERIFY2(Result == 0, qPrintable(Output));                                             \
            return;                                                                                \
        }                                                                                          \
    } while (false)

// Every file below Root, as paths relative to it.
inline QStringList FilesBelow(const QString& Root) {
    QStringList Files;
    QDirIterator It(Root, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (It.hasNext())
        Files.append(QDir(Root).relativeFilePath(It.next()));
    Files.sort();
    return Files;
}
