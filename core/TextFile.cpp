// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/TextFile.h"

#include "core/FileNames.h"
#include "core/MessageBox.h"
#include "core/PlainFile.h"
#include "core/PlayerNotice.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

QStringList SplitLines(const QString& Text) {
    QStringList Lines;
    const int End = [&] {
        const int Nul = Text.indexOf(QChar(0));
        return Nul >= 0 ? Nul : int(Text.size());
    }();
    int Start = 0;
    int I = 0;
    while (I < End) {
        const QChar C = Text.at(I);
        if (C == QLatin1Char('\r') || C == QLatin1Char('\n')) {
            Lines.append(Text.mid(Start, I - Start));
            if (C == QLatin1Char('\r') && I + 1 < End && Text.at(I + 1) == QLatin1Char('\n'))
                ++I;
            Start = I + 1;
        }
        ++I;
    }
    if (Start < End)
        Lines.append(Text.mid(Start, End - Start));
    return Lines;
}

QByteArray JoinLines(const QStringList& Lines) {
    QByteArray Bytes;
    for (const QString& Line : Lines) {
        Bytes += Line.toUtf8();
        Bytes += "\r\n";
    }
    return Bytes;
}

qint64 MaxTextFileBytes(TTextKind Kind) {
    constexpr qint64 MB = 1024 * 1024;
    switch (Kind) {
    case TTextKind::Captions:
    case TTextKind::Descriptions:
        // A line per picture: tens of kilobytes even for thousands of them.
        return 8 * MB;
    case TTextKind::List:
        // Collection folders and excluded picture names of one player.
        return 4 * MB;
    case TTextKind::Scores:
        // A table of thirty rows: a few kilobytes.
        return 1 * MB;
    }
    return 0;
}

namespace {
QString KindName(TTextKind Kind) {
    switch (Kind) {
    case TTextKind::Captions:
        return QCoreApplication::translate("TextFile", "captions");
    case TTextKind::Descriptions:
        return QCoreApplication::translate("TextFile", "descriptions");
    case TTextKind::List:
        return QCoreApplication::translate("TextFile", "a player's list");
    case TTextKind::Scores:
        return QCoreApplication::translate("TextFile", "high scores");
    }
    return QString();
}

bool IsSetAsideWhenTooLarge(TTextKind Kind) {
    return Kind == TTextKind::List || Kind == TTextKind::Scores;
}

QString Megabytes(TTextKind Kind) {
    return QString::number(MaxTextFileBytes(Kind) / (1024 * 1024));
}

// Renames FileName to a name of its own beside it; empty when it cannot.
QString SetAside(const QString& FileName) {
    const QString Stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString Aside = FileName + QStringLiteral(".too-large-") + Stamp;
    for (int N = 2; QFileInfo(Aside).exists() || QFileInfo(Aside).isSymLink(); ++N)
        Aside = FileName + QStringLiteral(".too-large-") + Stamp + QLatin1Char('-') +
                QString::number(N);
    return QFile::rename(FileName, Aside) ? Aside : QString();
}

// The file could not be read for its size: the player is told, and a list
// or score file is moved out of the way of the next save. False when it is
// still in the way.
bool HandleTooLarge(const QString& FileName, TTextKind Kind) {
    const QString Shown = QDir::toNativeSeparators(FileName);
    if (!IsSetAsideWhenTooLarge(Kind)) {
        TellPlayerOnce(QStringLiteral("too large: ") + KindName(Kind),
                       QCoreApplication::translate(
                           "TextFile", "%1 is larger than any file of %2 can be (over %3 MB) and "
                                       "is not read. Other such files are skipped too.")
                           .arg(Shown, KindName(Kind), Megabytes(Kind)));
        return false;
    }
    const QString Aside = SetAside(FileName);
    if (Aside.isEmpty()) {
        TellPlayerOnce(QStringLiteral("too large, kept: ") + FileName,
                       QCoreApplication::translate(
                           "TextFile", "%1 is larger than any file of %2 can be (over %3 MB). It "
                                       "is not read, and it cannot be set aside, so nothing "
                                       "is saved over it.")
                           .arg(Shown, KindName(Kind), Megabytes(Kind)));
        return false;
    }
    MessageBox(QCoreApplication::translate(
                   "TextFile", "%1 was larger than any file of %2 can be (over %3 MB) and has been "
                               "set aside as %4. A new one is started.")
                   .arg(Shown, KindName(Kind), Megabytes(Kind), QDir::toNativeSeparators(Aside)),
               QCoreApplication::applicationName(), MB_OK);
    return true;
}

// Under the same topic as a single file too large: the player hears once a
// run that such files are skipped.
void TellTooLargeTogether(const QString& FileName, TTextKind Kind) {
    TellPlayerOnce(QStringLiteral("too large: ") + KindName(Kind),
                   QCoreApplication::translate(
                       "TextFile", "%1 is not read: together with the other files of %2 in its "
                                   "folder it would be larger than they may be together (over "
                                   "%3 MB). Other such files are skipped too.")
                       .arg(QDir::toNativeSeparators(FileName), KindName(Kind), Megabytes(Kind)));
}

bool IsPlainFileLargerThan(const QString& FileName, qint64 Bytes) {
    const QFileInfo Info(FileName);
    return !Info.isSymLink() && Info.isFile() && Info.size() > Bytes;
}
} // namespace

bool ReadTextLines(const QString& FileName, QStringList& Lines, TTextKind Kind) {
    qint64 Left = MaxTextFileBytes(Kind);
    return ReadTextLines(FileName, Lines, Kind, Left);
}

bool ReadTextLines(const QString& FileName, QStringList& Lines, TTextKind Kind, qint64& Left) {
    // Only a plain file is read: a named pipe would wait for a writer for
    // ever, and a link to a device such as /dev/zero would fill the memory.
    QFile File;
    if (!OpenPlainFile(File, FileName))
        return false;
    const qint64 Size = File.size();
    if (Size > MaxTextFileBytes(Kind)) {
        File.close();
        HandleTooLarge(FileName, Kind);
        return false;
    }
    if (Size > Left) {
        File.close();
        TellTooLargeTogether(FileName, Kind);
        return false;
    }
    Lines = SplitLines(DecodeText(File.readAll()));
    Left -= Size;
    return true;
}

bool WriteFileAtomically(const QString& FileName, const QByteArray& Bytes, QString* Reason) {
    auto Fail = [Reason](const QString& Why) {
        if (Reason)
            *Reason = Why;
        return false;
    };
    // A link in the game folder (put there by another player of a shared
    // installation, or unpacked from an archive) must not make the game
    // overwrite what it points at: the file becomes a plain file of its own.
    if (QFileInfo(FileName).isSymLink() && !QFile::remove(FileName))
        return Fail(QStringLiteral("cannot replace the link %1").arg(FileName));
    QSaveFile File(FileName);
    if (!File.open(QIODevice::WriteOnly))
        return Fail(File.errorString());
    if (File.write(Bytes) != Bytes.size()) {
        const QString Why = File.errorString();
        File.cancelWriting();
        return Fail(Why);
    }
    if (!File.commit())
        return Fail(File.errorString());
    return true;
}

bool WriteTextFile(const QString& FileName, const QByteArray& Bytes, TTextKind Kind,
                   QString* Reason) {
    if (IsPlainFileLargerThan(FileName, MaxTextFileBytes(Kind)) &&
        !HandleTooLarge(FileName, Kind)) {
        if (Reason)
            *Reason = QStringLiteral("a file too large to read is in the way");
        return false;
    }
    return WriteFileAtomically(FileName, Bytes, Reason);
}

bool WriteTextLines(const QString& FileName, const QStringList& Lines, TTextKind Kind,
                    QString* Reason) {
    return WriteTextFile(FileName, JoinLines(Lines), Kind, Reason);
}
