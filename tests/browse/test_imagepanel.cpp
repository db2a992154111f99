// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/PictureLoader.h"
#include "browse/ThumbnailCache.h"
#include "browse/uImagePanel.h"
#include "core/FileNames.h"
#include "faults/FaultFixtures.h"
#include "TestSupport.h"
#include "widgets/AccessibleEvents.h"

#include <csignal>
#include <memory>
#include <QAccessible>
#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>
#include <QUrl>
#include <QWheelEvent>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A one-pixel GIF kept as Base64 so a test can write a real GIF file without a drawing step. The
// unreadable-pictures test puts it after three JPEGs to show that a file of another format in the
// same list still loads.
const QByteArray TinyGif =
    QByteArray::fromBase64("R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAICRAEAOw==");

// A folder of small real pictures: p01.jpg .. pNN.jpg in distinct colours.
class TPictures {
public:
    // Each picture gets its own hue from I * 13 mod 360, so no two of the first 27 share a colour.
    // Names are padded to two digits ("p01"), which keeps them in list order. A count of 0 gives
    // only an empty scratch folder for tests that save their own files.
    explicit TPictures(int Count) {
        for (int I = 1; I <= Count; ++I)
            Save(QStringLiteral("p%1.jpg").arg(I, 2, 10, QLatin1Char('0')),
                 QColor::fromHsv(I * 13 % 360, 200, 200));
    }
    // Every file of the fixture lies directly in its own temporary folder, which QTemporaryDir
    // removes with its contents when the fixture goes.
    QString Path(const QString& Name) const { return FDir.path() + QLatin1Char('/') + Name; }
    // Saves in the format the extension implies, so ".jpg", ".bmp" and ".png" names give files of
    // those kinds. The default 40 × 30 is small enough that a grid of them decodes quickly.
    void Save(const QString& Name, const QColor& Color, QSize Size = QSize(40, 30)) const {
        QImage Image(Size, QImage::Format_RGB32);
        Image.fill(Color);
        Image.save(Path(Name));
    }
    // Writes raw bytes under a picture name, for files that are not valid pictures. If the file
    // cannot be opened nothing is written and no error is reported.
    void Write(const QString& Name, const QByteArray& Bytes) const {
        QFile F(Path(Name));
        if (F.open(QIODevice::WriteOnly))
            F.write(Bytes);
    }
    // "path=caption" lines for p01..pNN with captions C1..CN.
    TStringList Lines(int Count) const {
        // Each entry reads "<full path>=C<n>", the same "path=caption" shape the panel's list
        // setter takes, so cell n shows caption "Cn".
        TStringList List;
        for (int I = 1; I <= Count; ++I)
            List.Add(Path(QStringLiteral("p%1.jpg").arg(I, 2, 10, QLatin1Char('0'))) +
                     QStringLiteral("=C%1").arg(I));
        return List;
    }

private:
    // Removed with everything saved in it when the fixture is destroyed.
    QTemporaryDir FDir;
};

// A 1000 × 600 panel with a chosen cell count and columns per row, and with captions shown. It
// records every click and hover callback so tests can check what the panel reported.
struct TGrid {
    TImagePanel Grid;
    QStringList Clicked;
    QStringList Hovered;
    // The row length and cell count are set before Resize so the first layout already uses them.
    // Captions are on, as in browse mode.
    explicit TGrid(int Cells = 16, int OnRow = 4) {
        Grid.resize(1000, 600);
        Grid.NImagesOnRow = OnRow;
        Grid.SetNImages(Cells);
        Grid.SetLabelVisible(true);
        Grid.Resize();
        // The click callback gets the caption (for example "C3") and the hover callback gets the
        // picture's path. Tests compare against these two lists.
        Grid.OnClickedImage = [this](QObject*, const QString& Name) { Clicked << Name; };
        Grid.OnOverImage = [this](QObject*, const QString& Name) { Hovered << Name; };
    }
    // Cells are numbered from 1. An empty string means the cell shows no picture.
    QString Shown(int Cell) const { return Grid.Image(Cell)->FileName(); }
    QString Caption(int Cell) const { return Grid.Label(Cell)->text(); }
};

// A caption as its label shows it: broken by the wrap rule, centred by the
// label rather than by the rule's leading blanks.
QString Fitted(const QString& Caption) {
    // Puts a caption through the same two steps the panel uses, so tests can compare a label's
    // text without repeating the wrap rule.
    return CaptionLines(WrapLabel(Caption));
}

// The desktop's thumbnail store of a test: a scratch XDG_CACHE_HOME, so no
// test reads or fills the player's own; put back as it was at the end.
class TScratchCacheHome {
public:
    // The member initialiser points XDG_CACHE_HOME at the scratch folder, which already exists
    // because FDir is declared, and so constructed, before FCacheHome.
    TScratchCacheHome() : FCacheHome("XDG_CACHE_HOME", QFile::encodeName(FDir.path())) {}
    // The destructor body runs before any member is destroyed, so the wait happens while the
    // folder and the environment value are still in place.
    ~TScratchCacheHome() {
        // Nothing may still be writing into the folder that goes now.
        WaitForThumbnailWrites();
    }
    // Copying would leave two objects restoring the same variable and removing the same folder.
    TScratchCacheHome(const TScratchCacheHome&) = delete;
    TScratchCacheHome& operator=(const TScratchCacheHome&) = delete;

    QString Path() const { return FDir.path(); }
    // Re-points the variable for this test only. The original value is still put back when the
    // object goes, because FCacheHome saved it at construction.
    void Point(const QString& Folder) const {
        qputenv("XDG_CACHE_HOME", QFile::encodeName(Folder));
    }
    // Every file below the store, temporary ones included.
    QStringList Files() const {
        // Hidden files are included so a leftover temporary file from an interrupted write would
        // show up. Sorting lets two listings be compared with QCOMPARE.
        QStringList Result;
        QDirIterator It(FDir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (It.hasNext())
            Result.append(It.next());
        Result.sort();
        return Result;
    }

private:
    // Declared before FCacheHome so it is built first and destroyed last.
    QTemporaryDir FDir;
    // Put back before the folder goes.
    TEnvironmentValue FCacheHome;
};

// The colour in the middle of the picture the loader gives for Box; an
// invalid colour for a broken picture.
QColor ShownColour(TPictureLoader& Loader, const QString& Path, const QSize& Box) {
    // Broken starts as true, so a result that leaves it unchanged still counts as broken.
    bool Broken = true;
    // The loader gives a QPixmap; converting it to QImage allows reading single pixel colours.
    const QImage Image = Loader.Load(Path, Box, Broken).toImage();
    if (Broken || Image.isNull())
        return QColor();
    // The centre pixel is used because it lies inside the picture whatever its scaled size, away
    // from any edge blending.
    return Image.pixelColor(Image.width() / 2, Image.height() / 2);
}

// JPEG moves a colour by a few steps.
bool Near(const QColor& Shown, const QColor& Expected) {
    // An invalid colour (a broken picture) never counts as near. Each channel may differ by up to
    // 11 steps, for example 255 shown as 244 still passes.
    return Shown.isValid() && qAbs(Shown.red() - Expected.red()) < 12 &&
           qAbs(Shown.green() - Expected.green()) < 12 && qAbs(Shown.blue() - Expected.blue()) < 12;
}

// Returns only the permission and special bits (mask 07777), so a folder made with 0700 compares
// equal to 0700. Returns −1 when stat fails, which never equals a mode.
int ModeOf(const QString& Path) {
    struct stat Info;
    return ::stat(QFile::encodeName(Path).constData(), &Info) == 0 ? int(Info.st_mode & 07777) : -1;
}

// Opened read-write because setting a file time needs an open file. If opening fails the time is
// left as it was.
void SetModified(const QString& Path, const QDateTime& Time) {
    QFile File(Path);
    if (File.open(QIODevice::ReadWrite))
        File.setFileTime(Time, QFileDevice::FileModificationTime);
}

// A thumbnail as another program would keep it for Path: a plain colour,
// the keys as given (Size and the picture's size only when asked).
QByteArray ThumbnailBytes(const QColor& Colour, const QSize& Size, const QString& Uri, qint64 MTime,
                          qint64 FileSize = -1) {
    // ARGB32 gives the thumbnail an alpha channel, like the ones the loader writes itself.
    QImage Image(Size, QImage::Format_ARGB32);
    Image.fill(Colour);
    Image.setText(QStringLiteral("Thumb::URI"), Uri);
    // A negative MTime or FileSize leaves that key out completely, which the damaged-thumbnail
    // test uses for its "no time" case.
    if (MTime >= 0)
        Image.setText(QStringLiteral("Thumb::MTime"), QString::number(MTime));
    if (FileSize >= 0)
        Image.setText(QStringLiteral("Thumb::Size"), QString::number(FileSize));
    QByteArray Bytes;
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::WriteOnly);
    // Saved to a buffer as PNG, so the Thumb:: texts are stored as PNG text entries that
    // QImage::text reads back.
    Image.save(&Buffer, "PNG");
    return Bytes;
}

void WriteFile(const QString& Path, const QByteArray& Bytes) {
    // Creates the thumbnail folders first, since tests write into "normal" before any loader has
    // made it.
    QDir().mkpath(QFileInfo(Path).path());
    QFile File(Path);
    // Truncate makes sure an older, longer file under the same name leaves no bytes behind.
    if (File.open(QIODevice::WriteOnly | QIODevice::Truncate))
        File.write(Bytes);
}

QString UriOf(const QString& Path) {
    // Percent-encoded as a file: URI and turned back into a string. The loader's Thumb::URI key
    // must match this exactly.
    return QString::fromLatin1(QUrl::fromLocalFile(Path).toEncoded());
}

qint64 SecondsOf(const QString& Path) {
    // Whole seconds since the epoch, the unit the Thumb::MTime key uses.
    return QFileInfo(Path).lastModified().toSecsSinceEpoch();
}

// Whether the kept thumbnail is one of the file as it is now, in its colour.
bool HoldsThumbnailOf(const QString& Picture, const QColor& Colour) {
    // Reads the normal-size thumbnail from wherever XDG_CACHE_HOME points at call time.
    const QImage Thumbnail(ThumbnailPath(Picture, NormalThumbnailEdge));
    // All four checks must pass: the URI names this file, the MTime and Size match the file as it
    // is now, and the centre colour is near the given one. A thumbnail of an older version of the
    // file fails on time or size even if its colour is right.
    return !Thumbnail.isNull() && Thumbnail.text(QStringLiteral("Thumb::URI")) == UriOf(Picture) &&
           Thumbnail.text(QStringLiteral("Thumb::MTime")).toLongLong() == SecondsOf(Picture) &&
           Thumbnail.text(QStringLiteral("Thumb::Size")).toLongLong() ==
               QFileInfo(Picture).size() &&
           Near(Thumbnail.pixelColor(Thumbnail.width() / 2, Thumbnail.height() / 2), Colour);
}

// A grid cell's box. At 100 × 75 it is within the normal thumbnail edge, so pictures shown at this
// size get a normal-size thumbnail (see the "grid cell" row of the thumbnail-size test).
const QSize CellBox(100, 75);

} // namespace

// Groups every panel, loader and thumbnail test. A few long test methods are declared here and
// defined after the class.
class TestImagePanel : public QObject {
    Q_OBJECT

private slots:
    // No test fills the player's own thumbnail store.
    void initTestCase() { FCacheHome = std::make_unique<TScratchCacheHome>(); }
    // Resetting the pointer runs the scratch store's destructor, which waits for pending writes
    // and restores the variable before the folder is removed.
    void cleanupTestCase() { FCacheHome.reset(); }

    // These four are defined after the class body.
    void arrowsMoveTheFrameAndEnterClicks();
    void theKeyboardsPictureIsTheFocusedOneForAScreenReader();
    void picturesStaySharpAtTheScreensDensity();
    void aShownGridDecodesEachPictureOnceAndAChangedFileAgain();
    // ------------------------------------------------------------ rules

    void cellToIndex_data() {
        // Cell is 1-based and ImIndex is the list index shown in cell 1. Count is the list length
        // and Index is the 0-based list index expected.
        QTest::addColumn<int>("Cell");
        QTest::addColumn<int>("ImIndex");
        QTest::addColumn<int>("Count");
        QTest::addColumn<int>("Index");
        // The first cell at window start 0 shows index 0.
        QTest::newRow("first cell") << 1 << 0 << 20 << 0;
        // Worked example: cell 3 with window start 4 gives 4 + 3 − 1 = 6.
        QTest::newRow("scrolled") << 3 << 4 << 20 << 6;
        // Cell 16 would be index 15, but only 5 lines exist, so the result is the last index, 4.
        QTest::newRow("past a short list") << 16 << 0 << 5 << 4;
        // An empty list still yields 0, not −1, so callers always get an index they can use.
        QTest::newRow("empty list") << 7 << 0 << 0 << 0;
        // A cell number below 1 is treated like cell 1.
        QTest::newRow("cell 0") << 0 << 0 << 20 << 0;
    }
    void cellToIndex() {
        QFETCH(int, Cell);
        QFETCH(int, ImIndex);
        QFETCH(int, Count);
        QFETCH(int, Index);
        // Calls the free function form with an explicit count, so the rule is checked without any
        // panel.
        QCOMPARE(CellToIndex(Cell, ImIndex, Count), Index);
    }

    void indexToCell_data() {
        // The reverse mapping, checked for a fixed 16-cell window.
        QTest::addColumn<int>("Index");
        QTest::addColumn<int>("ImIndex");
        QTest::addColumn<int>("Cell");
        // Index 6 with window start 4 gives cell 6 − 4 + 1 = 3.
        QTest::newRow("in window") << 6 << 4 << 3;
        // An index before the window maps to the first cell, 1.
        QTest::newRow("before window") << 1 << 4 << 1;
        // An index after the window maps to the last cell, 16.
        QTest::newRow("after window") << 30 << 4 << 16;
    }
    void indexToCell() {
        QFETCH(int, Index);
        QFETCH(int, ImIndex);
        QFETCH(int, Cell);
        QCOMPARE(IndexToCell(Index, ImIndex, 16), Cell);
    }

    void wrapLabel_data() {
        // Fitted is the exact text the wrap rule produces, blanks and line breaks included.
        QTest::addColumn<QString>("Text");
        QTest::addColumn<QString>("Fitted");
        // A short caption is padded on the left to 18 characters: 13 blanks plus 5 letters.
        QTest::newRow("five") << "Kenya" << QString(13, ' ') + "Kenya";
        // An empty caption becomes 18 blanks, a full line with no text.
        QTest::newRow("empty") << "" << QString(18, ' ');
        // Seventeen letters need one blank to reach 18.
        QTest::newRow("seventeen") << "Seventeen letters"
                                   << " Seventeen letters";
        // A caption longer than a line breaks at a blank, and each line is then padded separately,
        // with "\n\r" between them.
        QTest::newRow("31 with blank at 7")
            << "Bosnia and Herzegovina republic"
            << QString(11, ' ') + "Bosnia\n\r" + QString(6, ' ') + " and Herzegovina republic";
        // With no blank to break at, the first line is all blanks and the whole word goes on the
        // second line.
        QTest::newRow("no blank") << "Supercalifragilistic"
                                  << QString(18, ' ') + "\n\r" + QString(6, ' ') +
                                         "Supercalifragilistic";
        QTest::newRow("seventeen with blanks") << "Saint Vincent and"
                                               << " Saint Vincent and";
        // Twenty letters before the first blank are more than 18. The line is kept whole,
        // unpadded, and the break falls at that blank.
        QTest::newRow("blank after 18") << "Abcdefghijklmnopqrst uv"
                                        << "Abcdefghijklmnopqrst\n\r" + QString(5, ' ') + " uv";
    }
    void wrapLabel() {
        QFETCH(QString, Text);
        QFETCH(QString, Fitted);
        // Compares the wrap rule alone, without the step that strips its padding.
        QCOMPARE(WrapLabel(Text), Fitted);
    }

    // Captions were centred by the wrap rule's leading blanks, which in a
    // proportional font left them off-centre.
    void captionLines_data() {
        // Shown is the label text after CaptionLines has removed the wrap rule's blanks and "\r"
        // characters, keeping only the line breaks.
        QTest::addColumn<QString>("Text");
        QTest::addColumn<QString>("Shown");
        // A caption that fits keeps no padding.
        QTest::newRow("short") << "Kenya"
                               << "Kenya";
        QTest::newRow("empty") << ""
                               << "";
        // The break stays but the blanks on both lines are gone, so the label's own alignment
        // centres each line.
        QTest::newRow("31 with blank at 7") << "Bosnia and Herzegovina republic"
                                            << "Bosnia\nand Herzegovina republic";
        // The all-blank first line of the no-blank case is dropped, leaving the single word.
        QTest::newRow("no blank, no empty first line") << "Supercalifragilistic"
                                                       << "Supercalifragilistic";
        QTest::newRow("blank after 18") << "Abcdefghijklmnopqrst uv"
                                        << "Abcdefghijklmnopqrst\nuv";
    }
    void captionLines() {
        QFETCH(QString, Text);
        QFETCH(QString, Shown);
        // Runs both steps in the same order the panel does.
        QCOMPARE(CaptionLines(WrapLabel(Text)), Shown);
    }

    // Pictures were stretched to their box: a 2:1 flag showed at about
    // 1.25:1, and a tiny picture was blown up to a blur.
    void picturesKeepTheirProportions_data() {
        // Picture is the file's size and Drawn is the expected painted size in a 120 × 120 box.
        QTest::addColumn<QSize>("Picture");
        QTest::addColumn<QSize>("Drawn");
        // 400 × 200 scaled to fit 120 wide keeps its 2:1 shape: 120 × 60.
        QTest::newRow("wide 2:1") << QSize(400, 200) << QSize(120, 60);
        QTest::newRow("tall 1:2") << QSize(100, 200) << QSize(60, 120);
        // 20 × 10 could grow to 120 × 60, but enlarging stops at twice the size, 40 × 20.
        QTest::newRow("tiny, at most doubled") << QSize(20, 10) << QSize(40, 20);
        // A picture exactly the box's size is drawn one to one.
        QTest::newRow("exact fit") << QSize(120, 120) << QSize(120, 120);
    }
    void picturesKeepTheirProportions() {
        QFETCH(QSize, Picture);
        QFETCH(QSize, Drawn);
        // An empty scratch folder. The flag is saved as BMP so no compression shifts the green.
        TPictures Pictures(0);
        Pictures.Save(QStringLiteral("flag.bmp"), Qt::green, Picture);
        // A magenta background makes any part of the box not covered by the picture easy to tell
        // apart from the green.
        QWidget Back;
        Back.setAutoFillBackground(true);
        QPalette Colors = Back.palette();
        Colors.setColor(QPalette::Window, Qt::magenta);
        Back.setPalette(Colors);
        Back.resize(120, 120);
        TPictureBox Box(&Back);
        Box.setGeometry(0, 0, 120, 120);
        Box.SetFileName(Pictures.Path(QStringLiteral("flag.bmp")));
        // Grabbing the parent paints both the background and the box, as they appear on screen.
        const QImage Shot = Back.grab().toImage();
        QRect Green;
        for (int Y = 0; Y < Shot.height(); ++Y)
            for (int X = 0; X < Shot.width(); ++X) {
                const QColor C = Shot.pixelColor(X, Y);
                // Strongly green pixels with little red and blue, so anti-aliased edges blended
                // with magenta are left out.
                if (C.green() > 160 && C.red() < 96 && C.blue() < 96)
                    Green |= QRect(X, Y, 1, 1);
            }
        // One pixel of slack allows for rounding when scaling.
        QVERIFY(qAbs(Green.width() - Drawn.width()) <= 1);
        QVERIFY(qAbs(Green.height() - Drawn.height()) <= 1);
        // Centred in its box.
        QVERIFY(qAbs(Green.left() - (120 - Green.right() - 1)) <= 1);
        QVERIFY(qAbs(Green.top() - (120 - Green.bottom() - 1)) <= 1);
    }

    // Captions sat off-centre (centred by blanks) and where the click
    // frame's ring struck through them.
    void captionsAreCentredUnderTheirPictureAndClearOfTheFrame() {
        // Two cells per row in a four-cell grid give wide columns, so the caption has room on both
        // sides of its picture.
        TPictures Pictures(1);
        TGrid G(4, 2);
        // A white panel, so only the caption's dark ink falls below grey 128 in the grab.
        G.Grid.SetColor(0x00FFFFFF);
        TStringList Lines;
        // A caption whose ink is as wide on the left as on the right.
        Lines.Add(Pictures.Path(QStringLiteral("p01.jpg")) + QStringLiteral("=HIH"));
        // "HIH" has matching vertical strokes on both sides, so its ink is balanced.
        G.Grid.SetAllBitmapFiles(Lines);
        const QRect Picture = G.Grid.Image(1)->geometry();
        const QRect Caption = G.Grid.Label(1)->geometry();
        // An empty label geometry would make the ink scan below meaningless.
        QVERIFY(!Caption.isEmpty());
        const QImage Shot = G.Grid.grab().toImage();
        // The first column reaches half a column's width either side of its
        // picture's middle, which is three quarters of the picture's width.
        const int Middle = Picture.center().x();
        const int Reach = Picture.width() * 3 / 4;
        QRect Ink;
        // Scans only the rows between the picture's bottom and the caption's bottom, and only
        // within this column, so the picture and neighbouring cells are excluded.
        for (int Y = Picture.bottom() + 1; Y < std::min(Shot.height(), Caption.bottom() + 1); ++Y)
            for (int X = std::max(Middle - Reach, 0); X < Middle + Reach; ++X)
                if (qGray(Shot.pixel(X, Y)) < 128)
                    Ink |= QRect(X, Y, 1, 1);
        QVERIFY(!Ink.isEmpty());
        // The middle is taken between pixel edges (left and right + 1), the same way for ink and
        // picture, so they can be compared to within one pixel.
        const double InkMiddle = (Ink.left() + Ink.right() + 1) / 2.0;
        const double PictureMiddle = (Picture.left() + Picture.right() + 1) / 2.0;
        QVERIFY2(qAbs(InkMiddle - PictureMiddle) <= 1.0,
                 qPrintable(
                     QStringLiteral("ink at %1, picture at %2").arg(InkMiddle).arg(PictureMiddle)));
        // Clicking shows the highlight frame, whose ring must then stay clear of the caption
        // below.
        G.Grid.ImageClick(G.Grid.Image(1));
        QVERIFY(G.Grid.FrameShown());
        QVERIFY(!G.Grid.Frame()->geometry().intersects(G.Grid.Label(1)->geometry()));
    }

    void verticalLayout() {
        // 400 × 320, 4 × 4: u = 400 div 15 = 26, v = 300 div 13 = 23.
        const auto Places = GridLayout(ImagePanelVertical, 400, 320, 16, 4);
        QCOMPARE(int(Places.size()), 16);
        // With u = 26 and v = 23: x = u / 2 = 13, y = v = 23, width 2u = 52, height 2v = 46.
        QCOMPARE(Places[0].Picture, QRect(13, 23, 52, 46));
        // The label starts at the left of its column, just under the picture: 23 + 46 = 69.
        QCOMPARE(Places[0].Label, QPoint(0, 69));
        // A column is 3u = 78 wide, which is also the label's width.
        QCOMPARE(Places[0].LabelWidth, 78);
        // Cell 6: row 2, column 2.
        QCOMPARE(Places[5].Picture, QRect(91, 92, 52, 46));
        QCOMPARE(Places[5].Label, QPoint(78, 138));
    }

    void horizontalLayout() {
        // 4 columns of 4, numbered down each column: u = 400 div 13 = 30, v = 300 div 15 = 20.
        const auto Places = GridLayout(ImagePanelHorizontal, 400, 320, 16, 4);
        // x = u = 30, y = v = 20, width 2u = 60, height 2v = 40.
        QCOMPARE(Places[0].Picture, QRect(30, 20, 60, 40));
        // The next cell down is 3v = 60 lower: y = 20 + 60 = 80.
        QCOMPARE(Places[1].Picture, QRect(30, 80, 60, 40));
        // The second column is 3u = 90 further right: x = 30 + 90 = 120.
        QCOMPARE(Places[4].Picture, QRect(120, 20, 60, 40));
        // The label's y is the picture's bottom, 20 + 40 = 60.
        QCOMPARE(Places[4].Label, QPoint(60, 60));
    }

    void saneShapes_data() {
        // Placed is how many places the layout returns for the given row length and cell count.
        QTest::addColumn<int>("OnRow");
        QTest::addColumn<int>("Cells");
        QTest::addColumn<int>("Placed");
        // A row length of 0 or less still places every cell instead of dividing by zero.
        QTest::newRow("zero on a row") << 0 << 16 << 16;
        QTest::newRow("negative on a row") << -3 << 16 << 16;
        // A row longer than the cell count is cut to the cells there are.
        QTest::newRow("more on a row than cells") << 8 << 4 << 4;
        // With 5 per row, 16 cells make three full rows (15) plus one extra cell, and that
        // incomplete row is not placed.
        QTest::newRow("partial row left out") << 5 << 16 << 15;
    }
    void saneShapes() {
        QFETCH(int, OnRow);
        QFETCH(int, Cells);
        QFETCH(int, Placed);
        // Both orientations must give the same count for the same input.
        QCOMPARE(int(GridLayout(ImagePanelVertical, 400, 300, Cells, OnRow).size()), Placed);
        QCOMPARE(int(GridLayout(ImagePanelHorizontal, 400, 300, Cells, OnRow).size()), Placed);
    }

    void saneGridSize_data() {
        // X and Y are passed by reference and clamped in place.
        QTest::addColumn<int>("X");
        QTest::addColumn<int>("Y");
        QTest::addColumn<int>("SaneX");
        QTest::addColumn<int>("SaneY");
        QTest::newRow("usual") << 4 << 4 << 4 << 4;
        // Any value below 1 is raised to 1.
        QTest::newRow("zero rows") << 0 << 4 << 1 << 4;
        QTest::newRow("zero on a row") << 4 << 0 << 4 << 1;
        // 20 × 20 = 400 cells exceeds the 100 allowed, so X drops to 5, giving 5 × 20 = 100.
        QTest::newRow("too many cells") << 20 << 20 << 5 << 20;
        QTest::newRow("negative") << -2 << -7 << 1 << 1;
        // 10 × 10 is exactly the limit and is left unchanged.
        QTest::newRow("hundred") << 10 << 10 << 10 << 10;
    }
    void saneGridSize() {
        QFETCH(int, X);
        QFETCH(int, Y);
        SaneGridSize(X, Y);
        // QTEST compares each clamped value with its data column.
        QTEST(X, "SaneX");
        QTEST(Y, "SaneY");
    }

    // ------------------------------------------------------------ cells and lists

    void cellLimit() {
        // A panel that is never shown, so only its cell bookkeeping is exercised.
        TImagePanel Grid;
        Grid.SetNImages(16);
        try {
            // One more than the limit throws ETooManyImages.
            Grid.SetNImages(101);
            QFAIL("101 cells accepted");
        } catch (const ETooManyImages& E) {
            QCOMPARE(E.Message(), QStringLiteral("Too many Images on panel"));
        }
        // A rejected count leaves the earlier count of 16 in place.
        QCOMPARE(Grid.NImages(), 16);
        Grid.SetNImages(100);
        // Exactly 100 cells is allowed, and cell 100 exists.
        QVERIFY(Grid.Image(100));
        Grid.SetNImages(2);
        // Shrinking to 2 removes the higher cells, so Image(3) returns null.
        QVERIFY(!Grid.Image(3));
    }

    void emptyGridShowsNothing() {
        // No list has been set, so every cell and caption must be empty.
        TGrid G;
        for (int K = 1; K <= 16; ++K) {
            QVERIFY(G.Shown(K).isEmpty());
            QVERIFY(G.Caption(K).isEmpty());
        }
        // With no lines there is nothing to scroll.
        QVERIFY(G.Grid.ScrollBar()->isHidden());
    }

    // The cells past the end of a short list all showed its last picture,
    // which answered clicks and hovering as that picture.
    void shortListLeavesTheOtherCellsEmpty() {
        // Five lines in a 16-cell grid.
        TPictures Pictures(5);
        TGrid G;
        G.Grid.SetAllBitmapFiles(Pictures.Lines(5));
        QCOMPARE(G.Shown(1), Pictures.Path(QStringLiteral("p01.jpg")));
        QCOMPARE(G.Shown(5), Pictures.Path(QStringLiteral("p05.jpg")));
        QCOMPARE(G.Caption(5), Fitted(QStringLiteral("C5")));
        for (int K = 6; K <= 16; ++K) {
            QVERIFY(G.Shown(K).isEmpty());
            QVERIFY(G.Caption(K).isEmpty());
            QVERIFY(G.Grid.Image(K)->isHidden());
            // Clicks and hovers on the hidden empty cells must reach neither callback.
            G.Grid.ImageClick(G.Grid.Image(K));
            G.Grid.ImageMouseMove(G.Grid.Image(K), {}, 1, 1);
        }
        QVERIFY(G.Clicked.isEmpty());
        QVERIFY(G.Hovered.isEmpty());
        QVERIFY(G.Grid.ScrollBar()->isHidden());
        // The cell count stays 16 however short the list is.
        QCOMPARE(G.Grid.ImageCount(), 16);
        // Loaded shows no raw line under an empty cell either.
        G.Grid.Loaded();
        QVERIFY(G.Caption(6).isEmpty());
        // A longer list fills them again.
        TStringList Twice = Pictures.Lines(5);
        // Doubles the list to 10 lines. Cell 10 then holds the copy of p05, the tenth line.
        for (int I = 0; I < 5; ++I)
            Twice.Add(Twice[I]);
        G.Grid.SetAllBitmapFiles(Twice);
        QCOMPARE(G.Shown(10), Pictures.Path(QStringLiteral("p05.jpg")));
        // A cell hidden earlier is shown again once it has a picture.
        QVERIFY(!G.Grid.Image(10)->isHidden());
    }

    void emptyListKeepsThePreviousOne() {
        TPictures Pictures(20);
        TGrid G;
        G.Grid.SetAllBitmapFiles(Pictures.Lines(20));
        G.Grid.SetImIndex(2);
        // An empty list is ignored: the 20 lines and the scroll position 2 both stay.
        G.Grid.SetAllBitmapFiles(TStringList());
        QCOMPARE(G.Grid.AllBitmapFiles().Count(), 20);
        QCOMPARE(G.Grid.ImIndex(), 2);
    }

    void longListScrolls() {
        TPictures Pictures(20);
        TGrid G;
        G.Grid.SetAllBitmapFiles(Pictures.Lines(20));
        QVERIFY(!G.Grid.ScrollBar()->isHidden());
        // 20 lines in 16 cells: the first visible index can go from 0 to 20 − 16 = 4, and a page
        // is the whole grid.
        QCOMPARE(G.Grid.ScrollBar()->maximum(), 4);
        QCOMPARE(G.Grid.ScrollBar()->pageStep(), 16);
        // 10 is past the maximum and is clamped to 4, so cell 1 shows the fifth picture.
        G.Grid.SetImIndex(10);
        QCOMPARE(G.Grid.ImIndex(), 4);
        QCOMPARE(G.Shown(1), Pictures.Path(QStringLiteral("p05.jpg")));
        // A negative start is clamped to 0.
        G.Grid.SetImIndex(-3);
        QCOMPARE(G.Grid.ImIndex(), 0);
    }

    // Every scroll step fired a click on the first visible picture: in a
    // level each one was judged as an answer, in browse mode it selected.
    void scrollingNeverClicksAPicture_data() {
        QTest::addColumn<QString>("How");
        // Each row scrolls a different way. All of them must scroll without clicking anything.
        QTest::newRow("arrow of the bar") << "arrow";
        QTest::newRow("page of the bar") << "page";
        QTest::newRow("dragging the bar") << "drag";
        QTest::newRow("wheel over the bar") << "wheel bar";
        QTest::newRow("wheel over the grid") << "wheel grid";
    }
    void scrollingNeverClicksAPicture() {
        QFETCH(QString, How);
        // 40 lines in 16 cells leave the bar room to move.
        TPictures Pictures(40);
        TGrid G;
        G.Grid.SetAllBitmapFiles(Pictures.Lines(40));
        QScrollBar* Bar = G.Grid.ScrollBar();
        if (How == "arrow") {
            Bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        } else if (How == "page") {
            Bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        } else if (How == "drag") {
            // Pressing, moving and releasing the slider imitates a drag, which sends the same
            // signals a mouse drag does.
            Bar->setSliderDown(true);
            Bar->setSliderPosition(3);
            Bar->setSliderDown(false);
        } else {
            QWidget* Target = How == "wheel bar" ? static_cast<QWidget*>(Bar) : &G.Grid;
            // One notch of a wheel turned down (−120 on the y axis), with no buttons and no
            // modifier keys.
            QWheelEvent Wheel(QPointF(5, 5), Target->mapToGlobal(QPointF(5, 5)), QPoint(),
                              QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                              false);
            // Sent directly to the widget, so no window has to be shown.
            QApplication::sendEvent(Target, &Wheel);
        }
        // Every way must have moved the window off 0; otherwise the checks after it would prove
        // nothing.
        QVERIFY(G.Grid.ImIndex() > 0);
        QVERIFY(G.Clicked.isEmpty());
        QVERIFY(!G.Grid.FrameShown());
        // What is shown first is told as if hovered, for the status line.
        QCOMPARE(G.Hovered.last(), G.Shown(1));
    }

    // A file replaced by one of the same size kept its old picture when only
    // the size was compared.
    void aPictureReplacedByOneOfTheSameSizeIsReadAgain() {
        // An empty folder; the test writes its own BMP file.
        TPictures Pictures(0);
        const QString Path = Pictures.Path(QStringLiteral("same.bmp"));
        QImage Red(20, 10, QImage::Format_RGB32);
        Red.fill(Qt::red);
        // BMP is uncompressed, so a 20 × 10 picture in another colour has exactly the same byte
        // count.
        QVERIFY(Red.save(Path, "BMP"));
        bool Broken = true;
        // The process-wide loader, whose cache lasts across tests, so this test counts decodes
        // relative to a starting value.
        TPictureLoader& Loader = TPictureLoader::Instance();
        QCOMPARE(Loader.Load(Path, QSize(20, 10), Broken).toImage().pixelColor(5, 5),
                 QColor(Qt::red));
        const qint64 Size = QFileInfo(Path).size();
        const QDateTime Before = QFileInfo(Path).lastModified();

        QImage Blue(20, 10, QImage::Format_RGB32);
        Blue.fill(Qt::blue);
        QVERIFY(Blue.save(Path, "BMP"));
        QFile File(Path);
        QVERIFY(File.open(QIODevice::ReadWrite));
        // Moves the modification time 5 seconds forward, so it differs from the first load even
        // where times are kept in whole seconds.
        QVERIFY(File.setFileTime(Before.addSecs(5), QFileDevice::FileModificationTime));
        File.close();
        // Confirms the size really is unchanged, so only the time can reveal the change.
        QCOMPARE(QFileInfo(Path).size(), Size);

        const int Decodes = Loader.DecodeCount();
        QCOMPARE(Loader.Load(Path, QSize(20, 10), Broken).toImage().pixelColor(5, 5),
                 QColor(Qt::blue));
        // Exactly one new decode: the changed file was read again, not served from the cache.
        QCOMPARE(Loader.DecodeCount(), Decodes + 1);
        QVERIFY(!Broken);
    }

    void captionsComeFromTheFirstLineOfAPath() {
        TPictures Pictures(3);
        TGrid G;
        // Two lines point to the same file with different letter case, and one has an empty
        // caption.
        TStringList Lines;
        Lines.Add(Pictures.Path(QStringLiteral("p01.jpg")) + QStringLiteral("=First"));
        Lines.Add(Pictures.Path(QStringLiteral("P01.JPG")) + QStringLiteral("=Second"));
        Lines.Add(Pictures.Path(QStringLiteral("p02.jpg")) + QStringLiteral("="));
        Lines.Add(Pictures.Path(QStringLiteral("p03.jpg")) + QStringLiteral("=<b>bold</b>"));
        G.Grid.SetAllBitmapFiles(Lines);
        // Index 1 (the "P01.JPG" line) reports "First": a path is matched ignoring case, and the
        // first line for that path supplies its caption.
        QCOMPARE(G.Grid.GetCaption(1), QStringLiteral("First"));
        // An empty caption falls back to the file's base name.
        QCOMPARE(G.Grid.GetCaption(2), QStringLiteral("p02"));
        // Cell 3 shows index 2, whose caption is the fallback name.
        QCOMPARE(G.Caption(3), Fitted(QStringLiteral("p02")));
        // Captions from files are shown as they are, never as markup.
        QCOMPARE(G.Grid.Label(4)->textFormat(), Qt::PlainText);
        QCOMPARE(G.Caption(4), Fitted(QStringLiteral("<b>bold</b>")));
    }

    void longCaptionsAreCutToTheirColumn_data() {
        QTest::addColumn<QString>("Long");
        // A caption containing tags that look like markup.
        QTest::newRow("markup") << QStringLiteral(
            "A <i>caption</i> much longer than its narrow column");
        // An escaped "&" without a "<" left Qt taking the tip for plain text:
        // it showed "&amp;".
        QTest::newRow("ampersand")
            << QStringLiteral("Fish & Chips, a caption much longer than its narrow column");
    }

    // Long captions ran across the neighbouring columns.
    void longCaptionsAreCutToTheirColumn() {
        QFETCH(QString, Long);
        TPictures Pictures(1);
        TGrid G;
        // At 400 wide each column is 3 × (400 div 15) = 78 pixels.
        G.Grid.resize(400, 300);
        G.Grid.Resize();
        TStringList Lines;
        // The caption is everything after the first "=".
        Lines.Add(Pictures.Path(QStringLiteral("p01.jpg")) + QLatin1Char('=') + Long);
        G.Grid.SetAllBitmapFiles(Lines);
        QLabel* Caption = G.Grid.Label(1);
        // A cut caption ends in an ellipsis (U+2026).
        QVERIFY(Caption->text().contains(QChar(0x2026)));
        QVERIFY(Caption->width() <= 3 * (400 / 15));
        // The tip tells the whole caption as written, as Qt shows it.
        const QString Tip = G.Grid.Image(1)->toolTip();
        QTextDocument Shown;
        // mightBeRichText is the same guess a Qt tooltip makes, so the document parses the tip as
        // it would be shown.
        if (Qt::mightBeRichText(Tip))
            Shown.setHtml(Tip);
        else
            Shown.setPlainText(Tip);
        // Read back as plain text, the tip must give the caption exactly, whether the panel
        // escaped it as HTML or left it plain.
        QCOMPARE(Shown.toPlainText(), Long);
        // A hidden caption is not given away by a tip.
        G.Grid.SetLabelVisible(false);
        // Loaded, then a refresh, so the hidden state reaches the tips.
        G.Grid.Loaded();
        G.Grid.RefreshImages();
        QVERIFY(G.Grid.Image(1)->toolTip().isEmpty());
    }

    void plainPathsAreAccepted() {
        TPictures Pictures(2);
        TGrid G;
        TStringList Lines;
        // A line with no "=" at all.
        Lines.Add(Pictures.Path(QStringLiteral("p02.jpg")));
        G.Grid.SetAllBitmapFiles(Lines);
        QCOMPARE(G.Shown(1), Pictures.Path(QStringLiteral("p02.jpg")));
        // With no caption given, the caption is the base name without its extension.
        QCOMPARE(G.Grid.GetCaption(0), QStringLiteral("p02"));
    }

    void markGuessedShowsOneCaption() {
        TPictures Pictures(6);
        TGrid G;
        // Captions hidden, as in a level, so marking one is the only way it becomes visible.
        G.Grid.SetLabelVisible(false);
        G.Grid.SetAllBitmapFiles(Pictures.Lines(6));
        const QString Path3 = Pictures.Path(QStringLiteral("p03.jpg"));
        QVERIFY(!G.Grid.IsNameShown(Path3));
        QVERIFY(G.Grid.Label(3)->isHidden());
        // Marks lines by whole caption. "C3" is cell 3's line.
        G.Grid.MarkGuessed(QStringLiteral("C3"), false);
        QVERIFY(!G.Grid.Label(3)->isHidden());
        QVERIFY(G.Grid.Label(2)->isHidden());
        // IsNameShown answers by path, true once the line's caption is visible.
        QVERIFY(G.Grid.IsNameShown(Path3));
        // A path that is in no line is never shown.
        QVERIFY(!G.Grid.IsNameShown(QStringLiteral("no such line")));
        // A new list clears the marks.
        G.Grid.SetAllBitmapFiles(Pictures.Lines(6));
        QVERIFY(!G.Grid.IsNameShown(Path3));
    }

    // Marking found the last line that held the text anywhere: marking Cat
    // revealed the Catfish after it and left the other cat hidden.
    void markGuessedRevealsEveryPictureOfTheWholeCaption_data() {
        QTest::addColumn<QString>("Text");
        // Marked holds the 0-based line indices expected to be marked.
        QTest::addColumn<QList<int>>("Marked");
        // Both lines whose caption is exactly "Cat" are marked; "Catfish" is not.
        QTest::newRow("two of one caption") << "Cat" << QList<int>{0, 2};
        QTest::newRow("longer caption") << "Catfish" << QList<int>{1};
        // Matching is case-sensitive: "cat" marks only the lowercase line.
        QTest::newRow("letter case counts") << "cat" << QList<int>{4};
        // A line with an empty caption is matched by its fallback, the file's base name.
        QTest::newRow("file-name caption") << "p04" << QList<int>{3};
        // A caption is matched whole, so a substring marks nothing, whether of a caption or of a
        // path.
        QTest::newRow("part of a caption") << "fish" << QList<int>{};
        QTest::newRow("part of a path") << "p0" << QList<int>{};
    }
    void markGuessedRevealsEveryPictureOfTheWholeCaption() {
        QFETCH(QString, Text);
        QFETCH(QList<int>, Marked);
        TPictures Pictures(5);
        TGrid G;
        G.Grid.SetLabelVisible(false);
        TStringList Lines;
        Lines.Add(Pictures.Path(QStringLiteral("p01.jpg")) + QStringLiteral("=Cat"));
        Lines.Add(Pictures.Path(QStringLiteral("p02.jpg")) + QStringLiteral("=Catfish"));
        Lines.Add(Pictures.Path(QStringLiteral("p03.jpg")) + QStringLiteral("=Cat"));
        Lines.Add(Pictures.Path(QStringLiteral("p04.jpg")) + QStringLiteral("="));
        Lines.Add(Pictures.Path(QStringLiteral("p05.jpg")) + QStringLiteral("=cat"));
        G.Grid.SetAllBitmapFiles(Lines);
        G.Grid.MarkGuessed(Text, false);
        for (int I = 0; I < Lines.Count(); ++I) {
            QCOMPARE(G.Grid.IsGuessed(I), Marked.contains(I));
            QCOMPARE(G.Grid.Label(I + 1)->isHidden(), !Marked.contains(I));
        }
    }

    // A row of the list was found by any line holding its text: the row
    // "Lion" brought "Lionfish" into view, "Name 1" brought "Name 19".
    void findImageMatchesTheWholeCaption_data() {
        QTest::addColumn<QString>("Text");
        // Found is the 0-based line index FindImage returns. 0 also stands for no match.
        QTest::addColumn<int>("Found");
        QTest::newRow("a caption another one begins with") << "Lion" << 0;
        QTest::newRow("the longer caption") << "Lionfish" << 1;
        QTest::newRow("a number another one begins with") << "Name 1" << 2;
        QTest::newRow("the longer number") << "Name 19" << 3;
        QTest::newRow("the last of two pictures") << "Cat" << 6;
        QTest::newRow("letter case counts") << "lion" << 8;
        QTest::newRow("file-name caption") << "p08" << 7;
        // A part of a caption, a part of a path and an unknown caption all return 0.
        QTest::newRow("part of a caption") << "fish" << 0;
        QTest::newRow("part of a path") << "p0" << 0;
        QTest::newRow("no such caption") << "Zebra" << 0;
    }
    void findImageMatchesTheWholeCaption() {
        QFETCH(QString, Text);
        QFETCH(int, Found);
        TPictures Pictures(9);
        // Two columns of four cells, so nine lines need scrolling.
        TGrid G(4, 2);
        TStringList Lines;
        const QStringList Captions{"Lion", "Lionfish", "Name 1", "Name 19", "Cat",
                                   "Dog",  "Cat",      "",       "lion"};
        for (int I = 0; I < Captions.size(); ++I)
            Lines.Add(Pictures.Path(QStringLiteral("p%1.jpg").arg(I + 1, 2, 10, QLatin1Char('0'))) +
                      QLatin1Char('=') + Captions[I]);
        G.Grid.SetAllBitmapFiles(Lines);
        G.Grid.SetImIndex(5);
        // With false, FindImage only looks; the window stays at 5.
        QCOMPARE(G.Grid.FindImage(Text, false), Found);
        QCOMPARE(G.Grid.ImIndex(), 5);
        // Scrolling brings that very picture into view.
        QCOMPARE(G.Grid.FindImage(Text, true), Found);
        QCOMPARE(G.Shown(G.Grid.IndexToCell(Found)), PathOfLine(Lines[Found]));
    }

    // Whether a caption shows was kept twice, in LabelVisible and in a mark
    // per line copied from it when the list was set: turned off, the
    // captions came back at the next scroll, and a screen reader went on
    // hearing them; turned on, it still heard "hidden picture".
    void theShownStateReachesTheCellsAtOnce_data() {
        QTest::addColumn<bool>("Before");
        QTest::addColumn<bool>("After");
        QTest::addColumn<bool>("Answered");
        QTest::newRow("hidden, then shown") << false << true << false;
        QTest::newRow("shown, then hidden") << true << false << false;
        QTest::newRow("shown, then hidden, one answered") << true << false << true;
        QTest::newRow("hidden, one answered, then shown") << false << true << true;
        QTest::newRow("hidden, one answered, stays hidden") << false << false << true;
    }
    void theShownStateReachesTheCellsAtOnce() {
        QFETCH(bool, Before);
        QFETCH(bool, After);
        QFETCH(bool, Answered);
        TPictures Pictures(6);
        // Four cells, two per row, in a 400 × 300 panel. That gives columns too narrow for the
        // long caption, so its cell gets a tip.
        TGrid G(4, 2);
        G.Grid.resize(400, 300);
        G.Grid.Resize();
        G.Grid.SetLabelVisible(Before);
        TStringList Lines = Pictures.Lines(6);
        // A caption too long for its column, whose whole text is a tip.
        const QString Long = QStringLiteral("A caption far longer than any column of this grid");
        Lines.SetStrings(2, Pictures.Path(QStringLiteral("p03.jpg")) + QLatin1Char('=') + Long);
        G.Grid.SetAllBitmapFiles(Lines);
        if (Answered)
            G.Grid.MarkGuessed(QStringLiteral("C2"), false);
        // The change under test: a single call must reach every cell, with no refresh in between.
        G.Grid.SetLabelVisible(After);
        const auto CheckCells = [&](const char* When) {
            for (int Cell = 1; Cell <= 4; ++Cell) {
                // Maps each visible cell to its list line, so the check also holds after the
                // window moves.
                const int I = G.Grid.CellToIndex(Cell);
                // A caption shows when all are shown, or for the one answered line.
                const bool Shown = After || (Answered && I == 1);
                const QString Path = PathOfLine(Lines[I]);
                const QString Where = QStringLiteral("%1, cell %2").arg(When).arg(Cell);
                QVERIFY2(G.Grid.Label(Cell)->isHidden() == !Shown, qPrintable(Where));
                QVERIFY2(G.Grid.IsNameShown(Path) == Shown, qPrintable(Where));
                // The name a screen reader gets: the caption when shown, otherwise text beginning
                // "hidden picture".
                const QString Heard = G.Grid.CellAccessibleName(Cell);
                QVERIFY2(Shown ? Heard == G.Grid.GetCaption(I) : Heard.startsWith("hidden picture"),
                         qPrintable(Where + QStringLiteral(": ") + Heard));
                // Only the long caption's line has a tip to give away, and that tip must follow
                // the caption's state.
                if (I == 2)
                    QVERIFY2(G.Grid.Image(Cell)->toolTip().isEmpty() == !Shown, qPrintable(Where));
            }
        };
        CheckCells("at once");
        // The window moved: every cell shown again from the list.
        G.Grid.SetImIndex(1);
        CheckCells("after a scroll");
        G.Grid.SetImIndex(0);
        CheckCells("scrolled back");
    }

    void clickHighlightsUntilTheNextRefresh() {
        TPictures Pictures(20);
        TGrid G;
        G.Grid.SetAllBitmapFiles(Pictures.Lines(20));
        // Shown and exposed, because mouseClick sends real events to a visible widget.
        G.Grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&G.Grid));
        // The click is reported by caption, and the frame is put around cell 3.
        QTest::mouseClick(G.Grid.Image(3), Qt::LeftButton);
        QCOMPARE(G.Clicked, QStringList{QStringLiteral("C3")});
        QVERIFY(G.Grid.FrameShown());
        QCOMPARE(G.Grid.SelectedNumber(), 3);
        // The frame extends 5 pixels beyond the picture on every side.
        QCOMPARE(G.Grid.Frame()->geometry(), G.Grid.Image(3)->geometry().adjusted(-5, -5, 5, 5));
        // A press on the frame counts as a click on the highlighted picture.
        QTest::mouseClick(G.Grid.Frame(), Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(G.Clicked.size(), 2);
        // A refresh removes the highlight.
        G.Grid.RefreshImages();
        QVERIFY(!G.Grid.FrameShown());
    }

    void hoverReportsThePath() {
        TPictures Pictures(3);
        TGrid G;
        G.Grid.SetAllBitmapFiles(Pictures.Lines(3));
        // A hover reports the picture's path, not its caption.
        G.Grid.ImageMouseMove(G.Grid.Image(2), {}, 1, 1);
        QCOMPARE(G.Hovered, QStringList{Pictures.Path(QStringLiteral("p02.jpg"))});
        // A move with no picture reports nothing.
        G.Grid.ImageMouseMove(nullptr, {}, 1, 1);
        QCOMPARE(G.Hovered.size(), 1);
    }

    void loadedShowsRawLinesAndResetsTheWindow() {
        TPictures Pictures(20);
        TGrid G;
        // Captions hidden and one line marked, to show that Loaded clears both.
        G.Grid.SetLabelVisible(false);
        G.Grid.SetAllBitmapFiles(Pictures.Lines(20));
        G.Grid.MarkGuessed(QStringLiteral("C2"), false);
        G.Grid.SetImIndex(4);
        // Loaded returns the window to 0, shows each raw "path=caption" line as a caption, and
        // drops the guessed marks.
        G.Grid.Loaded();
        QCOMPARE(G.Grid.ImIndex(), 0);
        QCOMPARE(G.Caption(1), Pictures.Lines(1)[0]);
        QVERIFY(!G.Grid.IsGuessed(1));
    }

    void zeroOnARowStillLaysOut() {
        TPictures Pictures(4);
        // Zero cells per row, which the layout must still handle.
        TGrid G(4, 0);
        G.Grid.SetAllBitmapFiles(Pictures.Lines(4));
        G.Grid.Resize();
        // A positive width shows cell 4 was placed.
        QVERIFY(G.Grid.Image(4)->width() > 0);
    }

    // ------------------------------------------------------------ pictures

    void unreadablePicturesShowAsBroken_data() {
        // Each row is the content of a ".jpg" file that cannot be decoded.
        QTest::addColumn<QByteArray>("Bytes");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("text named jpg") << QByteArray("this is not a picture\n");
        // Thirteen bytes of a file header with nothing after it.
        QTest::newRow("truncated jpeg")
            << QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01", 13);
    }
    void unreadablePicturesShowAsBroken() {
        QFETCH(QByteArray, Bytes);
        TPictures Pictures(3);
        // Only the second of three JPEGs is replaced, so broken and good cells sit side by side.
        Pictures.Write(QStringLiteral("p02.jpg"), Bytes);
        Pictures.Write(QStringLiteral("p04.gif"), TinyGif);
        TGrid G;
        TStringList Lines = Pictures.Lines(3);
        Lines.Add(Pictures.Path(QStringLiteral("p04.gif")) + QStringLiteral("=Gif"));
        G.Grid.SetAllBitmapFiles(Lines);
        // Cells on either side of the broken one still load.
        QVERIFY(!G.Grid.Image(1)->IsBroken());
        QVERIFY(G.Grid.Image(2)->IsBroken());
        QVERIFY(!G.Grid.Image(3)->IsBroken());
        // The GIF is listed after the JPEGs under its own name and must load as well.
        QVERIFY(G.Grid.Image(4)->HasPicture());
        // The caption is shown whatever happened to its picture.
        QCOMPARE(G.Caption(3), Fitted(QStringLiteral("C3")));
        // Painting a broken cell must not raise either.
        G.Grid.Image(2)->grab();
    }

    void scrollingBackDecodesNothing() {
        TPictures Pictures(20);
        TGrid G;
        G.Grid.SetAllBitmapFiles(Pictures.Lines(20));
        // HasPicture forces each visible cell to load its picture, so decode counts are settled
        // when read.
        auto LoadAll = [&] {
            for (int K = 1; K <= 16; ++K)
                G.Grid.Image(K)->HasPicture();
        };
        LoadAll();
        G.Grid.SetImIndex(4);
        LoadAll();
        const int Decodes = TPictureLoader::Instance().DecodeCount();
        G.Grid.SetImIndex(0);
        LoadAll();
        // Scrolling back to 0 is served from the cache: no new decodes.
        QCOMPARE(TPictureLoader::Instance().DecodeCount(), Decodes);

        // A picture changed on disk is read again at the next refresh.
        Pictures.Save(QStringLiteral("p01.jpg"), Qt::black, QSize(64, 48));
        G.Grid.RefreshImages();
        LoadAll();
        // Only the changed file is decoded again.
        QCOMPARE(TPictureLoader::Instance().DecodeCount(), Decodes + 1);
    }

    void picturesAreDecodedNearTheirShownSize() {
        TPictures Pictures(0);
        // A picture far larger than its box.
        Pictures.Save(QStringLiteral("big.jpg"), Qt::green, QSize(1600, 1200));
        bool Broken = true;
        const QPixmap Picture = TPictureLoader::Instance().Load(
            Pictures.Path(QStringLiteral("big.jpg")), QSize(100, 70), Broken);
        QVERIFY(!Broken);
        // The decode is scaled down while reading: at most 128 × 96, never the full 1600 × 1200.
        QVERIFY(Picture.width() <= 128 && Picture.height() <= 96);
        // For a picture smaller than the box, the decode size is the picture's own size, never
        // enlarged.
        QCOMPARE(TPictureLoader::DecodeSize(QSize(100, 70), QSize(40, 30)), QSize(40, 30));
    }

    // ------------------------------------------------------------ thumbnails

    void thumbnailsAreNamedAsTheDesktopNamesThem_data() {
        // CacheHome is the value of XDG_CACHE_HOME and Root the store folder expected; an empty
        // value means the variable is unset.
        QTest::addColumn<QString>("CacheHome");
        QTest::addColumn<QString>("Root");
        QTest::newRow("cache home set") << "/var/tmp/c"
                                        << "/var/tmp/c/thumbnails";
        QTest::newRow("cache home unset") << "" << QDir::homePath() + "/.cache/thumbnails";
        // A relative value is ignored, and the store falls back to the home folder's ".cache".
        QTest::newRow("cache home relative") << "c" << QDir::homePath() + "/.cache/thumbnails";
    }
    void thumbnailsAreNamedAsTheDesktopNamesThem() {
        // The file manager finds the game's thumbnails and the game the file
        // manager's only where both name them alike.
        QFETCH(QString, CacheHome);
        QFETCH(QString, Root);
        // Restores the variable after the test, whether it was unset or re-pointed.
        TScratchCacheHome Cache;
        if (CacheHome.isEmpty())
            qunsetenv("XDG_CACHE_HOME");
        else
            Cache.Point(CacheHome);
        QCOMPARE(ThumbnailRoot(), Root);
        // The picture need not exist: names are worked out from the path alone.
        const QString Me = QStringLiteral("/home/jens/photos/me.png");
        // The normal and large thumbnails share one file name and differ only in their size
        // folder.
        QCOMPARE(ThumbnailPath(Me, NormalThumbnailEdge),
                 Root + "/normal/c6ee772d9e49320e97ec29a7eb5b1697.png");
        QCOMPARE(ThumbnailPath(Me, LargeThumbnailEdge),
                 Root + "/large/c6ee772d9e49320e97ec29a7eb5b1697.png");
    }

    void thumbnailUrisNameTheFileAsOnDisk_data() {
        // Native is the file name's bytes on disk, or empty when they are the path's usual
        // encoding.
        QTest::addColumn<QString>("Path");
        QTest::addColumn<QByteArray>("Native");
        QTest::addColumn<QByteArray>("Uri");
        QTest::newRow("plain") << "/home/jens/photos/me.png" << QByteArray()
                               << QByteArray("file:///home/jens/photos/me.png");
        // Blank, "#" and non-ASCII letters are percent-encoded, the letters by their UTF-8 bytes.
        QTest::newRow("blank, hash and accent")
            << QString::fromUtf8("/photos/a b#1/Café.jpg") << QByteArray()
            << QByteArray("file:///photos/a%20b%231/Caf%C3%A9.jpg");
        // The same visible name, but stored on disk with other bytes. The URI encodes those bytes,
        // not the UTF-8 form.
        QTest::newRow("name in Windows-1252")
            << QString::fromUtf8("/photos/Café.jpg") << QByteArray("/photos/Caf\xE9.jpg")
            << QByteArray("file:///photos/Caf%E9.jpg");
    }
    void thumbnailUrisNameTheFileAsOnDisk() {
        // A name shown as Windows-1252 text is named by its bytes, as the
        // file manager names it, or neither finds the other's thumbnail.
        QFETCH(QString, Path);
        QFETCH(QByteArray, Native);
        QFETCH(QByteArray, Uri);
        if (!Native.isEmpty())
            RememberNativePath(Path, Native);
        // The scope guard forgets the mapping even if the comparison fails, so no later test sees
        // it.
        const auto Forget = qScopeGuard([&] { ForgetNativePath(Path); });
        QCOMPARE(ThumbnailUri(Path), Uri);
    }

    void aRestartedGameShowsPicturesFromTheirThumbnails_data() {
        // Together loads the three pictures with one LoadMany call before reading each; otherwise
        // they are loaded one by one.
        QTest::addColumn<bool>("Together");
        QTest::newRow("one picture at a time") << false;
        QTest::newRow("a grid at once") << true;
    }
    void aRestartedGameShowsPicturesFromTheirThumbnails() {
        // Every start decoded every photo anew: a folder of camera pictures
        // was as slow the next day as the first time.
        QFETCH(bool, Together);
        // A scratch store of this test's own, empty at the start.
        TScratchCacheHome Cache;
        TPictures Pictures(0);
        // Three pure colours, so each thumbnail can be matched to its picture.
        const QList<QColor> Colours{Qt::red, Qt::green, Qt::blue};
        QStringList Paths;
        for (int I = 0; I < Colours.size(); ++I) {
            Paths.append(Pictures.Path(QStringLiteral("photo%1.jpg").arg(I)));
            Pictures.Save(QStringLiteral("photo%1.jpg").arg(I), Colours[I], QSize(400, 300));
        }
        // Runs the same steps for both loaders and returns the centre colour of each picture.
        auto Show = [&](TPictureLoader& Loader) {
            if (Together) {
                QList<TPictureLoader::TRequest> Requests;
                for (const QString& Path : Paths)
                    Requests.append({Path, CellBox});
                Loader.LoadMany(Requests);
            }
            QList<QColor> Shown;
            for (const QString& Path : Paths)
                Shown.append(ShownColour(Loader, Path, CellBox));
            return Shown;
        };
        {
            // A separate loader rather than the shared one, so its counts start at zero and its
            // cache ends with the block, as at program exit.
            TPictureLoader FirstRun;
            const QList<QColor> Shown = Show(FirstRun);
            for (int I = 0; I < Colours.size(); ++I)
                QVERIFY(Near(Shown[I], Colours[I]));
            // The first run reads each picture file once.
            QCOMPARE(FirstRun.FileReadCount(), 3);
        }
        // Thumbnails are written in the background, so the test waits before looking at the store.
        WaitForThumbnailWrites();
        const QString Root = Cache.Path() + "/thumbnails";
        // The store and its size folder are private to the user (0700), and each thumbnail file is
        // 0600.
        QCOMPARE(ModeOf(Root), 0700);
        QCOMPARE(ModeOf(Root + "/normal"), 0700);
        for (int I = 0; I < Paths.size(); ++I) {
            const QString File = ThumbnailPath(Paths[I], NormalThumbnailEdge);
            QCOMPARE(ModeOf(File), 0600);
            QVERIFY(HoldsThumbnailOf(Paths[I], Colours[I]));
            const QImage Thumbnail(File);
            // A 400 × 300 picture fits the normal 128-pixel edge as 128 × 96.
            QCOMPARE(Thumbnail.size(), QSize(128, 96));
            QVERIFY(Thumbnail.hasAlphaChannel());
            QCOMPARE(Thumbnail.text("Software"), QStringLiteral("Tandrel"));
            // The original picture's width is kept as a text key with the thumbnail.
            QCOMPARE(Thumbnail.text("Thumb::Image::Width"), QStringLiteral("400"));
        }
        // Renamed into place: no half-written file is left beside them.
        QCOMPARE(Cache.Files().size(), 3);

        // A fresh loader with an empty cache, standing for the next start of the program.
        TPictureLoader Restarted;
        const QList<QColor> Shown = Show(Restarted);
        for (int I = 0; I < Colours.size(); ++I)
            QVERIFY(Near(Shown[I], Colours[I]));
        // Three decodes (the thumbnails) but no picture file read at all.
        QCOMPARE(Restarted.DecodeCount(), 3);
        QCOMPARE(Restarted.FileReadCount(), 0);
    }

    void anotherProgramsThumbnailServesTheGame() {
        // A thumbnail the file manager made (without the keys it may leave
        // out) shows the picture without decoding it.
        TScratchCacheHome Cache;
        TPictures Pictures(0);
        // The picture is red but the thumbnail will be magenta, so the shown colour tells which
        // one was used.
        Pictures.Save(QStringLiteral("photo.jpg"), Qt::red, QSize(400, 300));
        const QString Path = Pictures.Path(QStringLiteral("photo.jpg"));
        // The thumbnail has a URI and a time but no Size key. An absent Size is accepted, and only
        // a present one must match.
        WriteFile(ThumbnailPath(Path, NormalThumbnailEdge),
                  ThumbnailBytes(Qt::magenta, QSize(128, 96), UriOf(Path), SecondsOf(Path)));
        TPictureLoader Loader;
        QVERIFY(Near(ShownColour(Loader, Path, CellBox), Qt::magenta));
        // The picture file was never opened.
        QCOMPARE(Loader.FileReadCount(), 0);
    }

    void aChangedPictureIsShownNew_data() {
        // Name picks the format, NewSize the new dimensions, and SecondsLater how far the
        // modification time moves.
        QTest::addColumn<QString>("Name");
        QTest::addColumn<QSize>("NewSize");
        QTest::addColumn<int>("SecondsLater");
        // BMP at the same dimensions keeps the byte count, so only the later time shows the
        // change.
        QTest::newRow("later, as many bytes") << "photo.bmp" << QSize(400, 300) << 10;
        // JPEG at a new size within the same second, so only the byte count shows the change.
        QTest::newRow("within the second, other bytes") << "photo.jpg" << QSize(400, 200) << 0;
    }
    void aChangedPictureIsShownNew() {
        // A photo edited since the last run must not be shown as it was.
        QFETCH(QString, Name);
        QFETCH(QSize, NewSize);
        QFETCH(int, SecondsLater);
        TScratchCacheHome Cache;
        TPictures Pictures(0);
        const QString Path = Pictures.Path(Name);
        Pictures.Save(Name, Qt::red, QSize(400, 300));
        const qint64 Bytes = QFileInfo(Path).size();
        // Kept so the new file's time can be set relative to the first one.
        const QDateTime Before = QFileInfo(Path).lastModified();
        {
            // The first loader writes the red thumbnail that the restarted one must then reject.
            TPictureLoader FirstRun;
            QVERIFY(Near(ShownColour(FirstRun, Path, CellBox), Qt::red));
        }
        WaitForThumbnailWrites();
        QVERIFY(HoldsThumbnailOf(Path, Qt::red));

        // A blue version saved under the same name. SetModified then fixes its time to Before +
        // SecondsLater.
        Pictures.Save(Name, Qt::blue, NewSize);
        SetModified(Path, Before.addSecs(SecondsLater));
        // Confirms each row changes only the key it is meant to: same bytes exactly when the
        // dimensions stayed 400 × 300.
        QCOMPARE(QFileInfo(Path).size() == Bytes, NewSize == QSize(400, 300));
        TPictureLoader Restarted;
        QVERIFY(Near(ShownColour(Restarted, Path, CellBox), Qt::blue));
        // The stale thumbnail is rejected, so the picture is read once, and the new thumbnail that
        // results holds blue.
        QCOMPARE(Restarted.FileReadCount(), 1);
        WaitForThumbnailWrites();
        QVERIFY(HoldsThumbnailOf(Path, Qt::blue));
    }

    void aPictureGoneOrUnreadableIsNeverShownFromItsThumbnail_data() {
        QTest::addColumn<QString>("How");
        QTest::newRow("removed") << "removed";
        QTest::newRow("a folder now") << "a folder now";
        QTest::newRow("unreadable") << "unreadable";
    }
    void aPictureGoneOrUnreadableIsNeverShownFromItsThumbnail() {
        // A picture deleted or locked since the last run must show as
        // broken, not as the copy the store still holds.
        QFETCH(QString, How);
        // Root reads past a missing read permission, so only this row needs an ordinary user.
        RUN_AS_ORDINARY_USER_IF(How == "unreadable");
        TScratchCacheHome Cache;
        TPictures Pictures(0);
        Pictures.Save(QStringLiteral("photo.jpg"), Qt::red, QSize(400, 300));
        const QString Path = Pictures.Path(QStringLiteral("photo.jpg"));
        {
            TPictureLoader FirstRun;
            QVERIFY(Near(ShownColour(FirstRun, Path, CellBox), Qt::red));
        }
        WaitForThumbnailWrites();
        QVERIFY(HoldsThumbnailOf(Path, Qt::red));

        if (How == "unreadable") {
            // Write permission only, with no read, so opening the picture fails while it is still
            // listed.
            QVERIFY(QFile::setPermissions(Path, QFileDevice::WriteOwner));
        } else {
            QVERIFY(QFile::remove(Path));
            // A folder now stands at the picture's path, so the path exists but is not a file.
            if (How == "a folder now")
                QVERIFY(QDir().mkdir(Path));
        }
        // The same check through both loading paths, each with a fresh loader and so no cached
        // copy.
        for (const bool Together : {false, true}) {
            TPictureLoader Restarted;
            if (Together)
                Restarted.LoadMany({{Path, CellBox}, {Path, QSize(60, 45)}});
            // Starts false, so only the loader can set it.
            bool Broken = false;
            QVERIFY(Restarted.Load(Path, CellBox, Broken).isNull());
            QVERIFY(Broken);
        }
    }

    void aDamagedThumbnailIsDecodedAgainAndReplaced_data() {
        QTest::addColumn<QString>("Damage");
        // Each row damages the kept thumbnail in one way.
        for (const char* Damage :
             {"garbage", "cut short", "empty", "another picture's", "another time", "no time",
              "another file size", "larger than its kind"})
            QTest::newRow(Damage) << Damage;
    }
    void aDamagedThumbnailIsDecodedAgainAndReplaced() {
        // A thumbnail left half-written by a crash, or one another program
        // keeps wrongly, must cost a decode, never a wrong or broken picture.
        QFETCH(QString, Damage);
        TScratchCacheHome Cache;
        TPictures Pictures(0);
        Pictures.Save(QStringLiteral("photo.jpg"), Qt::red, QSize(400, 300));
        // A second picture whose URI the "another picture's" row puts in the thumbnail.
        Pictures.Save(QStringLiteral("other.jpg"), Qt::green, QSize(400, 300));
        const QString Path = Pictures.Path(QStringLiteral("photo.jpg"));
        const QString Uri = UriOf(Path);
        const qint64 Seconds = SecondsOf(Path);
        const qint64 Bytes = QFileInfo(Path).size();
        // The normal thumbnail's path, written by the first run and then overwritten with damaged
        // bytes.
        const QString Thumbnail = ThumbnailPath(Path, NormalThumbnailEdge);
        {
            TPictureLoader FirstRun;
            QVERIFY(Near(ShownColour(FirstRun, Path, CellBox), Qt::red));
        }
        WaitForThumbnailWrites();
        QFile Kept(Thumbnail);
        QVERIFY(Kept.open(QIODevice::ReadOnly));
        const QByteArray Valid = Kept.readAll();
        Kept.close();

        QByteArray Damaged;
        const QSize Size(128, 96);
        // Each row makes a thumbnail that must be rejected. The keyed rows use black, so wrongly
        // using one would show black instead of red.
        if (Damage == "garbage")
            Damaged = FaultFixtures::Garbage(Valid.size(), 15);
        else if (Damage == "cut short")
            Damaged = Valid.left(Valid.size() / 2);
        else if (Damage == "another picture's")
            Damaged = ThumbnailBytes(Qt::black, Size, UriOf(Pictures.Path("other.jpg")), Seconds);
        else if (Damage == "another time")
            Damaged = ThumbnailBytes(Qt::black, Size, Uri, Seconds - 60, Bytes);
        else if (Damage == "no time")
            Damaged = ThumbnailBytes(Qt::black, Size, Uri, -1, Bytes);
        else if (Damage == "another file size")
            Damaged = ThumbnailBytes(Qt::black, Size, Uri, Seconds, Bytes + 1);
        else if (Damage == "larger than its kind")
            Damaged = ThumbnailBytes(Qt::black, QSize(400, 300), Uri, Seconds, Bytes);
        WriteFile(Thumbnail, Damaged);

        // Records any message box raised while it lives; none may appear for a damaged thumbnail.
        TBoxRecorder Boxes;
        TPictureLoader Restarted;
        QVERIFY(Near(ShownColour(Restarted, Path, CellBox), Qt::red));
        // The damage costs exactly one read of the picture.
        QCOMPARE(Restarted.FileReadCount(), 1);
        WaitForThumbnailWrites();
        // The damaged thumbnail has been replaced by a correct one.
        QVERIFY(HoldsThumbnailOf(Path, Qt::red));
        QVERIFY(Boxes.Boxes.isEmpty());
    }

    void anUnwritableThumbnailStoreStillShowsPictures_data() {
        // InTheWay lists paths under the scratch folder made into plain files, blocking the
        // folders the store needs. Empty means a read-only store folder instead.
        QTest::addColumn<QStringList>("InTheWay");
        QTest::newRow("cache home is a file") << QStringList{"cache"};
        QTest::newRow("thumbnail folder is a file") << QStringList{"thumbnails"};
        QTest::newRow("size folders are files")
            << QStringList{"thumbnails/normal", "thumbnails/large"};
        // This row uses permissions, which root would ignore, hence the ordinary-user requirement.
        QTest::newRow("read-only thumbnail folder") << QStringList();
    }
    void anUnwritableThumbnailStoreStillShowsPictures() {
        // A full disk or a locked home folder must not cost a picture or
        // bring up a box: the grid is decoded as it always was.
        QFETCH(QStringList, InTheWay);
        const bool ReadOnly = InTheWay.isEmpty();
        RUN_AS_ORDINARY_USER_IF(ReadOnly);
        TScratchCacheHome Cache;
        const QString Store = Cache.Path() + "/thumbnails";
        // Also when a check fails: the scratch folder must be removable.
        const auto Restore = qScopeGuard([&] {
            // Restores owner read, write and execute so the temporary folder can be deleted.
            QFile::setPermissions(Store, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                             QFileDevice::ExeOwner);
        });
        if (ReadOnly) {
            QVERIFY(QDir().mkpath(Store));
            // Read and execute only: files inside can be listed but none created.
            QVERIFY(QFile::setPermissions(Store, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        }
        for (const QString& File : InTheWay)
            WriteFile(Cache.Path() + "/" + File, "a file");
        if (InTheWay.contains("cache"))
            Cache.Point(Cache.Path() + "/cache");
        // Taken after setup, so any file the loader adds would show as a difference.
        const QStringList Before = Cache.Files();
        TPictures Pictures(0);
        Pictures.Save(QStringLiteral("photo.jpg"), Qt::red, QSize(400, 300));
        const QString Path = Pictures.Path(QStringLiteral("photo.jpg"));

        TBoxRecorder Boxes;
        // Two runs, so a failure on the first run cannot change the second.
        for (int Run = 0; Run < 2; ++Run) {
            TPictureLoader Loader;
            // Two boxes of one picture: a normal-size and a large-size thumbnail would both be
            // wanted.
            Loader.LoadMany({{Path, CellBox}, {Path, QSize(200, 150)}});
            QVERIFY(Near(ShownColour(Loader, Path, CellBox), Qt::red));
            QVERIFY(Near(ShownColour(Loader, Path, QSize(200, 150)), Qt::red));
            // With no thumbnail to read from, each box reads the picture: two reads per run.
            QCOMPARE(Loader.FileReadCount(), 2);
            WaitForThumbnailWrites();
        }
        // Nothing was added or left in the blocked store.
        QCOMPARE(Cache.Files(), Before);
        QVERIFY(Boxes.Boxes.isEmpty());
    }

    void onlyPicturesShownNoLargerThanAThumbnailUseOne_data() {
        // Edge is the thumbnail kind expected to be written; 0 means none.
        QTest::addColumn<QSize>("Picture");
        QTest::addColumn<QSize>("Box");
        QTest::addColumn<int>("Edge");
        // A 100 × 75 box fits the normal 128 edge.
        QTest::newRow("grid cell") << QSize(400, 300) << QSize(100, 75) << NormalThumbnailEdge;
        // A 200 × 150 box is too big for normal but fits the large 256 edge.
        QTest::newRow("large grid cell")
            << QSize(400, 300) << QSize(200, 150) << LargeThumbnailEdge;
        // An upright picture is judged by its longer side, 200, which needs the large kind.
        QTest::newRow("upright picture")
            << QSize(300, 400) << QSize(150, 200) << LargeThumbnailEdge;
        // 400 × 300 exceeds both kinds, so no thumbnail is written.
        QTest::newRow("preview") << QSize(1200, 900) << QSize(400, 300) << 0;
        // A picture smaller than a normal thumbnail gets none either.
        QTest::newRow("picture smaller than a thumbnail") << QSize(60, 45) << QSize(100, 75) << 0;
    }
    void onlyPicturesShownNoLargerThanAThumbnailUseOne() {
        // A preview drawn from a 256-pixel copy would be blurred; a picture
        // smaller than a thumbnail reads as fast as one.
        QFETCH(QSize, Picture);
        QFETCH(QSize, Box);
        QFETCH(int, Edge);
        TScratchCacheHome Cache;
        TPictures Pictures(0);
        Pictures.Save(QStringLiteral("photo.jpg"), Qt::red, Picture);
        const QString Path = Pictures.Path(QStringLiteral("photo.jpg"));
        bool Broken = true;
        QSize FromFile;
        {
            TPictureLoader FirstRun;
            FromFile = FirstRun.Load(Path, Box, Broken).size();
        }
        WaitForThumbnailWrites();
        // Exactly the expected kind exists, and never the other.
        for (const int Kind : {NormalThumbnailEdge, LargeThumbnailEdge})
            QCOMPARE(QFile::exists(ThumbnailPath(Path, Kind)), Kind == Edge);
        TPictureLoader Restarted;
        // The same size either way: the grid looks alike from a thumbnail.
        QCOMPARE(Restarted.Load(Path, Box, Broken).size(), FromFile);
        QCOMPARE(FromFile, TPictureLoader::DecodeSize(Box, Picture));
        QVERIFY(!Broken);
        // Served from a thumbnail when one was written (no read), otherwise read from the picture
        // once.
        QCOMPARE(Restarted.FileReadCount(), Edge ? 0 : 1);
    }

    void picturesInsideTheThumbnailStoreGetNoThumbnails() {
        // Thumbnails of thumbnails would grow the store at each look at it.
        TScratchCacheHome Cache;
        // A picture placed inside the store's large folder.
        const QString Path = Cache.Path() + "/thumbnails/large/photo.jpg";
        QVERIFY(QDir().mkpath(QFileInfo(Path).path()));
        QImage Image(400, 300, QImage::Format_RGB32);
        Image.fill(Qt::red);
        QVERIFY(Image.save(Path));
        TPictureLoader Loader;
        QVERIFY(Near(ShownColour(Loader, Path, CellBox), Qt::red));
        WaitForThumbnailWrites();
        // The picture is still the only file in the store: it got no thumbnail of its own.
        QCOMPARE(Cache.Files(), QStringList{Path});
    }

    void aThumbnailStoreNotThePlayersOwnIsNeitherReadNorWritten_data() {
        // Each row makes the store, or its normal folder, something other than a private folder of
        // the current user.
        QTest::addColumn<QString>("Store");
        QTest::newRow("store a link to a folder elsewhere") << "store linked";
        QTest::newRow("size folder a link to a folder elsewhere") << "size folder linked";
        QTest::newRow("store of another user") << "another user's";
        QTest::newRow("store others may write to") << "open to all";
    }
    void aThumbnailStoreNotThePlayersOwnIsNeitherReadNorWritten() {
        // The store's folders were taken as they stood: through a link to
        // another user's store, or from a folder anyone may write to, the
        // game showed a thumbnail someone else had put there instead of the
        // picture, and wrote the player's thumbnails into their folder.
        QFETCH(QString, Store);
        const bool Foreign = Store == "another user's";
        // Changing a folder's owner needs root, so this row is skipped for anyone else.
        if (Foreign && ::geteuid() != 0)
            QSKIP("only root can give a folder to another user");
        TScratchCacheHome Cache;
        TPictures Pictures(0);
        Pictures.Save(QStringLiteral("photo.jpg"), Qt::red, QSize(400, 300));
        const QString Path = Pictures.Path(QStringLiteral("photo.jpg"));
        const QString Root = Cache.Path() + "/thumbnails";
        QTemporaryDir Elsewhere;
        // For the link rows this becomes the folder the link leads to, where the thumbnail
        // actually lands.
        QString Planted = Root; // the store as it was found, wherever it lies
        if (Store == "store linked") {
            Planted = Elsewhere.path();
            // The store itself is a symbolic link to a folder elsewhere.
            QCOMPARE(::symlink(QFile::encodeName(Planted).constData(),
                               QFile::encodeName(Root).constData()),
                     0);
        } else if (Store == "size folder linked") {
            QVERIFY(QDir().mkpath(Root));
            Planted = Elsewhere.path();
            QVERIFY(QDir().mkpath(Planted + "/normal"));
            // The store is a real folder, but its normal folder is a link elsewhere.
            QCOMPARE(::symlink(QFile::encodeName(Planted + "/normal").constData(),
                               QFile::encodeName(Root + "/normal").constData()),
                     0);
        }
        // Rewrites the thumbnail path to where writing it actually leads, so the planted file can
        // be found again.
        const QString Thumbnail =
            QString(ThumbnailPath(Path, NormalThumbnailEdge)).replace(Root, Planted);
        // A magenta thumbnail with every key correct. Only where it lies makes it unacceptable.
        WriteFile(Thumbnail, ThumbnailBytes(Qt::magenta, QSize(128, 96), UriOf(Path),
                                            SecondsOf(Path), QFileInfo(Path).size()));
        if (Foreign) {
            // Both the store and its normal folder get another owner.
            for (const QString& Folder : {Root, Root + "/normal"})
                QCOMPARE(::chown(QFile::encodeName(Folder).constData(), 65534, 65534), 0);
        } else if (Store == "open to all") {
            // Both folders become writable by all users.
            for (const QString& Folder : {Root, Root + "/normal"})
                QVERIFY(::chmod(QFile::encodeName(Folder).constData(), 0777) == 0);
        }
        // Taken after planting, so any write or deletion by the loader would show up.
        const QStringList Before = FilesBelow(Planted);

        TPictureLoader Loader;
        QVERIFY(Near(ShownColour(Loader, Path, CellBox), Qt::red));
        // The planted thumbnail is ignored and the picture read, giving red.
        QCOMPARE(Loader.FileReadCount(), 1);
        WaitForThumbnailWrites();
        if (Store == "open to all") {
            // Taken back by the player, then used.
            QCOMPARE(ModeOf(Root), 0700);
            QCOMPARE(ModeOf(Root + "/normal"), 0700);
            QVERIFY(HoldsThumbnailOf(Path, Qt::red));
            return;
        }
        // For every other row the foreign folder is untouched, and the planted magenta file is
        // still there.
        QCOMPARE(FilesBelow(Planted), Before);
        QVERIFY(Near(QImage(Thumbnail).pixelColor(64, 48), Qt::magenta));
    }

    void aThumbnailWriteCutShortIsNeverTrusted_data() {
        // Killed rows end the child by signal; the other row lets the oversized write fail.
        QTest::addColumn<bool>("Killed"); // else the disk is full
        QTest::newRow("the game killed while writing") << true;
        QTest::newRow("the disk full while writing") << false;
    }
    void aThumbnailWriteCutShortIsNeverTrusted() {
        // Written in place, a thumbnail cut short by a crash or a full disk
        // stays under its name half written, for the next run (and the file
        // manager) to take for the picture. A game that may write no file
        // larger than a few kilobytes stands for both here.
        QFETCH(bool, Killed);
        // The file size limit put on the child process, in bytes.
        constexpr rlim_t Limit = 4096;
        // The child's branch: this same test run in a second process, told by the environment
        // which picture to load.
        if (qEnvironmentVariableIsSet("TANDREL_CUT_THUMBNAIL_OF")) {
            // The game writing it, run below.
            qputenv("XDG_CACHE_HOME", qgetenv("TANDREL_CUT_THUMBNAIL_CACHE"));
            TPictureLoader Loader;
            bool Broken = true;
            Loader.Load(qEnvironmentVariable("TANDREL_CUT_THUMBNAIL_OF"), CellBox, Broken);
            // Waits for the background write so the limit is reached before the child exits.
            WaitForThumbnailWrites();
            return;
        }
        TScratchCacheHome Cache;
        TPictures Pictures(0);
        const QString Path = Pictures.Path(QStringLiteral("noise.jpg"));
        // Noise makes a thumbnail far larger than the limit.
        QImage Noise(400, 300, QImage::Format_RGB32);
        // A fixed seed, so the noise and so the thumbnail's size are the same on every run.
        QRandomGenerator Random(5);
        for (int Y = 0; Y < Noise.height(); ++Y)
            for (int X = 0; X < Noise.width(); ++X)
                Noise.setPixel(X, Y, Random.generate());
        // Quality 95 keeps the noise, which makes the PNG thumbnail far larger than 4096 bytes.
        QVERIFY(Noise.save(Path, "JPG", 95));

        QProcess Game;
        QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
        Environment.insert("TANDREL_CUT_THUMBNAIL_OF", Path);
        Environment.insert("TANDREL_CUT_THUMBNAIL_CACHE", Cache.Path());
        Game.setProcessEnvironment(Environment);
        Game.setProcessChannelMode(QProcess::MergedChannels);
        // Runs in the child before the test program starts: limits every file it writes to 4096
        // bytes. At the limit, SIGXFSZ either kills the child (default action) or, if ignored,
        // makes the write fail instead.
        Game.setChildProcessModifier([Killed] {
            const rlimit Most{Limit, Limit};
            ::setrlimit(RLIMIT_FSIZE, &Most);
            ::signal(SIGXFSZ, Killed ? SIG_DFL : SIG_IGN);
        });
        // Starts this same test program, running only this function and data row.
        Game.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("aThumbnailWriteCutShortIsNeverTrusted:") +
                    QString::fromLatin1(QTest::currentDataTag())});
        // Up to two minutes for the child.
        QVERIFY(Game.waitForFinished(120000));
        const QByteArray Said = Game.readAll();
        // A crash exit exactly in the killed row.
        QCOMPARE(Game.exitStatus() == QProcess::CrashExit, Killed);

        const QString Thumbnail = ThumbnailPath(Path, NormalThumbnailEdge);
        QStringList CutShort;
        // Any file of exactly the limit's size in the normal folder is a write cut off there.
        for (const QFileInfo& File :
             QDir(QFileInfo(Thumbnail).path()).entryInfoList(QDir::Files | QDir::Hidden))
            if (File.size() == qint64(Limit))
                CutShort << File.fileName();
        // The write did begin, and was cut at the limit.
        if (Killed)
            QVERIFY2(CutShort.size() == 1, Said.constData());
        // In either row the thumbnail's own name never appears, because a partial write goes to
        // another name first.
        QVERIFY2(!QFileInfo::exists(Thumbnail), qPrintable(CutShort.join(", ")));
        // Without a kill the loader removed its partial file, leaving the store empty.
        if (!Killed)
            QCOMPARE(Cache.Files(), QStringList());

        TPictureLoader Restarted;
        bool Broken = true;
        // The next run shows the picture from the file, reading it once, and writes a complete 128
        // × 96 thumbnail.
        QVERIFY(!Restarted.Load(Path, CellBox, Broken).isNull());
        QVERIFY(!Broken);
        QCOMPARE(Restarted.FileReadCount(), 1);
        WaitForThumbnailWrites();
        QCOMPARE(QImage(Thumbnail).size(), QSize(128, 96));
    }

private:
    // Set at the start of the test run and reset at its end.
    std::unique_ptr<TScratchCacheHome> FCacheHome;
};

void TestImagePanel::arrowsMoveTheFrameAndEnterClicks() {
    // Players without a mouse must reach every picture and answer it.
    TPictures Pictures(16);
    // Sixteen cells, four to a row, with one picture each.
    TGrid G(16, 4);
    G.Grid.SetAllBitmapFiles(Pictures.Lines(16));
    G.Grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&G.Grid));
    // The first arrow selects cell 2.
    QTest::keyClick(&G.Grid, Qt::Key_Right);
    QCOMPARE(G.Grid.CellOf(G.Grid.SelectedImage()), 2);
    // Down moves one row of four: 2 + 4 = 6. Moving the selection also reports that picture as
    // hovered.
    QTest::keyClick(&G.Grid, Qt::Key_Down);
    QCOMPARE(G.Grid.CellOf(G.Grid.SelectedImage()), 6);
    QCOMPARE(G.Hovered.last(), Pictures.Path("p06.jpg"));
    // From 6, Left reaches 5, the first column. The second Left stays there.
    QTest::keyClick(&G.Grid, Qt::Key_Left);
    QTest::keyClick(&G.Grid, Qt::Key_Left); // at the edge it stays
    QCOMPARE(G.Grid.CellOf(G.Grid.SelectedImage()), 5);
    // Arrows only move the selection; they never click.
    QVERIFY(G.Clicked.isEmpty());
    // Return clicks the selected picture, reporting its caption.
    QTest::keyClick(&G.Grid, Qt::Key_Return);
    QCOMPARE(G.Clicked, QStringList{"C5"});
    // Up moves from 5 to 1, and Space clicks as Return does.
    QTest::keyClick(&G.Grid, Qt::Key_Up);
    QTest::keyClick(&G.Grid, Qt::Key_Space);
    QCOMPARE(G.Clicked, (QStringList{"C5", "C1"}));
}

void TestImagePanel::aShownGridDecodesEachPictureOnceAndAChangedFileAgain() {
    // Visible cells are decoded together on several threads; nothing may be
    // decoded twice, scrolling back must come from the cache, and a picture
    // changed on disk must be shown anew.
    TPictures Pictures(20);
    // Sixteen cells for twenty lines.
    TGrid G(16, 4);
    // Empties the shared loader's cache, so every visible picture has to be decoded once.
    TPictureLoader::Instance().Clear();
    const int Start = TPictureLoader::Instance().DecodeCount();
    G.Grid.SetAllBitmapFiles(Pictures.Lines(20));
    G.Grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&G.Grid));
    // An immediate repaint, then processing events, so the decodes run in the background are
    // finished before counting.
    G.Grid.repaint();
    QCoreApplication::processEvents();
    // One decode for each of the 16 visible cells.
    QCOMPARE(TPictureLoader::Instance().DecodeCount() - Start, 16);

    // Moving the window by 4 shows four new lines: 16 + 4 = 20.
    G.Grid.SetImIndex(4);
    G.Grid.repaint();
    QCoreApplication::processEvents();
    const int AfterScroll = TPictureLoader::Instance().DecodeCount();
    QCOMPARE(AfterScroll - Start, 20);
    // Moving back decodes nothing; all 16 pictures come from the cache.
    G.Grid.SetImIndex(0);
    G.Grid.repaint();
    QCoreApplication::processEvents();
    QCOMPARE(TPictureLoader::Instance().DecodeCount(), AfterScroll);

    // Another size on disk, so the change shows even where modification
    // times count in whole seconds.
    Pictures.Save("p01.jpg", Qt::black, QSize(41, 30));
    // After the refresh, only the changed picture is decoded again.
    G.Grid.RefreshImages();
    G.Grid.repaint();
    QCoreApplication::processEvents();
    QCOMPARE(TPictureLoader::Instance().DecodeCount(), AfterScroll + 1);
}

void TestImagePanel::theKeyboardsPictureIsTheFocusedOneForAScreenReader() {
    // The arrows moved a frame a screen reader knew nothing of: the grid
    // kept the focus and no picture had a name.
    static QList<QObject*> Focused;
    Focused.clear();
    // Records the object of every focus event sent to the accessibility layer.
    SetAccessibilityWatcher([](QAccessibleEvent& Event) {
        if (Event.type() == QAccessible::Focus)
            Focused.append(Event.object());
    });
    TPictures Pictures(16);
    TGrid G(16, 4);
    G.Grid.SetAllBitmapFiles(Pictures.Lines(16));
    G.Grid.show();
    // Active, not just exposed, so the panel can hold the keyboard focus.
    QVERIFY(QTest::qWaitForWindowActive(&G.Grid));
    G.Grid.setFocus();
    // The panel as a whole is known to a screen reader by a name of its own.
    QCOMPARE(QAccessible::queryAccessibleInterface(&G.Grid)->text(QAccessible::Name),
             QStringLiteral("Pictures"));
    QTest::keyClick(&G.Grid, Qt::Key_Right);
    // Removed before the checks so later events cannot change the list.
    SetAccessibilityWatcher(nullptr);
    QVERIFY(!Focused.isEmpty());
    // The last focus event names the picture moved to, cell 2.
    QCOMPARE(Focused.last(), G.Grid.Image(2));
    QAccessibleInterface* Second = QAccessible::queryAccessibleInterface(G.Grid.Image(2));
    QCOMPARE(Second->role(), QAccessible::Graphic);
    // Browse mode shows every caption, and so tells it.
    QCOMPARE(Second->text(QAccessible::Name), QStringLiteral("C2"));
    QVERIFY(Second->state().focused);
    QVERIFY(Second->state().selected);
    // Focus left the first picture.
    QVERIFY(!QAccessible::queryAccessibleInterface(G.Grid.Image(1))->state().focused);
}

void TestImagePanel::picturesStaySharpAtTheScreensDensity() {
    // A picture decoded at the cell's size in logical pixels was blown up
    // on a screen of double density: fine detail came out blurred. Also run
    // at a scale of 2 (unit-imagepanel-scale200).
    if (qEnvironmentVariable("QT_SCALE_FACTOR") == QLatin1String("2"))
        QCOMPARE(qApp->devicePixelRatio(), 2.0);
    TPictureBox Box;
    Box.resize(64, 48);
    Box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Box));
    // 1 at normal density, 2 on a double-density screen or at scale 2.
    const qreal Ratio = Box.devicePixelRatioF();
    // One-pixel stripes at exactly the box's size in device pixels: drawn
    // one to one, each stays black or white.
    const QSize Device = QSize(64, 48) * Ratio;
    QImage Stripes(Device, QImage::Format_RGB32);
    for (int X = 0; X < Device.width(); ++X)
        for (int Y = 0; Y < Device.height(); ++Y)
            Stripes.setPixel(X, Y, X % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    TPictures Pictures(0);
    QVERIFY(Stripes.save(Pictures.Path(QStringLiteral("stripes.bmp"))));
    Box.SetFileName(Pictures.Path(QStringLiteral("stripes.bmp")));
    // The picture fills the whole box in logical pixels.
    QCOMPARE(Box.PictureRect(), QRect(0, 0, 64, 48));
    const QImage Shown = Box.grab().toImage();
    // The grab has device pixels, so its size equals the stripe picture's.
    QCOMPARE(Shown.size(), Device);
    int Blurred = 0;
    // Counts columns along the middle row that are neither near black nor near white. A picture
    // scaled or blurred would mix its stripes into grey.
    for (int X = 0; X < Device.width(); ++X) {
        const int Gray = qGray(Shown.pixel(X, Device.height() / 2));
        Blurred += Gray > 40 && Gray < 215 ? 1 : 0;
    }
    // Up to two grey columns are allowed for edge effects.
    QVERIFY2(Blurred <= 2, qPrintable(QStringLiteral("%1 grey columns").arg(Blurred)));
}

// Creates the application and runs every private slot of the class in order.
QTEST_MAIN(TestImagePanel)
#include "test_imagepanel.moc"
