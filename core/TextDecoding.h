// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// The text files of a game folder (captions, descriptions, lists, scores) come
// from anywhere: valid UTF-8 is read as UTF-8, anything else as Windows-1252,
// so old files from Windows keep their accents. Writing is always UTF-8.
QString DecodeText(const QByteArray& Bytes);
QString DecodeWindows1252(const QByteArray& Bytes);
