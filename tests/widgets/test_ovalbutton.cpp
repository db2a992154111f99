#include "widgets/OvalButton.h"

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
