// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Names on disk are bytes. Names in UTF-8 are used as they are. Any other
// bytes (a collection unpacked from an old archive made on Windows) are
// shown as Windows-1252, the same as the text files beside them, so the
// folder reads "Café" and its index.txt lines name its pictures. Qt cannot
// open such a name by its text, so the bytes are remembered when the folder
// is listed and NativePath gives them back.

// Decodes one entry name; Remember is set when the text does not lead back
// to the bytes and the entry must be remembered to be opened.
QString DecodeFileName(const QByteArray& Name, bool& Remember);

// Path is Dir + decoded name (no trailing "/"); Native its bytes on disk.
void RememberNativePath(const QString& Path, const QByteArray& Native);
// A name that now decodes cleanly takes back its own path.
void ForgetNativePath(const QString& Path);

// The bytes to hand the system for Path: the remembered bytes of the
// longest remembered folder or file it starts with, the rest as UTF-8.
QByteArray NativePath(const QString& Path);
// True when Qt's own file classes cannot open Path by its text.
bool NeedsNativePath(const QString& Path);

struct TFileStamp {
    bool IsFile = false; // a plain file, links followed
    qint64 ModifiedMs = -1;
    qint64 Size = -1;
};
TFileStamp StampOf(const QString& Path);
