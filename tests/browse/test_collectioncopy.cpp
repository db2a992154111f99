// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/CollectionCopy.h"
#include "browse/uFileLoader.h"
#include "faults/FaultFixtures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

namespace {

// Tests CopyNewCollection, which copies a list of picture files into a newly made folder under a
// root and returns a TCollectionCopy holding the outcome, the folder made, the sources it could
// not read and a reason for any refusal. Each test builds a fresh TFixture, so it has one
// temporary directory holding three small pictures and a second, empty one used as the root. After
// each copy the tests check the outcome and then list the root, because a copy must leave either
// one complete collection or nothing at all. Progress goes through an optional callback that can
// cancel the copy by returning false.
QString MakePicture(const QString& Path, Qt::GlobalColor Color) {
    QDir().mkpath(QFileInfo(Path).absolutePath());
    QImage Image(8, 6, QImage::Format_RGB32);
    Image.fill(Color);
    Image.save(Path);
    return Path;
}

// An unopenable file gives an empty array, so a missing copy never compares equal to a non-empty
// original.
QByteArray Bytes(const QString& Path) {
    QFile F(Path);
    return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
}

// Every entry of Root, hidden ones too, one level down.
QStringList Entries(const QString& Root) {
    // Sorting by name gives a fixed order for QStringList comparisons, and Hidden plus System keep
    // dot-named leftovers and special files such as fifos in the count.
    return QDir(Root).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

struct TFixture {
    QTemporaryDir Sources;
    QTemporaryDir Root;
    QStringList Pictures;
    TFixture() {
        // The third picture sits in the subfolder "more", and the tests expect it at the top of
        // the collection as "tit.bmp", so the copy drops the source folders. The different colours
        // give each file different bytes.
        Pictures << MakePicture(Sources.filePath(QStringLiteral("robin.png")), Qt::red)
                 << MakePicture(Sources.filePath(QStringLiteral("wren.jpg")), Qt::green)
                 << MakePicture(Sources.filePath(QStringLiteral("more/tit.bmp")), Qt::blue);
    }
};

} // namespace

class TestCollectionCopy : public QObject {
    Q_OBJECT
private slots:
    void copiesEveryPictureIntoANewFolder();
    void cancelledHalfWayLeavesNothing();
    void aNameThatExistsGetsANumber();
    void unreadablePicturesAreListedNotCopied();
    void namesThatAreNoFolderNamesAreRefused_data();
    void namesThatAreNoFolderNamesAreRefused();
    void aRootThatTakesNoFilesIsRefusedLeavingNothing();
};

void TestCollectionCopy::copiesEveryPictureIntoANewFolder() {
    TFixture F;
    QList<qsizetype> Told;
    // The callback gets the number of pictures done and the total, and returning true lets the
    // copy go on.
    const TCollectionCopy Copy = CopyNewCollection(
        F.Pictures, F.Root.path(), QStringLiteral("Birds"), [&](qsizetype Done, qsizetype Total) {
            Told << Done << Total;
            return true;
        });
    QCOMPARE(int(Copy.Outcome), int(TCollectionCopy::TOutcome::Copied));
    QCOMPARE(Copy.Folder, F.Root.filePath(QStringLiteral("Birds")));
    QVERIFY(Copy.Unreadable.isEmpty());
    // Only the collection: no temporary folder left beside it.
    QCOMPARE(Entries(F.Root.path()), QStringList{QStringLiteral("Birds")});
    QCOMPARE(Entries(Copy.Folder),
             (QStringList{QStringLiteral("robin.png"), QStringLiteral("tit.bmp"),
                          QStringLiteral("wren.jpg")}));
    for (const QString& Picture : std::as_const(F.Pictures))
        QCOMPARE(Bytes(QDir(Copy.Folder).filePath(QFileInfo(Picture).fileName())), Bytes(Picture));
    // With three pictures the callback runs after each one, giving the pairs (1,3), (2,3) and
    // (3,3), flattened here into one list.
    QCOMPARE(Told, (QList<qsizetype>{1, 3, 2, 3, 3, 3}));
}

void TestCollectionCopy::cancelledHalfWayLeavesNothing() {
    TFixture F;
    bool SawTemporary = false;
    const TCollectionCopy Copy = CopyNewCollection(
        F.Pictures, F.Root.path(), QStringLiteral("Birds"), [&](qsizetype Done, qsizetype) {
            // While copying, the only entry is one the walk that builds the
            // tree passes by: else half a collection was offered.
            TFileLoader Walk;
            Walk.Recursive = true;
            QStringList Found;
            Walk.OnDirectoryFound = [&](const QString& Dir) { Found << Dir; };
            Walk.LoadDirectory(F.Root.path() + QLatin1Char('/'));
            // This is set again on every call, so the last call (Done 2) decides. The root must
            // hold exactly one entry, and a recursive TFileLoader walk must report no folder in
            // it.
            SawTemporary = Entries(F.Root.path()).size() == 1 && Found.isEmpty();
            // Done 1 returns true and Done 2 returns false, so the copy is cancelled after the
            // second of the three pictures.
            return Done < 2;
        });
    QCOMPARE(int(Copy.Outcome), int(TCollectionCopy::TOutcome::Cancelled));
    QVERIFY(SawTemporary);
    // A cancelled copy names no folder and removes what it had written, so the root is empty
    // again.
    QVERIFY(Copy.Folder.isEmpty());
    QCOMPARE(Entries(F.Root.path()), QStringList());
}

void TestCollectionCopy::aNameThatExistsGetsANumber() {
    TFixture F;
    // "Birds" is taken by a folder and "Birds 2" by a plain file, and both count as taken.
    // Numbering therefore starts at 2 with a space and ends at "Birds 3".
    QVERIFY(QDir(F.Root.path()).mkdir(QStringLiteral("Birds")));
    QFile Taken(F.Root.filePath(QStringLiteral("Birds 2")));
    QVERIFY(Taken.open(QIODevice::WriteOnly));
    Taken.close();
    const TCollectionCopy Copy =
        CopyNewCollection(F.Pictures, F.Root.path(), QStringLiteral("Birds"));
    QCOMPARE(int(Copy.Outcome), int(TCollectionCopy::TOutcome::Copied));
    QCOMPARE(Copy.Folder, F.Root.filePath(QStringLiteral("Birds 3")));
    // The folder that was there keeps what it held: nothing.
    QCOMPARE(Entries(F.Root.filePath(QStringLiteral("Birds"))), QStringList());
    QCOMPARE(Entries(Copy.Folder).size(), 3);
}

void TestCollectionCopy::unreadablePicturesAreListedNotCopied() {
    TFixture F;
    const QString Damaged = F.Sources.filePath(QStringLiteral("damaged.jpg"));
    {
        QFile File(Damaged);
        QVERIFY(File.open(QIODevice::WriteOnly));
        // 4000 bytes from FaultFixtures::Garbage, so the file has a picture's extension but no
        // picture content.
        File.write(FaultFixtures::Garbage(4000, 7));
    }
    const QString Pipe = F.Sources.filePath(QStringLiteral("pipe.png"));
    // A fifo with no writer: opening it for reading would block.
    QCOMPARE(::mkfifo(QFile::encodeName(Pipe).constData(), 0600), 0);
    const QString Missing = F.Sources.filePath(QStringLiteral("gone.png"));
    // A pipe must not make the copy wait for a writer for ever.
    FaultFixtures::TPipeWatchdog Watchdog({QFile::encodeName(Pipe)});
    const TCollectionCopy Copy = CopyNewCollection(F.Pictures + QStringList{Damaged, Pipe, Missing},
                                                   F.Root.path(), QStringLiteral("Birds"));
    QCOMPARE(int(Copy.Outcome), int(TCollectionCopy::TOutcome::Copied));
    // The sources that could not be read come back in the order they were given. The outcome is
    // still Copied because the three good pictures were copied.
    QCOMPARE(Copy.Unreadable, (QStringList{Damaged, Pipe, Missing}));
    QCOMPARE(Entries(Copy.Folder),
             (QStringList{QStringLiteral("robin.png"), QStringLiteral("tit.bmp"),
                          QStringLiteral("wren.jpg")}));

    // Nothing readable at all: no empty collection either.
    const TCollectionCopy None =
        CopyNewCollection({Damaged, Pipe}, F.Root.path(), QStringLiteral("Nothing"));
    // With no readable source the copy is refused and makes no "Nothing" folder, which is why the
    // root still holds only "Birds".
    QCOMPARE(int(None.Outcome), int(TCollectionCopy::TOutcome::Refused));
    QVERIFY(!None.Reason.isEmpty());
    QCOMPARE(Entries(F.Root.path()), QStringList{QStringLiteral("Birds")});
}

void TestCollectionCopy::namesThatAreNoFolderNamesAreRefused_data() {
    QTest::addColumn<QString>("Name");
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks") << QStringLiteral("   ");
    QTest::newRow("slash") << QStringLiteral("/");
    QTest::newRow("path") << QStringLiteral("a/b");
    QTest::newRow("dot") << QStringLiteral(".");
    QTest::newRow("dot dot") << QStringLiteral("..");
    QTest::newRow("climbing") << QStringLiteral("../Birds");
    // A leading dot is refused as well as empty, blank, slash and dot names.
    QTest::newRow("hidden") << QStringLiteral(".Birds");
}

void TestCollectionCopy::namesThatAreNoFolderNamesAreRefused() {
    QFETCH(QString, Name);
    TFixture F;
    // The check on the name alone and the full copy must agree, so both are tested.
    QVERIFY(!CollectionNameRefusal(Name).isEmpty());
    const TCollectionCopy Copy = CopyNewCollection(F.Pictures, F.Root.path(), Name);
    QCOMPARE(int(Copy.Outcome), int(TCollectionCopy::TOutcome::Refused));
    QVERIFY(!Copy.Reason.isEmpty());
    QCOMPARE(Entries(F.Root.path()), QStringList());
    // This looks at the root's parent, which is where "../Birds" would have ended up if it had
    // been allowed.
    QCOMPARE(Entries(QFileInfo(F.Root.path()).absolutePath()).contains(QStringLiteral("Birds")),
             false);
}

void TestCollectionCopy::aRootThatTakesNoFilesIsRefusedLeavingNothing() {
    // Owner permission bits only block writing for a process that is not root.
    RUN_AS_ORDINARY_USER_IF(true);
    TFixture F;
    // Read and execute only, so the root can be listed but nothing can be created in it.
    QVERIFY(QFile::setPermissions(F.Root.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const TCollectionCopy Copy =
        CopyNewCollection(F.Pictures, F.Root.path(), QStringLiteral("Birds"));
    // Write permission is given back before any check, so a failed QCOMPARE that returns early
    // still lets QTemporaryDir delete the root.
    QFile::setPermissions(F.Root.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(int(Copy.Outcome), int(TCollectionCopy::TOutcome::Refused));
    // The reason names the root that refused the files.
    QVERIFY(Copy.Reason.contains(F.Root.path()));
    QCOMPARE(Entries(F.Root.path()), QStringList());
}

QTEST_MAIN(TestCollectionCopy)
#include "test_collectioncopy.moc"
