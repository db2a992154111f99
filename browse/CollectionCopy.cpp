// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/CollectionCopy.h"

#include "browse/uFileLoader.h"
#include "core/PlainFile.h"
#include "widgets/PictureFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

namespace {

QString Tr(const char* Text) {
    return QCoreApplication::translate("TCollectionCopy", Text);
}

// A free name for a picture among those already copied: "cat.jpg" from
// two folders becomes "cat.jpg" and "cat 2.jpg".
QString FreeFileName(const QString& FileName, QSet<QString>& Taken) {
    QString Candidate = FileName;
    // Only a dot after the first character splits off an extension, so ".hidden" becomes ".hidden
    // 2" and "a.tar.gz" becomes "a.tar 2.gz".
    const qsizetype Dot = FileName.lastIndexOf(QLatin1Char('.'));
    const QString Stem = Dot > 0 ? FileName.left(Dot) : FileName;
    const QString Extension = Dot > 0 ? FileName.mid(Dot) : QString();
    // Names compare case-folded, so "Cat.JPG" takes the place of "cat.jpg".
    for (int N = 2; Taken.contains(Candidate.toCaseFolded()); ++N)
        Candidate = Stem + QLatin1Char(' ') + QString::number(N) + Extension;
    Taken.insert(Candidate.toCaseFolded());
    return Candidate;
}

// NewOnly fails if To already exists, so nothing is overwritten. Data is copied in 1 MiB blocks; a
// short write, a read error or a failed flush gives false.
bool CopyPicture(const QString& From, const QString& To) {
    QFile Source;
    if (!OpenPlainFile(Source, From))
        return false;
    QFile Target(To);
    if (!Target.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    QByteArray Block;
    while (!(Block = Source.read(1 << 20)).isEmpty())
        if (Target.write(Block) != Block.size())
            return false;
    return !Source.error() && Target.flush();
}

// Renames the whole copy into place without ever replacing an entry that
// appeared meanwhile; the name found taken moves on to the next number.
bool RenameIntoPlace(const QString& From, const QString& Root, const QString& Name,
                     QString& Folder) {
    // Each try picks a free name, and RENAME_NOREPLACE fails with EEXIST if something claims it in
    // between; the loop then tries the next name. Any other error stops at once, and Folder keeps
    // the last name tried.
    for (int Attempt = 0; Attempt < 100; ++Attempt) {
        Folder = QDir(Root).filePath(FreeCollectionName(Root, Name));
        if (::renameat2(AT_FDCWD, QFile::encodeName(From).constData(), AT_FDCWD,
                        QFile::encodeName(Folder).constData(), RENAME_NOREPLACE) == 0)
            return true;
        if (errno != EEXIST)
            return false;
    }
    return false;
}

} // namespace

// Judges the trimmed name, as FreeCollectionName uses it; an empty result means accepted. Both "/"
// and the NUL character are refused.
QString CollectionNameRefusal(const QString& Name) {
    const QString Trimmed = Name.trimmed();
    if (Trimmed.isEmpty())
        return Tr("A collection needs a name.");
    if (Trimmed == QLatin1String(".") || Trimmed == QLatin1String(".."))
        return Tr("\"%1\" cannot be the name of a folder.").arg(Trimmed);
    if (Trimmed.startsWith(QLatin1Char('.')))
        return Tr("A collection's name cannot start with a dot: the folder would be hidden.");
    if (Trimmed.contains(QLatin1Char('/')) || Trimmed.contains(QChar(0)))
        return Tr("A collection's name cannot hold \"/\".");
    return {};
}

QString FreeCollectionName(const QString& Root, const QString& Name) {
    const QString Base = Name.trimmed();
    QString Candidate = Base;
    // A dangling symlink does not "exist" but still holds the name, so it is checked too. With
    // "Trip" and "Trip 2" present, "Trip" becomes "Trip 3".
    for (int N = 2; QFileInfo::exists(QDir(Root).filePath(Candidate)) ||
                    QFileInfo(QDir(Root).filePath(Candidate)).isSymLink();
         ++N)
        Candidate = Base + QLatin1Char(' ') + QString::number(N);
    return Candidate;
}

TCollectionCopy CopyNewCollection(const QStringList& Pictures, const QString& Root,
                                  const QString& Name, const TCopyProgress& Progress) {
    TCollectionCopy Result;
    Result.Reason = CollectionNameRefusal(Name);
    if (!Result.Reason.isEmpty())
        return Result;

    QStringList Readable;
    // Each picture ends up in exactly one list: Readable, or Result.Unreadable.
    for (const QString& Picture : Pictures)
        (IsPlainFile(Picture) && IsDecodablePicture(Picture) ? Readable : Result.Unreadable)
            .append(Picture);
    if (Readable.isEmpty()) {
        Result.Reason = Tr("None of the pictures can be read.");
        return Result;
    }

    // A name the walk passes by, so that the tree never offers a collection
    // still being copied.
    QTemporaryDir Temporary(QDir(Root).filePath(QLatin1String(TFileLoader::CopyInProgressPrefix) +
                                                QStringLiteral("XXXXXX")));
    if (!Temporary.isValid()) {
        Result.Reason = Tr("No collection can be made in %1: the folder takes no files.")
                            .arg(QDir::toNativeSeparators(Root));
        return Result;
    }
    // Starts empty because the temporary folder is new.
    QSet<QString> Taken;
    for (qsizetype Done = 0; Done < Readable.size(); ++Done) {
        const QString& Picture = Readable[Done];
        const QString Target =
            QDir(Temporary.path()).filePath(FreeFileName(QFileInfo(Picture).fileName(), Taken));
        if (!CopyPicture(Picture, Target)) {
            Result.Reason = Tr("%1 could not be copied (is the disk full?).")
                                .arg(QDir::toNativeSeparators(Picture));
            return Result;
        }
        // Reports Done + 1 of the total after each copy. On this or any earlier return the
        // QTemporaryDir removes its folder, partial files included.
        if (Progress && !Progress(Done + 1, Readable.size())) {
            Result.Outcome = TCollectionCopy::TOutcome::Cancelled;
            return Result;
        }
    }
    // The temporary folder is the owner's alone; a collection is readable
    // as the root folder around it allows.
    QFile::setPermissions(Temporary.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::ExeOther);
    // FreeCollectionName trims Name, so the folder is named as CollectionNameRefusal judged it.
    if (!RenameIntoPlace(Temporary.path(), Root, Name, Result.Folder)) {
        Result.Folder.clear();
        Result.Reason = Tr("The collection could not be put in place in %1.")
                            .arg(QDir::toNativeSeparators(Root));
        return Result;
    }
    // Only after a successful rename does the copy stop being removed on return.
    Temporary.setAutoRemove(false);
    Result.Outcome = TCollectionCopy::TOutcome::Copied;
    return Result;
}
