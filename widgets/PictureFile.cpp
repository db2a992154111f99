// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/PictureFile.h"

#include "core/FileNames.h"

#include <QFile>
#include <QImageReader>

TPictureRead ReadPictureFile(const QString& Path, const QSize& Box, TDecodeSizeRule Rule) {
    // A name Qt cannot open by its text is read through an opened file;
    // the format then comes from the content alone.
    QFile Native;
    if (NeedsNativePath(Path) && !OpenPlainFile(Native, Path))
        return {};
    QImageReader Reader;
    if (Native.isOpen())
        Reader.setDevice(&Native);
    else
        Reader.setFileName(Path);
    Reader.setAutoTransform(true);
    const QSize Natural = Reader.size();
    // The scaled size applies before the camera's rotation is undone.
    QSize Target = Box;
    const bool Turned = Reader.transformation() & QImageIOHandler::TransformationRotate90;
    if (Turned)
        Target.transpose();
    const QSize Size = Rule(Target, Natural);
    if (Size.isValid() && Size != Natural)
        Reader.setScaledSize(Size);
    return {Reader.read(), Turned ? Natural.transposed() : Natural};
}

QSize FitWithin(const QSize& Box, const QSize& Natural) {
    if (!Natural.isValid() || (Natural.width() <= Box.width() && Natural.height() <= Box.height()))
        return Natural;
    return Natural.scaled(Box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}
