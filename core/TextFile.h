// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/TextDecoding.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Lines split at CR, LF or CR LF; text after the last break is a line, a
// final break adds no empty line, and everything from a NUL on is ignored.
QStringList SplitLines(const QString& Text);

// Every line followed by CR LF.
QByteArray JoinLines(const QStringList& Lines);

// What a text file of the game folder holds. Each kind has a size far above
// any real file of it; a larger one is a damaged disk or a planted file, and
// reading it whole took minutes and gigabytes, or failed for want of memory.
enum class TTextKind { Captions, Descriptions, List, Scores };
qint64 MaxTextFileBytes(TTextKind Kind);

// Reads a whole text file into Lines; false (Lines untouched) when the file
// cannot be opened, is no plain file (a pipe, a device, a folder) or is past
// the size of its kind. A caption or description file past it is left alone
// and the player told once a run; a list or score file past it is set aside
// beside itself (the player is told where), so the next save starts afresh.
bool ReadTextLines(const QString& FileName, QStringList& Lines, TTextKind Kind);
// The same for files read as one, such as a collection's captions with
// those in the interface's language: together they stay within the size of
// their kind. Left is what is left of it; a file read takes its size from
// it, and one that no longer fits is left alone (the player told once).
bool ReadTextLines(const QString& FileName, QStringList& Lines, TTextKind Kind, qint64& Left);

// Replaces the file atomically: on any failure the old content stays whole,
// and Reason (when given) says why in the system's words. A symbolic link is
// replaced by a plain file; what it pointed at is left alone.
bool WriteFileAtomically(const QString& FileName, const QByteArray& Bytes,
                         QString* Reason = nullptr);
// Replaces a list or score file atomically. One past the size of its kind
// was never read, so it is set aside first; when it cannot be, nothing is
// written.
bool WriteTextFile(const QString& FileName, const QByteArray& Bytes, TTextKind Kind,
                   QString* Reason = nullptr);
bool WriteTextLines(const QString& FileName, const QStringList& Lines, TTextKind Kind,
                    QString* Reason = nullptr);
