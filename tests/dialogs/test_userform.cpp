// SPDX-License-Identifier: GPL-3.0-or-later
// The user name dialog: the list it offers, which entry it preselects, and
// what OK and Cancel do to the current player.

#include "dialogs/uUserForm.h"
#include "DialogTestSupport.h"
#include "journal/JournalService.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
// Collects the combo's entry texts in order, for comparing whole lists.
QStringList Items(const QComboBox& Combo) {
    QStringList Result;
    for (int I = 0; I < Combo.count(); ++I)
        Result.append(Combo.itemText(I));
    return Result;
}

// Select-all then Backspace empties the combo's line edit so the typed name replaces the shown
// one. Typing alone adds no list entry.
void TypeName(TUserForm& Form, const QString& Name) {
    Form.ComboBox1->lineEdit()->selectAll();
    QTest::keyClick(Form.ComboBox1->lineEdit(), Qt::Key_Backspace);
    QTest::keyClicks(Form.ComboBox1->lineEdit(), Name);
}

// The application key's record of the player to select at the next start.
QString RecordedUser() {
    // The user is cleared so StoredString reads the application key and not the player's own, then
    // restored so later reads see the player again.
    const QString User = SettingsReg->User();
    SettingsReg->SetUser(QString());
    const QString Name = TControllerFolder::StoredString(QString(), QStringLiteral("UserName"));
    SettingsReg->SetUser(User);
    return Name;
}
} // namespace

class TestUserForm : public QObject {
    Q_OBJECT

private slots:
    void userWithoutKeyIsNotListedAndEmptyTextSelectsDefault();
    void typedNewNameBecomesTheCurrentUser();
    void currentUserIsPreselectedIgnoringCase();
    void switchingReloadsThePlayersSettings();
    void cancelAfterTypingKeepsTheUser();
    void keyboardWorksTheDialog_data();
    void keyboardWorksTheDialog();
    void forgettingAHistoryAsksAndTouchesNothingElse_data();
    void forgettingAHistoryAsksAndTouchesNothingElse();
};

void TestUserForm::forgettingAHistoryAsksAndTouchesNothingElse_data() {
    QTest::addColumn<int>("Answer");
    QTest::addColumn<QStringList>("Kept");
    // Answer is what TBoxRecorder gives the confirmation box. IDOK forgets Anna's history and
    // leaves Ben; IDCANCEL keeps both.
    QTest::newRow("confirmed") << int(IDOK) << QStringList{"Ben"};
    QTest::newRow("cancelled") << int(IDCANCEL) << QStringList{"Anna", "Ben"};
}

void TestUserForm::forgettingAHistoryAsksAndTouchesNothingElse() {
    QFETCH(int, Answer);
    QFETCH(QStringList, Kept);
    TControllerFolder Folder;
    TBoxRecorder Boxes;
    Boxes.Answer = Answer;
    for (const QString Player : {"Anna", "Ben"}) {
        TJournalGameStart Game;
        Game.Key = Player;
        Game.Player = Player;
        Game.Start = QDateTime::currentDateTimeUtc();
        // The lambda captures Game by value, so the posted work does not refer to the loop's local
        // variable.
        Journal().Post([Game](TJournal& J) { J.BeginGame(Game); });
    }
    Controller->SelectUser("Anna");
    TUserForm Form;
    Form.show();
    // Another spelling of the name is the same player, as everywhere.
    TypeName(Form, "ANNA");
    // Exactly one box must appear. It names the spelling as typed and offers OK and Cancel.
    Form.ForgetButton->click();
    QCOMPARE(Boxes.Boxes.size(), 1);
    QVERIFY(Boxes.Boxes[0].Text.contains("ANNA"));
    QCOMPARE(Boxes.Boxes[0].Buttons, int(MB_OKCANCEL));
    const QStringList Players =
        Journal().Ask<QStringList>([](TJournal& J) { return J.Players(); }).result();
    QCOMPARE(Players, Kept);
    // The dialog is still open, the player and their settings untouched.
    QVERIFY(Form.isVisible());
    // Forgetting touches only the journal: Anna stays current and stays in ListUsers.
    QCOMPARE(Controller->UserName, QString("Anna"));
    QVERIFY(Controller->ListUsers().IndexOf("Anna") >= 0);
    CloseJournal();
}

void TestUserForm::userWithoutKeyIsNotListedAndEmptyTextSelectsDefault() {
    TControllerFolder Folder;
    TUserForm Form;
    Form.show();
    QCOMPARE(Form.windowTitle(), QStringLiteral("User Name"));
    QCOMPARE(Form.minimumSize(), Form.size());
    QCOMPARE(Form.maximumSize(), Form.size());
    // On a fresh folder the controller's user is "default", yet the combo lists nothing.
    QCOMPARE(Controller->UserName, QStringLiteral("default"));
    QCOMPARE(Form.ComboBox1->count(), 0);
    QCOMPARE(Form.ComboBox1->currentText(), QString());

    // OK with empty text keeps "default" and records it. Only after that does ListUsers hold
    // "default".
    QTest::mouseClick(Form.OKButton, Qt::LeftButton);
    QVERIFY(!Form.isVisible());
    QCOMPARE(Controller->UserName, QStringLiteral("default"));
    QCOMPARE(RecordedUser(), QStringLiteral("default"));
    QCOMPARE(Controller->ListUsers().ToStringList(), QStringList{"default"});
}

void TestUserForm::typedNewNameBecomesTheCurrentUser() {
    TControllerFolder Folder;
    Controller->SelectUser(QStringLiteral("bob"));
    TUserForm Form;
    Form.show();
    QCOMPARE(Form.ComboBox1->currentText(), QStringLiteral("bob"));
    TypeName(Form, QStringLiteral("ann"));
    QCOMPARE(Items(*Form.ComboBox1), QStringList{"bob"}); // typing adds no entry
    // OK switches to the typed name and records it in the application key. Nothing is stored under
    // "(Standard)" there.
    Form.OKButtonClick();
    QCOMPARE(Controller->UserName, QStringLiteral("ann"));
    QCOMPARE(RecordedUser(), QStringLiteral("ann"));
    QCOMPARE(TControllerFolder::StoredString(QString(), QStringLiteral("(Standard)")), QString());

    // The next showing rebuilds the list, which now holds "ann" and preselects it.
    Form.show();
    QVERIFY(Items(*Form.ComboBox1).contains(QStringLiteral("ann")));
    QCOMPARE(Form.ComboBox1->currentText(), QStringLiteral("ann"));
}

void TestUserForm::currentUserIsPreselectedIgnoringCase() {
    TControllerFolder Folder;
    Controller->SelectUser(QStringLiteral("ann"));
    Controller->SelectUser(QStringLiteral("bob"));
    // "Ann" after "ann" names the same player. The list keeps the lower-case entry, and that entry
    // is preselected.
    Controller->SelectUser(QStringLiteral("Ann"));
    TUserForm Form;
    Form.show();
    const int Ann = Items(*Form.ComboBox1).indexOf(QStringLiteral("ann"));
    QVERIFY(Ann >= 0);
    QCOMPARE(Form.ComboBox1->currentIndex(), Ann);
    QCOMPARE(Form.ComboBox1->currentText(), QStringLiteral("ann"));
}

void TestUserForm::switchingReloadsThePlayersSettings() {
    TControllerFolder Folder;
    Controller->SelectUser(QStringLiteral("ann"));
    Controller->SPQ = 25;
    // Each SaveDifficulty stores SPQ for the player selected at that moment: 25 for ann, then 7
    // for bob, who stays current.
    Controller->SaveDifficulty();
    Controller->SelectUser(QStringLiteral("bob"));
    Controller->SPQ = 7;
    Controller->SaveDifficulty();

    TUserForm Form;
    Form.show();
    Form.ComboBox1->setCurrentIndex(Items(*Form.ComboBox1).indexOf(QStringLiteral("ann")));
    // Switching with OK loads ann's stored settings, so SPQ becomes 25 and not bob's 7.
    Form.OKButtonClick();
    QCOMPARE(Controller->UserName, QStringLiteral("ann"));
    QCOMPARE(Controller->SPQ, 25);
}

void TestUserForm::cancelAfterTypingKeepsTheUser() {
    TControllerFolder Folder;
    Controller->SelectUser(QStringLiteral("bob"));
    TUserForm Form;
    Form.show();
    TypeName(Form, QStringLiteral("carl"));
    // Cancel drops the typed "carl": no switch, no record and no new entry in ListUsers.
    QTest::mouseClick(Form.CancelButton, Qt::LeftButton);
    QVERIFY(!Form.isVisible());
    QCOMPARE(Controller->UserName, QStringLiteral("bob"));
    QCOMPARE(RecordedUser(), QStringLiteral("bob"));
    QVERIFY(!Controller->ListUsers().ToStringList().contains(QStringLiteral("carl")));

    // The next showing starts afresh from the current user.
    Form.show();
    QCOMPARE(Form.ComboBox1->currentText(), QStringLiteral("bob"));
}

void TestUserForm::keyboardWorksTheDialog_data() {
    QTest::addColumn<int>("Key");
    QTest::addColumn<QString>("ExpectedUser");
    // Enter confirms the typed "ann"; Escape keeps "bob" current.
    QTest::newRow("Enter confirms") << int(Qt::Key_Return) << "ann";
    QTest::newRow("Escape cancels") << int(Qt::Key_Escape) << "bob";
}

void TestUserForm::keyboardWorksTheDialog() {
    QFETCH(int, Key);
    QFETCH(QString, ExpectedUser);
    TControllerFolder Folder;
    Controller->SelectUser(QStringLiteral("bob"));
    TUserForm Form;
    Form.show();
    // The window must be active before focus is checked, and focus must start on the combo so
    // typing reaches it.
    QVERIFY(QTest::qWaitForWindowActive(&Form));
    QCOMPARE(QApplication::focusWidget(), Form.ComboBox1);
    TypeName(Form, QStringLiteral("ann"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(Key));
    QVERIFY(!Form.isVisible());
    QCOMPARE(Controller->UserName, ExpectedUser);
}

// QTEST_MAIN supplies main. The moc include below is needed for the Q_OBJECT class declared in
// this .cpp.
QTEST_MAIN(TestUserForm)
#include "test_userform.moc"
