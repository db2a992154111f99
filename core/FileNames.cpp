// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/FileNames.h"

#include "core/TextDecoding.h"

#include <atomic>
#include <QHash>
#include <QReadWriteLock>
#include <QStringDecoder>
#include <sys/stat.h>

namespace {
// Written by the folder walk on the main thread, read by picture decoders
// on pool threads.
struct TNativeNames {
    QReadWriteLock Lock;
    QHash<QString, QByteArray> Paths;
    std::atomic<bool> Any{false};
};

TNativeNames& NativeNames() {
    static TNativeNames Names;
    return Names;
}

QString WithoutTrailingSlash(const QString& Path) {
    return Path.endsWith(QLatin1Char('/')) && Path.size() > 1 ? Path.chopped(1) : Path;
}
} // namespace

QString DecodeFileName(const QByteArray& Name, bool& Remember) {
    // A leading byte order mark is part of the name, not a hint to drop.
    QStringDecoder Utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString Text = Utf8.decode(Name);
    Remember = Utf8.hasError();
    return Remember ? DecodeWindows1252(Name) : Text;
}

void RememberNativePath(const QString& Path, const QByteArray& Native) {
    TNativeNames& Names = NativeNames();
    QWriteLocker Locker(&Names.Lock);
    Names.Paths.insert(WithoutTrailingSlash(Path), Native);
    Names.Any = true;
}

void ForgetNativePath(const QString& Path) {
    TNativeNames& Names = NativeNames();
    if (!Names.Any)
        return;
    const QString Key = WithoutTrailingSlash(Path);
    {
        // Almost every name is not remembered: asking leaves the picture
        // decoders reading on.
        QReadLocker Reading(&Names.Lock);
        if (!Names.Paths.contains(Key))
            return;
    }
    QWriteLocker Locker(&Names.Lock);
    Names.Paths.remove(Key);
}

QByteArray NativePath(const QString& Path) {
    TNativeNames& Names = NativeNames();
    if (!Names.Any)
        return QFile::encodeName(Path);
    QReadLocker Locker(&Names.Lock);
    // Longest remembered part first: a UTF-8 file inside a Latin-1 folder
    // keeps the folder's bytes and adds its own.
    qsizetype End = Path.size();
    if (Path.endsWith(QLatin1Char('/')))
        --End;
    while (End > 0) {
        const auto Found = Names.Paths.constFind(Path.left(End));
        if (Found != Names.Paths.constEnd())
            return *Found + QFile::encodeName(Path.mid(End));
        End = Path.lastIndexOf(QLatin1Char('/'), End - 1);
    }
    return QFile::encodeName(Path);
}

bool NeedsNativePath(const QString& Path) {
    return NativeNames().Any && NativePath(Path) != QFile::encodeName(Path);
}

TFileStamp StampOf(const QString& Path) {
    TFileStamp Stamp;
    struct stat Info;
    if (::stat(NativePath(Path).constData(), &Info) != 0)
        return Stamp;
    Stamp.IsFile = S_ISREG(Info.st_mode);
    Stamp.ModifiedMs = qint64(Info.st_mtim.tv_sec) * 1000 + Info.st_mtim.tv_nsec / 1000000;
    Stamp.Size = qint64(Info.st_size);
    return Stamp;
}
