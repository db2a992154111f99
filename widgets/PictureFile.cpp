// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/PictureFile.h"

#include "core/PlainFile.h"

#include <QFile>
#include <QImageReader>

TPictureRead ReadPictureFile(const QString& Path, const QSize& Box, TDecodeSizeRule Rule) {
    // A picture replaced by a named pipe must not hold whoever waits for its
    // reader: the window showing it, or the program's end. The format comes
    // from the content, as a picture's name may well be wrong about it.
    QFile File;
    if (!OpenPlainFile(File, Path))
        return {};
    QImageReader Reader(&File);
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
