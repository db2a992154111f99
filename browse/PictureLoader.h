// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QWidget>

// Decodes pictures at the size they are shown (a 4000-pixel photo in a
// 100-pixel cell is read at about 100 pixels) with the camera's orientation
// applied, and keeps them: scrolling back or hovering again costs no decode.
// A picture is known by its path, modification time and file size, so a file
// changed on disk is read again. Files that cannot be decoded are remembered
// as broken in the same way, so a broken picture is not retried at every
// mouse move. A picture drawn no larger than a desktop thumbnail comes from
// the thumbnail cache (ThumbnailCache.h) when it holds one of the file as it
// is now, and is kept there when it does not: a folder of photos seen in an
// earlier run shows at once.
class TPictureLoader {
public:
    static TPictureLoader& Instance();

    TPictureLoader();
    ~TPictureLoader();
    TPictureLoader(const TPictureLoader&) = delete;
    TPictureLoader& operator=(const TPictureLoader&) = delete;

    // The picture for a box of Size device pixels; a null pixmap and Broken
    // set when the file is missing or cannot be decoded.
    QPixmap Load(const QString& Path, const QSize& Size, bool& Broken);

    // Decodes those of several pictures that are not kept yet on all cores
    // at once, and keeps them: a grid of photos fills in the time of its
    // share of the decoding instead of one picture after the other.
    struct TRequest {
        QString Path;
        QSize Size;
    };
    void LoadMany(const QList<TRequest>& Requests);
    bool IsKept(const QString& Path, const QSize& Size) const;

    // Memory the kept pictures may use, in bytes; the least recently used go first.
    void SetCostLimit(qint64 Bytes);
    void Clear();
    // How many pictures were read so far because this cache missed them,
    int DecodeCount() const { return FDecodeCount; }
    // and how many of those were decoded from their files rather than
    // served by the desktop's thumbnails.
    int FileReadCount() const { return FFileReadCount; }

    // The size a picture is decoded at for a box: rounded up so that small
    // changes of the window reuse the decoded picture, never beyond Natural.
    static QSize DecodeSize(const QSize& Box, const QSize& Natural);

private:
    struct TCache;
    QPixmap Keep(const QString& Key, const QImage& Image, bool& Broken);
    std::unique_ptr<TCache> FCache;
    int FDecodeCount = 0;
    int FFileReadCount = 0;
};

// A picture control: shows one picture file as large as its area allows with
// its proportions kept, centred, or a "broken picture" mark when the file
// cannot be read. The file is decoded when the control is first painted at
// its size. Without a picture it can show a short text instead.
class TPictureBox : public QWidget {
    Q_OBJECT

public:
    using TNotifyEvent = std::function<void(QObject* Sender)>;
    using TMouseMoveEvent =
        std::function<void(QObject* Sender, Qt::KeyboardModifiers Shift, int X, int Y)>;

    explicit TPictureBox(QWidget* Parent = nullptr);
    ~TPictureBox() override;

    const QString& FileName() const { return FFileName; }
    // An empty name clears the picture.
    void SetFileName(const QString& FileName);
    void Clear() { SetFileName(QString()); }

    // Loads the picture now if it is not loaded at the present size.
    bool IsBroken();
    bool HasPicture();
    // Where the picture is drawn in the control; empty without one.
    QRect PictureRect();

    // Shown, word-wrapped and centred, while the control has no picture.
    const QString& EmptyText() const { return FEmptyText; }
    void SetEmptyText(const QString& Text);

    TNotifyEvent OnClick;
    TMouseMoveEvent OnMouseMove;

protected:
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;

private:
    void EnsureLoaded();
    bool NeedsLoading() const;
    static void LoadShownBoxes();
    void PaintBroken(QPainter& Painter);
    void PaintEmptyText(QPainter& Painter);

    QString FFileName;
    QString FEmptyText;
    QPixmap FPicture;
    QSize FLoadedSize;
    bool FBroken = false;
    bool FPressed = false;
};
