// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What every benchmark needs: a clock, medians, generated picture folders
// kept between runs, the process's resident memory and one result line.

#include <functional>
#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

namespace Bench {

// Milliseconds Work took.
double TimeMs(const std::function<void()>& Work);
double Median(std::vector<double> Values);

// The folder generated fixtures are kept in between runs
// ($TANDREL_BENCH_FIXTURES, else a folder in the system's temporary folder).
QString FixtureRoot();

// A fixture folder named by its parameters: Make fills it the first time;
// later runs find it complete and reuse it.
QString CachedFixture(const QString& Name, const std::function<void(const QString& Dir)>& Make);

// Count distinct camera-sized JPEG photos (4000 x 3000 unless Size says
// otherwise, quality 85): smooth shapes under grain, so they compress about
// as well as a real photo does. Smooth ones are far smaller and faster to
// read (for benchmarks where only the pixel count matters).
QStringList PhotoFiles(int Count, QSize Size = QSize(4000, 3000), bool Smooth = false);

// Target as a hard link to Source (a copy where links are not possible):
// thousands of pictures without thousands of encodes or gigabytes of disk.
void LinkFile(const QString& Source, const QString& Target);

// Resident memory of this process now, and its peak since the last reset.
double ResidentMb();
double PeakResidentMb();
void ResetPeakResident();

// One result line for scripts/bench; Ratio is Figure / Reference unless the
// target compares something else (then pass it).
struct TResult {
    int Number = 0;
    QString Name;
    double Figure = 0;
    QString Unit = QStringLiteral("ms");
    QString ReferenceName;
    double Reference = 0;
    double Ratio = -1;
    double Target = 0;
    QString Note;
};
void Report(const TResult& Result);

// Points the desktop's thumbnail store ($XDG_CACHE_HOME) at a folder of this
// run, so no benchmark reads, fills or empties the player's own.
void UseScratchThumbnails();
// Waits for the thumbnails being written and removes them all: the next
// refresh decodes from the files, as on the first sight of a folder.
void ForgetThumbnails();

// Removes every file directly in Dir (settings, lists and scores a run of
// the game left beside its collections); folders stay.
void RemoveRootFiles(const QString& Dir);

} // namespace Bench
