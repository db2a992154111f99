// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/PictureLoader.h"

#include "browse/ImagePanelRules.h"
#include "browse/ThumbnailCache.h"
#include "core/Exceptions.h"
#include "core/FileNames.h"
#include "core/PlainFile.h"
#include "widgets/PictureFile.h"

#include <QCache>
#include <QMouseEvent>
#include <QPainter>
#include <QSet>
#include <QStyle>
#include <QtConcurrent/QtConcurrentMap>
#include <vector>

namespace {

struct TCacheEntry {
    QPixmap Picture;
    bool Broken = false;
};

constexpr qint64 DefaultCostLimit = 96LL * 1024 * 1024;
constexpr int SizeStep = 32;

int RoundUp(int Value) {
    return (Value + SizeStep - 1) / SizeStep * SizeStep;
}

// A picture as its file gives it for a box, at the size the loader keeps.
TPictureRead Decode(const QString& Path, const QSize& Box) {
    return ReadPictureFile(Path, Box, &TPictureLoader::DecodeSize);
}

QImage ScaledTo(const QImage& Image, const QSize& Size) {
    if (Image.isNull() || !Size.isValid() || Image.size() == Size)
        return Image;
    return Image.scaled(Size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Of another maker, a thumbnail may be a pixel short of ours.
bool Holds(const QSize& Thumbnail, const QSize& Shown) {
    return Shown.width() <= Thumbnail.width() + 1 && Shown.height() <= Thumbnail.height() + 1;
}

QImage FromThumbnails(const QString& Path, const TFileStamp& Stamp, const QSize& Box, int Edge) {
    for (const int Kind : {NormalThumbnailEdge, LargeThumbnailEdge}) {
        if (Kind < Edge)
            continue;
        const TThumbnail Thumbnail = ReadThumbnail(Path, Stamp, Kind);
        if (Thumbnail.Image.isNull())
            continue;
        const QSize Shown = TPictureLoader::DecodeSize(Box, Thumbnail.Natural);
        if (Holds(Thumbnail.Image.size(), Shown))
            return ScaledTo(Thumbnail.Image, Shown);
    }
    return QImage();
}

// The picture for a box as it is shown. A box no larger than a thumbnail is
// served from the desktop's thumbnails when one is of this very file, or
// decoded at the thumbnail's size, which then is kept for the next run.
QImage ReadPicture(const QString& Path, const TFileStamp& Stamp, const QSize& Box,
                   bool& FromThumbnail) {
    FromThumbnail = false;
    if (!Stamp.IsFile)
        return QImage();
    const int Edge = ThumbnailEdgeFor(Box);
    if (Edge == 0)
        return Decode(Path, Box).Image;
    // A picture the player can no longer read is never shown from its copy.
    if (!IsPlainFile(Path))
        return QImage();
    const QImage Shown = FromThumbnails(Path, Stamp, Box, Edge);
    if (!Shown.isNull()) {
        FromThumbnail = true;
        return Shown;
    }
    const TPictureRead Decoded = Decode(Path, QSize(Edge, Edge));
    if (Decoded.Image.isNull())
        return QImage();
    // A picture no larger than the thumbnail is read as fast as one.
    if (Decoded.Natural.isValid() && Decoded.Image.size() != Decoded.Natural &&
        Decoded.Image.width() <= Edge && Decoded.Image.height() <= Edge)
        WriteThumbnailLater(Path, Stamp, Decoded.Image, Decoded.Natural, Edge);
    return ScaledTo(Decoded.Image, TPictureLoader::DecodeSize(Box, Decoded.Natural));
}

QSize BoxFor(const QSize& Size) {
    return QSize(RoundUp(qMax(Size.width(), 1)), RoundUp(qMax(Size.height(), 1)));
}

// The file's identity goes into the key: a picture changed on disk is a
// different picture.
QString KeyOf(const QString& Path, const TFileStamp& Stamp, const QSize& Box) {
    return QStringLiteral("%1|%2|%3|%4x%5")
        .arg(Path)
        .arg(Stamp.ModifiedMs)
        .arg(Stamp.Size)
        .arg(Box.width())
        .arg(Box.height());
}

} // namespace

struct TPictureLoader::TCache {
    QCache<QString, TCacheEntry> Entries;
};

TPictureLoader& TPictureLoader::Instance() {
    static TPictureLoader Loader;
    return Loader;
}

TPictureLoader::TPictureLoader() : FCache(std::make_unique<TCache>()) {
    SetCostLimit(DefaultCostLimit);
}

TPictureLoader::~TPictureLoader() = default;

void TPictureLoader::SetCostLimit(qint64 Bytes) {
    FCache->Entries.setMaxCost(qsizetype(qMax<qint64>(Bytes / 1024, 1)));
}

void TPictureLoader::Clear() {
    FCache->Entries.clear();
}

QSize TPictureLoader::DecodeSize(const QSize& Box, const QSize& Natural) {
    if (Box.width() <= 0 || Box.height() <= 0 || Natural.isEmpty())
        return QSize();
    // The picture's own proportions: read squeezed to the box, a 2:1 flag
    // stayed squeezed however it was drawn.
    const QSize Rounded(RoundUp(Box.width()), RoundUp(Box.height()));
    const QSize Result = Natural.scaled(Rounded, Qt::KeepAspectRatio);
    if (Result.width() >= Natural.width() || Result.height() >= Natural.height())
        return Natural;
    return Result.expandedTo(QSize(1, 1));
}

QPixmap TPictureLoader::Load(const QString& Path, const QSize& Size, bool& Broken) {
    const TFileStamp Stamp = StampOf(Path);
    const QSize Box = BoxFor(Size);
    const QString Key = KeyOf(Path, Stamp, Box);
    if (const TCacheEntry* Kept = FCache->Entries.object(Key)) {
        Broken = Kept->Broken;
        return Kept->Picture;
    }
    ++FDecodeCount;
    bool FromThumbnail = false;
    const QImage Image = ReadPicture(Path, Stamp, Box, FromThumbnail);
    if (!FromThumbnail)
        ++FFileReadCount;
    return Keep(Key, Image, Broken);
}

bool TPictureLoader::IsKept(const QString& Path, const QSize& Size) const {
    return FCache->Entries.contains(KeyOf(Path, StampOf(Path), BoxFor(Size)));
}

QPixmap TPictureLoader::Keep(const QString& Key, const QImage& Image, bool& Broken) {
    auto Entry = std::make_unique<TCacheEntry>();
    Entry->Broken = Image.isNull();
    if (!Entry->Broken)
        Entry->Picture = QPixmap::fromImage(Image);
    const qsizetype Cost = qMax<qsizetype>(1, qsizetype(Image.sizeInBytes() / 1024));
    Broken = Entry->Broken;
    const QPixmap Result = Entry->Picture;
    // A picture larger than the whole cache is shown but not kept.
    FCache->Entries.insert(Key, Entry.release(), Cost);
    return Result;
}

void TPictureLoader::LoadMany(const QList<TRequest>& Requests) {
    struct TJob {
        QString Path;
        QSize Box;
        QString Key;
        TFileStamp Stamp;
        QImage Image;
        bool FromThumbnail = false;
    };
    std::vector<TJob> Jobs;
    QSet<QString> Keys;
    // Never more at once than half the cache holds, or the first pictures
    // decoded would be gone again before they are shown.
    qint64 Cost = 0;
    for (const TRequest& Request : Requests) {
        const TFileStamp Stamp = StampOf(Request.Path);
        TJob Job{Request.Path, BoxFor(Request.Size), QString(), Stamp, QImage()};
        Job.Key = KeyOf(Request.Path, Stamp, Job.Box);
        if (Keys.contains(Job.Key) || FCache->Entries.contains(Job.Key))
            continue;
        Cost += qint64(Job.Box.width()) * Job.Box.height() * 4 / 1024;
        if (Cost > FCache->Entries.maxCost() / 2)
            break;
        Keys.insert(Job.Key);
        Jobs.push_back(std::move(Job));
    }
    // The readers run on this thread and the pool's; pixmaps and the cache
    // stay on this one.
    QtConcurrent::blockingMap(Jobs, [](TJob& Job) {
        Job.Image = ReadPicture(Job.Path, Job.Stamp, Job.Box, Job.FromThumbnail);
    });
    bool Broken = false;
    for (const TJob& Job : Jobs) {
        ++FDecodeCount;
        if (!Job.FromThumbnail)
            ++FFileReadCount;
        Keep(Job.Key, Job.Image, Broken);
    }
}

// ---------------------------------------------------------------- TPictureBox

namespace {

// Boxes given a picture (or a new size) that have not read it yet. When one
// of them is painted, all those on screen read theirs together.
QSet<TPictureBox*>& UnloadedBoxes() {
    static QSet<TPictureBox*> Boxes;
    return Boxes;
}

} // namespace

TPictureBox::TPictureBox(QWidget* Parent) : QWidget(Parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

TPictureBox::~TPictureBox() {
    UnloadedBoxes().remove(this);
}

void TPictureBox::SetFileName(const QString& FileName) {
    // Setting the name again reads the file again: the cache notices a file
    // that changed on disk.
    FFileName = FileName;
    FPicture = QPixmap();
    FLoadedSize = QSize();
    FBroken = false;
    if (FFileName.isEmpty())
        UnloadedBoxes().remove(this);
    else
        UnloadedBoxes().insert(this);
    update();
}

bool TPictureBox::NeedsLoading() const {
    const QSize DeviceSize = size() * devicePixelRatioF();
    return !FFileName.isEmpty() && !DeviceSize.isEmpty() && DeviceSize != FLoadedSize;
}

void TPictureBox::LoadShownBoxes() {
    QList<TPictureLoader::TRequest> Requests;
    for (TPictureBox* Box : std::as_const(UnloadedBoxes()))
        if (Box->isVisible() && Box->NeedsLoading())
            Requests.append({Box->FFileName, Box->size() * Box->devicePixelRatioF()});
    if (Requests.size() > 1)
        TPictureLoader::Instance().LoadMany(Requests);
}

void TPictureBox::EnsureLoaded() {
    if (!NeedsLoading())
        return;
    const QSize DeviceSize = size() * devicePixelRatioF();
    TPictureLoader& Loader = TPictureLoader::Instance();
    if (isVisible() && !Loader.IsKept(FFileName, DeviceSize))
        LoadShownBoxes();
    FLoadedSize = DeviceSize;
    FPicture = Loader.Load(FFileName, DeviceSize, FBroken);
    UnloadedBoxes().remove(this);
}

bool TPictureBox::IsBroken() {
    EnsureLoaded();
    return !FFileName.isEmpty() && FBroken;
}

bool TPictureBox::HasPicture() {
    EnsureLoaded();
    return !FPicture.isNull();
}

void TPictureBox::paintEvent(QPaintEvent*) {
    Guarded([&] {
        EnsureLoaded();
        QPainter Painter(this);
        if (FFileName.isEmpty()) {
            PaintEmptyText(Painter);
            return;
        }
        if (FBroken) {
            PaintBroken(Painter);
            return;
        }
        Painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The picture keeps its proportions, centred in the box. Its decoded
        // size is at least the box's unless the file is smaller, so the
        // limit on blowing up applies to small pictures only.
        Painter.drawPixmap(PictureRect(), FPicture);
    });
}

QRect TPictureBox::PictureRect() {
    EnsureLoaded();
    if (FFileName.isEmpty() || FBroken)
        return QRect();
    return FitPicture(FPicture.size(), size());
}

void TPictureBox::SetEmptyText(const QString& Text) {
    FEmptyText = Text;
    update();
}

void TPictureBox::PaintEmptyText(QPainter& Painter) {
    const QRect Area = rect().adjusted(8, 8, -8, -8);
    if (FEmptyText.isEmpty() || Area.isEmpty())
        return;
    Painter.setPen(palette().color(QPalette::WindowText));
    Painter.setFont(font());
    Painter.drawText(Area, Qt::AlignCenter | Qt::TextWordWrap, FEmptyText);
}

// A torn card with a cross: the player sees that a picture belongs here but
// could not be read, and the rest of the grid goes on.
void TPictureBox::PaintBroken(QPainter& Painter) {
    const QRect Card = rect().adjusted(1, 1, -2, -2);
    if (Card.width() < 4 || Card.height() < 4)
        return;
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.fillRect(Card, QColor(0xF4, 0xF4, 0xF4));
    Painter.setPen(QPen(QColor(0x9A, 0x9A, 0x9A), 1, Qt::DashLine));
    Painter.drawRect(Card);
    const int Side = qMin(qMin(Card.width(), Card.height()) / 2, 48);
    const QRect Mark(Card.center().x() - Side / 2, Card.center().y() - Side / 2, Side, Side);
    Painter.setPen(QPen(QColor(0xC0, 0x39, 0x2B), qMax(2, Side / 10), Qt::SolidLine, Qt::RoundCap));
    Painter.drawLine(Mark.topLeft(), Mark.bottomRight());
    Painter.drawLine(Mark.topRight(), Mark.bottomLeft());
}

void TPictureBox::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    if (NeedsLoading())
        UnloadedBoxes().insert(this);
    update();
}

void TPictureBox::mousePressEvent(QMouseEvent* Event) {
    if (Event->button() != Qt::LeftButton) {
        // Other buttons belong to the control below (the grid's colour menu).
        Event->ignore();
        return;
    }
    FPressed = true;
    Event->accept();
}

void TPictureBox::mouseReleaseEvent(QMouseEvent* Event) {
    if (Event->button() != Qt::LeftButton) {
        Event->ignore();
        return;
    }
    const bool WasPressed = FPressed;
    FPressed = false;
    if (WasPressed && rect().contains(Event->position().toPoint()))
        Guarded([&] {
            if (OnClick)
                OnClick(this);
        });
}

void TPictureBox::mouseMoveEvent(QMouseEvent* Event) {
    Guarded([&] {
        if (OnMouseMove) {
            const QPoint P = Event->position().toPoint();
            OnMouseMove(this, Event->modifiers(), P.x(), P.y());
        }
    });
}
