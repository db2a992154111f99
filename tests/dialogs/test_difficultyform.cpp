// SPDX-License-Identifier: GPL-3.0-or-later
// The game speed dialog: what each showing loads, what OK stores (with the
// spin-field bounds and the hidden NOI rule), and that Cancel stores nothing.

#include "dialogs/uTorvikDifficultyForm.h"
#include "DialogTestSupport.h"
#include "widgets/SpinEdit.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QtTest>

// Every test function builds a TControllerFolder before any form or Store call. Each _data
// function feeds QFETCH rows to the function of the same name without the suffix.
class TestDifficultyForm : public QObject {
    Q_OBJECT

private slots:
    void firstShowingShowsDefaults();
    void placedWhereLeftOrCentredOnTheMainWindow_data();
    void placedWhereLeftOrCentredOnTheMainWindow();
    void okStoresFieldsBroughtIntoBounds_data();
    void okStoresFieldsBroughtIntoBounds();
    void okKeepsNoiAtLeastQuestionsPerLevel_data();
    void okKeepsNoiAtLeastQuestionsPerLevel();
    void okStoresPositionAndValues();
    void cancelAfterMovingStoresNothing();
    void keyboardReachesFieldsAndButtons();
    void escapeCancels();
};

void TestDifficultyForm::firstShowingShowsDefaults() {
    TControllerFolder Folder;
    TVeskDifficultyForm Form;
    Form.show();
    QCOMPARE(Form.windowTitle(), QStringLiteral("Game Speed / Difficulty"));
    // On an untouched folder the field for SPQ shows 12 and the field for QPL shows 8.
    // cancelAfterMovingStoresNothing expects the controller to keep these same defaults.
    QCOMPARE(Form.RxSpinEdit1->Text(), QStringLiteral("12"));
    QCOMPARE(Form.RxSpinEdit2->Text(), QStringLiteral("8"));
    // NOI 0 is below the hidden field's bounds and shows as 3.
    QCOMPARE(Form.RxSpinEdit3->Value(), 3);
    QVERIFY(!Form.RxSpinEdit3->isVisible());
    // A fixed frame, the size of its content.
    QCOMPARE(Form.minimumSize(), Form.size());
    QCOMPARE(Form.maximumSize(), Form.size());
}

void TestDifficultyForm::placedWhereLeftOrCentredOnTheMainWindow_data() {
    QTest::addColumn<QPoint>("Stored");
    QTest::addColumn<bool>("Centred");
    // The "nothing stored" row uses a null QPoint, which the test function reads as "write no
    // keys". QPoint(0, 0) is null too, so a stored top-left corner cannot be given as a row here.
    QTest::newRow("nothing stored") << QPoint() << true;
    QTest::newRow("stored on the screen") << QPoint(200, 100) << false;
    // A place on a screen that is gone used to be pulled to the screen's
    // edge, far from the game's window.
    QTest::newRow("stored on a screen that is gone") << QPoint(5000, 4000) << true;
    // A place at x = -3000 lies left of any screen and must also fall back to centring.
    QTest::newRow("stored left of every screen") << QPoint(-3000, 100) << true;
}

void TestDifficultyForm::placedWhereLeftOrCentredOnTheMainWindow() {
    QFETCH(QPoint, Stored);
    QFETCH(bool, Centred);
    TControllerFolder Folder;
    // Left and Top are written as a pair, before the form exists, so the first showing reads them.
    if (!Stored.isNull()) {
        TControllerFolder::Store("Forms", "DifficultyLeft", Stored.x());
        TControllerFolder::Store("Forms", "DifficultyTop", Stored.y());
    }
    QMainWindow Main;
    // The main window's centre is (60 + 350, 90 + 240) = (410, 330). A centred dialog's centre
    // must land within 2 pixels of it in Manhattan distance, which leaves room for integer halving
    // of the sizes.
    Main.setGeometry(60, 90, 700, 480);
    Main.show();
    TVeskDifficultyForm Form;
    Form.show();
    // Offscreen there is no window frame: geometry and frame agree.
    if (Centred)
        QVERIFY2((Form.geometry().center() - Main.geometry().center()).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("dialog at %1,%2")
                                .arg(Form.geometry().center().x())
                                .arg(Form.geometry().center().y())));
    else
        QCOMPARE(Form.pos(), Stored);
}

void TestDifficultyForm::okStoresFieldsBroughtIntoBounds_data() {
    QTest::addColumn<QString>("SecondsTyped");
    QTest::addColumn<QString>("QuestionsTyped");
    QTest::addColumn<bool>("ByEnter");
    QTest::addColumn<int>("ExpectedSPQ");
    QTest::addColumn<int>("ExpectedQPL");
    // Seconds typed as 45 exceed the upper bound and are stored as 30, whether confirmed by click
    // or by Enter.
    QTest::newRow("45 clicked") << "45"
                                << "10" << false << 30 << 10;
    QTest::newRow("45 by Enter") << "45"
                                 << "10" << true << 30 << 10;
    // The "below minimum" row shows the lower bounds: 1 second becomes 2 and 2 questions become 3.
    // The "above maximum" row brings 51 questions down to 50.
    QTest::newRow("below minimum") << "1"
                                   << "2" << false << 2 << 3;
    QTest::newRow("above maximum by Enter") << "99"
                                            << "51" << true << 30 << 50;
    QTest::newRow("negative") << "-5"
                              << "-1" << false << 2 << 3;
    // Empty text in both fields reads as each field's minimum, 2 and 3.
    QTest::newRow("empty reads as minimum") << ""
                                            << "" << false << 2 << 3;
    QTest::newRow("inside") << "20"
                            << "15" << true << 20 << 15;
}

void TestDifficultyForm::okStoresFieldsBroughtIntoBounds() {
    QFETCH(QString, SecondsTyped);
    QFETCH(QString, QuestionsTyped);
    QFETCH(bool, ByEnter);
    QFETCH(int, ExpectedSPQ);
    QFETCH(int, ExpectedQPL);
    TControllerFolder Folder;
    TVeskDifficultyForm Form;
    Form.show();
    // Select-all then Backspace empties the field first, so the typed text replaces the default
    // instead of joining it.
    Form.RxSpinEdit2->selectAll();
    QTest::keyClick(Form.RxSpinEdit2, Qt::Key_Backspace);
    QTest::keyClicks(Form.RxSpinEdit2, QuestionsTyped);
    LeaveField(Form.RxSpinEdit2);
    Form.RxSpinEdit1->selectAll();
    QTest::keyClick(Form.RxSpinEdit1, Qt::Key_Backspace);
    QTest::keyClicks(Form.RxSpinEdit1, SecondsTyped);
    QCOMPARE(Form.RxSpinEdit1->Text(), SecondsTyped); // typing is not refused
    // Return in a field and a click on OK must store the same values. The text still holds what
    // was typed, so bringing it into bounds happens when OK is handled, not while typing.
    if (ByEnter)
        QTest::keyClick(Form.RxSpinEdit1, Qt::Key_Return);
    else
        QTest::mouseClick(Form.OkButton, Qt::LeftButton);
    QVERIFY(!Form.isVisible());
    // Both the controller's fields and the stored Difficulty keys must get the bounded values.
    QCOMPARE(Controller->SPQ, ExpectedSPQ);
    QCOMPARE(Controller->QPL, ExpectedQPL);
    QCOMPARE(TControllerFolder::StoredInteger("Difficulty", "SPQ"), ExpectedSPQ);
    QCOMPARE(TControllerFolder::StoredInteger("Difficulty", "QPL"), ExpectedQPL);
}

void TestDifficultyForm::okKeepsNoiAtLeastQuestionsPerLevel_data() {
    QTest::addColumn<int>("QPL");
    QTest::addColumn<int>("StoredNOI");
    QTest::addColumn<int>("ExpectedNOI");
    // NOI ends as the larger of stored NOI and QPL, capped at 50. So max(0, 10) = 10, max(20, 5) =
    // 20, and 60 is cut to 50. With NOI 0 and QPL 3 the result is 3, which is also the hidden
    // field's lower bound.
    QTest::newRow("NOI 0 rises to QPL") << 10 << 0 << 10;
    QTest::newRow("larger NOI kept") << 5 << 20 << 20;
    QTest::newRow("NOI above 50 brought to 50") << 8 << 60 << 50;
    QTest::newRow("NOI 0 with QPL 3 gives the bound 3") << 3 << 0 << 3;
}

void TestDifficultyForm::okKeepsNoiAtLeastQuestionsPerLevel() {
    QFETCH(int, QPL);
    QFETCH(int, StoredNOI);
    QFETCH(int, ExpectedNOI);
    TControllerFolder Folder;
    // LoadDifficulty pulls the stored NOI and QPL into the controller before the form shows.
    // OkButtonClick is then called directly, with no field edited.
    TControllerFolder::Store("Difficulty", "NOI", StoredNOI);
    TControllerFolder::Store("Difficulty", "QPL", QPL);
    Controller->LoadDifficulty();
    TVeskDifficultyForm Form;
    Form.show();
    Form.OkButtonClick();
    QCOMPARE(Controller->NOI, ExpectedNOI);
    QCOMPARE(TControllerFolder::StoredInteger("Difficulty", "NOI"), ExpectedNOI);
}

void TestDifficultyForm::okStoresPositionAndValues() {
    TControllerFolder Folder;
    TVeskDifficultyForm Form;
    Form.show();
    // The move comes after show, so the stored Left and Top are the position at the moment of
    // confirming. QPL was not touched and is stored at its default 8.
    Form.move(200, 100);
    Form.RxSpinEdit1->SetValue(25);
    Form.OkButtonClick();
    QCOMPARE(TControllerFolder::StoredInteger("Forms", "DifficultyLeft"), 200);
    QCOMPARE(TControllerFolder::StoredInteger("Forms", "DifficultyTop"), 100);
    QCOMPARE(TControllerFolder::StoredInteger("Difficulty", "SPQ"), 25);
    QCOMPARE(TControllerFolder::StoredInteger("Difficulty", "QPL"), 8);

    // A later showing comes back where it was confirmed.
    Form.move(10, 10);
    // Moving to (10, 10) first checks that showing itself puts the dialog back at the stored (200,
    // 100), rather than it merely staying where it was.
    Form.show();
    QCOMPARE(Form.pos(), QPoint(200, 100));
    QCOMPARE(Form.RxSpinEdit1->Value(), 25);
}

void TestDifficultyForm::cancelAfterMovingStoresNothing() {
    TControllerFolder Folder;
    TVeskDifficultyForm Form;

    // Cancel on a first showing leaves no position behind.
    Form.show();
    Form.move(150, 60);
    Form.RxSpinEdit1->SetValue(5);
    QTest::mouseClick(Form.CancelButton, Qt::LeftButton);
    QVERIFY(!Form.isVisible());
    // After Cancel the stored keys read back as on the fresh folder. The controller keeps its
    // default 12, although the field showed 5.
    QCOMPARE(TControllerFolder::StoredInteger("Forms", "DifficultyLeft"), -12345);
    QCOMPARE(TControllerFolder::StoredInteger("Difficulty", "SPQ"), -12345);
    QCOMPARE(Controller->SPQ, 12);

    // After a confirmed place, a cancelled move goes back to it next time.
    Form.show();
    Form.move(200, 100);
    // This OK stores (200, 100) with the default values 12 and 8. The later move to (250, 150) and
    // the edits to 20 and 40 must all be dropped by the Cancel.
    Form.OkButtonClick();
    Form.show();
    Form.move(250, 150);
    Form.RxSpinEdit1->SetValue(20);
    Form.RxSpinEdit2->SetValue(40);
    Form.CancelButtonClick();
    QCOMPARE(TControllerFolder::StoredInteger("Forms", "DifficultyLeft"), 200);
    QCOMPARE(TControllerFolder::StoredInteger("Forms", "DifficultyTop"), 100);
    QCOMPARE(TControllerFolder::StoredInteger("Difficulty", "SPQ"), 12);
    QCOMPARE(Controller->SPQ, 12);
    QCOMPARE(Controller->QPL, 8);
    // The next showing fills the fields from what was confirmed, so the cancelled 20 and 40 do not
    // reappear.
    Form.show();
    QCOMPARE(Form.pos(), QPoint(200, 100));
    QCOMPARE(Form.RxSpinEdit1->Value(), 12);
    QCOMPARE(Form.RxSpinEdit2->Value(), 8);
}

void TestDifficultyForm::keyboardReachesFieldsAndButtons() {
    TControllerFolder Folder;
    TVeskDifficultyForm Form;
    Form.show();
    // Focus is checked only once the window is active. Before that, the application's focus widget
    // need not be in this form.
    QVERIFY(QTest::qWaitForWindowActive(&Form));
    QCOMPARE(QApplication::focusWidget(), Form.RxSpinEdit1);
    const QList<QWidget*> Expected = {Form.RxSpinEdit2, Form.OkButton, Form.CancelButton,
                                      Form.RxSpinEdit1};
    // Tab goes from RxSpinEdit1 to RxSpinEdit2, then OK, then Cancel, then wraps back to
    // RxSpinEdit1. Focus may land on a child of a spin field, so that child's parent is accepted
    // too.
    for (QWidget* Next : Expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* Focused = QApplication::focusWidget();
        QVERIFY2(Focused == Next || Focused->parentWidget() == Next,
                 qPrintable(Focused->objectName()));
    }
    // Space on the focused Cancel button cancels.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // After the wrap to RxSpinEdit1, three Tabs reach Cancel again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Form.CancelButton);
    QTest::keyClick(Form.CancelButton, Qt::Key_Space);
    QVERIFY(!Form.isVisible());
}

void TestDifficultyForm::escapeCancels() {
    TControllerFolder Folder;
    TVeskDifficultyForm Form;
    Form.show();
    Form.RxSpinEdit1->SetValue(20);
    // Escape in a field cancels just like the Cancel button. SPQ stays 12 and nothing is stored.
    QTest::keyClick(Form.RxSpinEdit1, Qt::Key_Escape);
    QVERIFY(!Form.isVisible());
    QCOMPARE(Controller->SPQ, 12);
    QCOMPARE(TControllerFolder::StoredInteger("Difficulty", "SPQ"), -12345);
}

// QTEST_MAIN supplies main. The class is declared in this .cpp with Q_OBJECT, so the moc output is
// included below.
QTEST_MAIN(TestDifficultyForm)
#include "test_difficultyform.moc"
