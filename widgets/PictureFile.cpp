// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/PictureFile.h"

#include "core/FileNames.h"
#include "core/PictureKinds.h"
#include "core/PlainFile.h"

#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QMutex>
#include <QMutexLocker>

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

QStringList ReadablePictureExtensions() {
    static const QStringList Extensions = [] {
        const QList<QByteArray> Readable = QImageReader::supportedImageFormats();
        QStringList Found;
        for (const TPictureKind& Kind : StillPictureKinds())
            if (Readable.contains(Kind.Format))
                Found.append(Kind.Extension);
        return Found;
    }();
    return Extensions;
}

namespace {
struct TDecodableVerdict {
    TFileStamp Stamp;
    bool Decodable = false;
};

bool ReadsAsPicture(const QString& Path) {
    // Opened as a plain file, so a pipe or device under a picture's name
    // never holds the game up; the kind then comes from the content alone.
    QFile File;
    if (!OpenPlainFile(File, Path))
        return false;
    QImageReader Reader(&File);
    // A file that passes its signature may still give no size (a cut-off
    // header).
    if (!Reader.canRead())
        return false;
    if (!Reader.supportsOption(QImageIOHandler::Size))
        return true;
    const QSize Size = Reader.size();
    return Size.isValid() && !Size.isEmpty();
}
} // namespace

bool IsDecodablePicture(const QString& Path) {
    static QMutex Guard;
    static QHash<QString, TDecodableVerdict> Verdicts;
    const TFileStamp Stamp = StampOf(Path);
    if (!Stamp.IsFile)
        return false;
    {
        const QMutexLocker Lock(&Guard);
        const auto Kept = Verdicts.constFind(Path);
        if (Kept != Verdicts.constEnd() && Kept->Stamp.Size == Stamp.Size &&
            Kept->Stamp.ModifiedMs == Stamp.ModifiedMs)
            return Kept->Decodable;
    }
    const bool Decodable = ReadsAsPicture(Path);
    const QMutexLocker Lock(&Guard);
    Verdicts.insert(Path, {Stamp, Decodable});
    return Decodable;
}
