// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/OvalButton.h"

#include <QAccessible>
#include <QTest>
#include <QTextDocument>

class TestOvalButton : public QObject {
    Q_OBJECT

private:
    struct TCountedButton {
        TOvalButton Button;
        int Clicks = 0;
        QObject* LastSender = nullptr;
        TCountedButton() {
            Button.resize(120, 40);
            Button.OnClick = [this](QObject* Sender) {
                ++Clicks;
                LastSender = Sender;
            };
        }
    };

private slots:
    void mouseClickCountsInsideTheOvalOfAnEnabledButton_data() {
        QTest::addColumn<QPoint>("At");
        QTest::addColumn<bool>("Enabled");
        QTest::addColumn<int>("Clicks");
        QTest::newRow("inside") << QPoint(60, 20) << true << 1;
        // The corners are not part of the button; a press there must not
        // count as choosing an answer.
        QTest::newRow("corner outside the oval") << QPoint(1, 1) << true << 0;
        QTest::newRow("inside, disabled") << QPoint(60, 20) << false << 0;
    }
    void mouseClickCountsInsideTheOvalOfAnEnabledButton() {
        QFETCH(QPoint, At);
        QFETCH(bool, Enabled);
        QFETCH(int, Clicks);
        TCountedButton B;
        B.Button.SetEnabled(Enabled);
        QTest::mouseClick(&B.Button, Qt::LeftButton, {}, At);
        QCOMPARE(B.Clicks, Clicks);
        QCOMPARE(B.LastSender, Clicks ? &B.Button : nullptr);
        QCOMPARE(B.Button.Enabled(), Enabled);
    }

    void keyActivates_data() {
        QTest::addColumn<int>("Key");
        QTest::addColumn<bool>("Enabled");
        QTest::addColumn<int>("Clicks");
        QTest::newRow("space") << int(Qt::Key_Space) << true << 1;
        QTest::newRow("return") << int(Qt::Key_Return) << true << 1;
        QTest::newRow("enter") << int(Qt::Key_Enter) << true << 1;
        QTest::newRow("letter") << int(Qt::Key_A) << true << 0;
        QTest::newRow("space disabled") << int(Qt::Key_Space) << false << 0;
        QTest::newRow("return disabled") << int(Qt::Key_Return) << false << 0;
    }
    void keyActivates() {
        QFETCH(int, Key);
        QFETCH(bool, Enabled);
        QFETCH(int, Clicks);
        TCountedButton B;
        B.Button.SetEnabled(Enabled);
        QTest::keyClick(&B.Button, Qt::Key(Key));
        QCOMPARE(B.Clicks, Clicks);
    }

    void takesKeyboardFocus() {
        TOvalButton Button;
        QCOMPARE(Button.focusPolicy(), Qt::StrongFocus);
    }

    void hintShowsAsPlainText_data() {
        QTest::addColumn<QString>("Hint");
        QTest::newRow("plain") << QStringLiteral("United Kingdom");
        QTest::newRow("markup") << QStringLiteral("<b>Bold</b> & <i>co</i>");
        QTest::newRow("entity") << QStringLiteral("Caf&eacute;");
    }
    void hintShowsAsPlainText() {
        // Picture names come from files; a tooltip that interpreted them
        // would show a different name than the one the player must find.
        QFETCH(QString, Hint);
        TOvalButton Button;
        Button.SetHint(Hint);
        QVERIFY(Button.toolTip().isEmpty());
        Button.SetShowHint(true);
        QTextDocument Shown;
        Shown.setHtml(Button.toolTip());
        QCOMPARE(Shown.toPlainText(), Hint);
        QCOMPARE(Button.Hint(), Hint);
        Button.SetShowHint(false);
        QVERIFY(Button.toolTip().isEmpty());
    }

    void paintsFaceColourAlsoWhenDisabled_data() {
        QTest::addColumn<bool>("Enabled");
        QTest::newRow("enabled") << true;
        QTest::newRow("disabled") << false;
    }
    void paintsFaceColourAlsoWhenDisabled() {
        // A retired answer button stays on the panel in its own colour.
        QFETCH(bool, Enabled);
        TOvalButton Button;
        Button.resize(120, 40);
        Button.SetColor(0x00FF00);
        Button.SetEnabled(Enabled);
        const QImage Face = Button.grab().toImage();
        // Middle of the left half: inside the oval, away from the caption.
        const QColor Pixel = Face.pixelColor(30, 20);
        QVERIFY2(qAbs(Pixel.green() - 255) < 25 && Pixel.red() < 25 && Pixel.blue() < 25,
                 qPrintable(Pixel.name()));
        Button.SetColor(0x0000FF);
        const QColor Red = Button.grab().toImage().pixelColor(30, 20);
        QVERIFY2(Red.red() > 230 && Red.green() < 25, qPrintable(Red.name()));
        QCOMPARE(Button.Color(), TColor(0x0000FF));
    }

    // With marks off a button is drawn exactly as before the option existed,
    // selected or not, whatever badge it was given.
    void withoutMarksTheDrawingIsUnchanged_data() {
        QTest::addColumn<bool>("Selected");
        QTest::addColumn<int>("Badge");
        QTest::newRow("plain") << false << int(TAnswerBadge::None);
        QTest::newRow("selected") << true << int(TAnswerBadge::None);
        QTest::newRow("selected, wrong badge") << true << int(TAnswerBadge::Wrong);
        QTest::newRow("right badge") << false << int(TAnswerBadge::Right);
    }
    void withoutMarksTheDrawingIsUnchanged() {
        QFETCH(bool, Selected);
        QFETCH(int, Badge);
        auto Drawn = [](TOvalButton& Button) {
            Button.resize(160, 48);
            Button.SetColor(0x0000FF);
            Button.SetCaption(QStringLiteral("Austria"));
            return Button.grab().toImage();
        };
        TOvalButton Never;
        const QImage Before = Drawn(Never);
        TOvalButton Off;
        Off.SetShowMarks(true);
        Off.SetShowMarks(false);
        Off.SetSelected(Selected);
        Off.SetBadge(TAnswerBadge(Badge));
        QCOMPARE(Drawn(Off), Before);
    }

    // With marks on, the selected answer has a thick dark outline and a
    // badge shows by shape what the last try was.
    void marksOutlineTheSelectedAndShowTheBadge_data() {
        QTest::addColumn<uint>("Face");
        QTest::newRow("red") << uint(0x0000FF);
        QTest::newRow("navy") << uint(0x800000);
        QTest::newRow("white") << uint(0xFFFFFF);
    }
    void marksOutlineTheSelectedAndShowTheBadge() {
        QFETCH(uint, Face);
        TOvalButton Button;
        Button.resize(160, 48);
        Button.SetColor(TColor(Face));
        Button.SetShowMarks(true);
        const QImage Plain = Button.grab().toImage();
        Button.SetSelected(true);
        const QImage Outlined = Button.grab().toImage();
        // Left end of the oval, on its edge: dark with the outline on a light
        // face and a dark one alike, and a white ring just inside.
        const QColor Edge = Outlined.pixelColor(3, 24);
        QVERIFY2(qGray(Edge.rgb()) < 40, qPrintable(Edge.name()));
        const QColor Inside = Outlined.pixelColor(5, 24);
        QVERIFY2(qGray(Inside.rgb()) > 200 || Plain.pixelColor(5, 24) != Inside,
                 qPrintable(Inside.name()));
        QVERIFY(Outlined != Plain);
        QCOMPARE(Button.Badge(), TAnswerBadge::None);
        Button.SetBadge(TAnswerBadge::Wrong);
        const QRect Badge = Button.BadgeRect();
        QVERIFY(QRect(Button.rect()).contains(Badge));
        const QImage Marked = Button.grab().toImage();
        // The disc in the wrong colour, off its cross.
        const QColor Disc = Marked.pixelColor(Badge.center().x(), Badge.top() + 3);
        QVERIFY2(qAbs(Disc.hue() - WrongMarkColor.hue()) < 12 && Disc.saturation() > 150,
                 qPrintable(Disc.name()));
        Button.SetBadge(TAnswerBadge::Right);
        const QColor RightDisc =
            Button.grab().toImage().pixelColor(Badge.center().x(), Badge.top() + 3);
        QVERIFY2(qAbs(RightDisc.hue() - RightMarkColor.hue()) < 12, qPrintable(RightDisc.name()));
    }

    // The sample button of the options dialog is a plain push button to a
    // screen reader, named by its caption.
    void aPlainButtonIsAPushButtonNamedByItsCaption() {
        TOvalButton Button;
        Button.SetCaption(QStringLiteral("Player One"));
        QAccessibleInterface* Told = QAccessible::queryAccessibleInterface(&Button);
        QVERIFY(Told);
        QCOMPARE(Told->role(), QAccessible::Button);
        QCOMPARE(Told->text(QAccessible::Name), QStringLiteral("Player One"));
        QVERIFY(!Told->state().checkable);
        QVERIFY(!Told->state().checked);
        QVERIFY(Told->actionInterface());
        TCountedButton Counted;
        QAccessible::queryAccessibleInterface(&Counted.Button)
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(Counted.Clicks, 1);
    }

    // A name is shown whole only when it goes into the oval broken between
    // words: what the answer panel sizes its rows and fonts by.
    void captionFitsBetweenWordsWithinTheOval_data() {
        QTest::addColumn<QString>("Caption");
        QTest::addColumn<QSize>("Size");
        QTest::addColumn<bool>("Fits");
        QTest::newRow("short name, one line") << "Chad" << QSize(180, 50) << true;
        QTest::newRow("long name on two lines") << "United Arab Emirates" << QSize(180, 56) << true;
        QTest::newRow("long name, oval too low for two lines")
            << "United Arab Emirates" << QSize(130, 30) << false;
        QTest::newRow("oval too low for a line") << "Chad" << QSize(180, 16) << false;
        QTest::newRow("a word wider than the oval") << "Herzegovina" << QSize(60, 50) << false;
        QTest::newRow("nothing to show") << "" << QSize(40, 20) << true;
    }
    void captionFitsBetweenWordsWithinTheOval() {
        QFETCH(QString, Caption);
        QFETCH(QSize, Size);
        QFETCH(bool, Fits);
        QFont Font(QStringLiteral("Liberation Sans"));
        Font.setPointSize(12);
        QCOMPARE(TOvalButton::CaptionFits(Caption, Font, Size), Fits);
        TOvalButton Button;
        Button.SetFont(Font, 0);
        Button.SetCaption(Caption);
        Button.resize(Size);
        QCOMPARE(Button.CaptionShownWhole(), Fits);
    }

    void captionAndFontKept() {
        TOvalButton Button;
        Button.SetCaption(QStringLiteral("Austria"));
        QFont Font(QStringLiteral("Liberation Sans"));
        Font.setPointSize(14);
        Button.SetFont(Font, 0xFF0000);
        QCOMPARE(Button.Caption(), QStringLiteral("Austria"));
        QCOMPARE(Button.font().pointSize(), 14);
        QCOMPARE(Button.FontColor(), TColor(0xFF0000));
    }
};

QTEST_MAIN(TestOvalButton)
#include "test_ovalbutton.moc"
