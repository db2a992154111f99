// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile collections: whatever a player copies into the game folder (damaged
// or disguised pictures, pipes and device links, link cycles, deep and huge
// folders, odd names) the browse panel must open, show what it can, mark the
// rest as broken, and never hang.

#include "browse/ListBrowsePanel.h"
#include "browse/PictureLoader.h"
#include "browse/SimpleBrowseDCTreeView.h"
#include "browse/ThumbnailCache.h"
#include "browse/uImagePanel.h"
#include "core/InterfaceLanguage.h"
#include "core/TextFile.h"
#include "FaultFixtures.h"
#include "game/uGame.h"
#include "quiz/OvalButtonsPanel.h"
#include "quiz/QuizBrowsePanel.h"
#include "settings/uVeskController.h"
#include "TestSupport.h"
#include "widgets/PictureFile.h"

#include <fcntl.h>
#include <ftw.h>
#include <QApplication>
#include <QBuffer>
#include <QDirIterator>
#include <QImage>
#include <QScopeGuard>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

using namespace FaultFixtures;

namespace {
QByteArray Encoded(const QImage& Image, const char* Format) {
    QByteArray Bytes;
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::WriteOnly);
    Image.save(&Buffer, Format);
    return Bytes;
}

QByteArray SmallPicture(const char* Format = "JPG") {
    QImage Image(32, 24, QImage::Format_RGB32);
    Image.fill(Qt::darkCyan);
    return Encoded(Image, Format);
}

// A noisy picture, so its JPEG is long enough to cut in the middle of the scan.
QByteArray NoisyJpeg() {
    QImage Image(200, 150, QImage::Format_RGB32);
    QRandomGenerator Random(9);
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X)
            Image.setPixel(X, Y, Random.generate());
    return Encoded(Image, "JPG");
}

void PutLE(QByteArray& Bytes, int At, quint32 Value, int Size) {
    for (int I = 0; I < Size; ++I)
        Bytes[At + I] = char(Value >> (8 * I));
}

// Headers that promise 20000 × 20000 pixels over a few bytes of data.
QByteArray HugeBmp() {
    QByteArray Bytes(54 + 16, '\x40');
    Bytes[0] = 'B';
    Bytes[1] = 'M';
    PutLE(Bytes, 2, quint32(Bytes.size()), 4);
    PutLE(Bytes, 6, 0, 4);
    PutLE(Bytes, 10, 54, 4);
    PutLE(Bytes, 14, 40, 4);
    PutLE(Bytes, 18, 20000, 4);
    PutLE(Bytes, 22, 20000, 4);
    PutLE(Bytes, 26, 1, 2);
    PutLE(Bytes, 28, 24, 2);
    PutLE(Bytes, 30, 0, 4);
    PutLE(Bytes, 34, 0, 4);
    PutLE(Bytes, 38, 2835, 4);
    PutLE(Bytes, 42, 2835, 4);
    PutLE(Bytes, 46, 0, 4);
    PutLE(Bytes, 50, 0, 4);
    return Bytes;
}

QByteArray HugeGif() {
    // A one-pixel GIF whose screen and image descriptor are made huge.
    QByteArray Bytes = QByteArray::fromHex("47494638396101000100800000FFFFFF000000"
                                           "2C00000000010001000002024401003B");
    PutLE(Bytes, 6, 20000, 2);
    PutLE(Bytes, 8, 20000, 2);
    PutLE(Bytes, 24, 20000, 2);
    PutLE(Bytes, 26, 20000, 2);
    return Bytes;
}

QByteArray HugeJpeg() {
    QByteArray Bytes = SmallPicture("JPG");
    const int Frame = int(Bytes.indexOf("\xFF\xC0"));
    if (Frame > 0) { // height and width, big-endian, after length and precision
        Bytes[Frame + 5] = char(20000 >> 8);
        Bytes[Frame + 6] = char(20000 & 0xFF);
        Bytes[Frame + 7] = char(20000 >> 8);
        Bytes[Frame + 8] = char(20000 & 0xFF);
    }
    return Bytes;
}

bool MakeLink(const QString& Target, const QString& Link) {
    return ::symlink(QFile::encodeName(Target).constData(), QFile::encodeName(Link).constData()) ==
           0;
}

// A file whose name is raw bytes, not necessarily valid UTF-8.
bool WriteRawName(const QByteArray& Folder, const QByteArray& Name, const QByteArray& Bytes) {
    const QByteArray Path = Folder + "/" + Name;
    const int Fd = ::open(Path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (Fd < 0)
        return false;
    const bool Ok = ::write(Fd, Bytes.constData(), size_t(Bytes.size())) == Bytes.size();
    ::close(Fd);
    return Ok;
}

struct TCollectionFixture {
    TGameFolder Folder;
    TBoxRecorder Boxes;
    std::unique_ptr<TListBrowsePanel> Panel;

    TCollectionFixture() { TPictureLoader::Instance().Clear(); }
    ~TCollectionFixture() {
        Panel.reset();
        FreeController();
        // Qt cannot remove names that are not UTF-8; the system can.
        ::nftw(QFile::encodeName(Folder.Path()).constData(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
    }
    static int RemoveEntry(const char* Path, const struct stat*, int, struct FTW*) {
        ::remove(Path);
        return 0;
    }
    void Start() {
        CreateController();
        Panel = std::make_unique<TListBrowsePanel>();
        Panel->resize(900, 700);
        Panel->ShowPanel();
        Panel->show();
        QCoreApplication::processEvents();
    }
    TTreeNode* Node(const QString& Caption) const {
        return NodeWithCaption(*Panel->Tree(), Caption);
    }
    QStringList Captions() const {
        QStringList Result;
        Panel->Tree()->ForEachNode([&](TTreeNode* N) { Result << N->text(0); });
        return Result;
    }
    // Selects a collection and paints its grid, which reads the pictures.
    void Open(const QString& Caption) {
        TTreeNode* N = Node(Caption);
        QVERIFY2(N, qPrintable("no collection " + Caption));
        Panel->Tree()->SetSelected(N);
        Panel->repaint();
        QCoreApplication::processEvents();
    }
    // Cell file name → broken, for every cell that shows a picture.
    QMap<QString, bool> Shown() const {
        QMap<QString, bool> Result;
        TImagePanel* Grid = Panel->Grid();
        for (int Cell = 1; Cell <= Grid->NImages(); ++Cell)
            if (TPictureBox* Box = Grid->Image(Cell); Box && !Box->FileName().isEmpty())
                Result.insert(QFileInfo(Box->FileName()).fileName(), Box->IsBroken());
        return Result;
    }

    static TTreeNode* NodeWithCaption(TSimpleBrowseDCTreeView& Tree, const QString& Caption) {
        TTreeNode* Found = nullptr;
        Tree.ForEachNode([&](TTreeNode* N) {
            if (!Found && N->text(0) == Caption)
                Found = N;
        });
        return Found;
    }
};
} // namespace

class TestCollectionFaults : public QObject {
    Q_OBJECT

private slots:
    void hostilePicturesShowBrokenOrWhole_data();
    void hostilePicturesShowBrokenOrWhole();
    void namedPipesNeverHoldTheGame_data();
    void namedPipesNeverHoldTheGame();
    void captionFilesThatNeverEndAreSkipped_data();
    void captionFilesThatNeverEndAreSkipped();
    void captionFilesPastTheirSizeAreNotRead_data();
    void captionFilesPastTheirSizeAreNotRead();
    void captionsInTwoLanguagesStayWithinTheirSizeTogether();
    void linkCyclesAreWalkedOnce();
    void fortyLevelsOfNesting();
    void tenThousandPicturesWithCaptionsAndExclusions();
    void oddNamesShowTheirPictures_data();
    void oddNamesShowTheirPictures();
    void aWindowsCollectionKeepsItsNamesAndCaptions();
    void unreadableFolderIsShownEmpty();
    void aReadOnlyGameFolderIsBrowsedAndPlayed();
};

// ---------------------------------------------------------------------------
// Pictures

void TestCollectionFaults::hostilePicturesShowBrokenOrWhole_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("kind"); // file, link (to bytes as target), fifo
    QTest::addColumn<int>("broken");   // 1 broken, 0 shown, -1 either

    const QByteArray Noisy = NoisyJpeg();
    QTest::newRow("zero bytes") << "empty.jpg" << QByteArray() << "file" << 1;
    QTest::newRow("JPEG cut in the middle")
        << "cut.jpg" << Noisy.left(Noisy.size() / 2) << "file" << -1;
    QTest::newRow("JPEG cut in its header") << "head.jpg" << Noisy.left(40) << "file" << 1;
    QTest::newRow("BMP claiming 20000 x 20000") << "huge.bmp" << HugeBmp() << "file" << -1;
    QTest::newRow("GIF claiming 20000 x 20000") << "huge.gif" << HugeGif() << "file" << -1;
    QTest::newRow("JPEG claiming 20000 x 20000") << "huge.jpg" << HugeJpeg() << "file" << -1;
    QTest::newRow("PNG under a GIF name") << "png.gif" << SmallPicture("PNG") << "file" << 0;
    QTest::newRow("BMP under a JPEG name") << "bmp.jpg" << SmallPicture("BMP") << "file" << 0;
    QTest::newRow("text under a BMP name") << "text.bmp" << QByteArray("hello\r\n") << "file" << 1;
    QTest::newRow("garbage") << "noise.gif" << Garbage(5000, 11) << "file" << 1;
    QTest::newRow("link to nowhere") << "gone.jpg" << QByteArray("missing.jpg") << "link" << 1;
    QTest::newRow("link to an endless device")
        << "zero.bmp" << QByteArray("/dev/zero") << "link" << 1;
    QTest::newRow("named pipe") << "pipe.jpg" << QByteArray() << "fifo" << 1;
}

void TestCollectionFaults::hostilePicturesShowBrokenOrWhole() {
    // One bad file must cost the player that one cell, marked as broken,
    // and never the collection, the memory of the machine or a hang.
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, kind);
    QFETCH(int, broken);

    TCollectionFixture F;
    F.Folder.WriteBytes("Pets/good.jpg", SmallPicture());
    const QString Path = F.Folder.File("Pets/" + name);
    if (kind == "file")
        F.Folder.WriteBytes("Pets/" + name, bytes);
    else if (kind == "link")
        QVERIFY(MakeLink(QString::fromUtf8(bytes), Path));
    else
        QCOMPARE(::mkfifo(QFile::encodeName(Path).constData(), 0644), 0);

    F.Start();
    F.Open("Pets/");
    const QMap<QString, bool> Shown = F.Shown();
    QCOMPARE(Shown.value("good.jpg", true), false);
    QVERIFY2(Shown.contains(name), qPrintable(QStringList(Shown.keys()).join(", ")));
    if (broken >= 0)
        QCOMPARE(Shown.value(name), bool(broken));

    // Hovering shows it in the preview the same way.
    F.Panel->Preview()->SetFileName(Path);
    F.Panel->Preview()->IsBroken();
    QVERIFY(F.Boxes.Boxes.isEmpty());
}

void TestCollectionFaults::namedPipesNeverHoldTheGame_data() {
    QTest::addColumn<QString>("where");  // "thumbnail", "large thumbnail", "picture"
    QTest::addColumn<bool>("linked");    // a link to the pipe stands there
    QTest::addColumn<QString>("reader"); // "grid" (the picture loader), "window"
    for (const bool Linked : {false, true}) {
        const char* Pipe = Linked ? "a link to a named pipe" : "a named pipe";
        QTest::addRow("thumbnail %s, for the grid", Pipe) << "thumbnail" << Linked << "grid";
        QTest::addRow("picture %s, for a window", Pipe) << "picture" << Linked << "window";
    }
    QTest::newRow("large thumbnail a named pipe, for the grid")
        << "large thumbnail" << false << "grid";
}

void TestCollectionFaults::namedPipesNeverHoldTheGame() {
    // A named pipe in the thumbnail store held the grid for good (it waits
    // for the threads reading its pictures); a picture replaced by one held
    // the misses or the Progress window showing it, and the program's end
    // waiting for the thread that read it.
    QFETCH(QString, where);
    QFETCH(bool, linked);
    QFETCH(QString, reader);
    QTemporaryDir Scratch;
    TEnvironmentValue CacheHome("XDG_CACHE_HOME", QFile::encodeName(Scratch.filePath("cache")));
    const QString Photo = Scratch.filePath("photo.jpg");
    QImage Picture(400, 300, QImage::Format_RGB32);
    Picture.fill(Qt::red);
    QVERIFY(Picture.save(Photo));

    const bool Large = where == "large thumbnail";
    QString Name = Photo;
    if (where == "picture")
        QVERIFY(QFile::remove(Photo));
    else
        Name = ThumbnailPath(Photo, Large ? LargeThumbnailEdge : NormalThumbnailEdge);
    QVERIFY(QDir().mkpath(QFileInfo(Name).path()));
    const QByteArray Pipe = QFile::encodeName(linked ? Scratch.filePath("pipe") : Name);
    QCOMPARE(::mkfifo(Pipe.constData(), 0644), 0);
    if (linked)
        QVERIFY(MakeLink(QFile::decodeName(Pipe), Name));

    TPipeWatchdog Watchdog({Pipe});
    if (reader == "window") {
        const TPictureRead Read = ReadPictureFile(Photo, QSize(64, 64), FitWithin);
        QVERIFY2(Watchdog.Finish(), "the window waited for a named pipe");
        QVERIFY(Read.Image.isNull());
        return;
    }
    const QSize Box = Large ? QSize(200, 150) : QSize(100, 75);
    TPictureLoader Loader;
    Loader.LoadMany({{Photo, Box}});
    bool Broken = true;
    const QImage Shown = Loader.Load(Photo, Box, Broken).toImage();
    QVERIFY2(Watchdog.Finish(), "the grid waited for a named pipe");
    // The picture itself is read, as if it had no thumbnail.
    QVERIFY(!Broken);
    QVERIFY(Shown.pixelColor(Shown.rect().center()).red() > 200);
    QCOMPARE(Loader.FileReadCount(), 1);
    WaitForThumbnailWrites();
}

// ---------------------------------------------------------------------------
// Caption and description lists

void TestCollectionFaults::captionFilesThatNeverEndAreSkipped_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");
    for (const char* File : {"index.txt", "desc.txt"}) {
        QTest::addRow("%s a named pipe", File) << File << "fifo";
        QTest::addRow("%s a link to an endless device", File) << File << "zero";
        QTest::addRow("%s a folder", File) << File << "folder";
    }
}

void TestCollectionFaults::captionFilesThatNeverEndAreSkipped() {
    // A caption list that is no plain file would wait for ever (a pipe) or
    // fill the memory (/dev/zero): the collection opens without captions.
    QFETCH(QString, file);
    QFETCH(QString, kind);
    TCollectionFixture F;
    F.Folder.WriteBytes("Pets/cat.jpg", SmallPicture());
    const QString Path = F.Folder.File("Pets/" + file);
    if (kind == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(Path).constData(), 0644), 0);
    else if (kind == "zero")
        QVERIFY(MakeLink("/dev/zero", Path));
    else
        QVERIFY(QDir().mkpath(Path));

    F.Start();
    F.Open("Pets/");
    QCOMPARE(F.Shown().value("cat.jpg", true), false);
    QCOMPARE(F.Panel->ListView()->topLevelItemCount(), 1);
    QCOMPARE(F.Panel->ListView()->topLevelItem(0)->text(0), QString("cat"));
}

void TestCollectionFaults::captionFilesPastTheirSizeAreNotRead_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("index.txt") << "index.txt";
    QTest::newRow("desc.txt") << "desc.txt";
}

void TestCollectionFaults::captionFilesPastTheirSizeAreNotRead() {
    // A sparse 100 GB caption list passed the plain-file check and was read
    // whole: "std::bad_alloc" in a box and the collection could not open.
    // It is not read; the player hears of it once, however many there are.
    QFETCH(QString, file);
    TCollectionFixture F;
    for (const char* Collection : {"Pets", "Toys"}) {
        F.Folder.WriteBytes(QString("%1/%1.jpg").arg(Collection), SmallPicture());
        QFile Huge(F.Folder.File(QString("%1/%2").arg(Collection, file)));
        QVERIFY(Huge.open(QIODevice::WriteOnly));
        Huge.write(QString("%1.jpg=A caption\r\n").arg(Collection).toUtf8());
        QVERIFY(Huge.resize(qint64(100) << 30));
    }
    F.Start();
    for (const char* Collection : {"Pets", "Toys"}) {
        F.Open(QString("%1/").arg(Collection));
        QCOMPARE(F.Shown().value(QString("%1.jpg").arg(Collection), true), false);
        QCOMPARE(F.Panel->ListView()->topLevelItemCount(), 1);
        QCOMPARE(F.Panel->ListView()->topLevelItem(0)->text(0), QString(Collection));
        QCOMPARE(F.Panel->Grid()->GetCaption(0), QString(Collection));
    }
    QCOMPARE(F.Boxes.Boxes.size(), 1);
    QVERIFY2(F.Boxes.Boxes.first().Text.contains(file), qPrintable(F.Boxes.Boxes.first().Text));
    QCOMPARE(QFileInfo(F.Folder.File("Pets/" + file)).size(), qint64(100) << 30);
}

void TestCollectionFaults::captionsInTwoLanguagesStayWithinTheirSizeTogether() {
    // index.txt of 7.5 MB beside an index.de.txt of 6.9 MB, each within the
    // size of captions, were read together for ten seconds and 433 MB at
    // every click. Together they stay within that size: index.txt is read,
    // the German captions are not, and the player hears of it once.
    const qint64 Bound = MaxTextFileBytes(TTextKind::Captions);
    auto CaptionFile = [Bound](const char* Line) {
        // One caption, and a long line that names nothing.
        QByteArray Bytes = QByteArray(Line) + "\r\n";
        return Bytes + QByteArray(Bound * 5 / 8 - Bytes.size(), 'x');
    };
    TCollectionFixture F;
    for (const char* Collection : {"Pets", "Toys"}) {
        F.Folder.WriteBytes(QString("%1/cat.jpg").arg(Collection), SmallPicture());
        F.Folder.WriteBytes(QString("%1/index.txt").arg(Collection), CaptionFile("cat.jpg=Cat"));
        F.Folder.WriteBytes(QString("%1/index.de.txt").arg(Collection),
                            CaptionFile("cat.jpg=Katze"));
    }
    SetInterfaceLanguage(QStringLiteral("de"));
    const auto English = qScopeGuard([] { SetInterfaceLanguage(QString()); });
    F.Start();
    for (const char* Collection : {"Pets", "Toys"}) {
        F.Open(QString("%1/").arg(Collection));
        QCOMPARE(F.Panel->Grid()->GetCaption(0), QString("Cat"));
    }
    QCOMPARE(F.Boxes.Boxes.size(), 1);
    QVERIFY2(F.Boxes.Texts().first().contains("index.de.txt"), qPrintable(F.Boxes.Texts().first()));

    // Within the size together, both are read.
    F.Folder.WriteBytes("Toys/index.txt", "cat.jpg=Cat\r\n");
    F.Open("Pets/");
    F.Open("Toys/");
    QCOMPARE(F.Panel->Grid()->GetCaption(0), QString("Katze"));
}

// ---------------------------------------------------------------------------
// Folders

void TestCollectionFaults::linkCyclesAreWalkedOnce() {
    // Links that lead back up the tree would walk for ever; every folder is
    // entered once, and the collections themselves are all there.
    TCollectionFixture F;
    F.Folder.WriteBytes("A/a.jpg", SmallPicture());
    F.Folder.WriteBytes("B/b.jpg", SmallPicture());
    QVERIFY(MakeLink("..", F.Folder.File("A/up")));
    QVERIFY(MakeLink("../B", F.Folder.File("A/toB")));
    QVERIFY(MakeLink("../A", F.Folder.File("B/toA")));
    QVERIFY(MakeLink("self", F.Folder.File("A/self")));
    F.Start();
    // Each folder is a collection once, under the first path that reached it.
    const QStringList Captions = F.Captions();
    QCOMPARE(Captions.size(), 2);
    QVERIFY2(Captions.contains("A/") || Captions.contains("toA/"), qPrintable(Captions.join(", ")));
    QVERIFY2(Captions.contains("B/") || Captions.contains("toB/"), qPrintable(Captions.join(", ")));
    for (const QString& Caption : Captions) {
        F.Open(Caption);
        QCOMPARE(F.Shown().size(), 1);
        QCOMPARE(F.Shown().first(), false);
    }
}

void TestCollectionFaults::fortyLevelsOfNesting() {
    TCollectionFixture F;
    QString Relative;
    for (int Level = 1; Level <= 40; ++Level) {
        Relative += QStringLiteral("Level %1/").arg(Level);
        F.Folder.WriteBytes(Relative + "pic.jpg", SmallPicture());
    }
    F.Start();
    QCOMPARE(F.Panel->Tree()->NodeCount(), 40);
    F.Open("Level 40/");
    QCOMPARE(F.Shown().value("pic.jpg", true), false);
}

void TestCollectionFaults::tenThousandPicturesWithCaptionsAndExclusions() {
    // A big collection with a caption and a description for every picture
    // and half of them excluded: opening it must stay a matter of seconds.
    TCollectionFixture F;
    const QByteArray Picture = SmallPicture();
    QStringList Captions, Descriptions, Excluded;
    for (int I = 0; I < 10000; ++I) {
        const QString Name = QStringLiteral("p%1.jpg").arg(I, 5, 10, QLatin1Char('0'));
        F.Folder.WriteBytes("Big/" + Name, Picture);
        Captions << Name + "=Picture " + QString::number(I);
        Descriptions << "Picture " + QString::number(I) + "=Described " + QString::number(I);
        if (I % 2 == 0)
            Excluded << "Picture " + QString::number(I);
    }
    F.Folder.WriteBytes("Big/index.txt", Lines(Captions));
    F.Folder.WriteBytes("Big/desc.txt", Lines(Descriptions));
    F.Folder.WriteBytes("default.exl", Lines(Excluded));
    F.Folder.WriteBytes("default.hsl", Lines({F.Folder.File("Big/")}));
    F.Start();
    F.Open("Big/");
    QCOMPARE(F.Panel->ListView()->topLevelItemCount(), 10000);
    const QMap<QString, bool> Shown = F.Shown();
    QVERIFY(!Shown.isEmpty());
    for (const bool Broken : Shown)
        QVERIFY(!Broken);
}

void TestCollectionFaults::oddNamesShowTheirPictures_data() {
    QTest::addColumn<QByteArray>("folder");
    QTest::addColumn<QByteArray>("file");

    QTest::newRow("spaces") << QByteArray(" Pets ") << QByteArray("my cat .jpg");
    QTest::newRow("quotes") << QByteArray("Ann's \"best\"") << QByteArray("it's \"x\".jpg");
    QTest::newRow("non-Latin") << QByteArray("Зоопарк 動物") << QByteArray("кот 猫.jpg");
    QTest::newRow("hidden folder") << QByteArray(".hidden") << QByteArray("cat.jpg");
    QTest::newRow("markup") << QByteArray("<b>Pets&amp;") << QByteArray("<i>cat&lt;.jpg");
    QTest::newRow("backslash") << QByteArray("a\\b") << QByteArray("c\\d.jpg");
    QTest::newRow("percent and hash") << QByteArray("100% #1") << QByteArray("%20 #.jpg");
    QTest::newRow("equals sign in the folder") << QByteArray("Q=A") << QByteArray("cat.jpg");
    QTest::newRow("equals sign in the file") << QByteArray("Pets") << QByteArray("a=b.jpg");
    QTest::newRow("line break") << QByteArray("Pets") << QByteArray("two\nlines.jpg");
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBFPets")
                                     << QByteArray("\xEF\xBB\xBF"
                                                   "cat.jpg");
    QTest::newRow("Latin-1 folder and file") << QByteArray("Caf\xE9") << QByteArray("cr\xE8me.jpg");
    QTest::newRow("Latin-1 file in a UTF-8 folder")
        << QByteArray("Caf\xC3\xA9") << QByteArray("cr\xE8me.jpg");
    QTest::newRow("UTF-8 file in a Latin-1 folder")
        << QByteArray("Caf\xE9") << QByteArray("cr\xC3\xA8me.jpg");
}

void TestCollectionFaults::oddNamesShowTheirPictures() {
    // Names come from any system the collection was made on. The picture
    // must show (never broken) under whatever name its folder and file have.
    QFETCH(QByteArray, folder);
    QFETCH(QByteArray, file);
    TCollectionFixture F;
    const QByteArray Dir = QFile::encodeName(F.Folder.Path()) + folder;
    QCOMPARE(::mkdir(Dir.constData(), 0755), 0);
    QVERIFY(WriteRawName(Dir, file, SmallPicture()));
    F.Start();
    QCOMPARE(F.Panel->Tree()->NodeCount(), 1);
    F.Open(F.Panel->Tree()->topLevelItem(0)->text(0));
    const QMap<QString, bool> Shown = F.Shown();
    const bool ShownWhole = Shown.size() == 1 && !Shown.first();
    QVERIFY2(ShownWhole, qPrintable(QStringList(Shown.keys()).join(", ")));
}

void TestCollectionFaults::aWindowsCollectionKeepsItsNamesAndCaptions() {
    // A collection unpacked from an old Windows archive: its names on disk
    // and its index.txt are both Windows-1252. The tree shows the name as
    // the player wrote it, the captions find their pictures, and a UTF-8
    // folder of the same name next to it stays a collection of its own.
    TCollectionFixture F;
    const QByteArray Root = QFile::encodeName(F.Folder.Path());
    const QByteArray Windows = Root + "Caf\xE9";
    QCOMPARE(::mkdir(Windows.constData(), 0755), 0);
    QVERIFY(WriteRawName(Windows, "cr\xE8me.jpg", SmallPicture()));
    QVERIFY(WriteRawName(Windows, "index.txt",
                         "cr\xE8me.jpg=Cr\xE8me br\xFBl\xE9"
                         "e\r\n"));
    F.Folder.WriteBytes("Caf\xC3\xA9/tea.jpg", SmallPicture());
    F.Start();
    QCOMPARE(F.Captions(), QStringList{QString::fromUtf8("Café/")});
    F.Open(QString::fromUtf8("Café/"));
    QCOMPARE(F.Shown().keys(), QStringList{"tea.jpg"});

    QVERIFY(QDir(F.Folder.File(QString::fromUtf8("Café"))).removeRecursively());
    F.Panel.reset();
    FreeController();
    F.Start();
    F.Open(QString::fromUtf8("Café/"));
    const QMap<QString, bool> Shown = F.Shown();
    QCOMPARE(Shown.keys(), QStringList{QString::fromUtf8("crème.jpg")});
    QCOMPARE(Shown.first(), false);
    QCOMPARE(F.Panel->Grid()->GetCaption(0), QString::fromUtf8("Crème brûlée"));

    // The player renames the folder to UTF-8 while the game runs.
    QCOMPARE(::rename(Windows.constData(), (Root + "Old").constData()), 0);
    F.Folder.WriteBytes("Caf\xC3\xA9/tea.jpg", SmallPicture());
    F.Panel.reset();
    FreeController();
    F.Start();
    F.Open(QString::fromUtf8("Café/"));
    QCOMPARE(F.Shown(), (QMap<QString, bool>{{"tea.jpg", false}}));
}

void TestCollectionFaults::unreadableFolderIsShownEmpty() {
    // A folder the player may not read: it is listed, opens empty, and
    // the other collections are untouched.
    if (::geteuid() == 0)
        QSKIP("permissions do not stop root");
    TCollectionFixture F;
    F.Folder.WriteBytes("Locked/cat.jpg", SmallPicture());
    F.Folder.WriteBytes("Open/dog.jpg", SmallPicture());
    QVERIFY(QFile::setPermissions(F.Folder.File("Locked"), QFile::WriteOwner));
    F.Start();
    F.Open("Locked/");
    QVERIFY(F.Shown().isEmpty());
    F.Open("Open/");
    QCOMPARE(F.Shown().value("dog.jpg", true), false);
    QFile::setPermissions(F.Folder.File("Locked"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestCollectionFaults::aReadOnlyGameFolderIsBrowsedAndPlayed() {
    // On read-only media (a CD, a school's shared folder) nothing was
    // browsable: opening a collection wrote its grid size back, the refused
    // write aborted the load with "Failed to set data for 'Pets/.X'" at every
    // click, and an unticked picture went unsaved without a word. Browsing
    // and playing work; the player is told once that nothing is kept.
    RUN_AS_ORDINARY_USER_IF(true);
    TCollectionFixture F;
    for (const char* Name : {"cat", "dog", "fox", "owl", "yak"})
        F.Folder.WriteBytes(QString("Pets/%1.jpg").arg(Name), SmallPicture());
    F.Folder.WriteBytes("Toys/ball.jpg", SmallPicture());
    F.Folder.WriteBytes("Pets/index.txt", "cat.jpg=Tabby\r\n");
    const QStringList Before = FilesBelow(F.Folder.Path());
    auto SetWritable = [&](bool Writable) {
        const auto Rights = QFile::ReadOwner | QFile::ExeOwner |
                            (Writable ? QFile::WriteOwner : QFile::Permissions());
        for (const char* Folder : {"Pets", "Toys", ""})
            QVERIFY(QFile::setPermissions(F.Folder.File(QString::fromLatin1(Folder)), Rights));
    };
    SetWritable(false);
    // Also when a check fails: the fixture must be able to remove the folder.
    const auto Restore = qScopeGuard([&] { SetWritable(true); });

    F.Start();
    F.Open("Toys/");
    QCOMPARE(F.Shown(), (QMap<QString, bool>{{"ball.jpg", false}}));
    F.Open("Pets/");
    QCOMPARE(F.Shown().size(), 5);
    QCOMPARE(F.Panel->Grid()->GetCaption(0), QString("Tabby"));
    QTreeWidgetItem* Row = F.Panel->ListView()->topLevelItem(1);
    Row->setCheckState(0, Qt::Unchecked);
    QVERIFY(Controller->IsExcluded(Row->text(0)));

    // A level is set up and ended on the same folder.
    Controller->SelectedFolders.SetStringList({F.Folder.File("Pets/")});
    Controller->QPL = 3;
    QVERIFY(Controller->CanStartLevel());
    SetCurrentGame(Controller->CreateGame());
    {
        TQuizBrowsePanel Quiz;
        Quiz.resize(800, 600);
        Quiz.ShowPanel();
        QCOMPARE(Quiz.Answers()->NButtons(), 3);
        Quiz.HidePanel();
    }
    FreeCurrentGame();
    F.Panel->HidePanel();

    QCOMPARE(F.Boxes.Texts().size(), 1);
    QVERIFY2(F.Boxes.Texts().first().contains("not kept"), qPrintable(F.Boxes.Texts().first()));
    QCOMPARE(FilesBelow(F.Folder.Path()), Before);
}

QTEST_MAIN(TestCollectionFaults)

#include "test_collectionfaults.moc"
