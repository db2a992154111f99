// SPDX-License-Identifier: GPL-3.0-or-later
// The sample game folder is the first thing a new player sees: every
// collection must be playable as shipped.

#include "core/StringList.h"

#include <QDir>
#include <QDirIterator>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {
// Every test finds the shipped game folder through TANDREL_SOURCE_DIR. The trailing slash lets
// callers append a relative name directly, as soundsAndMusicAreThere and oneFileHelpHoldsEveryPage
// do.
QString GameFolder() {
    return qEnvironmentVariable("TANDREL_SOURCE_DIR") + QStringLiteral("/content/game/");
}

// Matches on the lowercased name, so "CAT.JPG" counts. It works on bare names and on full paths
// alike, since allThreePictureFormatsShip passes full paths. Any other extension, .png included,
// is not a picture here.
bool IsPicture(const QString& FileName) {
    const QString Lower = FileName.toLower();
    return Lower.endsWith(".jpg") || Lower.endsWith(".bmp") || Lower.endsWith(".gif");
}
} // namespace

class TestContent : public QObject {
    Q_OBJECT

private slots:
    void collections_data();
    void collections();
    void soundsAndMusicAreThere_data();
    void soundsAndMusicAreThere();
    void allThreePictureFormatsShip();
    void oneFileHelpHoldsEveryPage_data();
    void oneFileHelpHoldsEveryPage();
};

// One row per subfolder, named after it. Sounds and help hold no collection, so they are left out.
// A QSKIP here skips every row of collections at once.
void TestContent::collections_data() {
    QTest::addColumn<QString>("folder");
    const QDir Game(GameFolder());
    if (!Game.exists())
        QSKIP("no sample game folder in this checkout");
    for (const QString& Name : Game.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (Name == "Sounds" || Name == "help")
            continue;
        QTest::newRow(qPrintable(Name)) << Game.filePath(Name);
    }
}

// Checks one collection: it has enough pictures, each one decodes, and index.txt names existing
// pictures with non-empty, distinct captions and CR LF line ends.
void TestContent::collections() {
    QFETCH(QString, folder);
    const QDir Dir(folder);
    QStringList Pictures;
    for (const QString& File : Dir.entryList(QDir::Files))
        if (IsPicture(File))
            Pictures.append(File);
    // A folder with exactly 16 pictures fails too: there must be more pictures than the 16 cells.
    QVERIFY2(Pictures.size() > 16, "a 4 x 4 grid needs more pictures than cells");

    for (const QString& File : Pictures) {
        QImageReader Reader(Dir.filePath(File));
        // read() decodes the whole image, so a file with a picture extension but broken data fails
        // here, and the reader's error text is attached.
        QVERIFY2(!Reader.read().isNull(), qPrintable(File + ": " + Reader.errorString()));
    }

    TStringList Index;
    QVERIFY2(Index.LoadFromFile(Dir.filePath("index.txt")), "every collection ships captions");
    QSet<QString> Captions;
    for (int I = 0; I < Index.Count(); ++I) {
        // Names(I) is the part before the '='. A line without one has no name, so a line that
        // gives only a caption fails here.
        const QString Name = Index.Names(I);
        QVERIFY2(!Name.isEmpty(), qPrintable("line without a file name: " + Index[I]));
        // Case is ignored because the index may spell a file name differently from the folder
        // listing.
        QVERIFY2(Pictures.contains(Name, Qt::CaseInsensitive), qPrintable("no picture " + Name));
        // Captions are case folded before the duplicate check, so "Cat" and "cat" on two lines
        // count as the same caption.
        const QString Caption = Index.ValueFromIndex(I).toCaseFolded();
        QVERIFY2(!Caption.trimmed().isEmpty(), qPrintable("empty caption for " + Name));
        QVERIFY2(!Captions.contains(Caption), qPrintable("caption twice: " + Caption));
        Captions.insert(Caption);
    }
    // The file is read again as raw bytes because the loaded list keeps no line endings.
    const QByteArray Raw = [&] {
        QFile In(Dir.filePath("index.txt"));
        return In.open(QIODevice::ReadOnly) ? In.readAll() : QByteArray();
    }();
    // Every LF must be preceded by a CR. Three CR LF lines give 3 of each, while one bare LF makes
    // 4 against 3.
    QVERIFY2(Raw.count('\n') == Raw.count("\r\n"), "lines end in CR LF");
}

// Each row pairs a shipped file with the four bytes its format starts with: RIFF for WAV, MThd for
// MIDI, ITSF for compiled HTML help.
void TestContent::soundsAndMusicAreThere_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("magic");
    QTest::newRow("right answer") << "Sounds/Whistle.Wav" << QByteArray("RIFF");
    QTest::newRow("wrong answer") << "Sounds/No2.Wav" << QByteArray("RIFF");
    QTest::newRow("game over") << "Sounds/Sound10.Wav" << QByteArray("RIFF");
    QTest::newRow("music") << "Sounds/Macaren2.mid" << QByteArray("MThd");
    QTest::newRow("help") << "Tandrel.chm" << QByteArray("ITSF");
    QTest::newRow("German help") << "Tandrel.de.chm" << QByteArray("ITSF");
    QTest::newRow("French help") << "Tandrel.fr.chm" << QByteArray("ITSF");
}

void TestContent::soundsAndMusicAreThere() {
    QFETCH(QString, file);
    QFETCH(QByteArray, magic);
    if (!QDir(GameFolder()).exists())
        QSKIP("no sample game folder in this checkout");
    QFile In(GameFolder() + file);
    QVERIFY2(In.open(QIODevice::ReadOnly), qPrintable(file));
    // A file shorter than four bytes gives a shorter array, so the compare fails rather than
    // reading past the end.
    QCOMPARE(In.read(4), magic);
}

// Walks the game folder and every subfolder and keeps the extension of each picture. The set must
// be exactly these three, so a format that no longer ships anywhere fails.
void TestContent::allThreePictureFormatsShip() {
    if (!QDir(GameFolder()).exists())
        QSKIP("no sample game folder in this checkout");
    QSet<QString> Formats;
    QDirIterator It(GameFolder(), QDir::Files, QDirIterator::Subdirectories);
    while (It.hasNext()) {
        const QString File = It.next();
        if (IsPicture(File))
            Formats.insert(File.right(4).toLower());
    }
    QCOMPARE(Formats, (QSet<QString>{".jpg", ".bmp", ".gif"}));
}

// Adds one row per .html page of each language, paired with the joined file it belongs in. A
// missing language folder fails the whole test.
void TestContent::oneFileHelpHoldsEveryPage_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("joined");
    const QString Help =
        qEnvironmentVariable("TANDREL_SOURCE_DIR") + QStringLiteral("/content/help");
    // The English pages, and those of each language in a folder of its own.
    const QList<std::pair<QString, QString>> Languages{
        {Help, QStringLiteral("Tandrel.html")},
        {Help + QStringLiteral("/de"), QStringLiteral("Tandrel.de.html")},
        {Help + QStringLiteral("/fr"), QStringLiteral("Tandrel.fr.html")}};
    for (const auto& [Folder, Joined] : Languages) {
        const QDir Pages(Folder);
        QVERIFY2(Pages.exists(), qPrintable(Folder));
        // entryList lists only this level, so the pages in the de and fr subfolders never land in
        // the English rows.
        for (const QString& Page : Pages.entryList({QStringLiteral("*.html")}, QDir::Files))
            QTest::newRow(qPrintable(Joined + ": " + Page)) << Pages.filePath(Page) << Joined;
    }
}

void TestContent::oneFileHelpHoldsEveryPage() {
    // Tandrel.html (and each language's Tandrel.<lang>.html) is joined from
    // the help pages by content/build/help.sh; a page edited without running
    // it again would leave the players who have no CHM viewer reading the
    // old text.
    QFETCH(QString, page);
    QFETCH(QString, joined);
    if (!QDir(GameFolder()).exists())
        QSKIP("no sample game folder in this checkout");
    QFile Source(page);
    QFile Joined(GameFolder() + joined);
    QVERIFY(Source.open(QIODevice::ReadOnly | QIODevice::Text));
    QVERIFY(Joined.open(QIODevice::ReadOnly | QIODevice::Text));
    // Text mode turns CR LF into LF on reading, so the split on '\n' below works for either line
    // ending.
    const QString All = QString::fromUtf8(Joined.readAll());
    const QString Text = QString::fromUtf8(Source.readAll());
    // Only the part between the page's <h1> and </body> is compared, because the page head differs
    // from the joined file. With Title 100 and End 300, the body is the 196 characters from 104,
    // since 4 is the length of "<h1>".
    const qsizetype Title = Text.indexOf(QStringLiteral("<h1>"));
    const qsizetype End = Text.indexOf(QStringLiteral("</body>"));
    QVERIFY(Title >= 0 && End > Title);
    // The joined file links within itself: browse.html becomes #browse.
    static const QRegularExpression PageLink(QStringLiteral("href=\"([a-z]+)\\.html\""));
    const QString Body =
        Text.mid(Title + 4, End - Title - 4).replace(PageLink, QStringLiteral("href=\"#\\1\""));
    // Each non-empty line, trimmed, must appear somewhere in the joined text. Order and
    // indentation are not checked, and the untrimmed line is the failure message.
    for (const QString& Line : Body.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        QVERIFY2(All.contains(Line.trimmed()), qPrintable(Line));
}

QTEST_GUILESS_MAIN(TestContent)
#include "test_content.moc"
