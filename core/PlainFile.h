// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

class QFile;
struct stat;

// The one way the game opens a file to read, whatever it is: a picture, a
// thumbnail, a caption or list file, a tune, the audio module. Only a plain
// file is opened. A named pipe would make the reader wait for a writer for
// ever (and the interface with it, when it waits for the reader); a device
// such as /dev/zero never ends, and opening some devices does something of
// its own. The check is made on the opened handle, so nothing can swap the
// file between the check and the read.

// Whether a link at the very name is followed. Collections may link to
// pictures kept elsewhere; the game's own stores hold no links, and one
// found there was put by someone else.
enum class TLinks { Follow, Refuse };

// A handle open for reading on the plain file at Path (the bytes the system
// names it by), blocking again as any plain file's handle does; -1 when
// there is none. Info, when given, receives what the handle stands for.
int OpenPlainFileHandle(const QByteArray& Path, TLinks Links, struct stat* Info = nullptr);

// The same into a QFile that owns the handle; Path as the game names it
// (see NativePath for names that are not UTF-8).
bool OpenPlainFile(QFile& File, const QString& Path, TLinks Links = TLinks::Follow);

// Whether Path can be opened so: for files the game hands on by name to a
// library that opens them itself (a tune, a sound effect).
bool IsPlainFile(const QString& Path, TLinks Links = TLinks::Follow);
