// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/BrowseLayout.h"
#include "browse/PictureLoader.h"
#include "browse/VeskBrowsePanel.h"
#include "BrowseFixture.h"
#include "core/InterfaceLanguage.h"
#include "settings/uVeskController.h"
#include "widgets/QtGraphics.h"

#include <algorithm>
#include <QColorDialog>
#include <QImageWriter>
#include <QLabel>
#include <QScopeGuard>
#include <QtTest>
#include <tuple>

namespace {

// A base panel on a temporary game folder with a controller, its tree
// filled from the folder.
struct TPanelFixture {
    // Tests write their collections here before calling Start, because the tree reads the folder
    // only in Start.
    TGameFolder Folder;
    // Created only in Start, so a fixture that is never started has no panel.
    std::unique_ptr<TVeskBrowsePanel> Panel;
    // Every name passed to OnClickedImage, in call order.
    QStringList Reported;

    TPanelFixture() {}
    // The panel is destroyed while the controller still exists. FreeController runs afterwards.
    ~TPanelFixture() {
        Panel.reset();
        FreeController();
    }
    void Start() {
        // The controller exists before the panel is built. Tests that change Controller settings
        // must do so after Start.
        CreateController();
        Panel = std::make_unique<TVeskBrowsePanel>();
        Panel->resize(600, 400);
        Panel->OnClickedImage = [this](QObject*, const QString& Name) { Reported << Name; };
        // Clearing first leaves the tree holding only the temporary folder's contents.
        Panel->Tree()->ClearNodes();
        Panel->Tree()->FileLoader().LoadDirectory(Folder.Path());
    }
    // Captions of collection nodes end in a slash, as in "Pets/". An unknown caption passes null
    // to SetSelected.
    void Select(const QString& Caption) {
        Panel->Tree()->SetSelected(NodeWithCaption(*Panel->Tree(), Caption));
    }
    // The grid's lines, one per listed picture, of the form full path, '=', caption.
    const TStringList& Lines() const { return Panel->Grid()->AllBitmapFiles(); }
};

} // namespace

class TestBrowsePanel : public QObject {
    Q_OBJECT

private slots:
    // Pins the computed layout for a 600 x 400 panel. panelDocksItsParts checks the same sizes on
    // the real widgets.
    void layoutNumbers() {
        const TBrowseLayout L = BrowseLayout(600, 400);
        QCOMPARE(L.GridWidth, 400);
        QCOMPARE(L.UpperHeight, 300);
        QCOMPARE(L.RightWidth, 190);
        QCOMPARE(L.PreviewSplitterTop, 140);
        QCOMPARE(L.PreviewTop, 200);
        QCOMPARE(L.PreviewHeight, 150);
    }

    void panelDocksItsParts() {
        TVeskBrowsePanel Panel;
        Panel.resize(600, 400);
        Panel.Resize();
        // The grid takes the layout's 400 width at the left edge. It is 390 high, ending 10 pixels
        // above the panel's bottom.
        QCOMPARE(Panel.Grid()->geometry(), QRect(0, 0, 400, 390));
        QWidget* Right = Panel.Tree()->parentWidget();
        // The right column starts 6 pixels after the grid and runs to the panel's edge: 406 + 194
        // = 600.
        QCOMPARE(Right->geometry(), QRect(406, 0, 194, 390));
        // Tree on top, preview at the bottom of the right column.
        QCOMPARE(Panel.Preview()->parentWidget()->height(), 150);
        // QRect::bottom is y + height - 1, so 389 is the last row of the 390-high column. The
        // preview sits flush with the column's bottom.
        QCOMPARE(Panel.Preview()->parentWidget()->geometry().bottom(), 389);
        // The tree ends above the preview's container, so the two never overlap.
        QVERIFY(Panel.Tree()->geometry().bottom() < Panel.Preview()->parentWidget()->y());
    }

    // A null Index means no index.txt is written at all. The expected caption is what both
    // PictureCaption and the grid line must show.
    void pictureCaption_data() {
        QTest::addColumn<QByteArray>("Index");
        QTest::addColumn<QString>("FileName");
        QTest::addColumn<QString>("Caption");
        QTest::newRow("no index") << QByteArray() << "cat.jpg"
                                  << "cat";
        QTest::newRow("gif") << QByteArray() << "ab.gif"
                             << "ab";
        QTest::newRow("short name") << QByteArray() << "x.jpg"
                                    << "x";
        // Index keys match file names without regard to case.
        QTest::newRow("other case") << QByteArray("CAT.JPG=Kitten\r\n") << "cat.jpg"
                                    << "Kitten";
        // An empty caption made a blank answer button no picture matched.
        QTest::newRow("empty caption") << QByteArray("cat.jpg=\r\n") << "cat.jpg"
                                       << "cat";
        QTest::newRow("lower-case index, upper-case file")
            << QByteArray("img_0001.jpg=Harbour\r\n") << "IMG_0001.jpg"
            << "Harbour";
        // Only the first '=' separates name from caption. Later ones stay in the caption.
        QTest::newRow("equals in caption") << QByteArray("cat.jpg=Felis=catus") << "cat.jpg"
                                           << "Felis=catus";
        QTest::newRow("first line wins") << QByteArray("cat.jpg=One\ncat.jpg=Two\n") << "cat.jpg"
                                         << "One";
        // The key is not trimmed: "cat.jpg " does not match "cat.jpg", so the name is used.
        QTest::newRow("space before equals") << QByteArray("cat.jpg =Spaced\n") << "cat.jpg"
                                             << "cat";
        QTest::newRow("line without equals") << QByteArray("cat.jpg\n") << "cat.jpg"
                                             << "cat";
        // The byte E9 alone is not valid UTF-8 and is read as windows-1252. The next row's valid
        // UTF-8 pair gives the same letter.
        QTest::newRow("windows-1252") << QByteArray("cat.jpg=Caf\xe9\r\n") << "cat.jpg"
                                      << "Caf\u00e9";
        QTest::newRow("utf-8") << QByteArray("cat.jpg=Caf\xc3\xa9\r\n") << "cat.jpg"
                               << "Caf\u00e9";
        // A CR with no LF still ends a line, so the second entry is found.
        QTest::newRow("lone CR") << QByteArray("dog.jpg=Dog\rcat.jpg=Cat\r") << "cat.jpg"
                                 << "Cat";
        // The last letter of a longer extension stayed: "photo.jpeg" gave
        // "photo." on the button.
        QTest::newRow("jpeg") << QByteArray() << "photo.jpeg"
                              << "photo";
        QTest::newRow("upper-case extension") << QByteArray() << "IMG_1.JPG"
                                              << "IMG_1";
        QTest::newRow("png") << QByteArray() << "screenshot.png"
                             << "screenshot";
        // Only the text after the last dot is dropped, so "holiday.2024.tiff" keeps
        // "holiday.2024".
        QTest::newRow("dots in the name") << QByteArray() << "holiday.2024.tiff"
                                          << "holiday.2024";
    }
    // Checks the caption through PictureCaption, then as the single grid line for the collection.
    void pictureCaption() {
        QFETCH(QByteArray, Index);
        QFETCH(QString, FileName);
        QFETCH(QString, Caption);
        TPanelFixture F;
        F.Folder.WriteBytes(QStringLiteral("Pets/") + FileName, PictureBytes(Qt::red));
        // isNull tells the "no index" rows from an index that exists but is empty.
        if (!Index.isNull())
            F.Folder.WriteBytes(QStringLiteral("Pets/index.txt"), Index);
        F.Start();
        F.Select(QStringLiteral("Pets/"));
        QCOMPARE(F.Panel->PictureCaption(F.Folder.Path() + QStringLiteral("Pets/"), FileName),
                 Caption);
        QCOMPARE(F.Lines().ToStringList(),
                 QStringList{F.Folder.Path() + "Pets/" + FileName + "=" + Caption});
    }

    void theWalkListsEveryKindOfStillPicture_data() {
        // Only lower-case .jpg, .bmp and .gif files showed: 12 of a
        // family's 21 photos were silently missing. The option brings that
        // rule back exactly.
        QTest::addColumn<QString>("FileName");
        // The encoding written to the file. "GIF" and "damaged" come from the hand-made GIF, and
        // an empty format writes a text note.
        QTest::addColumn<QByteArray>("Format");
        QTest::addColumn<bool>("Listed");
        QTest::addColumn<bool>("ListedByTheOldRule");
        // Each row is named after its file, and the old-rule column gives the expectation when
        // OnlyJpgBmpGif is set.
        auto Row = [](const char* File, const char* Format, bool Listed, bool Old) {
            QTest::newRow(File) << QString::fromUtf8(File) << QByteArray(Format) << Listed << Old;
        };
        Row("cat.jpg", "JPG", true, true);
        Row("dog.bmp", "BMP", true, true);
        Row("owl.gif", "GIF", true, true);
        Row("IMG_20240512_101500.JPG", "JPG", true, false);
        Row("Cat.Jpg", "JPG", true, false);
        Row("photo.jpeg", "JPG", true, false);
        Row("PHOTO.JPEG", "JPG", true, false);
        Row("Owl.GIF", "GIF", true, false);
        Row("Dog.BMP", "BMP", true, false);
        Row("screenshot.png", "PNG", true, false);
        Row("Screenshot.PNG", "PNG", true, false);
        Row("drawing.webp", "WEBP", true, false);
        Row("Drawing.WEBP", "WEBP", true, false);
        Row("scan.tif", "TIFF", true, false);
        Row("scan.tiff", "TIFF", true, false);
        Row("Scan.TIFF", "TIFF", true, false);
        Row("holiday.2024.jpg", "JPG", true, false);
        // The content decides how it is read, not the name.
        Row("renamed png.jpg", "PNG", true, true);
        Row("renamed jpeg.png", "JPG", true, false);
        // Listed all the same, with the broken mark: the player sees it is there.
        Row("damaged.png", "damaged", true, false);
        Row("DAMAGED.JPG", "damaged", true, false);
        Row("damaged.gif", "damaged", true, true);
        // A readable ICO is still not listed under either rule.
        Row("icon.ico", "ICO", false, false);
        Row("notes.txt", "", false, false);
    }
    void theWalkListsEveryKindOfStillPicture() {
        QFETCH(QString, FileName);
        QFETCH(QByteArray, Format);
        QFETCH(bool, Listed);
        QFETCH(bool, ListedByTheOldRule);
        // Qt reads GIF but does not write it: a red GIF of 2 x 2 pixels, by hand.
        static const QByteArray Gif =
            QByteArray::fromHex("47494638396102000200f00000ff000000000021f90400000000002c0000000002"
                                "0002000002028451003b");
        // These kinds skip PictureBytes: GIF because Qt cannot write it, the empty format because
        // it is text, and damaged because it must be cut short.
        const bool Damaged = Format == "damaged";
        const bool ByHand = Format == "GIF" || Format.isEmpty() || Damaged;
        // Formats Qt has no writer for on this machine skip the row rather than fail it.
        if (!ByHand && !QImageWriter::supportedImageFormats().contains(Format.toLower()))
            QSKIP("No Qt plugin for this kind here (qt6-image-formats-plugins)");
        TPanelFixture F;
        F.Folder.WriteBytes(QStringLiteral("Pets/") + FileName,
                            Format.isEmpty() ? QByteArray("a note")
                            : Damaged        ? Gif.left(20)
                            : ByHand         ? Gif
                                             : PictureBytes(Qt::red, Format.constData()));
        // A second picture that every rule lists, checked in each pass so a rule that hides
        // everything cannot pass. The checks on cell 1 expect the tested file there.
        F.Folder.WriteBytes(QStringLiteral("Pets/zz.jpg"), PictureBytes(Qt::blue));
        F.Start();
        const QString Pets = F.Folder.Path() + QStringLiteral("Pets/");
        // Both rules run on one fixture. OnlyJpgBmpGif lives on the shared Controller and is read
        // when the folder is walked.
        for (const bool OldRule : {false, true}) {
            Controller->OnlyJpgBmpGif = OldRule;
            // FolderSelected is called directly with the same node, so the walk runs again for the
            // second rule without a selection change.
            F.Panel->FolderSelected(nullptr, NodeWithCaption(*F.Panel->Tree(), "Pets/"));
            const QStringList Files = F.Lines().ToStringList();
            const bool Shown = std::any_of(Files.begin(), Files.end(), [&](const QString& Line) {
                // Matching up to the '=' keeps one name from counting as a prefix of another, such
                // as scan.tif inside scan.tiff.
                return Line.startsWith(Pets + FileName + QLatin1Char('='));
            });
            QCOMPARE(Shown, OldRule ? ListedByTheOldRule : Listed);
            QVERIFY(Files.contains(Pets + QStringLiteral("zz.jpg=zz")));
            // QTRY_VERIFY keeps the event loop running until the check passes or times out, as
            // cell pictures may finish loading after selection.
            if (Shown && Damaged)
                QTRY_VERIFY(F.Panel->Grid()->Image(1)->IsBroken());
            else if (Shown)
                QTRY_VERIFY(F.Panel->Grid()->Image(1)->HasPicture());
        }
    }

    void theOldRuleListsExactlyWhatItAlwaysListed() {
        // With "Only .jpg, .bmp and .gif pictures" a collection lists what
        // it did before any other kind was read, and nothing more.
        TPanelFixture F;
        // The list includes a dotted name, a name starting with "._" and a bare ".jpg", on top of
        // case and kind variants.
        const QStringList Files = {"a.jpg", "b.bmp",   "c.gif", "D.JPG",   "e.jpeg",
                                   "f.png", "g.webp",  "h.tif", "i.j.jpg", "j.Gif",
                                   "k.txt", "._l.jpg", ".jpg"};
        for (const QString& File : Files)
            F.Folder.WriteBytes(QStringLiteral("Pets/") + File, PictureBytes(Qt::red));
        F.Start();
        Controller->OnlyJpgBmpGif = true;
        F.Select(QStringLiteral("Pets/"));
        const QString Pets = F.Folder.Path() + QStringLiteral("Pets/");
        // Under the old rule D.JPG, j.Gif, i.j.jpg and ._l.jpg are dropped along with other kinds.
        // ".jpg" is kept with an empty caption, since nothing precedes its extension, and sorts
        // first.
        QCOMPARE(F.Lines().ToStringList(), (QStringList{Pets + ".jpg=", Pets + "a.jpg=a",
                                                        Pets + "b.bmp=b", Pets + "c.gif=c"}));
    }

    void captionsInTheInterfaceLanguage_data() {
        QTest::addColumn<QString>("Language");
        QTest::addColumn<QString>("Cat");
        QTest::addColumn<QString>("Dog");
        // index.de.txt names the cat, leaves the dog blank and says nothing
        // of the bird: those two keep their captions from index.txt.
        QTest::newRow("German interface") << "de"
                                          << "Katze"
                                          << "Dog";
        // An empty language reads only index.txt.
        QTest::newRow("English under a C locale") << ""
                                                  << "Cat"
                                                  << "Dog";
        QTest::newRow("a language the collection lacks") << "fr"
                                                         << "Cat"
                                                         << "Dog";
    }
    // The language is reset before the checks because a failing QCOMPARE returns at once and would
    // leave German set for later tests.
    void captionsInTheInterfaceLanguage() {
        QFETCH(QString, Language);
        QFETCH(QString, Cat);
        QFETCH(QString, Dog);
        TPanelFixture F;
        for (const char* Name : {"Pets/cat.jpg", "Pets/dog.jpg", "Pets/bird.jpg"})
            F.Folder.WriteBytes(QString::fromLatin1(Name), PictureBytes(Qt::red));
        F.Folder.WriteBytes("Pets/index.txt", "cat.jpg=Cat\r\ndog.jpg=Dog\r\nbird.jpg=Bird\r\n");
        // The language file's keys also ignore case. Its blank dog entry falls back to index.txt's
        // caption, not to the file name.
        F.Folder.WriteBytes("Pets/index.de.txt", "CAT.JPG=Katze\r\ndog.jpg=\r\n");
        SetInterfaceLanguage(Language);
        F.Start();
        F.Select(QStringLiteral("Pets/"));
        const QString Pets = F.Folder.Path() + QStringLiteral("Pets/");
        const QString CatCaption = F.Panel->PictureCaption(Pets, "cat.jpg");
        const QString DogCaption = F.Panel->PictureCaption(Pets, "dog.jpg");
        const QString BirdCaption = F.Panel->PictureCaption(Pets, "bird.jpg");
        SetInterfaceLanguage(QString());
        QCOMPARE(CatCaption, Cat);
        QCOMPARE(DogCaption, Dog);
        QCOMPARE(BirdCaption, QString("Bird"));
    }

    // The rows show a caption file counts as changed when its size or its modification time
    // differs. New content of the same size and time is not read.
    void captionsAreReadAgainOnlyWhenTheirFilesChange_data() {
        QTest::addColumn<QString>("File");
        QTest::addColumn<QByteArray>("Bytes");
        QTest::addColumn<int>("SecondsLater");
        QTest::addColumn<bool>("ReadAgain");
        // index.txt captions the cat, index.de.txt the dog.
        for (const auto& [File, Same, Longer] :
             {std::tuple{"index.txt", "cat.jpg=Tim\r\n", "cat.jpg=Timothy\r\n"},
              std::tuple{"index.de.txt", "dog.jpg=Rox\r\n", "dog.jpg=Roxana\r\n"}}) {
            QTest::addRow("%s changed, as large and as old", File)
                << File << QByteArray(Same) << 0 << false;
            QTest::addRow("%s changed, as large, a second later", File)
                << File << QByteArray(Same) << 1 << true;
            QTest::addRow("%s changed, larger, as old", File)
                << File << QByteArray(Longer) << 0 << true;
        }
    }
    void captionsAreReadAgainOnlyWhenTheirFilesChange() {
        // Caption files were read again at every click on a collection: a
        // collection captioned in two languages took ten seconds a click.
        // An edited file must still show.
        QFETCH(QString, File);
        QFETCH(QByteArray, Bytes);
        QFETCH(int, SecondsLater);
        QFETCH(bool, ReadAgain);
        TPanelFixture F;
        for (const char* Name : {"Pets/cat.jpg", "Pets/dog.jpg", "Toys/ball.jpg"})
            F.Folder.WriteBytes(QString::fromLatin1(Name), PictureBytes(Qt::red));
        F.Folder.WriteBytes("Pets/index.txt", "cat.jpg=Tom\r\n");
        F.Folder.WriteBytes("Pets/index.de.txt", "dog.jpg=Rex\r\n");
        SetInterfaceLanguage(QStringLiteral("de"));
        // Restores the interface language when the test returns, even from a failed check.
        const auto English = qScopeGuard([] { SetInterfaceLanguage(QString()); });
        F.Start();
        F.Select(QStringLiteral("Pets/"));
        const QString Pets = F.Folder.Path() + QStringLiteral("Pets/");
        QCOMPARE(F.Panel->PictureCaption(Pets, "cat.jpg"), QString("Tom"));
        QCOMPARE(F.Panel->PictureCaption(Pets, "dog.jpg"), QString("Rex"));
        // Moving to another collection means the next Select of Pets loads it anew and has to
        // decide whether to reread its caption files.
        F.Select(QStringLiteral("Toys/"));

        const QString Changed = F.Folder.File("Pets/" + File);
        // The old time is read before rewriting, so the new file can be given that time plus
        // SecondsLater. With 0 it looks unchanged despite new content.
        const QDateTime Before = QFileInfo(Changed).lastModified();
        F.Folder.WriteBytes("Pets/" + File, Bytes);
        QFile Touched(Changed);
        // QFileDevice::setFileTime needs the file open, hence the open without changing its
        // contents.
        QVERIFY(Touched.open(QIODevice::ReadWrite));
        QVERIFY(
            Touched.setFileTime(Before.addSecs(SecondsLater), QFileDevice::FileModificationTime));
        Touched.close();
        F.Select(QStringLiteral("Pets/"));
        // The caption expected after a reread comes from the new bytes: "cat.jpg=Timothy\r\n"
        // gives "Timothy" once trimmed.
        const QString Caption = QString::fromLatin1(Bytes).section('=', 1).trimmed();
        const QString Picture = QString::fromLatin1(Bytes).section('=', 0, 0);
        // The caption from before the edit, expected when the file is not read again.
        const QString Old = Picture == "cat.jpg" ? "Tom" : "Rex";
        QCOMPARE(F.Panel->PictureCaption(Pets, Picture), ReadAgain ? Caption : Old);
    }

    // Hovering reports the full file name, extension included, when there is no caption or it is
    // empty.
    void hoveringPreviewsAndReportsTheCaption_data() {
        QTest::addColumn<QByteArray>("Index");
        QTest::addColumn<QString>("Reported");
        QTest::newRow("no index") << QByteArray() << "cat.jpg";
        QTest::newRow("caption") << QByteArray("cat.jpg=Kitten") << "Kitten";
        QTest::newRow("empty caption") << QByteArray("cat.jpg=") << "cat.jpg";
        // Markup is reported as the literal text.
        QTest::newRow("markup stays text") << QByteArray("cat.jpg=<b>x</b>") << "<b>x</b>";
    }
    void hoveringPreviewsAndReportsTheCaption() {
        QFETCH(QByteArray, Index);
        QFETCH(QString, Reported);
        TPanelFixture F;
        F.Folder.WriteBytes(QStringLiteral("Pets/cat.jpg"), PictureBytes(Qt::red));
        if (!Index.isNull())
            F.Folder.WriteBytes(QStringLiteral("Pets/index.txt"), Index);
        F.Start();
        F.Select(QStringLiteral("Pets/"));
        // A move over cell 1 loads that picture into the preview and reports its caption through
        // OnClickedImage.
        F.Panel->Grid()->ImageMouseMove(F.Panel->Grid()->Image(1), {}, 2, 2);
        QCOMPARE(F.Reported, QStringList{Reported});
        QCOMPARE(F.Panel->Preview()->FileName(), F.Folder.Path() + QStringLiteral("Pets/cat.jpg"));
        QVERIFY(F.Panel->Preview()->HasPicture());
    }

    // With labels hidden, hovering still fills the preview but reports nothing.
    void hiddenCaptionsAreNotReported() {
        TPanelFixture F;
        F.Folder.WriteBytes(QStringLiteral("Pets/cat.jpg"), PictureBytes(Qt::red));
        F.Start();
        F.Select(QStringLiteral("Pets/"));
        F.Panel->Grid()->SetLabelVisible(false);
        F.Panel->Grid()->Loaded();
        F.Panel->Grid()->ImageMouseMove(F.Panel->Grid()->Image(1), {}, 2, 2);
        QVERIFY(F.Reported.isEmpty());
        QVERIFY(!F.Panel->Preview()->FileName().isEmpty());
    }

    // An unreadable picture once raised out of every mouse move: one error
    // box per pixel of movement.
    void brokenPictureShowsAsBrokenWithoutMessages() {
        TPanelFixture F;
        F.Folder.WriteBytes(QStringLiteral("Pets/cat.jpg"), QByteArray("not a picture"));
        F.Folder.WriteBytes(QStringLiteral("Pets/dog.jpg"), PictureBytes(Qt::blue));
        // The recorder exists before Start, so any message box from loading, selecting, hovering
        // or painting is caught.
        TBoxRecorder Boxes;
        F.Start();
        F.Select(QStringLiteral("Pets/"));
        F.Panel->Grid()->ImageMouseMove(F.Panel->Grid()->Image(1), {}, 2, 2);
        QVERIFY(F.Panel->Preview()->IsBroken());
        QVERIFY(F.Panel->Grid()->Image(1)->IsBroken());
        QVERIFY(F.Panel->Grid()->Image(2)->HasPicture());
        // Resizing and grabbing forces the broken preview to paint, so painting is covered as well
        // as hovering.
        F.Panel->Preview()->resize(50, 50);
        F.Panel->Preview()->grab();
        QVERIFY(Boxes.Boxes.isEmpty());
    }

    // Both collections use the name 1.jpg, so a caption kept from Birds would show Robin instead
    // of Tabby.
    void eachCollectionShowsItsOwnCaptions() {
        TPanelFixture F;
        F.Folder.WriteBytes(QStringLiteral("Birds/1.jpg"), PictureBytes(Qt::red));
        F.Folder.WriteBytes(QStringLiteral("Birds/index.txt"), "1.jpg=Robin");
        F.Folder.WriteBytes(QStringLiteral("Cats/1.jpg"), PictureBytes(Qt::red));
        F.Folder.WriteBytes(QStringLiteral("Cats/index.txt"), "1.jpg=Tabby");
        F.Start();
        F.Select(QStringLiteral("Birds/"));
        F.Select(QStringLiteral("Cats/"));
        // GetCaption counts from 0, while Image counts cells from 1.
        QCOMPARE(F.Panel->Grid()->GetCaption(0), QStringLiteral("Tabby"));
    }

    // A collection of 3 pictures showed its third one in 14 of 16 cells.
    void aShortCollectionLeavesTheOtherCellsEmpty() {
        TPanelFixture F;
        WritePictures(F.Folder, QStringLiteral("Three"), 3);
        F.Start();
        F.Select(QStringLiteral("Three/"));
        TImagePanel* Grid = F.Panel->Grid();
        // The default grid keeps 16 cells with only 3 pictures. Cells 4 to 16 must have no file.
        QCOMPARE(Grid->NImages(), 16);
        for (int Cell = 1; Cell <= 16; ++Cell)
            QCOMPARE(Grid->Image(Cell)->FileName().isEmpty(), Cell > 3);
    }

    // For every row the one picture must still be listed. Its caption is not checked.
    void badIndexFilesLoadWithoutHarm_data() {
        QTest::addColumn<QByteArray>("Index");
        // The explicit length of 14 keeps the NUL byte and what follows, which the plain char
        // constructor would cut off.
        QTest::newRow("nul bytes") << QByteArray("cat.jpg=A\0B\r\n", 14);
        QTest::newRow("invalid utf-8") << QByteArray("cat.jpg=\xff\xfe\xc3\r\n");
        // Two million bytes with no line break.
        QTest::newRow("one endless line") << QByteArray(2'000'000, 'x');
        QTest::newRow("only breaks") << QByteArray(100'000, '\n');
    }
    void badIndexFilesLoadWithoutHarm() {
        QFETCH(QByteArray, Index);
        TPanelFixture F;
        F.Folder.WriteBytes(QStringLiteral("Pets/cat.jpg"), PictureBytes(Qt::red));
        F.Folder.WriteBytes(QStringLiteral("Pets/index.txt"), Index);
        F.Start();
        F.Select(QStringLiteral("Pets/"));
        // Exactly one line, starting with the cat's path and '='. Whatever caption follows is
        // accepted.
        QCOMPARE(F.Lines().Count(), 1);
        QVERIFY(F.Lines()[0].startsWith(F.Folder.Path() + QStringLiteral("Pets/cat.jpg=")));
    }

    // ShowPanel starts loading the tree. While TreeLoading is true, selecting a collection lists
    // nothing, and HidePanel ends the loading.
    void selectionWhileTheTreeLoadsChangesNothing() {
        TPanelFixture F;
        WritePictures(F.Folder, QStringLiteral("A"), 3);
        F.Start();
        F.Panel->ShowPanel();
        QVERIFY(F.Panel->TreeLoading());
        F.Select(QStringLiteral("A/"));
        QCOMPARE(F.Lines().Count(), 0);
        F.Panel->HidePanel();
        QVERIFY(!F.Panel->TreeLoading());
    }

    // mkpath makes a folder with no files. Selecting it must clear both the lines and cell 1 left
    // over from A.
    void emptyCollectionEmptiesTheGrid() {
        TPanelFixture F;
        WritePictures(F.Folder, QStringLiteral("A"), 3);
        QDir().mkpath(F.Folder.File(QStringLiteral("Empty")));
        F.Start();
        F.Select(QStringLiteral("A/"));
        QCOMPARE(F.Lines().Count(), 3);
        F.Select(QStringLiteral("Empty/"));
        QCOMPARE(F.Lines().Count(), 0);
        QVERIFY(F.Panel->Grid()->Image(1)->FileName().isEmpty());
    }

    // Rows give a stored size and the expected cell count and cells on a row. Per the rows, 3 x 5
    // gives 15 cells with 5 on a row, a zero becomes 4 cells, and 20 x 20 stops at 100 cells with
    // 10 on a row.
    void storedGridSizeShapesTheGrid_data() {
        QTest::addColumn<int>("X");
        QTest::addColumn<int>("Y");
        QTest::addColumn<int>("Cells");
        QTest::addColumn<int>("OnRow");
        QTest::newRow("3 x 5") << 3 << 5 << 15 << 5;
        QTest::newRow("zero rows") << 0 << 4 << 4 << 4;
        QTest::newRow("zero on a row") << 4 << 0 << 4 << 1;
        QTest::newRow("too many cells") << 20 << 20 << 100 << 10;
    }
    void storedGridSizeShapesTheGrid() {
        QFETCH(int, X);
        QFETCH(int, Y);
        QFETCH(int, Cells);
        QFETCH(int, OnRow);
        TPanelFixture F;
        WritePictures(F.Folder, QStringLiteral("A"), 3);
        F.Start();
        // Stored per collection under the node caption "A/". This needs the controller that Start
        // creates.
        Controller->SetGridSize(QStringLiteral("A/"), X, Y);
        // Made after Start so only boxes raised while applying the stored size count.
        TBoxRecorder Boxes;
        F.Select(QStringLiteral("A/"));
        QVERIFY(Boxes.Boxes.isEmpty());
        QCOMPARE(F.Panel->Grid()->NImages(), Cells);
        QCOMPARE(F.Panel->Grid()->NImagesOnRow, OnRow);
    }

    // After FreeController the panel has no controller. Selecting keeps the default 16 cells and
    // still lists the pictures, and the fixture's destructor frees the controller a second time.
    void noControllerKeepsTheGridShape() {
        TPanelFixture F;
        WritePictures(F.Folder, QStringLiteral("A"), 3);
        F.Start();
        FreeController();
        F.Select(QStringLiteral("A/"));
        QCOMPARE(F.Panel->Grid()->NImages(), 16);
        QCOMPARE(F.Lines().Count(), 3);
    }

    // Answer is what the injected dialog runner returns, standing for the user's choice.
    void rightClickChoosesTheBackground_data() {
        QTest::addColumn<int>("Answer");
        QTest::addColumn<bool>("Changed");
        QTest::newRow("ok") << int(QDialog::Accepted) << true;
        QTest::newRow("cancel") << int(QDialog::Rejected) << false;
    }
    void rightClickChoosesTheBackground() {
        QFETCH(int, Answer);
        QFETCH(bool, Changed);
        TVeskBrowsePanel Panel;
        Panel.resize(600, 400);
        const TColor Before = Panel.Grid()->Color();
        int Shown = 0;
        // Replaces the modal exec so no dialog waits for input. It counts calls, picks a colour,
        // then answers as the row says.
        Panel.ExecuteColorDialog = [&](QColorDialog& Dialog) {
            ++Shown;
            Dialog.setCurrentColor(QColor(10, 20, 30));
            return Answer;
        };
        QTest::mouseClick(Panel.Grid(), Qt::RightButton, {}, QPoint(5, 5));
        // A left click must not open the dialog, so Shown stays at 1.
        QTest::mouseClick(Panel.Grid(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(Shown, 1);
        // The background takes the picked colour only when the dialog is accepted. Cancelling
        // keeps the colour from before.
        QCOMPARE(Panel.Grid()->Color(), Changed ? FromQColor(QColor(10, 20, 30)) : Before);
    }

    void draggingTheSideSplitterResizesTheGrid() {
        TVeskBrowsePanel Panel;
        Panel.resize(600, 400);
        Panel.Resize();
        QCOMPARE(Panel.Grid()->width(), 400);
        // The second TSplitter child is the side splitter, confirmed by its neighbour being the
        // grid.
        auto* Side = Panel.findChildren<TSplitter*>().at(1);
        QCOMPARE(Side->Neighbour(), Panel.Grid());
        // Moving 100 pixels left narrows the grid to 300. The right column moves from 406 to 306,
        // keeping the 6-pixel gap.
        Side->MoveBy(-100);
        QCOMPARE(Panel.Grid()->width(), 300);
        QCOMPARE(Panel.Tree()->parentWidget()->x(), 306);
        // A move far past the edge stops the grid at a width of 30.
        Side->MoveBy(-1000);
        QCOMPARE(Panel.Grid()->width(), 30);
    }
};

// QTEST_MAIN supplies main for the test class. The moc file included below is needed because the
// class is declared in this .cpp with Q_OBJECT.
QTEST_MAIN(TestBrowsePanel)
#include "test_browsepanel.moc"
