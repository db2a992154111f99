// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ThumbnailCache.h"

#include "core/OwnFolder.h"
#include "core/PlainFile.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QThreadPool>
#include <QUrl>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Pictures waiting for the writer cost memory. The writer gets a core only
// when the decoding leaves one, so a grid of 100 large cells must fit;
// beyond, a long scroll through thousands of photos keeps the rest for
// another run.
constexpr qint64 MostWaitingBytes = 24LL * 1024 * 1024;

QString AbsolutePath(const QString& Path) {
    return QDir::cleanPath(QFileInfo(Path).absoluteFilePath());
}

QString FolderFor(const QString& Root, int Edge) {
    return Root +
           (Edge <= NormalThumbnailEdge ? QStringLiteral("/normal") : QStringLiteral("/large"));
}

QString FileNameFor(const QByteArray& Uri) {
    return QString::fromLatin1(QCryptographicHash::hash(Uri, QCryptographicHash::Md5).toHex()) +
           QStringLiteral(".png");
}

// Thumbnails of the store's own files would make thumbnails of thumbnails
// each time a folder of them is shown.
bool IsInside(const QString& Absolute, const QString& Root) {
    return Absolute.startsWith(Root + QLatin1Char('/'));
}

// Whole seconds, as the store counts modification times (down, also before 1970).
qint64 Seconds(qint64 Milliseconds) {
    return Milliseconds >= 0 ? Milliseconds / 1000 : -((-Milliseconds + 999) / 1000);
}

bool IsOfThisFile(const QImage& Thumbnail, const QByteArray& Uri, const TFileStamp& Stamp) {
    if (Thumbnail.text(QStringLiteral("Thumb::URI")) != QLatin1String(Uri))
        return false;
    bool Ok = false;
    const qint64 Modified = Thumbnail.text(QStringLiteral("Thumb::MTime")).toLongLong(&Ok);
    if (!Ok || Modified != Seconds(Stamp.ModifiedMs))
        return false;
    // The size is told by most makers; where it is, it catches a file
    // rewritten within the same second.
    const QString Size = Thumbnail.text(QStringLiteral("Thumb::Size"));
    return Size.isEmpty() || (Size.toLongLong(&Ok) == Stamp.Size && Ok);
}

QSize NaturalSizeOf(const QImage& Thumbnail, int Edge) {
    const QSize Own = Thumbnail.size();
    bool WidthOk = false;
    bool HeightOk = false;
    QSize Told(Thumbnail.text(QStringLiteral("Thumb::Image::Width")).toInt(&WidthOk),
               Thumbnail.text(QStringLiteral("Thumb::Image::Height")).toInt(&HeightOk));
    if (WidthOk && HeightOk && !Told.isEmpty()) {
        // Some makers tell the size before the camera's rotation is undone.
        if (Own.width() != Own.height() &&
            (Told.width() > Told.height()) != (Own.width() > Own.height()))
            Told.transpose();
        return Told;
    }
    // A picture smaller than the thumbnail is its own thumbnail; a larger
    // one is at least as large as the thumbnail's edge, in its proportions.
    if (qMax(Own.width(), Own.height()) < Edge)
        return Own;
    return Own * 64;
}

// The folders above the store are the desktop's (a cache home may well be a
// link to a faster disk): made when missing, taken as they are.
bool MakeFoldersAbove(const QByteArray& Folder) {
    const qsizetype Slash = Folder.lastIndexOf('/');
    if (Slash <= 0)
        return true;
    const QByteArray Parent = Folder.left(Slash);
    struct stat Info;
    if (::stat(Parent.constData(), &Info) == 0)
        return S_ISDIR(Info.st_mode);
    if (errno != ENOENT || !MakeFoldersAbove(Parent))
        return false;
    if (::mkdir(Parent.constData(), 0700) == 0)
        return true;
    return errno == EEXIST && ::stat(Parent.constData(), &Info) == 0 && S_ISDIR(Info.st_mode);
}

// The store's own folders are the player's alone: a thumbnail shows what the
// picture shows, and the picture may be private. One that is a link, or
// another user's, is not written into (nor read from: see IsTrustedStore).
bool MakeStoreFolders(const QString& Root, const QString& Folder) {
    const QByteArray NativeRoot = QFile::encodeName(Root);
    return MakeFoldersAbove(NativeRoot) && MakeOwnFolder(NativeRoot) == TOwnFolder::Ready &&
           MakeOwnFolder(QFile::encodeName(Folder)) == TOwnFolder::Ready;
}

// A thumbnail from a folder someone else may write to, or one a link leads
// elsewhere, may show another picture than the file's.
bool IsTrustedStore(const QString& Root, const QString& Folder) {
    return IsOwnFolder(QFile::encodeName(Root)) && IsOwnFolder(QFile::encodeName(Folder));
}

bool WriteAll(int Handle, const QByteArray& Bytes) {
    qsizetype Done = 0;
    while (Done < Bytes.size()) {
        const ssize_t Written =
            ::write(Handle, Bytes.constData() + Done, size_t(Bytes.size() - Done));
        if (Written < 0 && errno == EINTR)
            continue;
        if (Written <= 0)
            return false;
        Done += Written;
    }
    return true;
}

// Written beside its place and renamed over it: a file manager reading the
// thumbnail at the same moment finds the old one or the new one, never half.
bool ReplaceAtomically(const QString& Target, const QByteArray& Bytes) {
    const QByteArray Final = QFile::encodeName(Target);
    QByteArray Temporary = Final + ".tandrel-XXXXXX";
    const int Handle = ::mkostemp(Temporary.data(), O_CLOEXEC); // rights 0600
    if (Handle < 0)
        return false;
    bool Ok = WriteAll(Handle, Bytes);
    Ok = ::close(Handle) == 0 && Ok;
    Ok = Ok && ::rename(Temporary.constData(), Final.constData()) == 0;
    if (!Ok)
        ::unlink(Temporary.constData());
    return Ok;
}

void LowerThisThreadsPriority() {
    // The writer takes what the decoding of a grid leaves over: a cold grid
    // shows no later for the thumbnails it hands over.
    thread_local bool Lowered = false;
    if (!Lowered)
        ::setpriority(PRIO_PROCESS, id_t(::gettid()), 19);
    Lowered = true;
}

void WriteThumbnail(const QString& Root, const QString& Absolute, const TFileStamp& Stamp,
                    const QImage& Picture, const QSize& Natural, int Edge) {
    LowerThisThreadsPriority();
    const QString Folder = FolderFor(Root, Edge);
    if (!MakeStoreFolders(Root, Folder))
        return;
    const QByteArray Uri = ThumbnailUri(Absolute);
    // Eight bits with alpha, as every reader of the store expects.
    QImage Thumbnail = Picture.convertToFormat(QImage::Format_ARGB32);
    Thumbnail.setText(QStringLiteral("Thumb::URI"), QString::fromLatin1(Uri));
    Thumbnail.setText(QStringLiteral("Thumb::MTime"), QString::number(Seconds(Stamp.ModifiedMs)));
    Thumbnail.setText(QStringLiteral("Thumb::Size"), QString::number(Stamp.Size));
    Thumbnail.setText(QStringLiteral("Thumb::Image::Width"), QString::number(Natural.width()));
    Thumbnail.setText(QStringLiteral("Thumb::Image::Height"), QString::number(Natural.height()));
    Thumbnail.setText(QStringLiteral("Software"), QStringLiteral("Tandrel"));
    QByteArray Png;
    QBuffer Buffer(&Png);
    Buffer.open(QIODevice::WriteOnly);
    QImageWriter Writer(&Buffer, "png");
    // The fastest compression: on a photo as small as the default, in less
    // than half the time.
    Writer.setQuality(80);
    if (Writer.write(Thumbnail))
        ReplaceAtomically(Folder + QLatin1Char('/') + FileNameFor(Uri), Png);
}

struct TWriter {
    QThreadPool Pool;
    std::atomic<qint64> WaitingBytes{0};
    TWriter() {
        Pool.setMaxThreadCount(1);
        // What is handed over is written before the application's end takes
        // the image writers away.
        qAddPostRoutine(WaitForThumbnailWrites);
    }
};

TWriter& Writer() {
    static TWriter Instance;
    return Instance;
}

} // namespace

int ThumbnailEdgeFor(const QSize& Box) {
    const int Longer = qMax(Box.width(), Box.height());
    if (Longer <= NormalThumbnailEdge)
        return NormalThumbnailEdge;
    if (Longer <= LargeThumbnailEdge)
        return LargeThumbnailEdge;
    return 0;
}

QString ThumbnailRoot() {
    QString Cache = qEnvironmentVariable("XDG_CACHE_HOME");
    // A relative folder there is ignored, as for every such folder.
    if (Cache.isEmpty() || QDir::isRelativePath(Cache))
        Cache = QDir::homePath() + QStringLiteral("/.cache");
    return QDir::cleanPath(Cache + QStringLiteral("/thumbnails"));
}

QByteArray ThumbnailUri(const QString& Path) {
    const QString Absolute = AbsolutePath(Path);
    if (!NeedsNativePath(Absolute))
        return QUrl::fromLocalFile(Absolute).toEncoded();
    // A name that is not UTF-8 goes by its bytes on disk, as other programs
    // on this machine name it.
    return QByteArrayLiteral("file://") + NativePath(Absolute).toPercentEncoding("/!$&'()*+,;=:@");
}

QString ThumbnailPath(const QString& Path, int Edge) {
    return FolderFor(ThumbnailRoot(), Edge) + QLatin1Char('/') + FileNameFor(ThumbnailUri(Path));
}

TThumbnail ReadThumbnail(const QString& Path, const TFileStamp& Stamp, int Edge) {
    const QString Root = ThumbnailRoot();
    const QString Absolute = AbsolutePath(Path);
    if (IsInside(Absolute, Root))
        return {};
    const QByteArray Uri = ThumbnailUri(Absolute);
    const QString Folder = FolderFor(Root, Edge);
    if (!IsTrustedStore(Root, Folder))
        return {};
    // Most pictures have no thumbnail yet: that is no reason to complain. A
    // store holds no links and no pipes; whatever put one there, it is no
    // thumbnail, and a pipe would hold the grid that waits for its reader.
    QFile File;
    if (!OpenPlainFile(File, Folder + QLatin1Char('/') + FileNameFor(Uri), TLinks::Refuse))
        return {};
    QImageReader Reader(&File, "png");
    Reader.setAutoDetectImageFormat(false);
    // Larger than its kind is no thumbnail, and is not decoded either.
    const QSize Size = Reader.size();
    if (Size.isEmpty() || Size.width() > Edge || Size.height() > Edge)
        return {};
    const QImage Image = Reader.read();
    if (Image.isNull() || !IsOfThisFile(Image, Uri, Stamp))
        return {};
    return {Image, NaturalSizeOf(Image, Edge)};
}

void WriteThumbnailLater(const QString& Path, const TFileStamp& Stamp, const QImage& Image,
                         const QSize& Natural, int Edge) {
    const QString Root = ThumbnailRoot();
    const QString Absolute = AbsolutePath(Path);
    if (Image.isNull() || IsInside(Absolute, Root))
        return;
    TWriter& Queue = Writer();
    const qint64 Bytes = Image.sizeInBytes();
    if (Queue.WaitingBytes.fetch_add(Bytes) + Bytes > MostWaitingBytes) {
        Queue.WaitingBytes.fetch_sub(Bytes);
        return;
    }
    Queue.Pool.start([Root, Absolute, Stamp, Image, Natural, Edge, Bytes, &Queue] {
        WriteThumbnail(Root, Absolute, Stamp, Image, Natural, Edge);
        Queue.WaitingBytes.fetch_sub(Bytes);
    });
}

void WaitForThumbnailWrites() {
    Writer().Pool.waitForDone();
}
