// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/StringList.h"
#include "settings/KelmReg.h"
#include "TestSupport.h"

#include <QtTest>

// Qt test cases for TKelmReg, whose key path is built from group, company, application and user
// parts. Except for the path cases, each case works on the shared SettingsReg inside a TGameFolder
// and opens it with a TKelmRegBatch before reading or writing.
class TestKelmReg : public QObject {
    Q_OBJECT

private slots:
    void keyPathFromItsParts_data();
    void keyPathFromItsParts();
    void emptyPathPartIsRefused_data();
    void emptyPathPartIsRefused();
    void autoUserFixesTheUserPart();
    void readRules();
    void aMissingStringInAnExistingSectionIsEmpty();
    void openingTwiceIsClosedByOneClose();
    void aClosedStoreReadsDefaultsAndWritesNothing();
    void anEmptySectionIsTheBaseKey();
    void theGlobalStoreLivesBelowTheMachineRoot();
    void aBatchLeftByAnErrorStoresNothing();
};

void TestKelmReg::keyPathFromItsParts_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("path");
    // An empty user adds no path part, while "ann" adds one more segment that ends in its own
    // backslash.
    QTest::newRow("no user") << ""
                             << "\\Software\\Orbant\\App\\";
    QTest::newRow("ann") << "ann"
                         << "\\Software\\Orbant\\App\\ann\\";
}

void TestKelmReg::keyPathFromItsParts() {
    QFETCH(QString, user);
    QFETCH(QString, path);
    TKelmReg Store;
    Store.SetGroup("Software");
    Store.SetCompany("Orbant");
    Store.SetApplication("App");
    Store.SetUser(user);
    QCOMPARE(Store.KeyPath(), path);
}

// The index picks which part SetPathPart changes (1 application, 2 company, 3 group), matching the
// row names.
void TestKelmReg::emptyPathPartIsRefused_data() {
    QTest::addColumn<int>("index");
    QTest::newRow("application") << 1;
    QTest::newRow("company") << 2;
    QTest::newRow("group") << 3;
}

void TestKelmReg::emptyPathPartIsRefused() {
    QFETCH(int, index);
    TKelmReg Store;
    Store.SetApplication("App");
    // The path is saved first so the checks after the catch can show that the refused call changed
    // nothing.
    const QString Before = Store.KeyPath();
    try {
        Store.SetPathPart(index, "");
        QFAIL("an empty path part must be refused");
    } catch (const EKelmRegError& E) {
        QCOMPARE(E.Message(), QString("This property may not be empty"));
    }
    QCOMPARE(Store.KeyPath(), Before);
    // The company was never set, so it must still hold its default after the failed call.
    QCOMPARE(Store.Company(), QString("Kelm Software"));
}

void TestKelmReg::autoUserFixesTheUserPart() {
    TKelmReg Store;
    Store.SetApplication("App");
    // Turning AutoUser on replaces the user part with "Auto".
    Store.SetAutoUser(true);
    QCOMPARE(Store.User(), QString("Auto"));
    Store.SetUser("ann"); // ignored while AutoUser
    QCOMPARE(Store.KeyPath(), QString("\\Software\\Kelm Software\\App\\Auto\\"));
    Store.SetAutoUser(false);
    // Turning AutoUser off again keeps "Auto" rather than bringing back any earlier user.
    QCOMPARE(Store.User(), QString("Auto"));
}

void TestKelmReg::readRules() {
    TGameFolder Folder;
    TKelmReg& R = *SettingsReg;
    TKelmRegBatch Batch(R);
    // Values are written with one type and read with another to pin the conversion rules, e.g.
    // "20" written as a string reads as the default 12, not 20.
    R.WriteString("Difficulty", "SPQ", "20");
    R.WriteInteger("Difficulty", "Five", 5);
    R.WriteBool("Difficulty", "On", true);
    QCOMPARE(R.ReadInteger("Difficulty", "SPQ", 12), 12);    // a string is not an integer
    QCOMPARE(R.ReadBool("Difficulty", "Five", false), true); // any non-zero is true
    QCOMPARE(R.ReadInteger("Difficulty", "On", 0), 1);       // true is stored as 1
    QCOMPARE(R.ReadString("Difficulty", "Five", "dflt"), QString("dflt"));
    QCOMPARE(R.ReadInteger("NoSuchSection", "SPQ", 12), 12);
    Batch.Close();
}

void TestKelmReg::aMissingStringInAnExistingSectionIsEmpty() {
    TGameFolder Folder;
    TKelmReg& R = *SettingsReg;
    R.SetUser("ann");
    TKelmRegBatch Batch(R);
    // The section does not exist yet, so the default comes back. Once FontSize creates the
    // section, a missing name reads as an empty string instead.
    QCOMPARE(R.ReadString("ButtonOptions", "FontName", "Arial"), QString("Arial"));
    R.WriteInteger("ButtonOptions", "FontSize", 12);
    QCOMPARE(R.ReadString("ButtonOptions", "FontName", "Arial"), QString());
    Batch.Close();
}

void TestKelmReg::openingTwiceIsClosedByOneClose() {
    TGameFolder Folder;
    TKelmReg& R = *SettingsReg;
    // Two activations are followed by a single deactivation, and the store must then be inactive.
    R.SetActive(true);
    R.SetActive(true);
    R.WriteInteger("S", "Kept", 1);
    R.SetActive(false);
    QVERIFY(!R.Active());
    // This write happens while the store is inactive, and the read below shows it was not kept.
    R.WriteInteger("S", "Dropped", 2);

    TKelmRegBatch Batch(R);
    QCOMPARE(R.ReadInteger("S", "Kept", 0), 1);
    QCOMPARE(R.ReadInteger("S", "Dropped", 0), 0);
    Batch.Close();
}

void TestKelmReg::aClosedStoreReadsDefaultsAndWritesNothing() {
    TGameFolder Folder;
    TKelmReg& R = *SettingsReg;
    {
        TKelmRegBatch Batch(R);
        R.WriteInteger("S", "Value", 5);
        Batch.Close();
    }
    // After Batch.Close the store is inactive: reads return the defaults and GetKeyNames leaves
    // the list untouched.
    QCOMPARE(R.ReadInteger("S", "Value", 9), 9);
    QCOMPARE(R.ReadString("S", "Value", "x"), QString("x"));
    TStringList Names;
    Names.Add("untouched");
    R.GetKeyNames(Names);
    QCOMPARE(Names.ToStringList(), QStringList{"untouched"});
}

void TestKelmReg::anEmptySectionIsTheBaseKey() {
    TGameFolder Folder;
    TKelmReg& R = *SettingsReg;
    TKelmRegBatch Batch(R);
    // An empty section addresses the base key itself.
    R.WriteString("", "UserName", "ann");
    R.SetUser("ann");
    // Writing under user "ann" creates that user's subkey. After the user is cleared, GetKeyNames
    // lists only "ann", not the UserName value.
    R.WriteString("", "(Standard)", "");
    R.SetUser("");
    QCOMPARE(R.ReadString("", "UserName", "default"), QString("ann"));
    TStringList Names;
    R.GetKeyNames(Names);
    QCOMPARE(Names.ToStringList(), QStringList{"ann"});
    Batch.Close();
}

void TestKelmReg::theGlobalStoreLivesBelowTheMachineRoot() {
    TGameFolder Folder;
    TKelmReg* Previous = SettingsReg;
    // CreateSettingsReg replaces the global store, so the old pointer is saved and restored for
    // the cases that follow.
    CreateSettingsReg();
    QCOMPARE(SettingsReg->RootKey, TRootKey::HKeyLocalMachine);
    QCOMPARE(SettingsReg->KeyPath(),
             QString("\\Software\\Orbant\\%1\\").arg(DefaultApplicationTitle()));
    QVERIFY(!SettingsReg->Active());
    SettingsReg = Previous;
}

void TestKelmReg::aBatchLeftByAnErrorStoresNothing() {
    TGameFolder Folder;
    TKelmReg& R = *SettingsReg;
    // Leaving the batch's scope through an exception must deactivate the store and drop the
    // half-done write.
    try {
        TKelmRegBatch Batch(R);
        R.WriteInteger("S", "Half", 1);
        throw Exception("interrupted");
    } catch (const Exception&) {
    }
    QVERIFY(!R.Active());
    TKelmRegBatch Batch(R);
    QCOMPARE(R.ReadInteger("S", "Half", 0), 0);
    Batch.Close();
}

QTEST_GUILESS_MAIN(TestKelmReg)
#include "test_kelmreg.moc"
