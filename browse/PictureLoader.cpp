#include "browse/PictureLoader.h"

#include "platform/Exceptions.h"

#include <QCache>
#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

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

QImage Decode(const QString& Path, const QSize& Box) {
    QImageReader Reader(Path);
    Reader.setAutoTransform(true);
    QSize Natural = Reader.size();
    // The scaled size applies before the camera's rotation is undone.
    QSize Target = Box;
    if (Reader.transformation() & QImageIOHandler::TransformationRotate90)
        Target.transpose();
    const QSize Size = TPictureLoader::DecodeSize(Target, Natural);
    if (Size.isValid() && Size != Natural)
        Reader.setScaledSize(Size);
    return Reader.read();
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
    if (Box.width() <= 0 || Box.height() <= 0)
        return QSize();
    QSize Result(RoundUp(Box.width()), RoundUp(Box.height()));
    if (Natural.isValid())
        Result = Result.boundedTo(Natural);
    return Result;
}

QPixmap TPictureLoader::Load(const QString& Path, const QSize& Size, bool& Broken) {
    const QFileInfo Info(Path);
    const QSize Box(RoundUp(qMax(Size.width(), 1)), RoundUp(qMax(Size.height(), 1)));
    const QString Key = QStringLiteral("%1|%2|%3|%4x%5")
                            .arg(Path)
                            .arg(Info.exists() ? Info.lastModified().toMSecsSinceEpoch() : -1)
                            .arg(Info.exists() ? Info.size() : -1)
                            .arg(Box.width())
                            .arg(Box.height());
    if (const TCacheEntry* Kept = FCache->Entries.object(Key)) {
        Broken = Kept->Broken;
        return Kept->Picture;
    }
    ++FDecodeCount;
    auto Entry = std::make_unique<TCacheEntry>();
    const QImage Image = Info.isFile() ? Decode(Path, Box) : QImage();
    Entry->Broken = Image.isNull();
    if (!Entry->Broken)
        Entry->Picture = QPixmap::fromImage(Image);
    const qsizetype Cost = qMax<qsizetype>(1, qsizetype(Image.sizeInBytes() / 1024));
    Broken = Entry->Broken;
    const QPixmap Result = Entry->Picture;
    FCache->Entries.insert(Key, Entry.release(), Cost);
    return Result;
}

// ---------------------------------------------------------------- TPictureBox

TPictureBox::TPictureBox(QWidget* Parent) : QWidget(Parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void TPictureBox::SetFileName(const QString& FileName) {
    // Setting the name again reads the file again: the cache notices a file
    // that changed on disk.
    FFileName = FileName;
    FPicture = QPixmap();
    FLoadedSize = QSize();
    FBroken = false;
    update();
}

void TPictureBox::EnsureLoaded() {
    const QSize DeviceSize = size() * devicePixelRatioF();
    if (FFileName.isEmpty() || DeviceSize.isEmpty() || DeviceSize == FLoadedSize)
        return;
    FLoadedSize = DeviceSize;
    FPicture = TPictureLoader::Instance().Load(FFileName, DeviceSize, FBroken);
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
        if (FFileName.isEmpty())
            return;
        if (FBroken) {
            PaintBroken(Painter);
            return;
        }
        Painter.setRenderHint(QPainter::SmoothPixmapTransform);
        Painter.drawPixmap(rect(), FPicture);
    });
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
