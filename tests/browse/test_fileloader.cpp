// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/uFileLoader.h"
#include "core/FileNames.h"

#include <fcntl.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

namespace {

// Tests TFileLoader, which walks a folder and reports what it finds through three callbacks.
// OnFileFound fires for files whose name passes HasListedExtension, OnDirectoryFound for each
// subfolder, and OnDirectoryDone for each finished folder, the walked root included. Recursive
// decides whether subfolders are entered, Extensions points to the list of accepted extensions,
// and ExtensionRule picks how a name is matched against it. TRecorder turns the callbacks into
// strings relative to the walked root, so tests can compare exact event sequences, and Walk wires
// up a loader with three lower-case picture extensions. The cases cover both extension rules,
// event order and sorting, name decoding, links and link cycles, unreadable, missing and very deep
// folders, and exceptions thrown by a handler.
void MakeFile(const QString& Path) {
    QDir().mkpath(QFileInfo(Path).absolutePath());
    QFile F(Path);
    QVERIFY(F.open(QIODevice::WriteOnly));
}

TStringList PictureExtensions() {
    TStringList List;
    List.Add(QStringLiteral(".jpg"));
    List.Add(QStringLiteral(".bmp"));
    List.Add(QStringLiteral(".gif"));
    return List;
}

// Records every event as one line, in order.
struct TRecorder {
    QStringList Events;
    void Attach(TFileLoader& Loader, const QString& Root) {
        // Dir and the root both end with "/", so cutting the root's length leaves a relative path
        // such as "Sub/deep.gif". For the root itself it leaves nothing, which gives the bare
        // "done " event.
        Loader.OnFileFound = [this, Root](const QString& Dir, const QString& FileName) {
            Events << QStringLiteral("file ") + Dir.mid(Root.size()) + FileName;
        };
        Loader.OnDirectoryFound = [this, Root](const QString& DirPath) {
            Events << QStringLiteral("found ") + DirPath.mid(Root.size());
        };
        Loader.OnDirectoryDone = [this, Root](const QString& DirPath) {
            Events << QStringLiteral("done ") + DirPath.mid(Root.size());
        };
    }
    // Keeps events of one kind, strips the "kind " prefix and sorts them, for checks that must not
    // depend on walk order.
    QStringList Only(const QString& Kind) const {
        QStringList Result;
        for (const QString& E : Events)
            if (E.startsWith(Kind + QLatin1Char(' ')))
                Result << E.mid(Kind.size() + 1);
        Result.sort();
        return Result;
    }
};

// Walks Root looking for pictures and records what the walk reports.
TRecorder Walk(const QString& Root, bool Recursive = true) {
    TStringList Extensions = PictureExtensions();
    TFileLoader Loader;
    Loader.Recursive = Recursive;
    // The loader keeps only a pointer, so the list must outlive the walk; here both are locals of
    // this function.
    Loader.Extensions = &Extensions;
    TRecorder Recorder;
    Recorder.Attach(Loader, Root);
    Loader.LoadDirectory(Root);
    return Recorder;
}

} // namespace

class TestFileLoader : public QObject {
    Q_OBJECT

private slots:
    void extensionTest_data() {
        QTest::addColumn<QString>("Path");
        QTest::addColumn<bool>("Listed");
        QTest::newRow("jpg") << "/g/A/cat.jpg" << true;
        QTest::newRow("bmp") << "/g/A/dog.bmp" << true;
        QTest::newRow("gif") << "/g/A/owl.gif" << true;
        // Under the default rule matching is case-sensitive, a second dot in the file name hides
        // it, a dot in a folder name does not count, and names with a leading dot are not listed.
        QTest::newRow("upper case") << "/g/A/Cat.JPG" << false;
        QTest::newRow("jpeg") << "/g/A/dog.jpeg" << false;
        QTest::newRow("two dots") << "/g/A/my.cat.jpg" << false;
        QTest::newRow("dot in folder") << "/g/my.pics/cat.jpg" << true;
        QTest::newRow("no dot") << "/g/A/jpg" << false;
        QTest::newRow("hidden file") << "/g/A/.cat.jpg" << false;
    }
    void extensionTest() {
        QFETCH(QString, Path);
        QFETCH(bool, Listed);
        TStringList Extensions = PictureExtensions();
        TFileLoader Loader;
        Loader.Extensions = &Extensions;
        QCOMPARE(Loader.HasListedExtension(Path), Listed);
    }

    void theWideRuleTakesTheLastDotInAnyCase_data() {
        // Phones and cameras name their photos "IMG_1.JPG" and "photo.jpeg";
        // the rule of old hid them, and hid "holiday.2024.jpg" for its dots.
        QTest::addColumn<QString>("Path");
        QTest::addColumn<bool>("Listed");
        QTest::newRow("jpg") << "/g/A/cat.jpg" << true;
        QTest::newRow("upper case") << "/g/A/IMG_20240512_101500.JPG" << true;
        QTest::newRow("mixed case") << "/g/A/drawing.WebP" << true;
        QTest::newRow("jpeg") << "/g/A/photo.jpeg" << true;
        QTest::newRow("two dots") << "/g/A/holiday.2024.jpg" << true;
        QTest::newRow("picture kind in the middle") << "/g/A/cat.jpg.txt" << false;
        QTest::newRow("not listed") << "/g/A/notes.txt" << false;
        QTest::newRow("no dot") << "/g/A/jpg" << false;
        // A name that is only an extension counts, but a longer name with a leading dot does not,
        // so ".cat.jpg" and "._cat.jpg" are both hidden.
        QTest::newRow("only an extension, as always") << "/g/A/.jpg" << true;
        QTest::newRow("hidden picture") << "/g/A/.cat.jpg" << false;
        // A Mac leaves "._name" beside each file it copies: no picture.
        QTest::newRow("hidden file") << "/g/A/._cat.jpg" << false;
        // The last dot here lies in the folder name, so the file "cat" has no extension.
        QTest::newRow("dot in folder") << "/g/my.pics/cat" << false;
    }
    void theWideRuleTakesTheLastDotInAnyCase() {
        QFETCH(QString, Path);
        QFETCH(bool, Listed);
        TStringList Extensions;
        for (const char* Extension : {".jpg", ".jpeg", ".png", ".webp"})
            Extensions.Add(QLatin1String(Extension));
        TFileLoader Loader;
        Loader.Extensions = &Extensions;
        Loader.ExtensionRule = TFileLoader::TExtensionRule::LastDotAnyCase;
        QCOMPARE(Loader.HasListedExtension(Path), Listed);
    }

    void newLoaderListsNothing() {
        TFileLoader Loader;
        QVERIFY(!Loader.Recursive);
        // The default Extensions pointer is set and points to an empty list, so nothing matches.
        QVERIFY(Loader.Extensions && Loader.Extensions->IsEmpty());
        QVERIFY(!Loader.HasListedExtension(QStringLiteral("/g/cat.jpg")));
    }

    void lastPathPart_data() {
        QTest::addColumn<QString>("Path");
        QTest::addColumn<QString>("Part");
        // The trailing slash is kept, and a path without a slash is returned whole.
        QTest::newRow("short") << "C:/x/"
                               << "x/";
        QTest::newRow("nested") << "/games/Animals/Birds/"
                                << "Birds/";
        QTest::newRow("one part") << "Birds/"
                                  << "Birds/";
        QTest::newRow("no slash") << "Birds"
                                  << "Birds";
    }
    void lastPathPart() {
        QFETCH(QString, Path);
        QFETCH(QString, Part);
        QCOMPARE(TFileLoader::LastPathPart(Path), Part);
    }

    void flatWalkReportsSubfoldersButNotTheirFiles() {
        QTemporaryDir Dir;
        const QString Root = Dir.path() + QLatin1Char('/');
        MakeFile(Root + QStringLiteral("cat.jpg"));
        MakeFile(Root + QStringLiteral("notes.txt"));
        MakeFile(Root + QStringLiteral("Sub/deep.gif"));
        MakeFile(Root + QStringLiteral(".Hidden/x.bmp"));
        // A flat walk lists only the root's files and reports its subfolders, ".Hidden/" too,
        // without entering them. It ends with a single done event, for the root.
        const TRecorder Recorder = Walk(Root, false);
        QCOMPARE(Recorder.Only(QStringLiteral("file")), QStringList{QStringLiteral("cat.jpg")});
        QCOMPARE(Recorder.Only(QStringLiteral("found")),
                 (QStringList{QStringLiteral(".Hidden/"), QStringLiteral("Sub/")}));
        QCOMPARE(Recorder.Events.last(), QStringLiteral("done "));
        QCOMPARE(Recorder.Only(QStringLiteral("done")).size(), 1);
    }

    void walkReportsInNameOrderWhateverTheCase() {
        // Folders and files come in one list, in the order of their case-folded
        // names; names that fold alike come by their own characters.
        QTemporaryDir Dir;
        const QString Root = Dir.path() + QLatin1Char('/');
        // Traced: "10" sorts before "9" character by character, and "_" before letters because
        // names are folded to lower case. "A" comes before "a" by code point, "B/" before "b.jpg"
        // as the shorter folded name, and both accented names come after "Z".
        for (const char* Name : {"b.jpg", "a.jpg", "A.jpg", "C.jpg", "Z.jpg", "\u00e9.jpg",
                                 "\u00c9.jpg", "_.jpg", "10.jpg", "9.jpg"})
            MakeFile(Root + QString::fromUtf8(Name));
        QVERIFY(QDir().mkpath(Root + QStringLiteral("B")));
        const QStringList Expected{"file 10.jpg",     "file 9.jpg",      "file _.jpg",
                                   "file A.jpg",      "file a.jpg",      "found B/",
                                   "file b.jpg",      "file C.jpg",      "file Z.jpg",
                                   "file \u00c9.jpg", "file \u00e9.jpg", "done "};
        QCOMPARE(Walk(Root, false).Events, Expected);
    }

    void entryNamesArriveDecodedAndOpen_data() {
        QTest::addColumn<QByteArray>("Bytes");
        QTest::addColumn<QString>("Name");
        QTest::newRow("ascii") << QByteArray("cat.jpg") << "cat.jpg";
        QTest::newRow("utf-8") << QByteArray("cr\xC3\xA8me.jpg") << "cr\u00e8me.jpg";
        // Bytes that are not valid UTF-8 are read as Windows-1252, so 0xE8 becomes "è" and 0x93
        // and 0x94 become curly quotes.
        QTest::newRow("windows-1252") << QByteArray("cr\xE8me.jpg") << "cr\u00e8me.jpg";
        QTest::newRow("windows-1252 quotes") << QByteArray("\x93x\x94.jpg") << "\u201cx\u201d.jpg";
        QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF"
                                                       "cat.jpg")
                                         << QStringLiteral("\ufeffcat.jpg");
        // Control characters stay in the name unchanged.
        QTest::newRow("control character") << QByteArray("a\x7F\x01.jpg") << "a\u007f\u0001.jpg";
    }
    void entryNamesArriveDecodedAndOpen() {
        QFETCH(QByteArray, Bytes);
        QFETCH(QString, Name);
        QTemporaryDir Dir;
        const QString Root = Dir.path() + QLatin1Char('/');
        const QByteArray Path = QFile::encodeName(Root) + Bytes;
        // The file is created with the raw bytes through POSIX open, so no Qt name encoding comes
        // between the test and the disk.
        const int Handle = ::open(Path.constData(), O_CREAT | O_WRONLY, 0644);
        QVERIFY(Handle >= 0);
        ::close(Handle);
        QCOMPARE(Walk(Root).Events, (QStringList{QStringLiteral("file ") + Name, "done "}));
        // The picture must open under the name the walk gave it.
        QCOMPARE(NativePath(Root + Name), Path);
        ::unlink(Path.constData());
    }

    void linksCountAsWhatTheyLeadTo_data() {
        QTest::addColumn<bool>("Recursive");
        QTest::newRow("flat") << false;
        QTest::newRow("recursive") << true;
    }
    void linksCountAsWhatTheyLeadTo() {
        QFETCH(bool, Recursive);
        QTemporaryDir Dir;
        QTemporaryDir Elsewhere;
        const QString Root = Dir.path() + QLatin1Char('/');
        MakeFile(Elsewhere.path() + QStringLiteral("/Pets/owl.gif"));
        QVERIFY(QFile::link(Elsewhere.path() + QStringLiteral("/Pets/owl.gif"),
                            Root + QStringLiteral("bird.gif")));
        QVERIFY(QFile::link(Elsewhere.path() + QStringLiteral("/Pets"),
                            Root + QStringLiteral("Linked")));
        // A link to a file is reported as a file and a link to a folder as a folder, which a
        // recursive walk then enters.
        QStringList Expected{"file bird.gif", "found Linked/"};
        if (Recursive)
            Expected << "file Linked/owl.gif"
                     << "done Linked/";
        Expected << "done ";
        QCOMPARE(Walk(Root, Recursive).Events, Expected);
    }

    void recursiveWalkNestsEachSubtreeAfterItsFolder() {
        QTemporaryDir Dir;
        const QString Root = Dir.path() + QLatin1Char('/');
        QDir().mkpath(Root + QStringLiteral("A/B"));
        QCOMPARE(Walk(Root).Events,
                 (QStringList{"found A/", "found A/B/", "done A/B/", "done A/", "done "}));
    }

    void missingFolderIsOnlyDone() {
        TFileLoader Loader;
        Loader.Recursive = true;
        TRecorder Recorder;
        Recorder.Attach(Loader, QString());
        // A missing folder gives no error, only its done event with the path as given. The
        // recorder's root is empty here, so the path appears whole.
        Loader.LoadDirectory(QStringLiteral("/nonexistent-tandrel-folder/"));
        QCOMPARE(Recorder.Events, QStringList{"done /nonexistent-tandrel-folder/"});
    }

    void unreadableFolderIsSkipped() {
        if (::geteuid() == 0)
            QSKIP("root reads every folder");
        QTemporaryDir Dir;
        const QString Root = Dir.path() + QLatin1Char('/');
        MakeFile(Root + QStringLiteral("Locked/a.jpg"));
        MakeFile(Root + QStringLiteral("Open/b.jpg"));
        // With no permission bits, Locked/ cannot be read, so its a.jpg is never reported.
        QFile::setPermissions(Root + QStringLiteral("Locked"), QFileDevice::Permissions());
        const TRecorder Recorder = Walk(Root);
        QFile::setPermissions(Root + QStringLiteral("Locked"), QFileDevice::ReadOwner |
                                                                   QFileDevice::WriteOwner |
                                                                   QFileDevice::ExeOwner);
        QCOMPARE(Recorder.Only(QStringLiteral("file")), QStringList{QStringLiteral("Open/b.jpg")});
        // Locked/, Open/ and the root each get a done event, so the locked folder is still found
        // and finished, only not read.
        QCOMPARE(Recorder.Only(QStringLiteral("done")).size(), 3);
    }

    // A link from a collection back to its parent once sent the walk round
    // in circles until the stack ran out.
    void linkCycleIsWalkedOnce() {
        QTemporaryDir Dir;
        const QString Root = Dir.path() + QLatin1Char('/');
        MakeFile(Root + QStringLiteral("A/cat.jpg"));
        // Loop points back to A and Up to the walked root; the walk has seen both already, so
        // neither is reported as a folder.
        QVERIFY(QFile::link(Root + QStringLiteral("A"), Root + QStringLiteral("A/Loop")));
        QVERIFY(QFile::link(Dir.path(), Root + QStringLiteral("A/Up")));
        // A link to a folder the walk has not seen is an ordinary collection.
        QTemporaryDir Elsewhere;
        MakeFile(Elsewhere.path() + QStringLiteral("/owl.gif"));
        QVERIFY(QFile::link(Elsewhere.path(), Root + QStringLiteral("Linked")));
        const TRecorder Recorder = Walk(Root);
        QCOMPARE(Recorder.Only(QStringLiteral("found")),
                 (QStringList{QStringLiteral("A/"), QStringLiteral("Linked/")}));
        QCOMPARE(Recorder.Only(QStringLiteral("file")),
                 (QStringList{QStringLiteral("A/cat.jpg"), QStringLiteral("Linked/owl.gif")}));
    }

    void deepTreeIsWalkedWhole() {
        QTemporaryDir Dir;
        QString Path = Dir.path() + QLatin1Char('/');
        // Three hundred nested folders: one found event for each, one done event more for the
        // root, and the single picture at the bottom.
        const int Depth = 300;
        for (int I = 0; I < Depth; ++I)
            Path += QStringLiteral("d/");
        QVERIFY(QDir().mkpath(Path));
        MakeFile(Path + QStringLiteral("bottom.jpg"));
        const TRecorder Recorder = Walk(Dir.path() + QLatin1Char('/'));
        QCOMPARE(Recorder.Only(QStringLiteral("found")).size(), Depth);
        QCOMPARE(Recorder.Only(QStringLiteral("done")).size(), Depth + 1);
        QCOMPARE(Recorder.Only(QStringLiteral("file")).size(), 1);
    }

    void handlerErrorReachesTheCaller() {
        QTemporaryDir Dir;
        MakeFile(Dir.path() + QStringLiteral("/cat.jpg"));
        TStringList Extensions = PictureExtensions();
        TFileLoader Loader;
        Loader.Extensions = &Extensions;
        Loader.OnFileFound = [](const QString&, const QString&) {
            throw std::runtime_error("stop");
        };
        bool Done = false;
        Loader.OnDirectoryDone = [&](const QString&) { Done = true; };
        // The exception leaves LoadDirectory, and the root's done event never fires.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 Loader.LoadDirectory(Dir.path() + QLatin1Char('/')));
        QVERIFY(!Done);
    }
};

QTEST_GUILESS_MAIN(TestFileLoader)
#include "test_fileloader.moc"
