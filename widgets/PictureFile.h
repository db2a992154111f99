// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>
#include <QStringList>

// A picture file as it is read for a box on the screen: only a plain file,
// opened the careful way (core/PlainFile.h), also when its name is not
// UTF-8; the camera's rotation is undone.
struct TPictureRead {
    QImage Image;
    // The picture's own size as shown (rotation undone); invalid when the
    // file gives none.
    QSize Natural;
};

// The size to decode at for a box, from the picture's own size (both the
// right way round); invalid or Natural itself: decode whole.
using TDecodeSizeRule = QSize (*)(const QSize& Box, const QSize& Natural);

// Reads Path for Box, decoded at the size Rule gives. A missing or broken
// file, or one that is no plain file, gives a null image at once.
TPictureRead ReadPictureFile(const QString& Path, const QSize& Box, TDecodeSizeRule Rule);

// The rule of a small picture beside a name (a list, a grid of misses):
// within the box with its proportions, never larger than it is.
QSize FitWithin(const QSize& Box, const QSize& Natural);

// The extensions (".jpg", ".jpeg", ".webp", ...) of the still-picture kinds
// this machine has a reader for; asked of Qt once a run.
QStringList ReadablePictureExtensions();

// Whether Path holds a picture that can be decoded, as far as its header
// tells: a file of another kind under a picture's name, an empty or cut-off
// header, a missing or unreadable file are not. Only the header is read,
// and the answer is kept by path, size and time of change.
bool IsDecodablePicture(const QString& Path);
