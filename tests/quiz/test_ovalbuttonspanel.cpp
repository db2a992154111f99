// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Random.h"
#include "quiz/OvalButtonsPanel.h"
#include "widgets/AccessibleEvents.h"
#include "widgets/OvalButton.h"

#include <QAccessible>
#include <QSet>
#include <QTest>

namespace {
// This is the same wrapper as in the level tests: a QStringList becomes the TStringList that the
// panel and the draws take.
TStringList Pool(const QStringList& Names) {
    TStringList Result;
    Result.SetStringList(Names);
    return Result;
}

// The set holds case-folded names, so two draws compare equal when they hold the same names in any
// order and letter case. Its size counts the distinct names.
QSet<QString> Folded(const TStringList& List) {
    QSet<QString> Result;
    for (int I = 0; I < List.Count(); ++I)
        Result.insert(List[I].toCaseFolded());
    return Result;
}

// The checked state of each button whose check changed, as told to a
// screen reader.
QList<QPair<QObject*, bool>> CheckedChanges;
// Keeps only state changes whose checked flag changed, and records the object with its checked
// state as read from its accessible interface when the event arrives. The list is global because
// the watcher is a plain function.
void RecordCheckedChange(QAccessibleEvent& Event) {
    if (Event.type() == QAccessible::StateChanged &&
        static_cast<QAccessibleStateChangeEvent&>(Event).changedStates().checked)
        CheckedChanges.append({Event.object(), Event.accessibleInterface()->state().checked});
}

// These are the colours the panel is set to, compared later against each button's Color(). Being
// distinct, they tell a selected, a plain and a retired button apart.
constexpr TColor Face = 0x0000FF;
constexpr TColor Selected = 0x008000;
constexpr TColor Retired = 0x808080;

// A panel with N buttons drawn from Names, laid out as the quiz lays it out.
struct TAnswers {
    // The panel is built before the constructor body runs, so the body only configures it.
    TOvalButtonsPanel Panel;
    // Counts calls of OnAllGuessed; the selection test expects one call, after the last answer is
    // accepted.
    int AllGuessed = 0;
    explicit TAnswers(const QStringList& Names, int N, bool Disappear = true,
                      TOvalDirection Direction = OvalHorizontal) {
        Panel.ButtonWidth = 120;
        Panel.OvalDirection = Direction;
        Panel.SelectColor = Selected;
        Panel.DisableColor = Retired;
        Panel.Disappear = Disappear;
        Panel.SetFaceColor(Face);
        TFont Font;
        Font.Size = 10;
        Panel.SetButtonFont(Font);
        // The callback captures this, so the counter it raises is the one in this object; the
        // struct is used where it is built.
        Panel.OnAllGuessed = [this] { ++AllGuessed; };
        // 600 × 80 is only a starting size; in the horizontal layout the panel's width follows the
        // buttons, 720 for three.
        Panel.resize(600, 80);
        // The buttons exist before any values do; GenerateValues then draws N names onto them.
        Panel.SetNButtons(N);
        const TStringList List = Pool(Names);
        // List lives in this scope, and GenerateValues runs before that scope ends.
        Panel.SetPossibleValuesList(&List);
        Panel.GenerateValues(N);
    }
};
} // namespace

class TestOvalButtonsPanel : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init before every test slot and cleanup after it, so each draw inside the
    // panel starts from seed 1234.
    void init() { SetRandomSeed(1234); }
    void cleanup() { ClearRandomSeed(); }

    // The focused answer button had a thin dotted ring of one colour, lost
    // on many face colours: the player moving by Tab could not see it.
    void theFocusedButtonShowsAFrame_data() {
        QTest::addColumn<uint>("FaceColor");
        // Face colours pass through a uint column and become TColor in the test; the three differ
        // widely in brightness.
        QTest::newRow("red") << uint(0x0000FF);
        QTest::newRow("pale yellow") << uint(0xC0FFFF);
        QTest::newRow("navy") << uint(0x800000);
    }
    void theFocusedButtonShowsAFrame() {
        QFETCH(uint, FaceColor);
        TAnswers A({"Ant", "Bee", "Cat", "Dog"}, 3);
        A.Panel.SetFaceColor(TColor(FaceColor));
        A.Panel.show();
        // The window must be active before a button can take focus.
        QVERIFY(QTest::qWaitForWindowActive(&A.Panel));
        TOvalButton* Button = A.Panel.Button(2);
        // The panel takes focus first, so the first grab shows the button without its focus frame.
        A.Panel.setFocus();
        const QImage Plain = Button->grab().toImage();
        Button->setFocus();
        QVERIFY(Button->hasFocus());
        const QImage Focused = Button->grab().toImage();
        // Both a dark and a light part to the ring, whatever the face.
        int Dark = 0;
        int Light = 0;
        for (int Y = 0; Y < Focused.height(); ++Y)
            for (int X = 0; X < Focused.width(); ++X) {
                // Only pixels that changed when the button took focus are counted, which is the
                // frame itself.
                if (Focused.pixel(X, Y) == Plain.pixel(X, Y))
                    continue;
                const int Gray = qGray(Focused.pixel(X, Y));
                // A gray level below 50 counts as dark and one above 205 as light. The check wants
                // more than 20 of each, so the frame stands out on a light face and a dark face
                // alike.
                Dark += Gray < 50 ? 1 : 0;
                Light += Gray > 205 ? 1 : 0;
            }
        QVERIFY2(Dark > 20 && Light > 20,
                 qPrintable(QStringLiteral("%1 dark, %2 light").arg(Dark).arg(Light)));
    }

    void answerKeysAndTheirNames_data() {
        QTest::addColumn<int>("Key");
        QTest::addColumn<int>("Number");
        QTest::addColumn<QString>("Name");
        // Keys 1 to 9 give numbers 1 to 9, and letters carry on from 10, so Z gives 9 + 26 = 35.
        // 0, space and F1 give 0 and an empty name. AnswerKeyName turns the number back into the
        // key's text.
        QTest::newRow("1") << int(Qt::Key_1) << 1 << "1";
        QTest::newRow("9") << int(Qt::Key_9) << 9 << "9";
        QTest::newRow("A after 9") << int(Qt::Key_A) << 10 << "A";
        QTest::newRow("Z last") << int(Qt::Key_Z) << 35 << "Z";
        QTest::newRow("0 is none") << int(Qt::Key_0) << 0 << "";
        QTest::newRow("space is none") << int(Qt::Key_Space) << 0 << "";
        QTest::newRow("F1 is none") << int(Qt::Key_F1) << 0 << "";
    }
    void answerKeysAndTheirNames() {
        QFETCH(int, Key);
        QFETCH(int, Number);
        QFETCH(QString, Name);
        QCOMPARE(AnswerKeyNumber(Key), Number);
        QCOMPARE(AnswerKeyName(Number), Name);
    }

    // A key chose by place: once the first answer was retired, 1 chose
    // nothing and the last button in play had no key.
    void keysCountTheButtonsInPlay_data() {
        QTest::addColumn<bool>("Disappear");
        QTest::newRow("retired buttons disappear") << true;
        QTest::newRow("retired buttons stay") << false;
    }
    void keysCountTheButtonsInPlay() {
        QFETCH(bool, Disappear);
        // Three buttons are drawn from four names; keys follow places while all buttons are in
        // play.
        TAnswers A({"Ant", "Bee", "Cat", "Dog"}, 3, Disappear);
        QCOMPARE(A.Panel.Button(2)->KeyName(), QStringLiteral("2"));
        QVERIFY(A.Panel.ChooseByKey(Qt::Key_3));
        QCOMPARE(A.Panel.SelectedButton(), A.Panel.Button(3));
        // Selecting place 1 and accepting it retires that button.
        A.Panel.ButtonClick(A.Panel.Button(1));
        A.Panel.AcceptSelected();
        // Keys now count only buttons in play: key 1 reaches place 2, key 2 reaches place 3, and
        // key 3 reaches nothing, shown by 0.
        QCOMPARE(A.Panel.PlaceOfKeyNumber(1), 2);
        QCOMPARE(A.Panel.PlaceOfKeyNumber(2), 3);
        QCOMPARE(A.Panel.PlaceOfKeyNumber(3), 0);
        // The label follows the key, so place 3 is now shown as 2.
        QCOMPARE(A.Panel.Button(3)->KeyName(), QStringLiteral("2"));
        QVERIFY(A.Panel.ChooseByKey(Qt::Key_1));
        QCOMPARE(A.Panel.SelectedButton(), A.Panel.Button(2));
        // A key with no button returns false and leaves the selection where it was.
        QVERIFY(!A.Panel.ChooseByKey(Qt::Key_3));
        QCOMPARE(A.Panel.SelectedButton(), A.Panel.Button(2));
    }

    // A screen reader heard "button" and the cut caption: not which name
    // was the one looked for, nor the whole name.
    void theSelectedAnswerIsToldToAScreenReader() {
        CheckedChanges.clear();
        // The watcher is set before the panel is built, so every checked change from then on is
        // recorded.
        SetAccessibilityWatcher(RecordCheckedChange);
        TAnswers A({QStringLiteral("Bosnia and Herzegovina"), "Bee", "Cat"}, 3);
        for (int Place = 1; Place <= 3; ++Place) {
            QAccessibleInterface* Button =
                QAccessible::queryAccessibleInterface(A.Panel.Button(Place));
            QVERIFY(Button);
            QCOMPARE(Button->role(), QAccessible::RadioButton);
            // The accessible name is the whole name from the hint, not the caption cut to the
            // button width.
            QCOMPARE(Button->text(QAccessible::Name), A.Panel.Button(Place)->Hint());
            // The accelerator is the key number, which equals the place while no button is
            // retired.
            QCOMPARE(Button->text(QAccessible::Accelerator), QString::number(Place));
            QVERIFY(Button->state().checkable);
            // After GenerateValues, only place 1 is checked and selected.
            QCOMPARE(bool(Button->state().checked), Place == 1);
            QCOMPARE(bool(Button->state().selected), Place == 1);
        }
        // Changes from building the panel are dropped, so only those of the press below remain.
        CheckedChanges.clear();
        QAccessibleInterface* Third = QAccessible::queryAccessibleInterface(A.Panel.Button(3));
        QVERIFY(Third->actionInterface());
        // Pressing through the accessibility action selects the button as a click does.
        Third->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(A.Panel.SelectedButton(), A.Panel.Button(3));
        // Exactly two changes must arrive, in this order: the old selection unchecked first, then
        // the new one checked.
        QCOMPARE(CheckedChanges, (QList<QPair<QObject*, bool>>{{A.Panel.Button(1), false},
                                                               {A.Panel.Button(3), true}}));
        // The watcher is removed so other tests record nothing.
        SetAccessibilityWatcher(nullptr);
    }

    void captionLength_data() {
        QTest::addColumn<int>("Width");
        QTest::addColumn<int>("Size");
        QTest::addColumn<QString>("Caption");
        const QString Name = QStringLiteral("Bosnia and Herzegovina");
        // Every row fits width div size + 2 characters. So 120 / 10 + 2 = 14, 180 / 12 + 2 = 17,
        // 129 / 10 + 2 = 14 and 0 / 10 + 2 = 2, while 400 / 10 + 2 = 42 exceeds the 22 letters and
        // keeps the whole name.
        QTest::newRow("120 at 10 pt") << 120 << 10 << Name.left(14);
        QTest::newRow("180 at 12 pt") << 180 << 12 << Name.left(17);
        QTest::newRow("truncating division") << 129 << 10 << Name.left(14);
        QTest::newRow("no width yet") << 0 << 10 << Name.left(2);
        QTest::newRow("wide button") << 400 << 10 << Name;
        // A font without a size must not divide by zero.
        QTest::newRow("size 0") << 120 << 0 << Name;
    }
    void captionLength() {
        QFETCH(int, Width);
        QFETCH(int, Size);
        QFETCH(QString, Caption);
        QCOMPARE(ButtonCaption(QStringLiteral("Bosnia and Herzegovina"), Width, Size), Caption);
    }

    void buttonShowsCutCaptionAndWholeNameAsHint() {
        TAnswers A({QStringLiteral("Bosnia and Herzegovina")}, 1);
        TOvalButton* B = A.Panel.Button(1);
        QVERIFY(B);
        // The panel's 120 width and 10 pt font from TAnswers cut the caption to 14 characters.
        QCOMPARE(B->Caption(), QStringLiteral("Bosnia and Her"));
        QCOMPARE(B->Hint(), QStringLiteral("Bosnia and Herzegovina"));
        QVERIFY(B->ShowHint());
        // The selected value is the whole name, not the caption shown on the button.
        QCOMPARE(A.Panel.GetSelectedValue(), QStringLiteral("Bosnia and Herzegovina"));
    }

    void drawingAllOfAThreeNamePool() {
        // Every name must come out once; the order follows the draw.
        const TStringList Names = Pool({"Chad", "Peru", "Oman"});
        QSet<QString> Orders;
        // Across twenty seeds, each draw must hold all three names, and the orders seen are
        // collected.
        for (std::uint32_t Seed = 1; Seed <= 20; ++Seed) {
            std::mt19937 Generator(Seed);
            const TStringList Drawn = DrawDistinctNames(Names, 3, Generator);
            QCOMPARE(Drawn.Count(), 3);
            QCOMPARE(Folded(Drawn), Folded(Names));
            // Each order is stored as one comma-joined string, so the set counts the different
            // orders.
            Orders.insert(Drawn.ToStringList().join(QLatin1Char(',')));
        }
        QVERIFY2(Orders.size() > 1, "the names always came out in one order");
    }

    void namesDifferingOnlyInCase_data() {
        QTest::addColumn<QStringList>("Names");
        QTest::addColumn<int>("Count");
        QTest::addColumn<bool>("Raises");
        // As in the weighted draw, names must be distinct ignoring case. Chad, CHAD and chad count
        // as one, so this pool has 2 distinct names.
        QTest::newRow("enough distinct")
            << QStringList{"Chad", "CHAD", "chad", "Peru"} << 2 << false;
        // Without the distinct-name check this draw never ends.
        QTest::newRow("repeats pass the line count")
            << QStringList{"Chad", "CHAD", "chad", "Peru"} << 3 << true;
        QTest::newRow("fewer lines than count") << QStringList{"Chad", "Peru"} << 3 << true;
        QTest::newRow("empty pool") << QStringList{} << 1 << true;
    }
    void namesDifferingOnlyInCase() {
        QFETCH(QStringList, Names);
        QFETCH(int, Count);
        QFETCH(bool, Raises);
        // One fixed seed serves all rows.
        std::mt19937 Generator(5);
        try {
            const TStringList Drawn = DrawDistinctNames(Pool(Names), Count, Generator);
            QVERIFY(!Raises);
            QCOMPARE(Drawn.Count(), Count);
            // A folded size equal to Count means no drawn name repeats another in different letter
            // case.
            QCOMPARE(Folded(Drawn).size(), Count);
        } catch (const ENoValues& E) {
            QVERIFY(Raises);
            QCOMPARE(E.Message(), QStringLiteral("No values to generate test"));
        }
    }

    void drawCarriesObjectsAndFollowsTheSeed() {
        TStringList Names;
        for (int I = 0; I < 30; ++I)
            Names.Add(QStringLiteral("Name%1").arg(I), 100 + I);
        // Two generators with the same seed must give the same names in the same order.
        std::mt19937 First(99), Second(99);
        const TStringList A = DrawDistinctNames(Names, 8, First);
        const TStringList B = DrawDistinctNames(Names, 8, Second);
        QCOMPARE(A.ToStringList(), B.ToStringList());
        for (int I = 0; I < A.Count(); ++I)
            QCOMPARE(A.Objects(I), 100 + A[I].mid(4).toInt());
    }

    void failedDrawLeavesValueListEmptyAndCaptionsAlone() {
        // A level of two buttons is already drawn from Chad and Peru.
        TAnswers A({"Chad", "Peru"}, 2);
        const QString Before = A.Panel.Button(1)->Caption();
        const TStringList Short = Pool({"Oman"});
        // One name cannot fill two buttons, so the draw raises ENoValues.
        A.Panel.SetPossibleValuesList(&Short);
        QVERIFY_THROWS_EXCEPTION(ENoValues, A.Panel.GenerateValues(2));
        // After the raise, the value list is empty and the buttons keep the captions of the level
        // before.
        QCOMPARE(A.Panel.ValueList().Count(), 0);
        QCOMPARE(A.Panel.Button(1)->Caption(), Before);
    }

    void generateSelectsFirstButtonAndColoursTheRest() {
        TAnswers A({"Chad", "Peru", "Oman", "Fiji"}, 3);
        // GenerateValues selects place 1 and paints it in the select colour; the other buttons
        // keep the face colour.
        QCOMPARE(A.Panel.SelectedButton(), A.Panel.Button(1));
        QCOMPARE(A.Panel.Button(1)->Color(), Selected);
        QCOMPARE(A.Panel.Button(2)->Color(), Face);
        QCOMPARE(A.Panel.Button(3)->Color(), Face);
        QCOMPARE(A.Panel.GetSelectedValue(), A.Panel.ValueList()[0]);
        for (int Place = 1; Place <= 3; ++Place)
            QCOMPARE(A.Panel.Button(Place)->Hint(), A.Panel.ValueList()[Place - 1]);
    }

    void clickingAButtonMovesTheSelection() {
        TAnswers A({"Chad", "Peru", "Oman"}, 3);
        // The panel is shown so the mouse click reaches the button.
        A.Panel.show();
        TOvalButton* Third = A.Panel.Button(3);
        QTest::mouseClick(Third, Qt::LeftButton, {}, Third->rect().center());
        QCOMPARE(A.Panel.SelectedButton(), Third);
        QCOMPARE(Third->Color(), Selected);
        QCOMPARE(A.Panel.Button(1)->Color(), Face);
        // Clicking the selected button again keeps it selected, in the select colour.
        A.Panel.ButtonClick(Third);
        QCOMPARE(A.Panel.SelectedButton(), Third);
        QCOMPARE(Third->Color(), Selected);
        QCOMPARE(A.Panel.GetSelectedValue(), A.Panel.ValueList()[2]);
    }

    void selectionMovesCyclically_data() {
        QTest::addColumn<bool>("Disappear");
        QTest::newRow("retired buttons disappear") << true;
        QTest::newRow("retired buttons stay") << false;
    }
    void selectionMovesCyclically() {
        QFETCH(bool, Disappear);
        TAnswers A({"Chad", "Peru", "Oman", "Fiji"}, 4, Disappear);
        // Retire 2, then select the last place and retire it: the walk wraps
        // round to place 1, and later skips the retired place 2.
        A.Panel.ButtonClick(A.Panel.Button(2));
        A.Panel.AcceptSelected();
        // Retiring place 2 moves the selection to the next place in play, 3.
        QCOMPARE(A.Panel.ButtonIndex(A.Panel.SelectedButton()), 3);
        A.Panel.ButtonClick(A.Panel.Button(4));
        A.Panel.AcceptSelected();
        // Retiring place 4, the last, wraps the selection round to place 1, which takes the select
        // colour.
        QCOMPARE(A.Panel.ButtonIndex(A.Panel.SelectedButton()), 1);
        QCOMPARE(A.Panel.SelectedButton()->Color(), Selected);
        A.Panel.AcceptSelected();
        // With place 1 retired, and places 2 and 4 already out, the walk lands on 3 without
        // reporting all guessed.
        QCOMPARE(A.Panel.ButtonIndex(A.Panel.SelectedButton()), 3);
        QCOMPARE(A.AllGuessed, 0);
        A.Panel.AcceptSelected();
        // Accepting the last button in play calls OnAllGuessed once and leaves no selection, so
        // the selected value is empty.
        QCOMPARE(A.AllGuessed, 1);
        QCOMPARE(A.Panel.SelectedButton(), nullptr);
        QCOMPARE(A.Panel.GetSelectedValue(), QString());
        // Nothing is selected any more: nothing happens, no second report.
        A.Panel.AcceptSelected();
        QCOMPARE(A.AllGuessed, 1);
    }

    void nextEnabledPlace_data() {
        QTest::addColumn<int>("K");
        QTest::addColumn<QString>("InPlay"); // places 1..n, 'x' in play
        QTest::addColumn<int>("Next");
        // The result is the next place in play after K, wrapping past n to 1, or 0 when no place
        // but K is in play, as in the single-button row. For example, from 4 with ..xx the walk
        // wraps to 1, skips 1 and 2, and stops at 3.
        QTest::newRow("next one") << 1 << "xxxx" << 2;
        QTest::newRow("wraps round") << 4 << "xxxx" << 1;
        QTest::newRow("skips retired") << 1 << "x..x" << 4;
        QTest::newRow("wraps past retired") << 4 << "..xx" << 3;
        QTest::newRow("only one left") << 2 << ".x.." << 0;
        QTest::newRow("single button") << 1 << "x" << 0;
    }
    void nextEnabledPlace() {
        QFETCH(int, K);
        QFETCH(QString, InPlay);
        QFETCH(int, Next);
        // Live maps a 1-based place to its character in InPlay.
        const auto Live = [&](int Place) { return InPlay.at(Place - 1) == QLatin1Char('x'); };
        QCOMPARE(NextEnabledPlace(K, int(InPlay.size()), Live), Next);
    }

    void horizontalRowClosesUpWhenButtonsDisappear() {
        TAnswers A({"Chad", "Peru", "Oman"}, 3, true);
        // Height 80: top 20, height 40; ButtonWidth 120: slots of 60.
        QCOMPARE(A.Panel.width(), 720);
        QCOMPARE(A.Panel.Button(3)->geometry(), QRect(420, 20, 120, 40));
        // Accepting retires the selected place 1; with Disappear set it leaves the panel, so
        // Button(1) is null.
        A.Panel.AcceptSelected();
        QCOMPARE(A.Panel.Button(1), nullptr);
        QCOMPARE(A.Panel.ButtonsOnPanel(), 2);
        QCOMPARE(A.Panel.width(), 480);
        QCOMPARE(A.Panel.Button(2)->geometry(), QRect(60, 20, 120, 40));
        QCOMPARE(A.Panel.Button(3)->geometry(), QRect(240, 20, 120, 40));
        A.Panel.AcceptSelected();
        QCOMPARE(A.Panel.width(), 240);
        QCOMPARE(A.Panel.Button(3)->geometry(), QRect(60, 20, 120, 40));
    }

    void retiredButtonsStayDisabledInTheirColour() {
        TAnswers A({"Chad", "Peru", "Oman"}, 3, false);
        // The place of button 1 is taken before it is retired, to check that it does not move.
        const QRect Where = A.Panel.Button(1)->geometry();
        A.Panel.AcceptSelected();
        TOvalButton* First = A.Panel.Button(1);
        QVERIFY(First);
        QVERIFY(!First->Enabled());
        QCOMPARE(First->Color(), Retired);
        QCOMPARE(First->geometry(), Where);
        // Without Disappear the retired button keeps its slot, so the width stays 720.
        QCOMPARE(A.Panel.width(), 720);
        // A new face colour is for buttons in play only.
        A.Panel.SetFaceColor(0x00FFFF);
        QCOMPARE(First->Color(), Retired);
        QCOMPARE(A.Panel.Button(3)->Color(), TColor(0x00FFFF));
        // A disabled button ignores clicks: the selection stays where it was.
        A.Panel.show();
        QTest::mouseClick(First, Qt::LeftButton, {}, First->rect().center());
        QCOMPARE(A.Panel.ButtonIndex(A.Panel.SelectedButton()), 2);
    }

    void verticalLayoutCountsEmptyPlaces() {
        TAnswers A({"Chad", "Peru", "Oman", "Fiji"}, 4, true, OvalVertical);
        A.Panel.resize(200, 130);
        // Resize lays the buttons out again for the new size.
        A.Panel.Resize();
        // q = 50, u = 130 div 13 = 10.
        QCOMPARE(A.Panel.Button(2)->geometry(), QRect(50, 40, 100, 20));
        // Once place 1 retires, place 2 is shown first at y 10 and place 4 third at y 70.
        A.Panel.AcceptSelected();
        QCOMPARE(A.Panel.Button(2)->geometry(), QRect(50, 10, 100, 20));
        QCOMPARE(A.Panel.Button(4)->geometry(), QRect(50, 70, 100, 20));
        // The vertical layout keeps the panel width.
        QCOMPARE(A.Panel.width(), 200);
    }

    void newLevelBringsBackDisappearedButtons() {
        TAnswers A({"Chad", "Peru", "Oman"}, 2, true);
        A.Panel.AcceptSelected();
        QCOMPARE(A.Panel.Button(1), nullptr);
        // A new GenerateValues brings back the disappeared place 1, enabled and selected, and
        // restores the width of two shown buttons, 480.
        A.Panel.GenerateValues(2);
        QVERIFY(A.Panel.Button(1) && A.Panel.Button(2));
        QVERIFY(A.Panel.Button(1)->Enabled());
        QCOMPARE(A.Panel.SelectedButton(), A.Panel.Button(1));
        QCOMPARE(A.Panel.width(), 480);
    }

    void namesDrawnElsewhereStartALevelAsADrawDoes() {
        // A practice game draws its own names: they must come back on every
        // button, the retired ones too, in order, with the first selected.
        TAnswers A({"Chad", "Peru", "Oman"}, 2, true);
        A.Panel.AcceptSelected();
        QCOMPARE(A.Panel.Button(1), nullptr);
        // SetValues takes the names as given, with no draw.
        A.Panel.SetValues(Pool({"Fiji", "Togo"}));
        QCOMPARE(A.Panel.ValueList().ToStringList(), (QStringList{"Fiji", "Togo"}));
        QVERIFY(A.Panel.Button(1) && A.Panel.Button(2));
        QCOMPARE(A.Panel.Button(1)->Hint(), QStringLiteral("Fiji"));
        QCOMPARE(A.Panel.Button(2)->Hint(), QStringLiteral("Togo"));
        QVERIFY(A.Panel.Button(1)->Enabled() && A.Panel.Button(2)->Enabled());
        QCOMPARE(A.Panel.SelectedButton(), A.Panel.Button(1));
        QCOMPARE(A.Panel.Button(1)->Color(), Selected);
        QCOMPARE(A.Panel.Button(2)->Color(), Face);
        QCOMPARE(A.Panel.GetSelectedValue(), QStringLiteral("Fiji"));
        QCOMPARE(A.Panel.width(), 480);
    }

    void answerRowChoices_data() {
        QTest::addColumn<int>("Count");
        QTest::addColumn<QSize>("Panel");
        QTest::addColumn<QStringList>("Choices");
        // Columns x rows, then the button's size; the player's width is 180,
        // a button at most 60 high.
        QTest::newRow("one row at the player's width")
            << 3 << QSize(1000, 100) << QStringList{"3x1 180x60"};
        // Choices come in a fixed order, since QCOMPARE checks the whole list. A 10 × 10 panel or
        // a count of 0 gives none.
        QTest::newRow("8 names wrap into two rows, or narrow into one")
            << 8 << QSize(1012, 128) << QStringList{"4x2 180x55", "8x1 119x60"};
        QTest::newRow("narrower than the player's width")
            << 6 << QSize(400, 200) << QStringList{"2x3 180x58", "3x2 125x60", "6x1 59x59"};
        QTest::newRow("no room") << 4 << QSize(10, 10) << QStringList{};
        QTest::newRow("no buttons") << 0 << QSize(1000, 100) << QStringList{};
    }
    void answerRowChoices() {
        QFETCH(int, Count);
        QFETCH(QSize, Panel);
        QFETCH(QStringList, Choices);
        QStringList Made;
        // The last two arguments are the player's width and the greatest height a button may have.
        // Each choice is printed as columns x rows, then the button size.
        for (const TAnswerRows& Rows : AnswerRowChoices(Count, Panel, 180, 60))
            Made.append(QStringLiteral("%1x%2 %3x%4")
                            .arg(Rows.Columns)
                            .arg(Rows.Rows)
                            .arg(Rows.Button.width())
                            .arg(Rows.Button.height()));
        QCOMPARE(Made, Choices);
    }

    void answerRowsRect_data() {
        QTest::addColumn<int>("N");
        QTest::addColumn<int>("Shown");
        QTest::addColumn<QRect>("Bounds");
        // Two to a row, 100 x 40, on 400 x 200: rows and the block centred.
        QTest::newRow("first of three") << 1 << 3 << QRect(97, 57, 100, 40);
        QTest::newRow("second of three") << 2 << 3 << QRect(203, 57, 100, 40);
        QTest::newRow("third of three, alone in its row") << 3 << 3 << QRect(150, 103, 100, 40);
        QTest::newRow("the one left") << 1 << 1 << QRect(150, 80, 100, 40);
        // An N of 0, or one past Shown, gives an empty rectangle.
        QTest::newRow("none") << 0 << 3 << QRect();
        QTest::newRow("past the shown") << 4 << 3 << QRect();
    }
    void answerRowsRect() {
        QFETCH(int, N);
        QFETCH(int, Shown);
        QFETCH(QRect, Bounds);
        // The fields are columns, rows, then the button size.
        const TAnswerRows Rows{2, 2, QSize(100, 40)};
        QCOMPARE(AnswerRowsRect(Rows, N, Shown, QSize(400, 200)), Bounds);
    }

    // In one row of the player's width, 8 names ran far past the panel, and
    // each was cut to as many letters as the width allowed ("United Arab
    // Emira") while a shorter one wrapped.
    void rowsShowEveryButtonAndEveryNameAlike_data() {
        QTest::addColumn<QSize>("Panel");
        QTest::addColumn<int>("Count");
        QTest::addColumn<bool>("Whole");
        QTest::newRow("8 in a wide box") << QSize(1000, 130) << 8 << true;
        QTest::newRow("8 in a narrow box") << QSize(600, 130) << 8 << true;
        QTest::newRow("8 in a low box") << QSize(1000, 70) << 8 << true;
        QTest::newRow("20 in a wide box") << QSize(1260, 150) << 20 << true;
        // Not even the smallest readable size takes them: cut, all alike.
        QTest::newRow("20 in a tiny box") << QSize(300, 40) << 20 << false;
    }
    void rowsShowEveryButtonAndEveryNameAlike() {
        QFETCH(QSize, Panel);
        QFETCH(int, Count);
        QFETCH(bool, Whole);
        const QStringList Names{"United Arab Emirates", "Papua New Guinea",
                                "Trinidad and Tobago",  "Bosnia and Herzegovina",
                                "Dominican Republic",   "Central African Republic",
                                "Antigua and Barbuda",  "Equatorial Guinea",
                                "Marshall Islands",     "Solomon Islands",
                                "Liechtenstein",        "Saint Kitts and Nevis",
                                "North Macedonia",      "United Kingdom",
                                "Côte d'Ivoire",        "Guinea-Bissau",
                                "Burkina Faso",         "South Africa",
                                "El Salvador",          "New Zealand"};
        // OvalRows lays the buttons out in rows; Count of the 20 long names go onto buttons.
        TAnswers A(Names, Count, true, OvalRows);
        // The player's width and a 12 pt font are set after construction, and Resize then lays the
        // buttons out for the new panel size.
        A.Panel.ButtonWidth = 180;
        TFont Font;
        Font.Name = QStringLiteral("Arial");
        Font.Size = 12;
        A.Panel.SetButtonFont(Font);
        A.Panel.resize(Panel);
        A.Panel.Resize();
        QList<QRect> Taken;
        for (int Place = 1; Place <= Count; ++Place) {
            const TOvalButton* B = A.Panel.Button(Place);
            const QString Where = B->Hint();
            // Every button must lie inside the panel, not be empty, and overlap no button placed
            // before it.
            QVERIFY2(A.Panel.rect().contains(B->geometry()), qPrintable(Where));
            QVERIFY2(!B->geometry().isEmpty(), qPrintable(Where));
            for (const QRect& Other : Taken)
                QVERIFY2(!Other.intersects(B->geometry()), qPrintable(Where));
            Taken.append(B->geometry());
            // The rows layout puts the whole name in the caption. CaptionShownWhole tells whether
            // the name also fits, which among these rows fails only in the tiny box.
            QCOMPARE(B->Caption(), B->Hint());
            QCOMPARE(B->CaptionShownWhole(), Whole);
            // All buttons share the first button's font and size, with a point size between
            // MinAnswerPointSize and the 12 pt asked for.
            QCOMPARE(B->font(), A.Panel.Button(1)->font());
            QCOMPARE(B->size(), A.Panel.Button(1)->size());
            QVERIFY(B->font().pointSizeF() >= MinAnswerPointSize);
            QVERIFY(B->font().pointSizeF() <= 12);
        }
        // Retiring answers keeps the buttons' size and font: only the rows close up.
        const QSize Size = A.Panel.Button(2)->size();
        const QFont Shown = A.Panel.Button(2)->font();
        A.Panel.AcceptSelected();
        QCOMPARE(A.Panel.Button(1), nullptr);
        QCOMPARE(A.Panel.Button(2)->size(), Size);
        QCOMPARE(A.Panel.Button(2)->font(), Shown);
    }

    void buttonCountIsKeptWithinFifty_data() {
        QTest::addColumn<int>("Asked");
        QTest::addColumn<int>("Made");
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("fifty") << 50 << 50;
        // The count is clamped to 0..50: 60 gives 50 and −3 gives 0.
        QTest::newRow("too many") << 60 << 50;
        QTest::newRow("negative") << -3 << 0;
    }
    void buttonCountIsKeptWithinFifty() {
        QFETCH(int, Asked);
        QFETCH(int, Made);
        TOvalButtonsPanel Panel;
        Panel.SetNButtons(Asked);
        QCOMPARE(Panel.NButtons(), Made);
        QCOMPARE(Panel.ButtonsOnPanel(), Made);
        // Buttons without values have no selection.
        QCOMPARE(Panel.SelectedButton(), nullptr);
    }

    void loadedWithTooFewNamesDoesNothing() {
        TOvalButtonsPanel Panel;
        Panel.SetNButtons(3);
        Panel.SetValueList(Pool({"Chad", "Peru"}));
        // With three buttons but only two names, Loaded selects nothing and button 3 keeps an
        // empty caption.
        Panel.Loaded();
        QCOMPARE(Panel.SelectedButton(), nullptr);
        QCOMPARE(Panel.Button(3)->Caption(), QString());
    }
};

// QTEST_MAIN builds the application and runs every slot. The moc include is needed for the
// Q_OBJECT class defined in this file.
QTEST_MAIN(TestOvalButtonsPanel)
#include "test_ovalbuttonspanel.moc"
