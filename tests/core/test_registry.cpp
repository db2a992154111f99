// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Exceptions.h"
#include "core/Registry.h"
#include "core/StringList.h"

#include <future>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <thread>

namespace {
// What an earlier run stored: one number in the key \K.
void StoreInK(const QString& File, const char* Name, int Value) {
    // Each call builds its own TRegistry and commits before returning, so the value persists once
    // the object goes away; without Commit, anUncommittedBatchLeavesNothing shows that nothing
    // would be stored. OpenKey with true creates \K when it is absent.
    TRegistry Setup(File);
    QVERIFY(Setup.OpenKey("\\K", true));
    Setup.WriteInteger(Name, Value);
    Setup.Commit();
}

// What a later run reads from \K.
int StoredInK(const QString& File, const char* Name) {
    TRegistry Later(File);
    // -1 stands for "\K could not be opened", so a missing key does not throw; a missing name
    // under an existing \K still throws, as readRulesByKind expects of ReadInteger.
    return Later.OpenKeyReadOnly("\\K") ? Later.ReadInteger(Name) : -1;
}
} // namespace

class TestRegistry : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function and every data row, so each gets its own file (registry1.db,
    // registry2.db, ...) and no test sees another's values or locks.
    void init() { FFile = FDir.filePath(QString("registry%1.db").arg(++FCount)); }

    void valuesSurviveACommittedBatch();
    void namesIgnoreCaseBeyondAscii_data();
    void namesIgnoreCaseBeyondAscii();
    void readRulesByKind();
    void aWriteReplacesAValueOfAnotherKind();
    void subkeysEnumerateInCaseInsensitiveOrder();
    void rootsAreSeparate();
    void anUncommittedBatchLeavesNothing();
    void aSecondGameWaitsThenReadsButCannotWrite();
    void aGameStartedDuringAnotherGamesSaveSavesAfterIt();
    void twoGamesSavingAtOnceNeverMixTheirBatches();
    void aCorruptFileReadsNothingAndRefusesWrites();
    void aReadOnlyFileStillReads();
    void aDamagedFileIsSetAsideAndASoundOneKept_data();
    void aDamagedFileIsSetAsideAndASoundOneKept();

private:
    // The temporary directory and every file made in it are removed when the test object is
    // destroyed.
    QTemporaryDir FDir;
    QString FFile;
    int FCount = 0;
};

// Writer and reader are separate objects, the writer destroyed before the reader opens, so only
// committed data can pass between them. KeyExists on "\Software\Orbant\Tandrel\ann" shows that
// OpenKey with true also created every parent of Scales.
void TestRegistry::valuesSurviveACommittedBatch() {
    {
        TRegistry R(FFile);
        R.SetRootKey(TRootKey::HKeyLocalMachine);
        QVERIFY(R.OpenKey("\\Software\\Orbant\\Tandrel\\ann\\Scales", true));
        R.WriteInteger("Birds/.X", 5);
        R.WriteString("Index", "Birds/");
        R.Commit();
    }
    TRegistry R(FFile);
    // The root must be set again on the new object; rootsAreSeparate shows keys made under one
    // root are not found under another.
    R.SetRootKey(TRootKey::HKeyLocalMachine);
    QVERIFY(R.KeyExists("\\Software\\Orbant\\Tandrel\\ann"));
    QVERIFY(R.OpenKeyReadOnly("\\Software\\Orbant\\Tandrel\\ann\\Scales"));
    QCOMPARE(R.ReadInteger("Birds/.X"), 5);
    QCOMPARE(R.ReadString("Index"), QString("Birds/"));
}

// Each row pairs a name as written with the same name in other case, so the umlaut and Cyrillic
// rows fail if only ASCII letters are folded. In the last row the backslash splits the key path
// into levels, while as a value name it stays part of the name.
void TestRegistry::namesIgnoreCaseBeyondAscii_data() {
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("read");
    QTest::newRow("ascii") << "FontName"
                           << "FONTNAME";
    QTest::newRow("umlaut") << QString::fromUtf8("Äpfel") << QString::fromUtf8("äPFEL");
    QTest::newRow("cyrillic") << QString::fromUtf8("Жук") << QString::fromUtf8("жУК");
    QTest::newRow("backslash in a value name") << "Birds\\.X"
                                               << "BIRDS\\.x";
}

void TestRegistry::namesIgnoreCaseBeyondAscii() {
    QFETCH(QString, written);
    QFETCH(QString, read);
    TRegistry R(FFile);
    QVERIFY(R.OpenKey("\\Key\\" + written, true));
    R.WriteInteger(written, 7);
    // Both the root segment and the last segment differ in case from the path that created the
    // key.
    QVERIFY(R.OpenKeyReadOnly("\\KEY\\" + read));
    QCOMPARE(R.ReadInteger(read), 7);
    // Same name in another case is the same value, not a second one.
    R.WriteInteger(read, 8);
    QVERIFY(R.OpenKeyReadOnly("\\key\\" + written));
    QCOMPARE(R.ReadInteger(written), 8);
}

// Reading a value as the wrong kind, or a name that is missing, throws ERegistryException.
// ReadBool accepts an integer (5 reads as true), an expand string comes back with %HOME%
// untouched, and a string with an embedded NUL reads back only up to it: "ab", NUL, "cd" gives
// "ab".
void TestRegistry::readRulesByKind() {
    TRegistry R(FFile);
    QVERIFY(R.OpenKey("\\K", true));
    R.WriteString("Text", "abc");
    R.WriteExpandString("Expand", "%HOME%/x");
    R.WriteInteger("Five", 5);
    R.WriteString("WithNul", QString("ab") + QChar(0) + "cd");

    QVERIFY_THROWS_EXCEPTION(ERegistryException, R.ReadInteger("Text"));
    QVERIFY_THROWS_EXCEPTION(ERegistryException, R.ReadString("Five"));
    QVERIFY_THROWS_EXCEPTION(ERegistryException, R.ReadInteger("Missing"));
    QCOMPARE(R.ReadString("Expand"), QString("%HOME%/x")); // no expansion
    QVERIFY(R.ReadBool("Five"));
    QCOMPARE(R.ReadString("WithNul"), QString("ab"));
    R.WriteInteger("Negative", -7);
    QCOMPARE(R.ReadInteger("Negative"), -7);
}

void TestRegistry::aWriteReplacesAValueOfAnotherKind() {
    TRegistry R(FFile);
    QVERIFY(R.OpenKey("\\K", true));
    R.WriteString("QPL", "eight");
    R.WriteInteger("QPL", 8);
    // GetDataType finds the value with its name in other case, and it reports the integer kind,
    // not the earlier string kind.
    QCOMPARE(R.GetDataType("qpl"), TRegDataType::rdInteger);
    QCOMPARE(R.ReadInteger("QPL"), 8);
}

// Each subkey is made by writing an empty string named "(Standard)". The expected order compares
// without case: "1.0" < "ann" < "Bob" < "forms" < "Zed"; a case-sensitive order would put Bob and
// Zed before ann.
void TestRegistry::subkeysEnumerateInCaseInsensitiveOrder() {
    TRegistry R(FFile);
    for (const char* Name : {"forms", "ann", "Zed", "Bob", "1.0"}) {
        QVERIFY(R.OpenKey(QString("\\App\\") + Name, true));
        R.WriteString("(Standard)", "");
    }
    QVERIFY(R.OpenKey("\\App\\ann\\Difficulty", true)); // grandchildren are not listed
    QVERIFY(R.OpenKeyReadOnly("\\App"));
    // The "stale" entry must be gone afterwards, so GetKeyNames has to replace the list's
    // contents, not append to them.
    TStringList Names;
    Names.Add("stale");
    R.GetKeyNames(Names);
    QCOMPARE(Names.ToStringList(), (QStringList{"1.0", "ann", "Bob", "forms", "Zed"}));
}

void TestRegistry::rootsAreSeparate() {
    TRegistry R(FFile);
    R.SetRootKey(TRootKey::HKeyLocalMachine);
    QVERIFY(R.OpenKey("\\Software", true));
    R.SetRootKey(TRootKey::HKeyCurrentUser);
    QVERIFY(!R.KeyExists("\\Software"));
}

void TestRegistry::anUncommittedBatchLeavesNothing() {
    {
        TRegistry R(FFile);
        QVERIFY(R.OpenKey("\\K", true));
        R.WriteInteger("Lost", 1);
        // No Commit: the batch was interrupted.
    }
    TRegistry R(FFile);
    QVERIFY(!R.KeyExists("\\K"));
}

// First is still alive while Second is built, so Second cannot get the lock: CanWrite is false,
// yet reading still works and a write throws with a message naming the value.
void TestRegistry::aSecondGameWaitsThenReadsButCannotWrite() {
    StoreInK(FFile, "SPQ", 12);
    TRegistry First(FFile);
    QVERIFY(First.CanWrite());
    TRegistry Second(FFile); // waits for the lock, then gives up writing
    QVERIFY(!Second.CanWrite());
    QVERIFY(Second.OpenKeyReadOnly("\\K"));
    QCOMPARE(Second.ReadInteger("SPQ"), 12);
    try {
        Second.WriteInteger("SPQ", 30);
        QFAIL("a write without the lock must be refused");
    } catch (const ERegistryException& E) {
        QCOMPARE(E.Message(), QString("Failed to set data for 'SPQ'"));
    }
}

// Starting is built while Saving has an uncommitted write. Starting must still read 20 after
// Saving commits, and its own later batch must be stored too, so both SPQ and QPL persist.
void TestRegistry::aGameStartedDuringAnotherGamesSaveSavesAfterIt() {
    StoreInK(FFile, "SPQ", 12);
    TRegistry Saving(FFile);
    QVERIFY(Saving.OpenKey("\\K", true));
    Saving.WriteInteger("SPQ", 20);
    // Opening must not take the lock the saving game holds, or this game
    // would be refused every write of the batch.
    TRegistry Starting(FFile);
    Saving.Commit();
    QVERIFY(Starting.OpenKeyReadOnly("\\K"));
    QCOMPARE(Starting.ReadInteger("SPQ"), 20);
    Starting.WriteInteger("QPL", 5);
    Starting.Commit();

    QCOMPARE(StoredInK(FFile, "SPQ"), 20);
    QCOMPARE(StoredInK(FFile, "QPL"), 5);
}

void TestRegistry::twoGamesSavingAtOnceNeverMixTheirBatches() {
    // Game A saves its layout: Left is unchanged, Width is new. Game B saves
    // both at the same moment. Whichever lands last, the file must hold one
    // game's batch, never A's Width with B's Left.
    StoreInK(FFile, "Left", 1);
    StoreInK(FFile, "Width", 1);
    TRegistry A(FFile);
    QVERIFY(A.OpenKey("\\K", true));
    A.WriteInteger("Left", 1);

    // B signals only after it has written both values, so A's write of Width always comes after
    // B's writes and the two batches overlap.
    std::promise<void> Writing;
    std::thread B([&] {
        TRegistry R(FFile);
        R.OpenKey("\\K", true);
        R.WriteInteger("Left", 50);
        R.WriteInteger("Width", 50);
        Writing.set_value();
        R.Commit(); // waits until A lets go of what it read
    });
    Writing.get_future().wait();
    A.WriteInteger("Width", 100);
    // A joins B before its own Commit, so B's Commit has to return while A's batch is still open.
    // The expected file holds A's whole batch, Left 1 and Width 100, with neither of B's 50s.
    B.join();
    A.Commit();

    QCOMPARE(StoredInK(FFile, "Left"), 1);
    QCOMPARE(StoredInK(FFile, "Width"), 100);
}

// 4096 copies of one byte are not a valid store. Nothing reads as present, a create is refused, a
// write throws, and after Commit the file must hold the same bytes, so nothing is written over it.
void TestRegistry::aCorruptFileReadsNothingAndRefusesWrites() {
    QFile Garbage(FFile);
    QVERIFY(Garbage.open(QIODevice::WriteOnly));
    Garbage.write(QByteArray(4096, '\x5A'));
    Garbage.close();

    TRegistry R(FFile);
    QVERIFY(!R.KeyExists("\\Software"));
    QVERIFY(!R.OpenKey("\\Software", true));
    QVERIFY_THROWS_EXCEPTION(ERegistryException, R.WriteInteger("X", 1));
    R.Commit();
    QFile Check(FFile);
    QVERIFY(Check.open(QIODevice::ReadOnly));
    QCOMPARE(Check.readAll(), QByteArray(4096, '\x5A'));
}

// Where the process can write the file despite owner-read-only permissions, CanWrite is true and
// only the read is checked. The scope closes R before write permission is restored.
void TestRegistry::aReadOnlyFileStillReads() {
    StoreInK(FFile, "QPL", 9);
    QFile::setPermissions(FFile, QFile::ReadOwner);
    {
        TRegistry R(FFile);
        const bool Writable = R.CanWrite();
        QVERIFY(R.OpenKeyReadOnly("\\K"));
        QCOMPARE(R.ReadInteger("QPL"), 9);
        if (!Writable)
            QVERIFY_THROWS_EXCEPTION(ERegistryException, R.WriteInteger("QPL", 3));
    }
    QFile::setPermissions(FFile, QFile::ReadOwner | QFile::WriteOwner);
}

// Rows give a kind of damage and whether SetAsideIfDamaged is expected to move the file; the
// "none" row checks that an intact file is left where it is.
void TestRegistry::aDamagedFileIsSetAsideAndASoundOneKept_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("setAside");
    QTest::newRow("sound") << "none" << false;
    QTest::newRow("garbage") << "garbage" << true;
    QTest::newRow("cut short") << "truncate" << true;
    QTest::newRow("overwritten inside") << "overwrite" << true;
}

void TestRegistry::aDamagedFileIsSetAsideAndASoundOneKept() {
    // Without this a damaged file stayed in place and every save of every
    // later run failed with "Failed to set data".
    QFETCH(QString, damage);
    QFETCH(bool, setAside);
    {
        // 200 subkeys with a 100-character string each make a file in which halving it, or
        // overwriting 8192 bytes at its middle, lands inside stored data. The letters cycle
        // through 'a' + I % 26, so I = 27 gives 'b'.
        TRegistry Setup(FFile);
        for (int I = 0; I < 200; ++I) {
            QVERIFY(Setup.OpenKey(QString("\\K\\Sub%1").arg(I), true));
            Setup.WriteString("Text", QString(100, QChar('a' + I % 26)));
        }
        Setup.Commit();
    }
    QFile File(FFile);
    QVERIFY(File.open(QIODevice::ReadWrite));
    if (damage == "garbage") {
        File.resize(0);
        File.write(QByteArray(8192, '\x5A'));
    } else if (damage == "truncate") {
        File.resize(File.size() / 2);
    } else if (damage == "overwrite") {
        File.seek(File.size() / 2);
        File.write(QByteArray(8192, '\xFF'));
    }
    File.close();

    // The returned path is empty when the file was kept. When the file was moved, its old path no
    // longer exists, so a fresh store must be creatable and committable there.
    const QString Aside = TRegistry::SetAsideIfDamaged(FFile);
    QCOMPARE(!Aside.isEmpty(), setAside);
    QCOMPARE(QFileInfo::exists(FFile), !setAside);
    if (setAside) {
        QVERIFY(QFileInfo::exists(Aside));
        TRegistry Fresh(FFile);
        QVERIFY(Fresh.OpenKey("\\K", true));
        Fresh.WriteInteger("QPL", 8);
        Fresh.Commit();
    }
}

// Only a core application is made; no widgets are needed for these tests.
QTEST_GUILESS_MAIN(TestRegistry)
#include "test_registry.moc"
