// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/FileNames.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// The desktop's shared store of small copies of pictures: the file manager's
// thumbnails show a photo folder in the game at once, and the game's serve
// the file manager. A copy is kept as a PNG named by the MD5 of the picture's
// file URI, in "normal" (128 pixels) or "large" (256 pixels) below
// $XDG_CACHE_HOME/thumbnails, and it names the file's URI, modification time
// and size: a picture changed since is read from its file again. The store's
// folders are used only as the player's own (core/OwnFolder.h): one that is
// a link, another user's, or open to others' writes is neither read nor
// written, and a thumbnail is only ever a plain file under its own name.

constexpr int NormalThumbnailEdge = 128;
constexpr int LargeThumbnailEdge = 256;

// The smallest thumbnail that holds a picture drawn in Box device pixels;
// 0 when the box is larger than a large thumbnail (the preview), which a
// thumbnail would only blur.
int ThumbnailEdgeFor(const QSize& Box);

// $XDG_CACHE_HOME/thumbnails, or ~/.cache/thumbnails; read anew at each call.
QString ThumbnailRoot();
// The file URI of Path, percent-encoded: the name every program looks the
// picture's thumbnails up by.
QByteArray ThumbnailUri(const QString& Path);
// The file the thumbnail of Edge pixels of the picture at Path is kept in.
QString ThumbnailPath(const QString& Path, int Edge);

struct TThumbnail {
    QImage Image;
    // The picture's own size as shown (the camera's rotation undone): told
    // by the thumbnail, or guessed from it when its maker did not say.
    QSize Natural;
};

// The thumbnail of Edge pixels of the picture at Path as Stamp finds it; a
// null image when there is none, or it is damaged, or it shows another file
// or an older state of this one.
TThumbnail ReadThumbnail(const QString& Path, const TFileStamp& Stamp, int Edge);

// Keeps Image as the thumbnail of Edge pixels of the picture at Path, on a
// writer thread of its own at a low priority, so neither the interface nor
// the decoding of a grid waits for the disk. A cache that cannot be written
// keeps nothing and says nothing: the pictures are decoded as before.
void WriteThumbnailLater(const QString& Path, const TFileStamp& Stamp, const QImage& Image,
                         const QSize& Natural, int Edge);
// Returns when every thumbnail handed over so far is written or given up.
void WaitForThumbnailWrites();
