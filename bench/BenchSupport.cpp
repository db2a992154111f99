// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/BenchSupport.h"

#include "browse/ThumbnailCache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTextStream>
#include <unistd.h>

namespace Bench {

// Runs Work once and converts the elapsed nanoseconds to fractional milliseconds, so 2,500,000 ns
// gives 2.5.
double TimeMs(const std::function<void()>& Work) {
    QElapsedTimer Clock;
    Clock.start();
    Work();
    return double(Clock.nsecsElapsed()) / 1e6;
}

// Values is taken by value, so sorting leaves the caller's vector alone; an empty list gives 0.
// For {3,1,2} the sorted middle is 2; for {4,1,3,2} it is (2+3)/2 = 2.5.
double Median(std::vector<double> Values) {
    if (Values.empty())
        return 0;
    std::sort(Values.begin(), Values.end());
    const std::size_t Middle = Values.size() / 2;
    return Values.size() % 2 ? Values[Middle] : (Values[Middle - 1] + Values[Middle]) / 2;
}

QString FixtureRoot() {
    QString Root = qEnvironmentVariable("TANDREL_BENCH_FIXTURES");
    if (Root.isEmpty())
        Root = QDir::tempPath() + QStringLiteral("/tandrel-bench-fixtures");
    // The folder is created on every call, so a fresh environment variable or a wiped temporary
    // folder still works; the trailing slash lets callers append a name directly.
    QDir().mkpath(Root);
    return Root + QLatin1Char('/');
}

QString CachedFixture(const QString& Name, const std::function<void(const QString& Dir)>& Make) {
    const QString Dir = FixtureRoot() + Name + QLatin1Char('/');
    // The marker is written only after Make returns, so its presence means the fixture was
    // finished.
    const QString Done = Dir + QStringLiteral(".complete");
    if (QFile::exists(Done))
        return Dir;
    // A half-made fixture (an interrupted run) is made again from nothing.
    QDir(Dir).removeRecursively();
    QDir().mkpath(Dir);
    std::fprintf(stderr, "generating fixture %s ...\n", qPrintable(Name));
    Make(Dir);
    // Opening for writing creates the empty marker; only its existence is ever checked.
    QFile Marker(Done);
    Marker.open(QIODevice::WriteOnly);
    return Dir;
}

namespace {

// A small fast generator: the grain only has to look random to the encoder.
struct TGrain {
    // Xorshift state; a zero state would stay zero, so the seed must not be zero.
    quint32 State;
    quint32 Next() {
        State ^= State << 13;
        State ^= State >> 17;
        State ^= State << 5;
        return State;
    }
};

QImage MakePhoto(int Variant, QSize Size, bool Smooth) {
    QImage Image(Size, QImage::Format_RGB32);
    // Each Variant seeds its own sequence, so every photo gets different grain.
    TGrain Grain{0x9E3779B9u * quint32(Variant + 1)};
    // One full period across the width; the (3 + Variant) factor below puts that many periods in a
    // row, so each variant has different waves.
    const double Fx = 2 * M_PI / Size.width();
    const double Fy = 2 * M_PI / Size.height();
    // An Amplitude of 0 turns the noise off, which is what makes smooth photos compress so small.
    const int Amplitude = Smooth ? 0 : 24;
    std::vector<int> Wave(std::size_t(Size.width()));
    for (int Y = 0; Y < Size.height(); ++Y) {
        // Format_RGB32 stores one 32-bit QRgb per pixel, so the scan line can be written as a QRgb
        // array.
        auto* Line = reinterpret_cast<QRgb*>(Image.scanLine(Y));
        const double Sy = std::sin(Y * Fy * (2 + Variant)) * 60;
        for (int X = 0; X < Size.width(); ++X) {
            const double Base = 120 + Sy + std::cos(X * Fx * (3 + Variant)) * 50;
            // Blocks of texture, as leaves or fabric give a real photo.
            const int Texture = ((X / 37 + Y / 29 + Variant) % 5) * 6;
            // The ternary guards the modulo, which would divide by zero when Amplitude is 0.
            const int Noise = Amplitude ? int(Grain.Next() % quint32(Amplitude)) : 0;
            const int V = int(Base) + Texture + Noise;
            // Red follows V, blue its inverse, and green is V - 30 plus a left-to-right ramp of up
            // to 60; V = 150 at X = 0 gives (150, 120, 105).
            Line[X] =
                qRgb(std::clamp(V, 0, 255), std::clamp(V - 30 + X * 60 / Size.width(), 0, 255),
                     std::clamp(255 - V, 0, 255));
        }
    }
    return Image;
}

} // namespace

QStringList PhotoFiles(int Count, QSize Size, bool Smooth) {
    // The fixture name records size, quality and smooth or grain, so a different request never
    // reuses the wrong pictures, e.g. "photos-4000x3000-q85-grain-v2".
    const QString Name = QStringLiteral("photos-%1x%2-q85-%3-v2")
                             .arg(Size.width())
                             .arg(Size.height())
                             .arg(Smooth ? QStringLiteral("smooth") : QStringLiteral("grain"));
    QStringList Files;
    // Each photo is its own fixture, so asking for more later keeps the ones made.
    for (int I = 0; I < Count; ++I) {
        const QString Dir =
            CachedFixture(Name + QStringLiteral("/%1").arg(I), [&](const QString& D) {
                MakePhoto(I, Size, Smooth).save(D + QStringLiteral("photo.jpg"), "JPG", 85);
            });
        Files.append(Dir + QStringLiteral("photo.jpg"));
    }
    return Files;
}

void LinkFile(const QString& Source, const QString& Target) {
    // A hard link needs no extra disk space; when link fails (another filesystem, Target present)
    // the file is copied instead.
    if (::link(QFile::encodeName(Source).constData(), QFile::encodeName(Target).constData()) != 0)
        QFile::copy(Source, Target);
}

namespace {

// Finds the /proc/self/status line that starts with Key and converts its kB figure to MB: "123456
// kB" gives 120.5625. Returns 0 when the file cannot be read or the key is absent.
double StatusValueMb(const char* Key) {
    QFile Status(QStringLiteral("/proc/self/status"));
    if (!Status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray Prefix(Key);
    for (const QByteArray& Line : Status.readAll().split('\n'))
        if (Line.startsWith(Prefix)) {
            // "VmRSS:	  123456 kB"
            const QByteArray Number = Line.mid(Prefix.size()).trimmed().split(' ').value(0);
            return Number.toDouble() / 1024.0;
        }
    return 0;
}

} // namespace

double ResidentMb() {
    return StatusValueMb("VmRSS:");
}

double PeakResidentMb() {
    return StatusValueMb("VmHWM:");
}

void ResetPeakResident() {
    // Writing 5 resets the peak resident figure to the present one.
    QFile Refs(QStringLiteral("/proc/self/clear_refs"));
    // Where the file cannot be opened, the peak is left as it is.
    if (Refs.open(QIODevice::WriteOnly))
        Refs.write("5");
}

void Report(const TResult& R) {
    // A Ratio given as 0 or more is used unchanged; otherwise Figure / Reference, or 0 without a
    // reference. Figure 12 against Reference 8 gives 1.5, which holds for Target 2.
    const double Ratio = R.Ratio >= 0 ? R.Ratio : (R.Reference > 0 ? R.Figure / R.Reference : 0);
    const bool Holds = Ratio <= R.Target;
    // One machine-readable line; scripts/bench makes the table.
    std::printf("RESULT|%d|%s|%.2f %s|%s|%.2f %s|%.3f|%.2f|%s|%s\n", R.Number, qPrintable(R.Name),
                R.Figure, qPrintable(R.Unit), qPrintable(R.ReferenceName), R.Reference,
                qPrintable(R.Unit), Ratio, R.Target, Holds ? "yes" : "NO", qPrintable(R.Note));
    // Flushed at once so the line reaches a pipe even if the process ends abruptly afterwards.
    std::fflush(stdout);
}

namespace {

std::unique_ptr<QTemporaryDir>& ScratchCacheHome() {
    // A function-local static keeps the temporary folder alive until the process exits, when
    // QTemporaryDir removes it.
    static std::unique_ptr<QTemporaryDir> Dir;
    return Dir;
}

} // namespace

void UseScratchThumbnails() {
    // Replacing an earlier folder destroys it, and its contents go with it.
    ScratchCacheHome() = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CACHE_HOME", QFile::encodeName(ScratchCacheHome()->path()));
}

void ForgetThumbnails() {
    // Waiting first makes sure no write lands after the removal.
    WaitForThumbnailWrites();
    // Only ever the folder of this run.
    if (ScratchCacheHome() && ThumbnailRoot().startsWith(ScratchCacheHome()->path() + '/'))
        QDir(ThumbnailRoot()).removeRecursively();
}

// Hidden and System include dot files; ".complete" is kept so that CachedFixture still finds the
// fixture finished. QDir::Files lists no subfolders.
void RemoveRootFiles(const QString& Dir) {
    for (const QFileInfo& Entry :
         QDir(Dir).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        if (Entry.fileName() != QStringLiteral(".complete"))
            QFile::remove(Entry.absoluteFilePath());
}

} // namespace Bench
