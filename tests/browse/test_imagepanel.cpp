#include "browse/PictureLoader.h"
#include "browse/uImagePanel.h"
#include "widgets/AccessibleEvents.h"

#include <QAccessible>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>
#include <QWheelEvent>

namespace {

const QByteArray TinyGif =
    QByteArray::fromBase64("R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAICRAEAOw==");

// A folder of small real pictures: p01.jpg .. pNN.jpg in distinct colours.
class TPictures {
public:
    explicit TPictures(int Count) {
        for (int I = 1; I <= Count; ++I)
            Save(QStringLiteral("p%1.jpg").arg(I, 2, 10, QLatin1Char('0')),
                 QColor::fromHsv(I * 13 % 360, 200, 200));
    }
    QString Path(const QString& Name) const { return FDir.path() + QLatin1Char('/') + Name; }
    void Save(const QString& Name, const QColor& Color, QSize Size = QSize(40, 30)) const {
        QImage Image(Size, QImage::Format_RGB32);
        Image.fill(Color);
        Image.save(Path(Name));
    }
    void Write(const QString& Name, const QByteArray& Bytes) const {
        QFile F(Path(Name));
        if (F.open(QIODevice::WriteOnly))
            F.write(Bytes);
    }
    // "path=caption" lines for p01..pNN with captions C1..CN.
    TStringList Lines(int Count) const {
        TStringList List;
        for (int I = 1; I <= Count; ++I)
            List.Add(Path(QStringLiteral("p%1.jpg").arg(I, 2, 10, QLatin1Char('0'))) +
                     QStringLiteral("=C%1").arg(I));
        return List;
    }

private:
    QTemporaryDir FDir;
};

struct TGrid {
    TImagePanel Grid;
    QStringList Clicked;
    QStringList Hovered;
    explicit TGrid(int Cells = 16, int OnRow = 4) {
        Grid.resize(1000, 600);
        Grid.NImagesOnRow = OnRow;
        Grid.SetNImages(Cells);
        Grid.SetLabelVisible(true);
        Grid.Resize();
        Grid.OnClickedImage = [this](QObject*, const QString& Name) { Clicked << Name; };
        Grid.OnOverImage = [this](QObject*, const QString& Name) { Hovered << Name; };
    }
    QString Shown(int Cell) const { return Grid.Image(Cell)->FileName(); }
    QString Caption(int Cell) const { return Grid.Label(Cell)->text(); }
};

// A caption as its label shows it: broken by the wrap rule, centred by the
// label rather than by the rule's leading blanks.
QString Fitted(const QString& Caption) {
    return CaptionLines(WrapLabel(Caption));
}

} // namespace

class TestImagePanel : public QObject {
    Q_OBJECT

private slots:
    void arrowsMoveTheFrameAndEnterClicks();
    void theKeyboardsPictureIsTheFocusedOneForAScreenReader();
    void picturesStaySharpAtTheScreensDensity();
    void aShownGridDecodesEachPictureOnceAndAChangedFileAgain();
    // ------------------------------------------------------------ rules

    void cellToIndex_data() {
        QTest::addColumn<int>("Cell");
        QTest::addColumn<int>("ImIndex");
        QTest::addColumn<int>("Count");
        QTest::addColumn<int>("Index");
        QTest::newRow("first cell") << 1 << 0 << 20 << 0;
        QTest::newRow("scrolled") << 3 << 4 << 20 << 6;
        QTest::newRow("past a short list") << 16 << 0 << 5 << 4;
        QTest::newRow("empty list") << 7 << 0 << 0 << 0;
        QTest::newRow("cell 0") << 0 << 0 << 20 << 0;
    }
    void cellToIndex() {
        QFETCH(int, Cell);
        QFETCH(int, ImIndex);
        QFETCH(int, Count);
        QFETCH(int, Index);
        QCOMPARE(CellToIndex(Cell, ImIndex, Count), Index);
    }

    void indexToCell_data() {
        QTest::addColumn<int>("Index");
        QTest::addColumn<int>("ImIndex");
        QTest::addColumn<int>("Cell");
        QTest::newRow("in window") << 6 << 4 << 3;
        QTest::newRow("before window") << 1 << 4 << 1;
        QTest::newRow("after window") << 30 << 4 << 16;
    }
    void indexToCell() {
        QFETCH(int, Index);
        QFETCH(int, ImIndex);
        QFETCH(int, Cell);
        QCOMPARE(IndexToCell(Index, ImIndex, 16), Cell);
    }

    void wrapLabel_data() {
        QTest::addColumn<QString>("Text");
        QTest::addColumn<QString>("Fitted");
        QTest::newRow("five") << "Kenya" << QString(13, ' ') + "Kenya";
        QTest::newRow("empty") << "" << QString(18, ' ');
        QTest::newRow("seventeen") << "Seventeen letters"
                                   << " Seventeen letters";
        QTest::newRow("31 with blank at 7")
            << "Bosnia and Herzegovina republic"
            << QString(11, ' ') + "Bosnia\n\r" + QString(6, ' ') + " and Herzegovina republic";
        QTest::newRow("no blank") << "Supercalifragilistic"
                                  << QString(18, ' ') + "\n\r" + QString(6, ' ') +
                                         "Supercalifragilistic";
        QTest::newRow("seventeen with blanks") << "Saint Vincent and"
                                               << " Saint Vincent and";
        QTest::newRow("blank after 18") << "Abcdefghijklmnopqrst uv"
                                        << "Abcdefghijklmnopqrst\n\r" + QString(5, ' ') + " uv";
    }
    void wrapLabel() {
        QFETCH(QString, Text);
        QFETCH(QString, Fitted);
        QCOMPARE(WrapLabel(Text), Fitted);
    }

    // Captions were centred by the wrap rule's leading blanks, which in a
    // proportional font left them off-centre.
    void captionLines_data() {
        QTest::addColumn<QString>("Text");
        QTest::addColumn<QString>("Shown");
        QTest::newRow("short") << "Kenya"
                               << "Kenya";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("31 with blank at 7") << "Bosnia and Herzegovina republic"
                                            << "Bosnia\nand Herzegovina republic";
        QTest::newRow("no blank, no empty first line") << "Supercalifragilistic"
                                                       << "Supercalifragilistic";
        QTest::newRow("blank after 18") << "Abcdefghijklmnopqrst uv"
                                        << "Abcdefghijklmnopqrst\nuv";
    }
    void captionLines() {
        QFETCH(QString, Text);
        QFETCH(QString, Shown);
        QCOMPARE(CaptionLines(WrapLabel(Text)), Shown);
    }

    // Pictures were stretched to their box: a 2:1 flag showed at about
    // 1.25:1, and a tiny picture was blown up to a blur.
    void picturesKeepTheirProportions_data() {
        QTest::addColumn<QSize>("Picture");
        QTest::addColumn<QSize>("Drawn");
        QTest::newRow("wide 2:1") << QSize(400, 200) << QSize(120, 60);
        QTest::newRow("tall 1:2") << QSize(100, 200) << QSize(60, 120);
        QTest::newRow("tiny, at most doubled") << QSize(20, 10) << QSize(40, 20);
        QTest::newRow("exact fit") << QSize(120, 120) << QSize(120, 120);
    }
    void picturesKeepTheirProportions() {
        QFETCH(QSize, Picture);
        QFETCH(QSize, Drawn);
        TPictures Pictures(0);
        Pictures.Save(QStringLiteral("flag.bmp"), Qt::green, Picture);
        QWidget Back;
        Back.setAutoFillBackground(true);
        QPalette Colors = Back.palette();
        Colors.setColor(QPalette::Window, Qt::magenta);
        Back.setPalette(Colors);
        Back.resize(120, 120);
        TPictureBox Box(&Back);
        Box.setGeometry(0, 0, 120, 120);
        Box.SetFileName(Pictures.Path(QStringLiteral("flag.bmp")));
        const QImage Shot = Back.grab().toImage();
        QRect Green;
        for (int Y = 0; Y < Shot.height(); ++Y)
            for (int X = 0; X < Shot.width(); ++X) {
                const QColor C = Shot.pixelColor(X, Y);
                if (C.green() > 160 && C.red() < 96 && C.blue() < 96)
                    Green |= QRect(X, Y, 1, 1);
            }
        QVERIFY(qAbs(Green.width() - Drawn.width()) <= 1);
        QVERIFY(qAbs(Green.height() - Drawn.height()) <= 1);
        // Centred in its box.
        QVERIFY(qAbs(Green.left() - (120 - Green.right() - 1)) <= 1);
        QVERIFY(qAbs(Green.top() - (120 - Green.bottom() - 1)) <= 1);
    }

    // Captions sat off-centre (centred by blanks) and where the click
    // frame's ring struck through them.
    void captionsAreCentredUnderTheirPictureAndClearOfTheFrame() {
        TPictures Pictures(1);
        TGrid G(4, 2);
        G.Grid.SetColor(0x00FFFFFF);
        TStringList Lines;
        // A caption whose ink is as wide on the left as on the right.
        Lines.Add(Pictures.Path(QStringLiteral("p01.jpg")) + QStringLiteral("=HIH"));
        G.Grid.SetAllBitmapFiles(Lines);
        const QRect Picture = G.Grid.Image(1)->geometry();
        const QRect Caption = G.Grid.Label(1)->geometry();
        QVERIFY(!Caption.isEmpty());
        const QImage Shot = G.Grid.grab().toImage();
        // The first column reaches half a column's width either side of its
        // picture's middle, which is three quarters of the picture's width.
        const int Middle = Picture.center().x();
        const int Reach = Picture.width() * 3 / 4;
        QRect Ink;
        for (int Y = Picture.bottom() + 1; Y < std::min(Shot.height(), Caption.bottom() + 1); ++Y)
            for (int X = std::max(Middle - Reach, 0); X < Middle + Reach; ++X)
                if (qGray(Shot.pixel(X, Y)) < 128)
                    Ink |= QRect(X, Y, 1, 1);
        QVERIFY(!Ink.isEmpty());
        const double InkMiddle = (Ink.left() + Ink.right() + 1) / 2.0;
        const double PictureMiddle = (Picture.left() + Picture.right() + 1) / 2.0;
        QVERIFY2(qAbs(InkMiddle - PictureMiddle) <= 1.0,
                 qPrintable(
                     QStringLiteral("ink at %1, picture at %2").arg(InkMiddle).arg(PictureMiddle)));
        G.Grid.ImageClick(G.Grid.Image(1));
        QVERIFY(G.Grid.FrameShown());
        QVERIFY(!G.Grid.Frame()->geometry().intersects(G.Grid.Label(1)->geometry()));
    }

    void verticalLayout() {
        // 400 × 320, 4 × 4: u = 400 div 15 = 26, v = 300 div 13 = 23.
        const auto Places = GridLayout(ImagePanelVertical, 400, 320, 16, 4);
        QCOMPARE(int(Places.size()), 16);
        QCOMPARE(Places[0].Picture, QRect(13, 23, 52, 46));
        QCOMPARE(Places[0].Label, QPoint(0, 69));
        QCOMPARE(Places[0].LabelWidth, 78);
        // Cell 6: row 2, column 2.
        QCOMPARE(Places[5].Picture, QRect(91, 92, 52, 46));
        QCOMPARE(Places[5].Label, QPoint(78, 138));
    }

    void horizontalLayout() {
        // 4 columns of 4, numbered down each column: u = 400 div 13 = 30, v = 300 div 15 = 20.
        const auto Places = GridLayout(ImagePanelHorizontal, 400, 320, 16, 4);
        QCOMPARE(Places[0].Picture, QRect(30, 20, 60, 40));
        QCOMPARE(Places[1].Picture, QRect(30, 80, 60, 40));
        QCOMPARE(Places[4].Picture, QRect(120, 20, 60, 40));
        QCOMPARE(Places[4].Label, QPoint(60, 60));
    }

    void saneShapes_data() {
        QTest::addColumn<int>("OnRow");
        QTest::addColumn<int>("Cells");
        QTest::addColumn<int>("Placed");
        QTest::newRow("zero on a row") << 0 << 16 << 16;
        QTest::newRow("negative on a row") << -3 << 16 << 16;
        QTest::newRow("more on a row than cells") << 8 << 4 << 4;
        QTest::newRow("partial row left out") << 5 << 16 << 15;
    }
    void saneShapes() {
        QFETCH(int, OnRow);
        QFETCH(int, Cells);
        QFETCH(int, Placed);
        QCOMPARE(int(GridLayout(ImagePanelVertical, 400, 300, Cells, OnRow).size()), Placed);
        QCOMPARE(int(GridLayout(ImagePanelHorizontal, 400, 300, Cells, OnRow).size()), Placed);
    }

    void saneGridSize_data() {
        QTest::addColumn<int>("X");
        QTest::addColumn<int>("Y");
        QTest::addColumn<int>("SaneX");
        QTest::addColumn<int>("SaneY");
        QTest::newRow("usual") << 4 << 4 << 4 << 4;
        QTest::newRow("zero rows") << 0 << 4 << 1 << 4;
        QTest::newRow("zero on a row") << 4 << 0 << 4 << 1;
        QTest::newRow("too many cells") << 20 << 20 << 5 << 20;
        QTest::newRow("negative") << -2 << -7 << 1 << 1;
        QTest::newRow("hundred") << 10 << 10 << 10 << 10;
    }
    void saneGridSize() {
        QFETCH(int, X);
        QFETCH(int, Y);
        SaneGridSize(X, Y);
        QTEST(X, "SaneX");
        QTEST(Y, "SaneY");
    }

    // ------------------------------------------------------------ cells and lists

    void cellLimit() {
        TImagePanel Grid;
        Grid.SetNImages(16);
        try {
            Grid.SetNImages(101);
            QFAIL("101 cells accepted");
        } catch (const ETooManyImages& E) {
            QCOMPARE(E.Message(), QStringLiteral("Too many Images on panel"));
        }
        QCOMPARE(Grid.NImages(), 16);
        Grid.SetNImages(100);
        QVERIFY(Grid.Image(100));
        Grid.SetNImages(2);
        QVERIFY(!Grid.Image(3));
    }

    void emptyGridShowsNothing() {
        TGrid G;
        for (int K = 1; K <= 16; ++K) {
            QVERIFY(G.Shown(K).isEmpty());
            QVERIFY(G.Caption(K).isEmpty());
        }
        QVERIFY(G.Grid.ScrollBar()->isHidden());
    }

    // The cells past the end of a short list all showed its last picture,
    // which answered clicks and hovering as that picture.
    void shortListLeavesTheOtherCellsEmpty() {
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
            G.Grid.ImageClick(G.Grid.Image(K));
            G.Grid.ImageMouseMove(G.Grid.Image(K), {}, 1, 1);
        }
        QVERIFY(G.Clicked.isEmpty());
        QVERIFY(G.Hovered.isEmpty());
        QVERIFY(G.Grid.ScrollBar()->isHidden());
        QCOMPARE(G.Grid.ImageCount(), 16);
        // Loaded shows no raw line under an empty cell either.
        G.Grid.Loaded();
        QVERIFY(G.Caption(6).isEmpty());
        // A longer list fills them again.
        TStringList Twice = Pictures.Lines(5);
        for (int I = 0; I < 5; ++I)
            Twice.Add(Twice[I]);
        G.Grid.SetAllBitmapFiles(Twice);
        QCOMPARE(G.Shown(10), Pictures.Path(QStringLiteral("p05.jpg")));
        QVERIFY(!G.Grid.Image(10)->isHidden());
    }

    void emptyListKeepsThePreviousOne() {
        TPictures Pictures(20);
        TGrid G;
        G.Grid.SetAllBitmapFiles(Pictures.Lines(20));
        G.Grid.SetImIndex(2);
        G.Grid.SetAllBitmapFiles(TStringList());
        QCOMPARE(G.Grid.AllBitmapFiles().Count(), 20);
        QCOMPARE(G.Grid.ImIndex(), 2);
    }

    void longListScrolls() {
        TPictures Pictures(20);
        TGrid G;
        G.Grid.SetAllBitmapFiles(Pictures.Lines(20));
        QVERIFY(!G.Grid.ScrollBar()->isHidden());
        QCOMPARE(G.Grid.ScrollBar()->maximum(), 4);
        QCOMPARE(G.Grid.ScrollBar()->pageStep(), 16);
        G.Grid.SetImIndex(10);
        QCOMPARE(G.Grid.ImIndex(), 4);
        QCOMPARE(G.Shown(1), Pictures.Path(QStringLiteral("p05.jpg")));
        G.Grid.SetImIndex(-3);
        QCOMPARE(G.Grid.ImIndex(), 0);
    }

    // Every scroll step fired a click on the first visible picture: in a
    // level each one was judged as an answer, in browse mode it selected.
    void scrollingNeverClicksAPicture_data() {
        QTest::addColumn<QString>("How");
        QTest::newRow("arrow of the bar") << "arrow";
        QTest::newRow("page of the bar") << "page";
        QTest::newRow("dragging the bar") << "drag";
        QTest::newRow("wheel over the bar") << "wheel bar";
        QTest::newRow("wheel over the grid") << "wheel grid";
    }
    void scrollingNeverClicksAPicture() {
        QFETCH(QString, How);
        TPictures Pictures(40);
        TGrid G;
        G.Grid.SetAllBitmapFiles(Pictures.Lines(40));
        QScrollBar* Bar = G.Grid.ScrollBar();
        if (How == "arrow") {
            Bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        } else if (How == "page") {
            Bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        } else if (How == "drag") {
            Bar->setSliderDown(true);
            Bar->setSliderPosition(3);
            Bar->setSliderDown(false);
        } else {
            QWidget* Target = How == "wheel bar" ? static_cast<QWidget*>(Bar) : &G.Grid;
            QWheelEvent Wheel(QPointF(5, 5), Target->mapToGlobal(QPointF(5, 5)), QPoint(),
                              QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                              false);
            QApplication::sendEvent(Target, &Wheel);
        }
        QVERIFY(G.Grid.ImIndex() > 0);
        QVERIFY(G.Clicked.isEmpty());
        QVERIFY(!G.Grid.FrameShown());
        // What is shown first is told as if hovered, for the status line.
        QCOMPARE(G.Hovered.last(), G.Shown(1));
    }

    // A file replaced by one of the same size kept its old picture when only
    // the size was compared.
    void aPictureReplacedByOneOfTheSameSizeIsReadAgain() {
        TPictures Pictures(0);
        const QString Path = Pictures.Path(QStringLiteral("same.bmp"));
        QImage Red(20, 10, QImage::Format_RGB32);
        Red.fill(Qt::red);
        QVERIFY(Red.save(Path, "BMP"));
        bool Broken = true;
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
        QVERIFY(File.setFileTime(Before.addSecs(5), QFileDevice::FileModificationTime));
        File.close();
        QCOMPARE(QFileInfo(Path).size(), Size);

        const int Decodes = Loader.DecodeCount();
        QCOMPARE(Loader.Load(Path, QSize(20, 10), Broken).toImage().pixelColor(5, 5),
                 QColor(Qt::blue));
        QCOMPARE(Loader.DecodeCount(), Decodes + 1);
        QVERIFY(!Broken);
    }

    void captionsComeFromTheFirstLineOfAPath() {
        TPictures Pictures(3);
        TGrid G;
        TStringList Lines;
        Lines.Add(Pictures.Path(QStringLiteral("p01.jpg")) + QStringLiteral("=First"));
        Lines.Add(Pictures.Path(QStringLiteral("P01.JPG")) + QStringLiteral("=Second"));
        Lines.Add(Pictures.Path(QStringLiteral("p02.jpg")) + QStringLiteral("="));
        Lines.Add(Pictures.Path(QStringLiteral("p03.jpg")) + QStringLiteral("=<b>bold</b>"));
        G.Grid.SetAllBitmapFiles(Lines);
        QCOMPARE(G.Grid.GetCaption(1), QStringLiteral("First"));
        QCOMPARE(G.Grid.GetCaption(2), QStringLiteral("p02"));
        QCOMPARE(G.Caption(3), Fitted(QStringLiteral("p02")));
        // Captions from files are shown as they are, never as markup.
        QCOMPARE(G.Grid.Label(4)->textFormat(), Qt::PlainText);
        QCOMPARE(G.Caption(4), Fitted(QStringLiteral("<b>bold</b>")));
    }

    // Long captions ran across the neighbouring columns.
    void longCaptionsAreCutToTheirColumn() {
        TPictures Pictures(1);
        TGrid G;
        G.Grid.resize(400, 300);
        G.Grid.Resize();
        TStringList Lines;
        const QString Long = QStringLiteral("A <i>caption</i> much longer than its narrow column");
        Lines.Add(Pictures.Path(QStringLiteral("p01.jpg")) + QLatin1Char('=') + Long);
        G.Grid.SetAllBitmapFiles(Lines);
        QLabel* Caption = G.Grid.Label(1);
        QVERIFY(Caption->text().contains(QChar(0x2026)));
        QVERIFY(Caption->width() <= 3 * (400 / 15));
        QCOMPARE(G.Grid.Image(1)->toolTip(), Long.toHtmlEscaped());
        // A hidden caption is not given away by a tip.
        G.Grid.SetLabelVisible(false);
        G.Grid.Loaded();
        G.Grid.RefreshImages();
        QVERIFY(G.Grid.Image(1)->toolTip().isEmpty());
    }

    void plainPathsAreAccepted() {
        TPictures Pictures(2);
        TGrid G;
        TStringList Lines;
        Lines.Add(Pictures.Path(QStringLiteral("p02.jpg")));
        G.Grid.SetAllBitmapFiles(Lines);
        QCOMPARE(G.Shown(1), Pictures.Path(QStringLiteral("p02.jpg")));
        QCOMPARE(G.Grid.GetCaption(0), QStringLiteral("p02"));
    }

    void markGuessedShowsOneCaption() {
        TPictures Pictures(6);
        TGrid G;
        G.Grid.SetLabelVisible(false);
        G.Grid.SetAllBitmapFiles(Pictures.Lines(6));
        const QString Path3 = Pictures.Path(QStringLiteral("p03.jpg"));
        QVERIFY(!G.Grid.IsNameShown(Path3));
        QVERIFY(G.Grid.Label(3)->isHidden());
        G.Grid.MarkGuessed(QStringLiteral("C3"), false);
        QVERIFY(!G.Grid.Label(3)->isHidden());
        QVERIFY(G.Grid.Label(2)->isHidden());
        QVERIFY(G.Grid.IsNameShown(Path3));
        QVERIFY(!G.Grid.IsNameShown(QStringLiteral("no such line")));
        // A new list clears the marks.
        G.Grid.SetAllBitmapFiles(Pictures.Lines(6));
        QVERIFY(!G.Grid.IsNameShown(Path3));
    }

    // Marking found the last line that held the text anywhere: marking Cat
    // revealed the Catfish after it and left the other cat hidden.
    void markGuessedRevealsEveryPictureOfTheWholeCaption_data() {
        QTest::addColumn<QString>("Text");
        QTest::addColumn<QList<int>>("Marked");
        QTest::newRow("two of one caption") << "Cat" << QList<int>{0, 2};
        QTest::newRow("longer caption") << "Catfish" << QList<int>{1};
        QTest::newRow("letter case counts") << "cat" << QList<int>{4};
        QTest::newRow("file-name caption") << "p04" << QList<int>{3};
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

    void findImageMatchesSubstrings() {
        TPictures Pictures(3);
        TGrid G;
        TStringList Lines;
        Lines.Add(Pictures.Path(QStringLiteral("p01.jpg")) + QStringLiteral("=Cat"));
        Lines.Add(Pictures.Path(QStringLiteral("p02.jpg")) + QStringLiteral("=Dog"));
        Lines.Add(Pictures.Path(QStringLiteral("p03.jpg")) + QStringLiteral("=Catfish"));
        G.Grid.SetAllBitmapFiles(Lines);
        QCOMPARE(G.Grid.FindImage(QStringLiteral("Zebra"), false), 0);
        QCOMPARE(G.Grid.FindImage(QStringLiteral("Cat"), false), 0 + 2);
        QCOMPARE(G.Grid.FindImage(QStringLiteral("Dog"), false), 1);
    }

    void clickHighlightsUntilTheNextRefresh() {
        TPictures Pictures(20);
        TGrid G;
        G.Grid.SetAllBitmapFiles(Pictures.Lines(20));
        G.Grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&G.Grid));
        QTest::mouseClick(G.Grid.Image(3), Qt::LeftButton);
        QCOMPARE(G.Clicked, QStringList{QStringLiteral("C3")});
        QVERIFY(G.Grid.FrameShown());
        QCOMPARE(G.Grid.SelectedNumber(), 3);
        QCOMPARE(G.Grid.Frame()->geometry(), G.Grid.Image(3)->geometry().adjusted(-5, -5, 5, 5));
        // A press on the frame counts as a click on the highlighted picture.
        QTest::mouseClick(G.Grid.Frame(), Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(G.Clicked.size(), 2);
        G.Grid.RefreshImages();
        QVERIFY(!G.Grid.FrameShown());
    }

    void hoverReportsThePath() {
        TPictures Pictures(3);
        TGrid G;
        G.Grid.SetAllBitmapFiles(Pictures.Lines(3));
        G.Grid.ImageMouseMove(G.Grid.Image(2), {}, 1, 1);
        QCOMPARE(G.Hovered, QStringList{Pictures.Path(QStringLiteral("p02.jpg"))});
        G.Grid.ImageMouseMove(nullptr, {}, 1, 1);
        QCOMPARE(G.Hovered.size(), 1);
    }

    void loadedShowsRawLinesAndResetsTheWindow() {
        TPictures Pictures(20);
        TGrid G;
        G.Grid.SetLabelVisible(false);
        G.Grid.SetAllBitmapFiles(Pictures.Lines(20));
        G.Grid.MarkGuessed(QStringLiteral("C2"), false);
        G.Grid.SetImIndex(4);
        G.Grid.Loaded();
        QCOMPARE(G.Grid.ImIndex(), 0);
        QCOMPARE(G.Caption(1), Pictures.Lines(1)[0]);
        QVERIFY(!G.Grid.IsGuessed(1));
    }

    void zeroOnARowStillLaysOut() {
        TPictures Pictures(4);
        TGrid G(4, 0);
        G.Grid.SetAllBitmapFiles(Pictures.Lines(4));
        G.Grid.Resize();
        QVERIFY(G.Grid.Image(4)->width() > 0);
    }

    // ------------------------------------------------------------ pictures

    void unreadablePicturesShowAsBroken_data() {
        QTest::addColumn<QByteArray>("Bytes");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("text named jpg") << QByteArray("this is not a picture\n");
        QTest::newRow("truncated jpeg")
            << QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01", 13);
    }
    void unreadablePicturesShowAsBroken() {
        QFETCH(QByteArray, Bytes);
        TPictures Pictures(3);
        Pictures.Write(QStringLiteral("p02.jpg"), Bytes);
        Pictures.Write(QStringLiteral("p04.gif"), TinyGif);
        TGrid G;
        TStringList Lines = Pictures.Lines(3);
        Lines.Add(Pictures.Path(QStringLiteral("p04.gif")) + QStringLiteral("=Gif"));
        G.Grid.SetAllBitmapFiles(Lines);
        QVERIFY(!G.Grid.Image(1)->IsBroken());
        QVERIFY(G.Grid.Image(2)->IsBroken());
        QVERIFY(!G.Grid.Image(3)->IsBroken());
        QVERIFY(G.Grid.Image(4)->HasPicture());
        QCOMPARE(G.Caption(3), Fitted(QStringLiteral("C3")));
        // Painting a broken cell must not raise either.
        G.Grid.Image(2)->grab();
    }

    void scrollingBackDecodesNothing() {
        TPictures Pictures(20);
        TGrid G;
        G.Grid.SetAllBitmapFiles(Pictures.Lines(20));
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
        QCOMPARE(TPictureLoader::Instance().DecodeCount(), Decodes);

        // A picture changed on disk is read again at the next refresh.
        Pictures.Save(QStringLiteral("p01.jpg"), Qt::black, QSize(64, 48));
        G.Grid.RefreshImages();
        LoadAll();
        QCOMPARE(TPictureLoader::Instance().DecodeCount(), Decodes + 1);
    }

    void picturesAreDecodedNearTheirShownSize() {
        TPictures Pictures(0);
        Pictures.Save(QStringLiteral("big.jpg"), Qt::green, QSize(1600, 1200));
        bool Broken = true;
        const QPixmap Picture = TPictureLoader::Instance().Load(
            Pictures.Path(QStringLiteral("big.jpg")), QSize(100, 70), Broken);
        QVERIFY(!Broken);
        QVERIFY(Picture.width() <= 128 && Picture.height() <= 96);
        QCOMPARE(TPictureLoader::DecodeSize(QSize(100, 70), QSize(40, 30)), QSize(40, 30));
    }
};

void TestImagePanel::arrowsMoveTheFrameAndEnterClicks() {
    // Players without a mouse must reach every picture and answer it.
    TPictures Pictures(16);
    TGrid G(16, 4);
    G.Grid.SetAllBitmapFiles(Pictures.Lines(16));
    G.Grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&G.Grid));
    QTest::keyClick(&G.Grid, Qt::Key_Right);
    QCOMPARE(G.Grid.CellOf(G.Grid.SelectedImage()), 2);
    QTest::keyClick(&G.Grid, Qt::Key_Down);
    QCOMPARE(G.Grid.CellOf(G.Grid.SelectedImage()), 6);
    QCOMPARE(G.Hovered.last(), Pictures.Path("p06.jpg"));
    QTest::keyClick(&G.Grid, Qt::Key_Left);
    QTest::keyClick(&G.Grid, Qt::Key_Left); // at the edge it stays
    QCOMPARE(G.Grid.CellOf(G.Grid.SelectedImage()), 5);
    QVERIFY(G.Clicked.isEmpty());
    QTest::keyClick(&G.Grid, Qt::Key_Return);
    QCOMPARE(G.Clicked, QStringList{"C5"});
    QTest::keyClick(&G.Grid, Qt::Key_Up);
    QTest::keyClick(&G.Grid, Qt::Key_Space);
    QCOMPARE(G.Clicked, (QStringList{"C5", "C1"}));
}

void TestImagePanel::aShownGridDecodesEachPictureOnceAndAChangedFileAgain() {
    // Visible cells are decoded together on several threads; nothing may be
    // decoded twice, scrolling back must come from the cache, and a picture
    // changed on disk must be shown anew.
    TPictures Pictures(20);
    TGrid G(16, 4);
    TPictureLoader::Instance().Clear();
    const int Start = TPictureLoader::Instance().DecodeCount();
    G.Grid.SetAllBitmapFiles(Pictures.Lines(20));
    G.Grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&G.Grid));
    G.Grid.repaint();
    QCoreApplication::processEvents();
    QCOMPARE(TPictureLoader::Instance().DecodeCount() - Start, 16);

    G.Grid.SetImIndex(4);
    G.Grid.repaint();
    QCoreApplication::processEvents();
    const int AfterScroll = TPictureLoader::Instance().DecodeCount();
    QCOMPARE(AfterScroll - Start, 20);
    G.Grid.SetImIndex(0);
    G.Grid.repaint();
    QCoreApplication::processEvents();
    QCOMPARE(TPictureLoader::Instance().DecodeCount(), AfterScroll);

    // Another size on disk, so the change shows even where modification
    // times count in whole seconds.
    Pictures.Save("p01.jpg", Qt::black, QSize(41, 30));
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
    SetAccessibilityWatcher([](QAccessibleEvent& Event) {
        if (Event.type() == QAccessible::Focus)
            Focused.append(Event.object());
    });
    TPictures Pictures(16);
    TGrid G(16, 4);
    G.Grid.SetAllBitmapFiles(Pictures.Lines(16));
    G.Grid.show();
    QVERIFY(QTest::qWaitForWindowActive(&G.Grid));
    G.Grid.setFocus();
    QCOMPARE(QAccessible::queryAccessibleInterface(&G.Grid)->text(QAccessible::Name),
             QStringLiteral("Pictures"));
    QTest::keyClick(&G.Grid, Qt::Key_Right);
    SetAccessibilityWatcher(nullptr);
    QVERIFY(!Focused.isEmpty());
    QCOMPARE(Focused.last(), G.Grid.Image(2));
    QAccessibleInterface* Second = QAccessible::queryAccessibleInterface(G.Grid.Image(2));
    QCOMPARE(Second->role(), QAccessible::Graphic);
    // Browse mode shows every caption, and so tells it.
    QCOMPARE(Second->text(QAccessible::Name), QStringLiteral("C2"));
    QVERIFY(Second->state().focused);
    QVERIFY(Second->state().selected);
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
    QCOMPARE(Box.PictureRect(), QRect(0, 0, 64, 48));
    const QImage Shown = Box.grab().toImage();
    QCOMPARE(Shown.size(), Device);
    int Blurred = 0;
    for (int X = 0; X < Device.width(); ++X) {
        const int Gray = qGray(Shown.pixel(X, Device.height() / 2));
        Blurred += Gray > 40 && Gray < 215 ? 1 : 0;
    }
    QVERIFY2(Blurred <= 2, qPrintable(QStringLiteral("%1 grey columns").arg(Blurred)));
}

QTEST_MAIN(TestImagePanel)
#include "test_imagepanel.moc"
