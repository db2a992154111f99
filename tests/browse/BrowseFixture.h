// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Small real collections for the browse panel tests.

#include "browse/SimpleBrowseDCTreeView.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QColor>
#include <QImage>

// Draws a solid image of the given colour and size and encodes it into memory through Qt's writer
// for Format. Tests write these bytes to disk as real picture files, and the format string picks
// the encoding whatever the file name says.
inline QByteArray PictureBytes(const QColor& Color, const char* Format = "JPG",
                               QSize Size = QSize(32, 24)) {
    QImage Image(Size, QImage::Format_RGB32);
    Image.fill(Color);
    QByteArray Bytes;
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::WriteOnly);
    Image.save(&Buffer, Format);
    return Bytes;
}

// Count pictures named 01.jpg, 02.jpg, ... in a collection folder.
inline void WritePictures(const TGameFolder& Folder, const QString& Collection, int Count) {
    // Numbering starts at 1 with two-digit padding, so a count of 3 writes 01.jpg, 02.jpg and
    // 03.jpg. The hue steps by 23 degrees, so neighbouring pictures differ in colour.
    for (int I = 1; I <= Count; ++I)
        Folder.WriteBytes(Collection + QStringLiteral("/%1.jpg").arg(I, 2, 10, QLatin1Char('0')),
                          PictureBytes(QColor::fromHsv(I * 23 % 360, 180, 220)));
}

// Keeps the first node whose column-0 text equals Caption, so later duplicates are ignored.
// Returns null when no node matches.
inline TTreeNode* NodeWithCaption(TSimpleBrowseDCTreeView& Tree, const QString& Caption) {
    TTreeNode* Found = nullptr;
    Tree.ForEachNode([&](TTreeNode* Node) {
        if (!Found && Node->text(0) == Caption)
            Found = Node;
    });
    return Found;
}
