// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browse/ImagePanelRules.h"
#include "core/Exceptions.h"
#include "core/Graphics.h"
#include "core/NameValueLines.h"
#include "core/StringList.h"
#include "widgets/AnswerMarks.h"

#include <array>
#include <functional>
#include <QColor>
#include <QFont>
#include <QFrame>
#include <vector>

class QLabel;
class QScrollBar;
class QTimer;
class TPictureBox;

// Whether the desktop asks for as little movement and flashing as may be:
// TANDREL_REDUCED_MOTION=1 (0 to overrule the desktop), else a style that
// gives animations no time.
bool PrefersReducedMotion(const QWidget* Widget = nullptr);

class ETooManyImages : public Exception {
public:
    ETooManyImages() : Exception(QStringLiteral("Too many Images on panel")) {}
};

using TOnClickedImage = std::function<void(QObject* Sender, const QString& ImageName)>;

// The picture grid: a window of NImages cells onto a longer picture list,
// each cell a stretched picture with its caption below, a scroll bar to move
// the window and a frame around the cell clicked last. Picture lines are
// "path=caption". Whether a caption shows is decided in one place
// (IsCaptionShown): every caption while LabelVisible is on, else only those
// of pictures answered right (MarkGuessed) since the list was set.
class TImagePanel : public QFrame {
    Q_OBJECT

public:
    using TMouseDownEvent = std::function<void(QObject* Sender, Qt::MouseButton Button,
                                               Qt::KeyboardModifiers Shift, int X, int Y)>;

    explicit TImagePanel(QWidget* Owner = nullptr);
    ~TImagePanel() override;

    const QFont& LabelFont() const { return FLabelFont; }
    void SetLabelFont(const QFont& Value);
    bool LabelVisible() const { return FLabelVisible; }
    // The cells show or hide their captions at once, without a refill.
    void SetLabelVisible(bool Value);
    TImagePanelOrientation Orientation = ImagePanelVertical;
    int NImages() const { return FNImages; }
    void SetNImages(int Value);
    int NImagesOnRow = 0;
    const QString& AllBitmapFile() const { return FAllBitmapFile; }
    void SetAllBitmapFile(const QString& Value);
    const TStringList& AllBitmapFiles() const { return FAllBitmapFiles; }
    void SetAllBitmapFiles(const TStringList& Value);
    // Empties the list (SetAllBitmapFiles ignores an empty one): every cell
    // blank, window at the start.
    void ClearPictures();
    int ImIndex() const { return FImIndex; }
    void SetImIndex(int Value);
    TColor Color() const;
    void SetColor(TColor Value);

    TOnClickedImage OnClickedImage;
    TOnClickedImage OnOverImage;
    TMouseDownEvent OnMouseDown;

    void Loaded();
    void Resize();
    void RefreshImages();

    int CellToIndex(int Cell) const;
    int IndexToCell(int Index) const;
    // False for the cells past the end of a short list, which stay empty.
    bool HasPicture(int Cell) const;
    int ImageCount() const;
    int SelectedNumber() const;
    int CellOf(const QObject* Control) const;

    bool IsNameShown(const QString& Text) const;
    // The last picture whose caption is exactly Text (letter case counts,
    // as in judging a click), 0 when none is; Scroll brings it into view.
    // A list row "Lion" must find the lion, never the "Lionfish".
    int FindImage(const QString& Text, bool Scroll);
    // Reveals every picture whose caption is exactly Text (letter case
    // counts, as in judging a click): a right answer must show its own
    // picture, never one whose caption merely holds the name (Lion, Lionfish).
    void MarkGuessed(const QString& Text, bool Highlight);
    QString GetCaption(int Index) const;
    void HighlightControl(QWidget* Control);
    // Answered right (MarkGuessed) since the list was set.
    bool IsGuessed(int Index) const;
    // Whether the caption of list line Index shows: LabelVisible, or answered.
    bool IsCaptionShown(int Index) const;

    // The answer told at a glance: the frame round the cell of Control in
    // Color for FlashMilliseconds; nothing when the desktop asks for reduced
    // motion.
    static constexpr int FlashMilliseconds = 300;
    static constexpr int FlashThickness = 4;
    // With a badge (marks as well as colours) the flash also carries a tick
    // or a cross at the picture's corner.
    void FlashFrame(QWidget* Control, const QColor& Color, TAnswerBadge Badge = TAnswerBadge::None);
    void FlashTimerTimer();
    bool FlashShown() const;
    QColor FlashColor() const;
    TAnswerBadge FlashBadge() const;
    // Where the flash's badge is drawn, in the flash's own coordinates;
    // empty without a badge.
    QRect FlashBadgeRect() const;
    QWidget* Flash() const { return FFlash; }

    // Handlers
    void ImageClick(QObject* Sender);
    void ImageMouseMove(QObject* Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void FrameMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                        int Y);
    void ScrollBarChange(QObject* Sender);

    // Cells 1..NImages; nullptr outside.
    TPictureBox* Image(int Cell) const;
    QLabel* Label(int Cell) const;
    QScrollBar* ScrollBar() const { return FScrollBar; }
    QWidget* Frame() const { return FFrame; }
    bool FrameShown() const;
    QWidget* SelectedImage() const { return FSelectedImage; }
    // Where the keyboard's frame is drawn round the cell the arrow keys move
    // from; empty while the grid has no focus.
    QRect FocusFrame() const;
    // The cell the keyboard is at: the one highlighted last, else the first;
    // 0 without pictures.
    int FocusCell() const;
    // What a screen reader says of a cell: its caption once the player may
    // see it, "hidden picture N of M" before; empty for a cell without a
    // picture.
    QString CellAccessibleName(int Cell) const;

protected:
    void resizeEvent(QResizeEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    // The grid can be played from the keyboard: arrows move the frame (and
    // the preview) from picture to picture, Enter or Space clicks it.
    void keyPressEvent(QKeyEvent* Event) override;
    // The wheel over the pictures moves the window as it does over the bar.
    void wheelEvent(QWheelEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;

private:
    void ClearGuessed();
    void RebuildPathIndex();
    QString CaptionOfPath(const QString& Path) const;
    void ShowScrollBarIfNeeded();
    QLabel* NewLabel();
    void ShowCaption(int Cell, const QString& Caption, bool Shown);
    // The caption of a cell with a picture, shown or hidden as it is to be,
    // and the cell's name for a screen reader.
    void ShowCellCaption(int Cell);
    // The visible cell nearest to From in the direction (DX, DY); 0 when none.
    int NeighbourCell(int From, int DX, int DY) const;
    void TellKeyboardCell();

    QFont FLabelFont;
    bool FLabelVisible = false;
    int FNImages = 0;
    QString FAllBitmapFile;
    TStringList FAllBitmapFiles;
    // Per line of the list: answered right. Kept apart from the list's
    // lines, so nothing copied with a list decides what shows.
    std::vector<bool> FGuessed;
    // The caption of a path is that of its first line.
    TNameValueLines FCaptionOfPath;
    int FImIndex = 0;
    std::array<TPictureBox*, MaxImages + 1> FImages{};
    std::array<QLabel*, MaxImages + 1> FLabels{};
    // Room of each caption as laid out; 0 before the first layout.
    std::array<int, MaxImages + 1> FLabelWidths{};
    QWidget* FSelectedImage = nullptr;
    QScrollBar* FScrollBar = nullptr;
    QWidget* FFrame = nullptr;
    QWidget* FFlash = nullptr;
    QTimer* FFlashTimer = nullptr;
};
