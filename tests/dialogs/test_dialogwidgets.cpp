// SPDX-License-Identifier: GPL-3.0-or-later
// The stand-in widgets the dialogs are made of: the spin edit's bounds and
// reading rules, the colour picker, the file-name field and the link label.

#include "widgets/ColorComboBox.h"
#include "widgets/FilenameEdit.h"
#include "widgets/LinkLabel.h"
#include "widgets/SpinEdit.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

namespace {
// Tests the small widgets the dialogs are built from: TSpinEdit's bounds, key filtering and
// reading rules, TColorComboBox's colour list, TFilenameEdit's filter translation, browsing and
// path display, and TLinkLabel's activation. Rows from each _data slot feed the test of the same
// name, which builds a fresh widget per row. Typing goes through real key events, and leaving a
// field is a sent focus-out event, so correction on leaving can be checked apart from typing. The
// colour and file dialogs are never opened: the tests replace the AskColor and AskFileName
// callbacks with lambdas that record what they were offered and return a chosen answer. Change
// reports are counted through the OnChange callbacks.
void LeaveField(QWidget* Field) {
    QFocusEvent Out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(Field, &Out);
}

// Selecting everything and pressing Backspace empties the field first, so the typed text replaces
// the old value instead of being appended to it; each key still passes through the widget's own
// key handling.
void Retype(TSpinEdit& Edit, const QString& Text) {
    Edit.selectAll();
    QTest::keyClick(&Edit, Qt::Key_Backspace);
    QTest::keyClicks(&Edit, Text);
}
} // namespace

// Each private slot is a test that Qt Test runs on its own; a slot with a matching _data slot runs
// once for each row.
class TestDialogWidgets : public QObject {
    Q_OBJECT

private slots:
    void spinValueSetFromCodeIsBounded_data();
    void spinValueSetFromCodeIsBounded();
    void spinTypedEntryIsBoundedOnLeaving_data();
    void spinTypedEntryIsBoundedOnLeaving();
    void spinRefusesKeysThatCannotFormANumber();
    void spinTextThatIsNoNumberReadsAsMinimum_data();
    void spinTextThatIsNoNumberReadsAsMinimum();
    void spinArrowsStepWithinBounds_data();
    void spinArrowsStepWithinBounds();
    void spinReportsEveryChange();

    void colorComboHoldsAnyColor();
    void colorComboReportsOnlyThePlayersChoice();
    void colorComboOtherAsksForAColor();

    void filenameFilterBecomesDialogFilter_data();
    void filenameFilterBecomesDialogFilter();
    void filenameBrowseTakesTheChosenFile();

    void filenameShowsTheNameKeepsTheWholePath();
    void linkLabelRunsByMouseAndKeyboard();
};

// A minimum and maximum of 0 both mean no bounds, as the last two rows show: -7 and 100000 are
// kept whole.
void TestDialogWidgets::spinValueSetFromCodeIsBounded_data() {
    QTest::addColumn<int>("MinValue");
    QTest::addColumn<int>("MaxValue");
    QTest::addColumn<int>("Wanted");
    QTest::addColumn<int>("Kept");
    QTest::newRow("above") << 2 << 30 << 45 << 30;
    QTest::newRow("below") << 3 << 50 << 0 << 3;
    QTest::newRow("inside") << 3 << 50 << 10 << 10;
    QTest::newRow("no bounds, negative") << 0 << 0 << -7 << -7;
    QTest::newRow("no bounds, large") << 0 << 0 << 100000 << 100000;
}

// The text is checked as well as the value, so a clamped value must show its clamped number: with
// bounds 2 to 30, asking for 45 must read and show 30.
void TestDialogWidgets::spinValueSetFromCodeIsBounded() {
    QFETCH(int, MinValue);
    QFETCH(int, MaxValue);
    QFETCH(int, Wanted);
    QFETCH(int, Kept);
    TSpinEdit Edit;
    Edit.SetMinValue(MinValue);
    Edit.SetMaxValue(MaxValue);
    Edit.SetValue(Wanted);
    QCOMPARE(Edit.Value(), Kept);
    QCOMPARE(Edit.Text(), QString::number(Kept));
}

void TestDialogWidgets::spinTypedEntryIsBoundedOnLeaving_data() {
    QTest::addColumn<int>("MinValue");
    QTest::addColumn<int>("MaxValue");
    QTest::addColumn<QString>("Typed");
    QTest::addColumn<QString>("Left");
    // The empty row shows that an emptied field is not filled in with the minimum on leaving.
    QTest::newRow("45 becomes 30") << 2 << 30 << "45"
                                   << "30";
    QTest::newRow("1 becomes 2") << 2 << 30 << "1"
                                 << "2";
    QTest::newRow("negative becomes minimum") << 2 << 30 << "-8"
                                              << "2";
    QTest::newRow("inside stays") << 2 << 30 << "17"
                                  << "17";
    QTest::newRow("no bounds stays") << 0 << 0 << "999"
                                     << "999";
    QTest::newRow("empty stays empty") << 2 << 30 << ""
                                       << "";
}

void TestDialogWidgets::spinTypedEntryIsBoundedOnLeaving() {
    QFETCH(int, MinValue);
    QFETCH(int, MaxValue);
    QFETCH(QString, Typed);
    QFETCH(QString, Left);
    TSpinEdit Edit;
    Edit.SetMinValue(MinValue);
    Edit.SetMaxValue(MaxValue);
    // 12 lies inside every row's bounds, so any corrected text must come from what Retype typed,
    // not from the starting value.
    Edit.SetValue(12);
    Retype(Edit, Typed);
    // While the player is still typing, nothing is corrected.
    QCOMPARE(Edit.Text(), Typed);
    // Only the focus-out corrects the text; before it, the typed text was still unchanged.
    LeaveField(&Edit);
    QCOMPARE(Edit.Text(), Left);
}

// Letters and spaces are refused, and so is a minus that is not first: "1a-2 x" keeps only "12". A
// leading minus is accepted even with a minimum of 2, because bounds are applied only on leaving.
void TestDialogWidgets::spinRefusesKeysThatCannotFormANumber() {
    TSpinEdit Edit;
    Edit.SetMinValue(2);
    Edit.SetMaxValue(30);
    Retype(Edit, QStringLiteral("1a-2 x"));
    QCOMPARE(Edit.Text(), QStringLiteral("12"));
    Retype(Edit, QStringLiteral("-3"));
    QCOMPARE(Edit.Text(), QStringLiteral("-3"));
}

// Text that cannot be read as an int reads as the minimum, including a number beyond the int
// range; with no bounds that minimum is 0.
void TestDialogWidgets::spinTextThatIsNoNumberReadsAsMinimum_data() {
    QTest::addColumn<int>("MinValue");
    QTest::addColumn<int>("MaxValue");
    QTest::addColumn<QString>("Text");
    QTest::addColumn<int>("Read");
    QTest::newRow("empty") << 2 << 30 << "" << 2;
    QTest::newRow("minus alone") << 3 << 50 << "-" << 3;
    QTest::newRow("beyond int") << 2 << 30 << "99999999999" << 2;
    QTest::newRow("no bounds, empty") << 0 << 0 << "" << 0;
}

void TestDialogWidgets::spinTextThatIsNoNumberReadsAsMinimum() {
    QFETCH(int, MinValue);
    QFETCH(int, MaxValue);
    QFETCH(QString, Text);
    QFETCH(int, Read);
    TSpinEdit Edit;
    Edit.SetMinValue(MinValue);
    Edit.SetMaxValue(MaxValue);
    Edit.SetText(Text);
    QCOMPARE(Edit.Value(), Read);
}

// Arrows step by the increment, for example 180 up by 5 is 185, and stop at a bound instead of
// passing it. Page Up from 25 lands on 30, the maximum, without passing it.
void TestDialogWidgets::spinArrowsStepWithinBounds_data() {
    QTest::addColumn<int>("MinValue");
    QTest::addColumn<int>("MaxValue");
    QTest::addColumn<int>("Increment");
    QTest::addColumn<int>("Start");
    QTest::addColumn<int>("Key");
    QTest::addColumn<int>("After");
    QTest::newRow("width up by 5") << 0 << 0 << 5 << 180 << int(Qt::Key_Up) << 185;
    QTest::newRow("width down by 5") << 0 << 0 << 5 << 180 << int(Qt::Key_Down) << 175;
    QTest::newRow("stops at maximum") << 2 << 30 << 1 << 30 << int(Qt::Key_Up) << 30;
    QTest::newRow("stops at minimum") << 2 << 30 << 1 << 2 << int(Qt::Key_Down) << 2;
    QTest::newRow("page up lands on maximum") << 2 << 30 << 1 << 25 << int(Qt::Key_PageUp) << 30;
}

void TestDialogWidgets::spinArrowsStepWithinBounds() {
    QFETCH(int, MinValue);
    QFETCH(int, MaxValue);
    QFETCH(int, Increment);
    QFETCH(int, Start);
    QFETCH(int, Key);
    QFETCH(int, After);
    TSpinEdit Edit;
    Edit.SetMinValue(MinValue);
    Edit.SetMaxValue(MaxValue);
    Edit.SetIncrement(Increment);
    Edit.SetValue(Start);
    QTest::keyClick(&Edit, Qt::Key(Key));
    QCOMPARE(Edit.Value(), After);
}

// The handler is set after the first SetValue, so 180 is never reported. Up gives 181;
// SetValue(200) gives 200, and the repeated 200 gives nothing; Retype's Backspace empties the
// field, which reads as 0 with no bounds, and typing 9 gives 9.
void TestDialogWidgets::spinReportsEveryChange() {
    TSpinEdit Edit;
    Edit.SetValue(180);
    QList<int> Seen;
    Edit.OnChange = [&](QObject* Sender) {
        QCOMPARE(Sender, &Edit);
        Seen.append(Edit.Value());
    };
    QTest::keyClick(&Edit, Qt::Key_Up);
    Edit.SetValue(200);
    Edit.SetValue(200); // no change, no report
    Retype(Edit, QStringLiteral("9"));
    QCOMPARE(Seen, (QList<int>{181, 200, 0, 9}));
}

// Basic counts the named colours together with the closing "Other..." entry.
void TestDialogWidgets::colorComboHoldsAnyColor() {
    TColorComboBox Combo;
    Combo.SetColorValue(clRed);
    QCOMPARE(Combo.ColorValue(), clRed);
    QCOMPARE(Combo.currentText(), QStringLiteral("Red"));
    const int Basic = Combo.count();

    // A colour of its own is added once, named by its code, before "Other...".
    const TColor Mixed = 0x123456; // blue 12, green 34, red 56
    Combo.SetColorValue(Mixed);
    QCOMPARE(Combo.ColorValue(), Mixed);
    // The name gives the colour in red, green, blue order, the reverse of the stored bytes.
    QCOMPARE(Combo.currentText(), QStringLiteral("#563412"));
    // Going to another colour and back must reuse the entry already added, so the list grows by
    // one only.
    Combo.SetColorValue(clGreen);
    Combo.SetColorValue(Mixed);
    QCOMPARE(Combo.count(), Basic + 1);
    QCOMPARE(Combo.itemText(Combo.count() - 1), QStringLiteral("Other..."));
}

// Setting a colour from code reports nothing; a key that moves the selection is a player's choice
// and reports once.
void TestDialogWidgets::colorComboReportsOnlyThePlayersChoice() {
    TColorComboBox Combo;
    int Changes = 0;
    Combo.OnChange = [&](QObject*) { ++Changes; };
    Combo.SetColorValue(clRed);
    QCOMPARE(Changes, 0);
    QTest::keyClick(&Combo, Qt::Key_Down);
    QCOMPARE(Changes, 1);
    QCOMPARE(Combo.ColorValue(), TColor(0x00FF00)); // Lime follows Red
}

// The replaced AskColor is given the current colour, writes a new one into it, and returns whether
// the player confirmed. The test first cancels, then confirms.
void TestDialogWidgets::colorComboOtherAsksForAColor() {
    TColorComboBox Combo;
    Combo.SetColorValue(clBlue);
    int Changes = 0;
    Combo.OnChange = [&](QObject*) { ++Changes; };
    TColor Offered = 0;
    bool Confirm = false;
    Combo.AskColor = [&](QWidget*, TColor& Color) {
        Offered = Color;
        Color = 0x102030;
        return Confirm;
    };
    const int Other = Combo.count() - 1;

    // setCurrentIndex alone does not emit activated, which Qt emits only for a user's choice, so
    // the signal is emitted by hand as if the player had picked "Other...".
    Combo.setCurrentIndex(Other);
    emit Combo.activated(Other);
    QCOMPARE(Offered, clBlue);
    QCOMPARE(Combo.ColorValue(), clBlue); // cancelled: the colour stays
    QCOMPARE(Combo.currentText(), QStringLiteral("Blue"));
    QCOMPARE(Changes, 0);

    Confirm = true;
    Combo.setCurrentIndex(Other);
    emit Combo.activated(Other);
    QCOMPARE(Combo.ColorValue(), TColor(0x102030));
    QCOMPARE(Changes, 1);
}

// The filter is pipe-separated pairs of a description and its patterns. If the description already
// names its patterns, it is used alone; otherwise the patterns are added in parentheses, with
// their semicolons turned to spaces.
void TestDialogWidgets::filenameFilterBecomesDialogFilter_data() {
    QTest::addColumn<QString>("Filter");
    QTest::addColumn<QString>("DialogFilter");
    QTest::newRow("music") << "Midi files (*.mid)|*.mid|All files (*.*)|*.*"
                           << "Midi files (*.mid);;All files (*.*)";
    QTest::newRow("patterns only in the second half") << "Pictures|*.jpg;*.gif"
                                                      << "Pictures (*.jpg *.gif)";
    QTest::newRow("empty") << ""
                           << "";
}

void TestDialogWidgets::filenameFilterBecomesDialogFilter() {
    QFETCH(QString, Filter);
    QFETCH(QString, DialogFilter);
    QCOMPARE(TFilenameEdit::DialogFilter(Filter), DialogFilter);
}

// An empty Answer stands for a cancelled dialog and must leave the text as it was; the start
// folder is the folder of the current path.
void TestDialogWidgets::filenameBrowseTakesTheChosenFile() {
    TFilenameEdit Edit;
    Edit.SetFilter(QStringLiteral("Midi files (*.mid)|*.mid|All files (*.*)|*.*"));
    Edit.SetText(QStringLiteral("/games/tandrel/Sounds/Macaren2.mid"));
    QString Folder;
    QString Filter;
    QString Answer;
    int Asked = 0;
    Edit.AskFileName = [&](QWidget*, const QString& StartFolder, const QString& DialogFilter) {
        ++Asked;
        Folder = StartFolder;
        Filter = DialogFilter;
        return Answer;
    };

    QTest::mouseClick(Edit.Button(), Qt::LeftButton);
    QCOMPARE(Folder, QStringLiteral("/games/tandrel/Sounds"));
    QCOMPARE(Filter, QStringLiteral("Midi files (*.mid);;All files (*.*)"));
    QCOMPARE(Edit.Text(), QStringLiteral("/games/tandrel/Sounds/Macaren2.mid")); // cancelled

    Answer = QStringLiteral("/music/tune.mid");
    // Alt+Down and Ctrl+Return open the same browse as the button, so the three ways together make
    // three asks.
    QTest::keyClick(Edit.Edit(), Qt::Key_Down, Qt::AltModifier);
    QCOMPARE(Edit.Text(), Answer);
    QTest::keyClick(Edit.Edit(), Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(Asked, 3);
}

// The field shows only the file name; the whole path is kept in Text and shown HTML-escaped in the
// tooltip, so characters like angle brackets and ampersands in it are shown as text rather than
// read as markup.
void TestDialogWidgets::filenameShowsTheNameKeepsTheWholePath() {
    // The music field showed a whole machine path, cut at the field's end.
    const QString Path = QStringLiteral("/home/ann/games/tandrel/Sounds/<tune> & co.mid");
    QWidget Window;
    auto* Edit = new TFilenameEdit(&Window);
    auto* Other = new QLineEdit(&Window);
    Edit->SetText(Path);
    QCOMPARE(Edit->Edit()->text(), QStringLiteral("<tune> & co.mid"));
    QVERIFY(Edit->Edit()->toolTip().contains(Path.toHtmlEscaped()));
    QCOMPARE(Edit->Text(), Path);

    // Editing shows the whole path; what was typed is kept whole.
    Window.show();
    // Focus changes take effect only in an active window, so the test waits for it before checking
    // that focus shows the whole path and leaving shows the name again.
    QVERIFY(QTest::qWaitForWindowActive(&Window));
    Edit->Edit()->setFocus();
    QCOMPARE(Edit->Edit()->text(), Path);
    Edit->Edit()->setText(QStringLiteral("/music/other.mid"));
    QCOMPARE(Edit->Text(), QStringLiteral("/music/other.mid"));
    Other->setFocus();
    QCOMPARE(Edit->Edit()->text(), QStringLiteral("other.mid"));
    QCOMPARE(Edit->Text(), QStringLiteral("/music/other.mid"));
}

// Markup in the caption must show as plain text. A mouse click, Space and Return each run OnClick
// once, so three clicks are counted, and strong focus lets the keyboard reach the label.
void TestDialogWidgets::linkLabelRunsByMouseAndKeyboard() {
    TLinkLabel Label(QStringLiteral("<b>not markup</b>"));
    Label.resize(120, 20);
    int Clicks = 0;
    Label.OnClick = [&](QObject* Sender) {
        QCOMPARE(Sender, &Label);
        ++Clicks;
    };
    QTest::mouseClick(&Label, Qt::LeftButton);
    QTest::keyClick(&Label, Qt::Key_Space);
    QTest::keyClick(&Label, Qt::Key_Return);
    QCOMPARE(Clicks, 3);
    QCOMPARE(Label.textFormat(), Qt::PlainText);
    QCOMPARE(Label.focusPolicy(), Qt::StrongFocus);
}

QTEST_MAIN(TestDialogWidgets)
#include "test_dialogwidgets.moc"
