// SPDX-License-Identifier: GPL-3.0-or-later
// The environment options dialog: what a showing loads, how the sample
// button follows the edits, what OK stores (button look, music, sound and
// the grid rules of "All Images") and that Cancel drops everything.

#include "core/ExeFolder.h"
#include "dialogs/uTorvikColorForm.h"
#include "DialogTestSupport.h"
#include "widgets/ColorComboBox.h"
#include "widgets/FilenameEdit.h"
#include "widgets/LinkLabel.h"
#include "widgets/OvalButton.h"
#include "widgets/QtGraphics.h"
#include "widgets/SpinEdit.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {
// Courier New at 16 points, colour 0x008000, bold and italic: the answer the faked font dialog
// gives, compared later with SampleFont and the controller's ButtonFont.
const TFont Chosen{QStringLiteral("Courier New"), 16, 0x008000, fsBold | fsItalic};

// The font dialog answers without a modal loop: confirms with Answer or cancels.
void AnswerFontDialog(TColorForm& Form, bool Confirm, const TFont& Answer = Chosen) {
    // Confirm and Answer are captured by value, so the lambda stays valid after this function
    // returns. On a cancel the font is left as offered, and the return value tells the form
    // whether the player confirmed.
    Form.FontDialog1.AskFont = [Confirm, Answer](QWidget*, TFont& Font) {
        if (Confirm)
            Font = Answer;
        return Confirm;
    };
}

// The grid of a collection is stored under "Scales" as two values named by its caption, e.g.
// "Birds/" gives "Birds/.X" and "Birds/.Y". Each Store opens and closes a batch of its own.
void StoreGrid(const QString& Caption, int X, int Y) {
    TControllerFolder::Store("Scales", Caption + ".X", X);
    TControllerFolder::Store("Scales", Caption + ".Y", Y);
}
} // namespace

class TestColorForm : public QObject {
    Q_OBJECT

private slots:
    void firstShowingShowsTheControllersDefaults();
    void sampleFollowsTheEdits();
    void okStoresTheButtonLookMusicAndSound();
    void fontChangeThenCancelKeepsTheControllersFont();
    void cancelledFontDialogReappliesTheFaceColour();
    void fontDialogConfirmedUntouchedKeepsTheFont();
    void gridSizeGoesToCollectionOrDefault_data();
    void gridSizeGoesToCollectionOrDefault();
    void typedValuesKeepTheGamePlayable_data();
    void typedValuesKeepTheGamePlayable();
    void cancelDropsEditsButKeepsAllImages();
    void keyboardReachesEveryControl();
    void aControlAddedToTheTabOrderComesBeforeOk_data();
    void aControlAddedToTheTabOrderComesBeforeOk();
    void marksOfferTheColourBlindSafeSetAndAreStored_data();
    void marksOfferTheColourBlindSafeSetAndAreStored();
    void learningOptionsStartOffAndAreStoredOnOk_data();
    void learningOptionsStartOffAndAreStoredOnOk();
    void enterConfirmsEscapeCancels_data();
    void enterConfirmsEscapeCancels();
};

// A fresh folder has nothing stored, so every value here comes from the controller's defaults:
// width 180, red face, green selection, Arial 12 in blue, a 4 x 4 grid and all boxes unticked.
void TestColorForm::firstShowingShowsTheControllersDefaults() {
    TControllerFolder Folder;
    TTorvikColorForm Form;
    Form.show();
    QCOMPARE(Form.windowTitle(), QStringLiteral("Environment Options"));
    // A fixed frame the size of its content, on the screen.
    QCOMPARE(Form.minimumSize(), Form.size());
    QCOMPARE(Form.maximumSize(), Form.size());
    QVERIFY(Form.frameGeometry().left() >= 0);

    QCOMPARE(Form.OvalButton1->width(), 180);
    QCOMPARE(Form.OvalButton1->Color(), clRed);
    QCOMPARE(Form.OvalButton1->Caption(), QStringLiteral("default"));
    QCOMPARE(Form.OvalButton1->font().family(), QStringLiteral("Arial"));
    QCOMPARE(Form.OvalButton1->font().pointSize(), 12);
    QCOMPARE(Form.OvalButton1->FontColor(), clBlue);
    QCOMPARE(Form.RxSpinEdit1->Value(), 180);
    QCOMPARE(Form.ColorComboBox1->ColorValue(), clRed);
    QCOMPARE(Form.ColorComboBox2->ColorValue(), clGreen);
    QVERIFY(Form.Label4->font().underline());
    QCOMPARE(Form.Label4->palette().color(QPalette::WindowText), ToQColor(clBlue));
    // Text() holds the full path, while the line edit shows only the file name. The tooltip is
    // compared with the HTML-escaped folder because it holds the path escaped.
    QCOMPARE(Form.FilenameEdit1->Text(), ExeFolder() + QStringLiteral("Sounds/Macaren2.mid"));
    // Shown as the file's name, the whole path in the tooltip.
    QCOMPARE(Form.FilenameEdit1->Edit()->text(), QStringLiteral("Macaren2.mid"));
    QVERIFY(Form.FilenameEdit1->Edit()->toolTip().contains(ExeFolder().toHtmlEscaped()));
    // The filter is pairs of description and pattern, all joined by '|'.
    QCOMPARE(Form.FilenameEdit1->Filter(),
             QStringLiteral("Midi files (*.mid)|*.mid|All files (*.*)|*.*"));
    QVERIFY(!Form.CheckBox1->isChecked());
    QVERIFY(!Form.SoundCheckBox->isChecked());
    QCOMPARE(Form.XRxSpinEdit->Value(), 4);
    QCOMPARE(Form.YRxSpinEdit->Value(), 4);
    QVERIFY(!Form.AllImagesCB->isChecked());
}

void TestColorForm::sampleFollowsTheEdits() {
    TControllerFolder Folder;
    TTorvikColorForm Form;
    Form.show();
    Form.RxSpinEdit1->selectAll();
    // selectAll and typing replace the value; each keystroke resizes the sample at once, and
    // Key_Down then steps by 5, so 250 becomes 245.
    QTest::keyClicks(Form.RxSpinEdit1, QStringLiteral("250"));
    QCOMPARE(Form.OvalButton1->width(), 250);
    QTest::keyClick(Form.RxSpinEdit1, Qt::Key_Down);
    QCOMPARE(Form.OvalButton1->width(), 245);

    QTest::keyClick(Form.ColorComboBox1, Qt::Key_Down); // Red -> Lime
    QCOMPARE(Form.OvalButton1->Color(), TColor(0x00FF00));

    AnswerFontDialog(Form, true);
    // Space on Label4 runs the faked font dialog. The label takes the new family but keeps its
    // underline and blue text, while the sample takes the whole font and its colour.
    QTest::keyClick(Form.Label4, Qt::Key_Space);
    QCOMPARE(Form.SampleFont(), Chosen);
    QCOMPARE(Form.OvalButton1->font().family(), QStringLiteral("Courier New"));
    QCOMPARE(Form.OvalButton1->FontColor(), TColor(0x008000));
    QCOMPARE(Form.Label4->font().family(), QStringLiteral("Courier New"));
    QVERIFY(Form.Label4->font().underline());
    QCOMPARE(Form.Label4->palette().color(QPalette::WindowText), ToQColor(clBlue));
    // The controller's own font is untouched until OK.
    QCOMPARE(Controller->ButtonFont, TFont{});
}

// Every field is changed and OK is clicked. ColorComboBox1Change is called after SetColorValue so
// the sample takes the new face colour as it would after a pick by the player. The move to 60, 70
// must be stored as ColorLeft and ColorTop.
void TestColorForm::okStoresTheButtonLookMusicAndSound() {
    TControllerFolder Folder;
    TTorvikColorForm Form;
    Form.show();
    Form.move(60, 70);
    Form.RxSpinEdit1->SetValue(230);
    Form.ColorComboBox1->SetColorValue(0x00FFFF);
    Form.ColorComboBox1Change();
    Form.ColorComboBox2->SetColorValue(0x800080);
    AnswerFontDialog(Form, true);
    Form.Label4Click();
    Form.FilenameEdit1->SetText(QStringLiteral("/music/tune.mid"));
    Form.CheckBox1->setChecked(true);
    Form.SoundCheckBox->setChecked(true);
    QTest::mouseClick(Form.OkButton, Qt::LeftButton);
    QVERIFY(!Form.isVisible());

    QCOMPARE(Controller->ButtonWidth, 230);
    QCOMPARE(Controller->FaceColor, TColor(0x00FFFF));
    QCOMPARE(Controller->SelColor, TColor(0x800080));
    QCOMPARE(Controller->ButtonFont, Chosen);
    QCOMPARE(Controller->MusicFileName, QStringLiteral("/music/tune.mid"));
    QVERIFY(Controller->MusicOn);
    QVERIFY(Controller->SoundOn);

    // What was stored is what the player gets back after a reload.
    Controller->ButtonWidth = 1;
    Controller->LoadButtonOptions();
    Controller->LoadInterfaceOptions();
    QCOMPARE(Controller->ButtonWidth, 230);
    QCOMPARE(Controller->ButtonFont, Chosen);
    QCOMPARE(TControllerFolder::StoredString("InterfaceOptions", "MusicFileName"),
             QStringLiteral("/music/tune.mid"));
    QCOMPARE(TControllerFolder::StoredInteger("Forms", "ColorLeft"), 60);
    QCOMPARE(TControllerFolder::StoredInteger("Forms", "ColorTop"), 70);

    // The next showing restores the stored position and the confirmed width.
    Form.show();
    QCOMPARE(Form.pos(), QPoint(60, 70));
    QCOMPARE(Form.OvalButton1->width(), 230);
}

// The first OK stores Chosen. In the second showing another font is confirmed in the dialog but
// the form is cancelled, so the controller keeps Chosen and the third showing resets the sample to
// it.
void TestColorForm::fontChangeThenCancelKeepsTheControllersFont() {
    TControllerFolder Folder;
    TTorvikColorForm Form;
    Form.show();
    AnswerFontDialog(Form, true);
    Form.Label4Click();
    Form.OkButtonClick();
    QCOMPARE(Controller->ButtonFont, Chosen);

    const TFont Other{QStringLiteral("Liberation Serif"), 20, clRed, fsUnderline};
    Form.show();
    AnswerFontDialog(Form, true, Other);
    Form.Label4Click();
    QCOMPARE(Form.SampleFont(), Other);
    Form.CancelButtonClick();
    QCOMPARE(Controller->ButtonFont, Chosen);

    Form.show();
    QCOMPARE(Form.SampleFont(), Chosen);
    QCOMPARE(Form.OvalButton1->font().family(), QStringLiteral("Courier New"));
}

void TestColorForm::cancelledFontDialogReappliesTheFaceColour() {
    TControllerFolder Folder;
    TTorvikColorForm Form;
    Form.show();
    QTest::keyClick(Form.ColorComboBox1, Qt::Key_Down); // Red -> Lime
    Form.OvalButton1->SetColor(clWhite);
    TFont Offered;
    // The lambda records what the form offered, then writes Chosen into the font and reports a
    // cancel. The form must ignore that written font, keep the default sample and paint the sample
    // in the combo's colour (Lime) again over the white set directly.
    Form.FontDialog1.AskFont = [&](QWidget*, TFont& Font) {
        Offered = Font;
        Font = Chosen; // what the player had picked before cancelling
        return false;
    };
    Form.Label4Click();
    QCOMPARE(Offered, TFont{});
    QCOMPARE(Form.OvalButton1->Color(), TColor(0x00FF00));
    QCOMPARE(Form.SampleFont(), TFont{});
    QCOMPARE(Form.OvalButton1->font().family(), QStringLiteral("Arial"));
}

void TestColorForm::fontDialogConfirmedUntouchedKeepsTheFont() {
    // "Arial" is an alias here; the chooser used to start on another typeface
    // and OK without a change quietly replaced the player's font.
    TFont Font{QStringLiteral("Arial"), 14, 0x808000, fsItalic};
    const TFont Before = Font;
    // A zero-delay timer fires inside the modal loop that AskWithDialog runs, finds the active
    // dialog and clicks its OK button, so the real chooser is confirmed without any change. The
    // font must come back equal to Before.
    QTimer::singleShot(0, [] {
        QWidget* Dialog = QApplication::activeModalWidget();
        QVERIFY(Dialog);
        auto* Buttons = Dialog->findChild<QDialogButtonBox*>();
        QVERIFY(Buttons);
        Buttons->button(QDialogButtonBox::Ok)->click();
    });
    QVERIFY(TFontDialog::AskWithDialog(nullptr, Font));
    QCOMPARE(Font, Before);
}

// Stored before each row: a default grid of 6 x 7 and 3 x 5 for Birds/. With All Images ticked the
// default grid changes and the collection keeps 3 x 5; unticked, only Birds/ changes. Sides are
// clamped to 1..10: 20 x 20 gives 10 x 10, and 0 x 12 gives 1 x 10.
void TestColorForm::gridSizeGoesToCollectionOrDefault_data() {
    QTest::addColumn<bool>("AllImages");
    QTest::addColumn<int>("X");
    QTest::addColumn<int>("Y");
    QTest::addColumn<QPoint>("DefaultInMemory");
    QTest::addColumn<QPoint>("DefaultStored");
    QTest::addColumn<QPoint>("CollectionStored");
    // Before: default grid 6 x 7 stored, Birds/ stored at 3 x 5.
    QTest::newRow("all images 5 x 6")
        << true << 5 << 6 << QPoint(5, 6) << QPoint(5, 6) << QPoint(3, 5);
    // Sides stay within 1..10; a default grid of 100 cells is kept in
    // memory only.
    QTest::newRow("all images 20 x 20 kept in memory only")
        << true << 20 << 20 << QPoint(10, 10) << QPoint(6, 7) << QPoint(3, 5);
    QTest::newRow("current collection 2 x 3")
        << false << 2 << 3 << QPoint(6, 7) << QPoint(6, 7) << QPoint(2, 3);
    QTest::newRow("current collection 0 x 12")
        << false << 0 << 12 << QPoint(6, 7) << QPoint(6, 7) << QPoint(1, 10);
}

void TestColorForm::gridSizeGoesToCollectionOrDefault() {
    QFETCH(bool, AllImages);
    QFETCH(int, X);
    QFETCH(int, Y);
    QFETCH(QPoint, DefaultInMemory);
    QFETCH(QPoint, DefaultStored);
    QFETCH(QPoint, CollectionStored);
    TControllerFolder Folder;
    TControllerFolder::Store("InterfaceOptions", "kachx", 6);
    TControllerFolder::Store("InterfaceOptions", "kachy", 7);
    StoreGrid(QStringLiteral("Birds/"), 3, 5);
    // The load comes after the stores so the controller's defaults are 6 x 7. CurrentCollection
    // picks which Scales values the form opens on, which is why it shows 3 x 5 and not the
    // default.
    Controller->LoadInterfaceOptions();
    Controller->CurrentCollection = QStringLiteral("Birds/");

    TTorvikColorForm Form;
    Form.show();
    QCOMPARE(Form.XRxSpinEdit->Value(), 3);
    QCOMPARE(Form.YRxSpinEdit->Value(), 5);
    Form.AllImagesCB->setChecked(AllImages);
    Form.XRxSpinEdit->SetValue(X);
    Form.YRxSpinEdit->SetValue(Y);
    Form.OkButtonClick();

    QCOMPARE(QPoint(Controller->DefaultGridX, Controller->DefaultGridY), DefaultInMemory);
    QCOMPARE(QPoint(TControllerFolder::StoredInteger("InterfaceOptions", "kachx"),
                    TControllerFolder::StoredInteger("InterfaceOptions", "kachy")),
             DefaultStored);
    QCOMPARE(QPoint(TControllerFolder::StoredInteger("Scales", "Birds/.X"),
                    TControllerFolder::StoredInteger("Scales", "Birds/.Y")),
             CollectionStored);
}

// Button widths are clamped to 40..400 and grid sides to 1..10: "5" gives 40, "9000" gives 400,
// "-50" gives 40, "-3" gives 1, and 99999999 on both sides still gives 10 x 10.
void TestColorForm::typedValuesKeepTheGamePlayable_data() {
    QTest::addColumn<QString>("Width");
    QTest::addColumn<QString>("X");
    QTest::addColumn<QString>("Y");
    QTest::addColumn<int>("StoredWidth");
    QTest::addColumn<QPoint>("StoredGrid");
    QTest::newRow("usual") << "200"
                           << "4"
                           << "5" << 200 << QPoint(4, 5);
    QTest::newRow("5-pixel buttons, 20 x 20 grid") << "5"
                                                   << "20"
                                                   << "20" << 40 << QPoint(10, 10);
    QTest::newRow("huge width, 0 x 0 grid") << "9000"
                                            << "0"
                                            << "0" << 400 << QPoint(1, 1);
    QTest::newRow("sizes past any product") << "180"
                                            << "99999999"
                                            << "99999999" << 180 << QPoint(10, 10);
    QTest::newRow("negative") << "-50"
                              << "-3"
                              << "7" << 40 << QPoint(1, 7);
}

void TestColorForm::typedValuesKeepTheGamePlayable() {
    // Typed values went in unchecked: 5-pixel answer buttons, a 20 x 20 grid
    // of slivers, a 0 x 0 grid of one cell.
    QFETCH(QString, Width);
    QFETCH(QString, X);
    QFETCH(QString, Y);
    QFETCH(int, StoredWidth);
    QFETCH(QPoint, StoredGrid);
    TControllerFolder Folder;
    Controller->CurrentCollection = QStringLiteral("Birds/");
    TTorvikColorForm Form;
    Form.show();
    // Each field's text is selected and then replaced by typing, the way a player would enter it,
    // so the clamping must happen on OK and not only in SetValue.
    for (const auto& [Field, Text] :
         {std::pair{Form.RxSpinEdit1, Width}, std::pair{Form.XRxSpinEdit, X},
          std::pair{Form.YRxSpinEdit, Y}}) {
        Field->selectAll();
        QTest::keyClicks(Field, Text);
    }
    QTest::mouseClick(Form.OkButton, Qt::LeftButton);
    QVERIFY(!Form.isVisible());

    // The fields show what is kept.
    QCOMPARE(Form.RxSpinEdit1->Value(), StoredWidth);
    QCOMPARE(QPoint(Form.XRxSpinEdit->Value(), Form.YRxSpinEdit->Value()), StoredGrid);
    QCOMPARE(Controller->ButtonWidth, StoredWidth);
    QCOMPARE(TControllerFolder::StoredInteger("ButtonOptions", "ButtonWidth"), StoredWidth);
    QCOMPARE(QPoint(TControllerFolder::StoredInteger("Scales", "Birds/.X"),
                    TControllerFolder::StoredInteger("Scales", "Birds/.Y")),
             StoredGrid);
}

// Cancel must store nothing: -12345 is StoredInteger's default, so it means the value was never
// written, position included. The next showing reloads every control from the controller, except
// AllImagesCB, which keeps its tick.
void TestColorForm::cancelDropsEditsButKeepsAllImages() {
    TControllerFolder Folder;
    TTorvikColorForm Form;
    Form.show();
    Form.RxSpinEdit1->SetValue(300);
    Form.XRxSpinEdit->SetValue(9);
    Form.CheckBox1->setChecked(true);
    Form.AllImagesCB->setChecked(true);
    Form.move(30, 40);
    QTest::mouseClick(Form.CancelButton, Qt::LeftButton);
    QVERIFY(!Form.isVisible());
    QCOMPARE(Controller->ButtonWidth, 180);
    QVERIFY(!Controller->MusicOn);
    QCOMPARE(Controller->DefaultGridX, 4);
    QCOMPARE(TControllerFolder::StoredInteger("ButtonOptions", "ButtonWidth"), -12345);
    QCOMPARE(TControllerFolder::StoredInteger("Forms", "ColorLeft"), -12345);

    Form.show();
    QCOMPARE(Form.RxSpinEdit1->Value(), 180);
    QCOMPARE(Form.OvalButton1->width(), 180);
    QCOMPARE(Form.XRxSpinEdit->Value(), 4);
    QVERIFY(!Form.CheckBox1->isChecked());
    QVERIFY(Form.AllImagesCB->isChecked()); // the one control that keeps its state
}

void TestColorForm::keyboardReachesEveryControl() {
    TControllerFolder Folder;
    TTorvikColorForm Form;
    Form.show();
    QVERIFY(QTest::qWaitForWindowActive(&Form));
    // Focus opens on the width field. Each Tab must reach the next entry, and the last entry,
    // RxSpinEdit1, shows that the order wraps. The music file's stop is its inner line edit, and
    // the controls are compared by objectName so a failure names them.
    QCOMPARE(QApplication::focusWidget(), Form.RxSpinEdit1);
    const QList<QWidget*> Expected = {
        Form.ColorComboBox1,        Form.ColorComboBox2, Form.MarksCheckBox,  Form.Label4,
        Form.FilenameEdit1->Edit(), Form.CheckBox1,      Form.SoundCheckBox,  Form.XRxSpinEdit,
        Form.YRxSpinEdit,           Form.AllImagesCB,    Form.MissesCheckBox, Form.PractiseCheckBox,
        Form.RelaxedCheckBox,       Form.OkButton,       Form.CancelButton,   Form.RxSpinEdit1};
    for (QWidget* Next : Expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), Next->objectName());
    }
}

namespace {
// The game's environment dialog with one more control, added as the next
// one will be: made in a derived form and put into the form's tab order.
class TFormWithOneMore : public TTorvikColorForm {
public:
    // Extra is inserted after AllImagesCB, appended to the order, or left out of it. The test
    // expects it before OK in all three cases, so an appended control and an unlisted one must
    // both come before the buttons.
    enum TListed { AfterTheGrid, AtTheEnd, LeftOut };
    explicit TFormWithOneMore(TListed Listed) {
        Extra = new QCheckBox(QStringLiteral("Extra"), Panel2);
        Extra->setObjectName(QStringLiteral("Extra"));
        FOptions->addRow(QString(), Extra);
        if (Listed == AtTheEnd)
            FTabOrder.Append({Extra});
        else if (Listed == AfterTheGrid)
            FTabOrder.InsertAfter(AllImagesCB, {Extra});
    }
    QCheckBox* Extra = nullptr;
};
} // namespace

void TestColorForm::aControlAddedToTheTabOrderComesBeforeOk_data() {
    // Where Tab reaches the new control among the stops from the grid's "All
    // Images" to Cancel: 0 right after "All Images", -1 right before OK.
    QTest::addColumn<int>("listed");
    QTest::addColumn<int>("place");
    QTest::newRow("after the grid") << int(TFormWithOneMore::AfterTheGrid) << 0;
    QTest::newRow("at the end") << int(TFormWithOneMore::AtTheEnd) << -1;
    QTest::newRow("left out of the list") << int(TFormWithOneMore::LeftOut) << -1;
}

void TestColorForm::aControlAddedToTheTabOrderComesBeforeOk() {
    // The dialog and its derived form each wrote out the whole order, so a
    // control added to the derived form came after Cancel.
    QFETCH(int, listed);
    QFETCH(int, place);
    TControllerFolder Folder;
    TFormWithOneMore Form{TFormWithOneMore::TListed(listed)};
    Form.show();
    QVERIFY(QTest::qWaitForWindowActive(&Form));
    Form.AllImagesCB->setFocus();
    QStringList Reached;
    // Tabbing stops at Cancel, or after 40 stops so that an order that never reaches Cancel cannot
    // loop forever.
    while (Reached.size() < 40 && !Reached.contains(QStringLiteral("CancelButton"))) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Reached.append(QApplication::focusWidget()->objectName());
    }
    QVERIFY2(Reached.mid(Reached.size() - 2) == QStringList({"OkButton", "CancelButton"}),
             qPrintable(Reached.join(' ')));
    // A place of -1 means just before OK: with, say, six stops ending in OK and Cancel, Extra must
    // be at index 3. A place of 0 is the first stop after AllImagesCB.
    const qsizetype ExtraAt = place < 0 ? Reached.size() - 3 : place;
    QCOMPARE(Reached.value(ExtraAt), QStringLiteral("Extra"));
}

void TestColorForm::enterConfirmsEscapeCancels_data() {
    QTest::addColumn<int>("Key");
    QTest::addColumn<int>("StoredWidth");
    QTest::newRow("Enter") << int(Qt::Key_Return) << 240;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << 180;
}

// Return in the width field acts as OK and stores 240; Escape acts as Cancel and the width stays
// 180.
void TestColorForm::enterConfirmsEscapeCancels() {
    QFETCH(int, Key);
    QFETCH(int, StoredWidth);
    TControllerFolder Folder;
    TTorvikColorForm Form;
    Form.show();
    Form.RxSpinEdit1->SetValue(240);
    QTest::keyClick(Form.RxSpinEdit1, Qt::Key(Key));
    QVERIFY(!Form.isVisible());
    QCOMPARE(Controller->ButtonWidth, StoredWidth);
}

void TestColorForm::marksOfferTheColourBlindSafeSetAndAreStored_data() {
    QTest::addColumn<bool>("Ok");
    QTest::newRow("OK stores") << true;
    QTest::newRow("Cancel drops") << false;
}

// Red and green answer buttons were all the dialog offered for players who
// cannot tell the two apart.
void TestColorForm::marksOfferTheColourBlindSafeSetAndAreStored() {
    // Ticking the marks box switches both combos to the colour-blind set: Orange appears, Lime
    // goes, and the red and green defaults become Orange and Sky Blue, with the sample following.
    // OK stores the flag as 1 and those two colours; Cancel keeps red and green. Unticking brings
    // back the basic list but keeps the colour chosen.
    QFETCH(bool, Ok);
    TControllerFolder Folder;
    TTorvikColorForm Form;
    Form.show();
    QVERIFY(!Form.MarksCheckBox->isChecked());
    QVERIFY(!Form.ColorComboBox1->ColorBlindSafe());
    QCOMPARE(Form.ColorComboBox1->findText(QStringLiteral("Orange")), -1);
    // The defaults are red and green: ticking the box offers orange and sky blue.
    QTest::mouseClick(Form.MarksCheckBox, Qt::LeftButton);
    QVERIFY(Form.MarksCheckBox->isChecked());
    QVERIFY(Form.ColorComboBox1->ColorBlindSafe());
    QVERIFY(Form.ColorComboBox2->ColorBlindSafe());
    QVERIFY(Form.ColorComboBox1->findText(QStringLiteral("Orange")) >= 0);
    QCOMPARE(Form.ColorComboBox1->findText(QStringLiteral("Lime")), -1);
    QCOMPARE(Form.ColorComboBox1->currentText(), QStringLiteral("Orange"));
    QCOMPARE(Form.ColorComboBox2->currentText(), QStringLiteral("Sky Blue"));
    QCOMPARE(Form.OvalButton1->Color(), Form.ColorComboBox1->ColorValue());
    (Ok ? Form.OkButton : Form.CancelButton)->click();
    QVERIFY(!Form.isVisible());
    QCOMPARE(Controller->MarksAsWellAsColours, Ok);
    QCOMPARE(Controller->FaceColor, Ok ? TColor(0x009FE6) : clRed);
    QCOMPARE(Controller->SelColor, Ok ? TColor(0xE9B456) : clGreen);
    QCOMPARE(TControllerFolder::StoredInteger("InterfaceOptions", "MarksAsWellAsColours") == 1, Ok);
    // The next showing opens on what was stored.
    Form.show();
    QCOMPARE(Form.MarksCheckBox->isChecked(), Ok);
    QCOMPARE(Form.ColorComboBox1->ColorBlindSafe(), Ok);
    QCOMPARE(Form.ColorComboBox1->ColorValue(), Controller->FaceColor);
    // Cleared again: the basic colours, the colour chosen kept.
    if (Ok) {
        QTest::mouseClick(Form.MarksCheckBox, Qt::LeftButton);
        QVERIFY(!Form.ColorComboBox1->ColorBlindSafe());
        QVERIFY(Form.ColorComboBox1->findText(QStringLiteral("Lime")) >= 0);
        QCOMPARE(Form.ColorComboBox1->ColorValue(), TColor(0x009FE6));
    }
}

// Six rows: each learning box with the name of the value it is stored under in "InterfaceOptions",
// once confirmed and once cancelled; addRow builds names such as "misses, ok".
void TestColorForm::learningOptionsStartOffAndAreStoredOnOk_data() {
    QTest::addColumn<QString>("Box");
    QTest::addColumn<QString>("Value");
    QTest::addColumn<bool>("Ok");
    for (const bool Ok : {true, false}) {
        const char* How = Ok ? "ok" : "cancel";
        QTest::addRow("misses, %s", How) << "MissesCheckBox"
                                         << "ShowMissesAfterGame" << Ok;
        QTest::addRow("practise, %s", How) << "PractiseCheckBox"
                                           << "PractiseWhatIMiss" << Ok;
        QTest::addRow("relaxed, %s", How) << "RelaxedCheckBox"
                                          << "RelaxedPlay" << Ok;
    }
}

void TestColorForm::learningOptionsStartOffAndAreStoredOnOk() {
    QFETCH(QString, Box);
    QFETCH(QString, Value);
    QFETCH(bool, Ok);
    TControllerFolder Folder;
    TTorvikColorForm Form;
    Form.show();
    const QList<QCheckBox*> All = {Form.MissesCheckBox, Form.PractiseCheckBox,
                                   Form.RelaxedCheckBox};
    for (QCheckBox* Each : All)
        QVERIFY(!Each->isChecked());
    // The box is found by object name, so the Box column has to match each box's objectName
    // exactly.
    auto* Ticked = Form.findChild<QCheckBox*>(Box);
    QVERIFY(Ticked);
    QTest::keyClick(Ticked, Qt::Key_Space);
    (Ok ? Form.OkButton : Form.CancelButton)->click();
    // Keyed by stored value name, so one loop checks memory and store together: only the ticked
    // option may be true, and only after OK.
    const QMap<QString, bool> InMemory = {{"ShowMissesAfterGame", Controller->ShowMissesAfterGame},
                                          {"PractiseWhatIMiss", Controller->PractiseWhatIMiss},
                                          {"RelaxedPlay", Controller->RelaxedPlay}};
    // Only the option ticked, and only on OK.
    for (auto It = InMemory.cbegin(); It != InMemory.cend(); ++It) {
        QCOMPARE(It.value(), Ok && It.key() == Value);
        QCOMPARE(TControllerFolder::StoredInteger("InterfaceOptions", It.key()) == 1,
                 Ok && It.key() == Value);
    }
    // The next showing must open on what the controller holds, so only the ticked box after OK
    // shows as checked.
    Form.show();
    for (QCheckBox* Each : All)
        QCOMPARE(Each->isChecked(), Ok && Each == Ticked);
}

// A full application object is made because the tests create and show widgets.
QTEST_MAIN(TestColorForm)
#include "test_colorform.moc"
