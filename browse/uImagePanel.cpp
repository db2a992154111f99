// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/uImagePanel.h"

#include "browse/PictureLoader.h"
#include "core/ShownText.h"
#include "widgets/AccessibleEvents.h"
#include "widgets/QtGraphics.h"

#include <algorithm>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QWheelEvent>

namespace {

// The highlight: a rectangle outline 5 pixels outside the picture. Only the
// ring between outline and picture takes the mouse, so the picture inside
// still gets its own clicks and hovering. The answer's flash is the same
// ring, wider, in its own colour.
class TFrameShape : public QWidget {
public:
    // Thickness is only the painted width of the ring. UpdateMask always keeps a 5-pixel band, so
    // a 2-pixel outline still takes presses across the whole band, and any painting beyond 5
    // pixels is clipped by the mask.
    explicit TFrameShape(QWidget* Parent, int Thickness = 2)
        : QWidget(Parent), FThickness(Thickness) {}
    // Called only for left-button presses. The grid sets it to forward the press to
    // FrameMouseDown.
    std::function<void(QMouseEvent*)> OnPress;
    // Invalid: the palette's text colour.
    QColor Color;
    // With None, BadgeRect stays empty and the mask is the ring alone.
    TAnswerBadge Badge = TAnswerBadge::None;

    // In the picture's top right corner, inside the ring.
    QRect BadgeRect() const {
        if (Badge == TAnswerBadge::None)
            return QRect();
        // The side is a third of the shorter edge, clamped to 12..28. A 150x90 frame gives 30,
        // clamped to 28, at x = 150-5-3-28 = 114 and y = 8. A 30x30 frame gives 10, raised to 12.
        const int Side = std::clamp(std::min(width(), height()) / 3, 12, 28);
        return QRect(width() - 5 - 3 - Side, 5 + 3, Side, Side);
    }
    // Only the ring (and the badge) is drawn and takes the mouse.
    void UpdateMask() {
        // The whole rectangle minus one inset by 5 on every side. A 110x90 frame keeps a band 5
        // pixels wide around a 100x80 hole where the picture shows through.
        QRegion Shape = QRegion(rect()).subtracted(QRegion(rect().adjusted(5, 5, -5, -5)));
        if (Badge != TAnswerBadge::None)
            Shape += QRegion(BadgeRect().adjusted(-1, -1, 1, 1), QRegion::Ellipse);
        // The mask clips painting and also decides which presses reach this widget. Presses in the
        // hole fall through to the picture below.
        setMask(Shape);
    }

protected:
    // The ring is one path of two rectangles. Under the path's default odd-even fill, the inner
    // rectangle becomes a hole.
    void paintEvent(QPaintEvent*) override {
        QPainter Painter(this);
        Painter.setPen(Qt::NoPen);
        Painter.setBrush(Color.isValid() ? Color : palette().color(QPalette::WindowText));
        const QRect Outer = rect();
        const QRect Inner = Outer.adjusted(FThickness, FThickness, -FThickness, -FThickness);
        Painter.drawPath([&] {
            QPainterPath Ring;
            Ring.addRect(Outer);
            Ring.addRect(Inner);
            return Ring;
        }());
        PaintAnswerBadge(Painter, BadgeRect(), Badge);
    }
    // The mask depends on the size, so every setGeometry that resizes the frame must rebuild it.
    // Otherwise the old band would stay.
    void resizeEvent(QResizeEvent*) override { UpdateMask(); }
    // An ignored press propagates to the parent grid, so right and middle presses on the ring
    // reach TImagePanel::mousePressEvent.
    void mousePressEvent(QMouseEvent* Event) override {
        if (Event->button() != Qt::LeftButton) {
            Event->ignore();
            return;
        }
        if (OnPress)
            OnPress(Event);
    }

private:
    int FThickness;
};

// A cell as a screen reader finds it: a picture, named by the grid (its
// caption, or which hidden picture it is), focused while the grid's
// keyboard frame is on it.
class TPictureCellAccessible : public QAccessibleWidget {
public:
    // Every picture box in the program is exposed with the Graphic role. The grid-specific states
    // are added only when its parent is a TImagePanel.
    explicit TPictureCellAccessible(QWidget* Cell)
        : QAccessibleWidget(Cell, QAccessible::Graphic) {}

    // CellOf returns 0 for a box that is not one of cells 1..FNImages, and such a box gets none of
    // the four states. It is focused only while the grid itself has keyboard focus and its focus
    // cell is this one.
    QAccessible::State state() const override {
        QAccessible::State State = QAccessibleWidget::state();
        if (const auto* Grid = qobject_cast<const TImagePanel*>(widget()->parentWidget())) {
            const int Cell = Grid->CellOf(widget());
            State.selectable = Cell != 0;
            State.selected = Cell != 0 && Grid->SelectedImage() == widget();
            State.focusable = Cell != 0;
            State.focused = Cell != 0 && Grid->hasFocus() && Grid->FocusCell() == Cell;
        }
        return State;
    }
};

// Matched by class name. Any other class returns null, so Qt falls back to its own interfaces.
QAccessibleInterface* PictureCellFactory(const QString& ClassName, QObject* Object) {
    if (ClassName == QLatin1String("TPictureBox") && Object && Object->isWidgetType())
        return new TPictureCellAccessible(static_cast<QWidget*>(Object));
    return nullptr;
}

} // namespace

// A non-empty TANDREL_REDUCED_MOTION wins: "0" means motion is allowed, and any other value, such
// as "1", means reduced. Without it, the style's animation duration decides, and 0 or less counts
// as reduced.
bool PrefersReducedMotion(const QWidget* Widget) {
    const QByteArray Override = qgetenv("TANDREL_REDUCED_MOTION");
    if (!Override.isEmpty())
        return Override != "0";
    // Qt 6.4 has no reduced-motion setting of its own; a desktop style that
    // turns animations off answers 0 here.
    const QStyle* Style = Widget ? Widget->style() : QApplication::style();
    return Style && Style->styleHint(QStyle::SH_Widget_Animation_Duration, nullptr, Widget) <= 0;
}

TImagePanel::TImagePanel(QWidget* Owner) : QFrame(Owner) {
    // The static local runs its lambda once per process, on the first grid built, so the factory
    // is never installed twice.
    static const bool Installed = [] {
        QAccessible::installFactory(PictureCellFactory);
        return true;
    }();
    Q_UNUSED(Installed);
    setAccessibleName(tr("Pictures"));
    setAutoFillBackground(true);
    setFrameStyle(QFrame::NoFrame);
    // StrongFocus lets the grid take focus by tab and by click, which the arrow-key navigation in
    // keyPressEvent needs.
    setFocusPolicy(Qt::StrongFocus);
    // The click frame. A press on its ring acts as a click on the highlighted picture through
    // FrameMouseDown.
    auto* Outline = new TFrameShape(this);
    Outline->OnPress = [this](QMouseEvent* Event) {
        Guarded([&] {
            const QPoint P = Event->position().toPoint();
            FrameMouseDown(FFrame, Event->button(), Event->modifiers(), P.x(), P.y());
        });
    };
    // Hidden until HighlightControl places it around a picture.
    Outline->hide();
    FFrame = Outline;
    // The flash lets every press through, so clicking during FlashMilliseconds still reaches the
    // picture under it.
    auto* Flash = new TFrameShape(this, FlashThickness);
    Flash->setAttribute(Qt::WA_TransparentForMouseEvents);
    Flash->hide();
    FFlash = Flash;
    FFlashTimer = new QTimer(this);
    // Single shot: FlashFrame calls start again, which restarts the interval, so a new flash gets
    // its full time.
    FFlashTimer->setSingleShot(true);
    FFlashTimer->setInterval(FlashMilliseconds);
    connect(FFlashTimer, &QTimer::timeout, this, [this] { Guarded([&] { FlashTimerTimer(); }); });
    // The bar's value is FImIndex, the list index shown in cell 1.
    FScrollBar = new QScrollBar(Qt::Vertical, this);
    FScrollBar->setMinimum(0);
    FScrollBar->setSingleStep(1);
    FScrollBar->hide();
    // SetImIndex sets the value again, but QScrollBar emits valueChanged only when the value
    // changes, so the loop stops after one round.
    connect(FScrollBar, &QScrollBar::valueChanged, this,
            [this](int) { Guarded([&] { ScrollBarChange(FScrollBar); }); });
}

TImagePanel::~TImagePanel() = default;

// ---------------------------------------------------------------- properties

void TImagePanel::SetLabelFont(const QFont& Value) {
    // Cells are numbered from 1 to FNImages, and slot 0 of FImages, FLabels and FLabelWidths is
    // not filled by SetNImages. Each existing label gets the new font at once, but its size and
    // elision are not recomputed here.
    FLabelFont = Value;
    for (int K = 1; K <= FNImages; ++K)
        FLabels[std::size_t(K)]->setFont(FLabelFont);
}

void TImagePanel::SetLabelVisible(bool Value) {
    // A cell without a picture only toggles its label. A cell with one goes through
    // ShowCellCaption, which redoes the elision, the tip and the accessible name. A guessed
    // picture keeps its caption even when labels are turned off, because IsCaptionShown also
    // checks the guessed flag.
    FLabelVisible = Value;
    // Every cell follows at once: its caption, its tip and what a screen
    // reader hears of it.
    for (int K = 1; K <= FNImages; ++K)
        if (HasPicture(K))
            ShowCellCaption(K);
        else
            FLabels[std::size_t(K)]->setVisible(Value);
}

TColor TImagePanel::Color() const {
    // The background colour lives in the palette's Window role. It is painted because
    // autoFillBackground is on.
    return FromQColor(palette().color(QPalette::Window));
}

void TImagePanel::SetColor(TColor Value) {
    QPalette Colors = palette();
    Colors.setColor(QPalette::Window, ToQColor(Value));
    setPalette(Colors);
    update();
}

// Labels are transparent to the mouse, so presses on a caption reach the grid beneath it.
QLabel* TImagePanel::NewLabel() {
    auto* Caption = new QLabel(this);
    // Captions come from the players' own files: never rich text.
    Caption->setTextFormat(Qt::PlainText);
    // Centred under its picture by the label, whatever the font's widths.
    Caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Caption->setFont(FLabelFont);
    Caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    Caption->show();
    return Caption;
}

// Above MaxImages the call throws before anything changes, and a negative count is treated as 0.
// Growing reuses existing boxes and creates only the missing ones. Shrinking deletes the cells
// above the new count.
void TImagePanel::SetNImages(int Value) {
    if (Value > MaxImages)
        throw ETooManyImages();
    Value = std::max(Value, 0);
    const int Old = FNImages;
    FNImages = Value;
    for (int K = 1; K <= Value; ++K) {
        if (!FImages[std::size_t(K)]) {
            auto* Picture = new TPictureBox(this);
            Picture->setGeometry(0, 0, 0, 0);
            Picture->OnClick = [this](QObject* Sender) { ImageClick(Sender); };
            Picture->OnMouseMove = [this](QObject* Sender, Qt::KeyboardModifiers Shift, int X,
                                          int Y) { ImageMouseMove(Sender, Shift, X, Y); };
            Picture->show();
            FImages[std::size_t(K)] = Picture;
        }
        if (!FLabels[std::size_t(K)])
            FLabels[std::size_t(K)] = NewLabel();
    }
    for (int K = Value + 1; K <= Old; ++K) {
        // The selection is dropped before its box is deleted, so FSelectedImage never points at a
        // freed widget.
        if (FSelectedImage == FImages[std::size_t(K)])
            FSelectedImage = nullptr;
        delete FImages[std::size_t(K)];
        delete FLabels[std::size_t(K)];
        FImages[std::size_t(K)] = nullptr;
        FLabels[std::size_t(K)] = nullptr;
        FLabelWidths[std::size_t(K)] = 0;
    }
    // The maximum is raised only when the list is longer than the grid. With 30 files and 12 cells
    // it is 18, so values 0..18 show indexes 0-11 through 18-29.
    if (FAllBitmapFiles.Count() - FNImages > 0)
        FScrollBar->setMaximum(FAllBitmapFiles.Count() - FNImages);
    FScrollBar->setPageStep(std::max(FNImages, 1));
    // New boxes are created after the frame and would stack above it, so the frame is raised back
    // on top.
    FFrame->raise();
    RefreshImages();
    ShowScrollBarIfNeeded();
}

void TImagePanel::SetAllBitmapFile(const QString& Value) {
    FAllBitmapFile = Value;
    for (int K = 1; K <= FNImages; ++K)
        FImages[std::size_t(K)]->SetFileName(Value);
}

void TImagePanel::SetAllBitmapFiles(const TStringList& Value) {
    // An empty list is ignored and the previous pictures stay. Only ClearPictures empties the
    // grid.
    if (Value.IsEmpty())
        return;
    FAllBitmapFiles.Assign(Value);
    RebuildPathIndex();
    ClearGuessed();
    FImIndex = 0;
    FScrollBar->setMinimum(0);
    FScrollBar->setValue(0);
    // The maximum is at least 1 here. With 5 files and 12 cells the bar still stays hidden,
    // because ImageCount is 12, which is not greater than 12.
    FScrollBar->setMaximum(std::max(Value.Count() - FNImages, 1));
    FScrollBar->setPageStep(std::max(FNImages, 1));
    RefreshImages();
    Resize();
    ShowScrollBarIfNeeded();
}

void TImagePanel::ClearPictures() {
    FAllBitmapFiles.Clear();
    FCaptionOfPath = TNameValueLines();
    ClearGuessed();
    FImIndex = 0;
    {
        // With signals blocked, ScrollBarChange does not run while the list is half emptied.
        // RefreshImages below redraws once.
        const QSignalBlocker Quiet(FScrollBar);
        FScrollBar->setValue(0);
    }
    FSelectedImage = nullptr;
    RefreshImages();
    ShowScrollBarIfNeeded();
}

void TImagePanel::SetImIndex(int Value) {
    // The index is clamped to 0..ImageCount()-FNImages. With 30 files and 12 cells, 25 becomes 18
    // and -3 becomes 0. With 5 files, the range is only 0.
    FImIndex = std::max(0, std::min(std::max(Value, 0), ImageCount() - FNImages));
    FScrollBar->setValue(FImIndex);
    RefreshImages();
}

void TImagePanel::ShowScrollBarIfNeeded() {
    FScrollBar->setVisible(ImageCount() > FNImages);
    FScrollBar->raise();
}

// One flag per list line, all false. MarkGuessed indexes this directly, so it must be redone
// whenever the list changes.
void TImagePanel::ClearGuessed() {
    FGuessed.assign(std::size_t(FAllBitmapFiles.Count()), false);
}

void TImagePanel::RebuildPathIndex() {
    // The index is rebuilt on every assigned list and emptied by ClearPictures, so CaptionOfPath
    // answers for the current list only.
    FCaptionOfPath =
        TNameValueLines(FAllBitmapFiles.ToStringList(), TNameValueRule::PathEndsAfterExtension);
}

QString TImagePanel::CaptionOfPath(const QString& Path) const {
    return FCaptionOfPath.Value(Path);
}

bool TImagePanel::IsGuessed(int Index) const {
    // An index outside the flags, for example after the list shrank, counts as not guessed.
    return Index >= 0 && std::size_t(Index) < FGuessed.size() && FGuessed[std::size_t(Index)];
}

bool TImagePanel::IsCaptionShown(int Index) const {
    // A caption is shown when labels are on, or when the picture was already guessed.
    return FLabelVisible || IsGuessed(Index);
}

// ---------------------------------------------------------------- index rules

int TImagePanel::CellToIndex(int Cell) const {
    // Cells map to list indexes through the current scroll position FImIndex.
    return ::CellToIndex(Cell, FImIndex, FAllBitmapFiles.Count());
}

int TImagePanel::IndexToCell(int Index) const {
    return ::IndexToCell(Index, FImIndex, FNImages);
}

bool TImagePanel::HasPicture(int Cell) const {
    // The free function is not told FNImages, so cells beyond the grid are rejected here first.
    return Cell <= FNImages && ::CellHasPicture(Cell, FImIndex, FAllBitmapFiles.Count());
}

int TImagePanel::ImageCount() const {
    // At least FNImages, so a list shorter than the grid still counts every cell. Both scroll
    // clamping and scroll bar visibility use it.
    return std::max(FAllBitmapFiles.Count(), FNImages);
}

int TImagePanel::SelectedNumber() const {
    // With nothing selected, CellOf gives 0 and the result is just FImIndex.
    return CellOf(FSelectedImage) + FImIndex;
}

int TImagePanel::CellOf(const QObject* Control) const {
    // A linear scan over the cells: 0 for null or for any widget that is not one of cells
    // 1..FNImages.
    int Result = 0;
    if (!Control)
        return Result;
    for (int K = 1; K <= FNImages; ++K)
        if (FImages[std::size_t(K)] == Control)
            Result = K;
    return Result;
}

TPictureBox* TImagePanel::Image(int Cell) const {
    return Cell >= 1 && Cell <= FNImages ? FImages[std::size_t(Cell)] : nullptr;
}

QLabel* TImagePanel::Label(int Cell) const {
    return Cell >= 1 && Cell <= FNImages ? FLabels[std::size_t(Cell)] : nullptr;
}

bool TImagePanel::FrameShown() const {
    return !FFrame->isHidden();
}

// ---------------------------------------------------------------- refresh and layout

void TImagePanel::Loaded() {
    FImIndex = 0;
    for (int K = 1; K <= FNImages; ++K) {
        QLabel* Caption = FLabels[std::size_t(K)];
        Caption->setVisible(FLabelVisible);
        Caption->setFont(FLabelFont);
        // Loaded writes the line text itself through ShownText, not GetCaption, and then resets
        // the guessed flags.
        Caption->setText(HasPicture(K) ? ShownText(FAllBitmapFiles[CellToIndex(K)]) : QString());
    }
    ClearGuessed();
}

void TImagePanel::Resize() {
    const int W = width();
    const int H = height();
    // GridLayout returns one place per cell that fits. Any cell past the end of Places is parked.
    const std::vector<TCellPlace> Places = GridLayout(Orientation, W, H, FNImages, NImagesOnRow);
    for (int K = 1; K <= FNImages; ++K) {
        TPictureBox* Picture = FImages[std::size_t(K)];
        QLabel* Caption = FLabels[std::size_t(K)];
        if (std::size_t(K) > Places.size()) {
            // A cell that does not fill a row is left out of the layout.
            Picture->setGeometry(0, 0, 0, 0);
            // The caption is moved its own width plus 10 pixels left of the panel, out of sight
            // without changing its visible flag.
            Caption->move(-Caption->width() - 10, 0);
            FLabelWidths[std::size_t(K)] = 0;
            continue;
        }
        const TCellPlace& Place = Places[std::size_t(K) - 1];
        FLabelWidths[std::size_t(K)] = Place.LabelWidth;
        const QRect& R = Place.Picture;
        Picture->setGeometry(R.x(), R.y(), std::max(R.width(), 0), std::max(R.height(), 0));
        // The caption's column is centred on its picture and starts below
        // the click frame's ring, which struck through it.
        const int Left = R.x() + R.width() / 2 - Place.LabelWidth / 2;
        Caption->move(Left, Place.Label.y() + CaptionGap);
    }
    // A 20-pixel bar along the right edge, 10 pixels shorter than the panel.
    FScrollBar->setGeometry(W - 20, 0, 20, std::max(H - 10, 0));
    // The frame is moved to the selected picture's new geometry. With no selection, nothing
    // happens.
    HighlightControl(FSelectedImage);
    RefreshImages();
}

void TImagePanel::RefreshImages() {
    for (int K = 1; K <= FNImages; ++K) {
        TPictureBox* Picture = FImages[std::size_t(K)];
        QLabel* Caption = FLabels[std::size_t(K)];
        const int I = CellToIndex(K);
        if (!HasPicture(K)) {
            // Hidden, so it takes no click, hover or arrow key either.
            Picture->Clear();
            Picture->setToolTip(QString());
            Picture->hide();
            Caption->clear();
            // Cleared only when set, since every rename is announced to a screen reader.
            if (!Picture->accessibleName().isEmpty())
                Picture->setAccessibleName(QString());
            continue;
        }
        // The box is given the path part of the cell's list line, whether or not it changed.
        Picture->SetFileName(PathOfLine(FAllBitmapFiles[I]));
        if (Picture->isHidden())
            Picture->show();
        ShowCellCaption(K);
    }
    // Each refresh hides the click frame. It shows again only through HighlightControl.
    FFrame->hide();
    update();
}

void TImagePanel::ShowCellCaption(int Cell) {
    const int I = CellToIndex(Cell);
    // GetCaption falls back to the file's own caption, so a cell always has some text even without
    // an index.txt entry.
    ShowCaption(Cell, GetCaption(I), IsCaptionShown(I));
    // Renamed only when it changes: every rename is told to a screen reader.
    TPictureBox* Picture = FImages[std::size_t(Cell)];
    const QString Name = CellAccessibleName(Cell);
    if (Picture->accessibleName() != Name)
        Picture->setAccessibleName(Name);
}

void TImagePanel::ShowCaption(int Cell, const QString& Caption, bool Shown) {
    QLabel* Label = FLabels[std::size_t(Cell)];
    TPictureBox* Picture = FImages[std::size_t(Cell)];
    Label->setFont(FLabelFont);
    Label->setVisible(Shown);
    const QString Bounded = ShownText(Caption);
    QString Text = CaptionLines(WrapLabel(Bounded));
    // A caption wider than its column would run into the next one: it is
    // cut with an ellipsis and the picture tells the whole of it on hover.
    const int Room = FLabelWidths[std::size_t(Cell)];
    bool Cut = false;
    if (Room > 0) {
        const QFontMetrics Metrics(FLabelFont);
        QStringList Lines = Text.split(QLatin1Char('\n'));
        for (QString& Line : Lines) {
            const QString Fitted = Metrics.elidedText(Line, Qt::ElideRight, Room);
            Cut = Cut || Fitted != Line;
            Line = Fitted;
        }
        Text = Lines.join(QLatin1Char('\n'));
    }
    Label->setText(Text);
    Label->adjustSize();
    // The label is widened to its whole column, so AlignHCenter centres each line under the
    // picture.
    if (Room > 0)
        Label->resize(Room, Label->height());
    // Only a caption the player may see is told.
    Picture->setToolTip(Cut && Shown ? PlainToolTip(Bounded) : QString());
}

void TImagePanel::resizeEvent(QResizeEvent* Event) {
    QFrame::resizeEvent(Event);
    Guarded([&] { Resize(); });
}

// ---------------------------------------------------------------- names

bool TImagePanel::IsNameShown(const QString& Text) const {
    // Searched from the end by substring, so the last line containing Text decides. With
    // "a/cat.jpg" and "b/cat.jpg", the text "cat" is judged by index 1.
    for (int I = FAllBitmapFiles.Count() - 1; I >= 0; --I)
        if (FAllBitmapFiles[I].contains(Text, Qt::CaseSensitive))
            return IsCaptionShown(I);
    return false;
}

int TImagePanel::FindImage(const QString& Text, bool Scroll) {
    // The highest index whose caption equals Text, or 0 when none does. With Scroll, the window
    // moves to start there, clamped by SetImIndex.
    int Result = 0;
    for (int I = FAllBitmapFiles.Count() - 1; I >= 0; --I)
        if (GetCaption(I) == Text) {
            Result = I;
            break;
        }
    if (Scroll)
        SetImIndex(Result);
    return Result;
}

void TImagePanel::MarkGuessed(const QString& Text, bool Highlight) {
    // Every line with that caption is marked, since one name may belong to several pictures. Only
    // the last one's cell is highlighted.
    int Last = -1;
    for (int I = 0; I < FAllBitmapFiles.Count(); ++I)
        if (GetCaption(I) == Text) {
            FGuessed[std::size_t(I)] = true;
            Last = I;
        }
    if (Last < 0)
        return;
    // Image returns null for a cell outside 1..FNImages, and HighlightControl ignores null.
    if (Highlight)
        HighlightControl(Image(IndexToCell(Last)));
    RefreshImages();
}

QString TImagePanel::GetCaption(int Index) const {
    // An index out of range gives an empty caption, not an exception.
    if (Index < 0 || Index >= FAllBitmapFiles.Count())
        return QString();
    const QString Path = PathOfLine(FAllBitmapFiles[Index]);
    const QString Caption = CaptionOfPath(Path);
    return Caption.isEmpty() ? FileCaption(Path) : Caption;
}

// ---------------------------------------------------------------- highlight and events

void TImagePanel::HighlightControl(QWidget* Control) {
    if (!Control)
        return;
    FSelectedImage = Control;
    // 5 pixels on each side, matching the mask's band, so the ring sits just outside the picture.
    // A picture at (20,30) that is 100x80 gets a frame at (15,25), 110x90.
    FFrame->setGeometry(Control->x() - 5, Control->y() - 5, Control->width() + 10,
                        Control->height() + 10);
    FFrame->show();
    FFrame->raise();
    update(); // the keyboard's frame follows
}

void TImagePanel::FlashFrame(QWidget* Control, const QColor& Color, TAnswerBadge Badge) {
    // No flash for null, for a widget that is not a cell, or when reduced motion is preferred.
    if (!Control || CellOf(Control) == 0 || PrefersReducedMotion(this))
        return;
    auto* Flash = static_cast<TFrameShape*>(FFlash);
    Flash->Color = Color;
    Flash->Badge = Badge;
    Flash->setGeometry(Control->geometry().adjusted(-5, -5, 5, 5));
    // Called directly because the badge may change without a size change, and then resizeEvent
    // would not rebuild the mask.
    Flash->UpdateMask();
    Flash->show();
    Flash->raise();
    Flash->update();
    FFlashTimer->start();
}

void TImagePanel::FlashTimerTimer() {
    FFlashTimer->stop();
    FFlash->hide();
}

bool TImagePanel::FlashShown() const {
    return !FFlash->isHidden();
}

QColor TImagePanel::FlashColor() const {
    // An invalid colour means the flash is painted in the palette's text colour.
    return static_cast<const TFrameShape*>(FFlash)->Color;
}

TAnswerBadge TImagePanel::FlashBadge() const {
    return static_cast<const TFrameShape*>(FFlash)->Badge;
}

QRect TImagePanel::FlashBadgeRect() const {
    return static_cast<const TFrameShape*>(FFlash)->BadgeRect();
}

void TImagePanel::ImageClick(QObject* Sender) {
    const int K = CellOf(Sender);
    // Hidden cells past the end of the list never report a click.
    if (!HasPicture(K))
        return;
    const int I = CellToIndex(K);
    HighlightControl(qobject_cast<QWidget*>(Sender));
    // OnClickedImage is told the caption, while OnOverImage is told the path.
    if (OnClickedImage)
        OnClickedImage(this, GetCaption(I));
}

void TImagePanel::ImageMouseMove(QObject* Sender, Qt::KeyboardModifiers, int, int) {
    const int K = CellOf(Sender);
    if (!HasPicture(K))
        return;
    // Indexing the list can throw EStringListError. Only that error is swallowed here.
    try {
        const int I = CellToIndex(K);
        // Without a handler, this returns before touching the list.
        if (!OnOverImage)
            return;
        const QString& Line = FAllBitmapFiles[I];
        OnOverImage(this, PathOfLine(Line));
    } catch (const EStringListError&) {
        // The list changed under the mouse; the next move reports again.
    }
}

void TImagePanel::FrameMouseDown(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
    // A press on the ring counts as a click on the highlighted picture. With no highlight, nothing
    // happens.
    if (FSelectedImage)
        ImageClick(FSelectedImage);
}

void TImagePanel::ScrollBarChange(QObject*) {
    SetImIndex(FScrollBar->value());
    // Scrolling only moves the window: reported as a click, every step was
    // judged as an answer in a level. The first visible picture is told as
    // hovered instead, so the preview and the status line still follow.
    if (FNImages >= 1)
        ImageMouseMove(FImages[1], Qt::NoModifier, 0, 0);
}

void TImagePanel::wheelEvent(QWheelEvent* Event) {
    // While the bar is hidden, the wheel goes to the default handling. Otherwise each turn scrolls
    // the pictures through the bar.
    if (FScrollBar->isHidden()) {
        QFrame::wheelEvent(Event);
        return;
    }
    Guarded([&] { QCoreApplication::sendEvent(FScrollBar, Event); });
}

int TImagePanel::NeighbourCell(int From, int DX, int DY) const {
    const QWidget* Start = Image(From);
    if (!Start)
        return 0;
    // Distances are measured between cell centres, so cells of different sizes still compare
    // fairly.
    const QPoint Origin = Start->geometry().center();
    int Best = 0;
    long long BestDistance = 0;
    for (int K = 1; K <= FNImages; ++K) {
        const TPictureBox* Cell = FImages[std::size_t(K)];
        if (K == From || !Cell || !Cell->isVisible() || Cell->width() <= 0)
            continue;
        const QPoint D = Cell->geometry().center() - Origin;
        // Only cells that lie in the direction asked for, nearest first;
        // cells straight along the axis beat diagonal ones.
        const int Along = D.x() * DX + D.y() * DY;
        if (Along <= 0)
            continue;
        const int Across = DX != 0 ? std::abs(D.y()) : std::abs(D.x());
        // Offset across the axis costs four times as much as distance along it. From a centre at
        // (60,50) going right, a cell at (180,50) scores 120 and one at (180,170) scores 600. A
        // cell at (60,170) is skipped because its Along is 0. On a tie, the lower cell number is
        // kept.
        const long long Distance = static_cast<long long>(Along) + 4LL * Across;
        if (Best == 0 || Distance < BestDistance) {
            Best = K;
            BestDistance = Distance;
        }
    }
    return Best;
}

int TImagePanel::FocusCell() const {
    // 0 when there is nothing to move between. Otherwise the selected cell, or cell 1 when none is
    // selected.
    if (FAllBitmapFiles.IsEmpty() || FNImages < 1)
        return 0;
    const int Cell = CellOf(FSelectedImage);
    return Cell != 0 ? Cell : 1;
}

QString TImagePanel::CellAccessibleName(int Cell) const {
    if (!HasPicture(Cell))
        return QString();
    const int I = CellToIndex(Cell);
    if (IsCaptionShown(I))
        return ShownText(GetCaption(I));
    // Counted from 1 for the listener. Index 2 of 30 is heard as "hidden picture 3 of 30".
    return tr("hidden picture %1 of %2").arg(I + 1).arg(FAllBitmapFiles.Count());
}

void TImagePanel::TellKeyboardCell() {
    // The grid keeps the focus while the frame moves from picture to
    // picture: a screen reader hears of the picture as if it had it.
    QWidget* Cell = Image(FocusCell());
    // Sent only while the grid has focus, so moving the selection by mouse elsewhere says nothing.
    if (!Cell || !hasFocus())
        return;
    QAccessibleEvent Event(Cell, QAccessible::Focus);
    TellAccessibility(Event);
}

void TImagePanel::focusInEvent(QFocusEvent* Event) {
    QFrame::focusInEvent(Event);
    Guarded([&] { TellKeyboardCell(); });
}

QRect TImagePanel::FocusFrame() const {
    // An empty rectangle when the grid lacks focus or the cell has no size. paintEvent then draws
    // nothing.
    const QWidget* Cell = hasFocus() ? Image(FocusCell()) : nullptr;
    if (!Cell || Cell->width() <= 0 || Cell->height() <= 0)
        return QRect();
    // Between the picture and the click frame's ring: both can be seen.
    return Cell->geometry().adjusted(-2, -2, 1, 1);
}

void TImagePanel::paintEvent(QPaintEvent* Event) {
    QFrame::paintEvent(Event);
    Guarded([&] {
        const QRect Frame = FocusFrame();
        if (Frame.isNull())
            return;
        // Dark dashes on light: seen on whatever background the player chose.
        QPainter Painter(this);
        Painter.setBrush(Qt::NoBrush);
        // White underneath and black dashes on top: the gaps between dashes show white.
        Painter.setPen(QPen(Qt::white, 2));
        Painter.drawRect(Frame);
        Painter.setPen(QPen(Qt::black, 2, Qt::DashLine));
        Painter.drawRect(Frame);
    });
}

void TImagePanel::keyPressEvent(QKeyEvent* Event) {
    Guarded([&] {
        const int Current = FocusCell();
        // With an empty list or no cells, every key goes to the default handling.
        if (Current == 0) {
            QFrame::keyPressEvent(Event);
            return;
        }
        int Target = 0;
        switch (Event->key()) {
        case Qt::Key_Left:
            Target = NeighbourCell(Current, -1, 0);
            break;
        case Qt::Key_Right:
            Target = NeighbourCell(Current, 1, 0);
            break;
        case Qt::Key_Up:
            Target = NeighbourCell(Current, 0, -1);
            break;
        case Qt::Key_Down:
            Target = NeighbourCell(Current, 0, 1);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            // Activation keys click the focus cell as a mouse click would, including the
            // OnClickedImage report.
            ImageClick(FImages[std::size_t(Current)]);
            return;
        default:
            QFrame::keyPressEvent(Event);
            return;
        }
        if (Target == 0)
            Target = Current; // at the edge: stay, but show where the frame is
        HighlightControl(FImages[std::size_t(Target)]);
        TellKeyboardCell();
        // Reported as a hover, so the preview and status line follow the keyboard frame as they
        // follow the mouse.
        ImageMouseMove(FImages[std::size_t(Target)], Event->modifiers(), 0, 0);
    });
}

void TImagePanel::mousePressEvent(QMouseEvent* Event) {
    Guarded([&] {
        // Presses on the grid's background, and non-left presses the ring ignored, arrive here in
        // grid coordinates.
        if (OnMouseDown) {
            const QPoint P = Event->position().toPoint();
            OnMouseDown(this, Event->button(), Event->modifiers(), P.x(), P.y());
        }
    });
}
