// SPDX-License-Identifier: GPL-3.0-or-later
// The about box: its texts and links, the keys that close it, and that the
// About command brings the one box forward rather than another.

#include "app/uTandrelAboutBox.h"
#include "dialogs/DialogSupport.h"
#include "TestSupport.h"
#include "widgets/Desktop.h"
#include "widgets/LinkLabel.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

// QtTest runs each private slot as one test; a slot ending in _data fills the rows its namesake is
// then run once for, each row read back with QFETCH.
class TestAboutBox : public QObject {
    Q_OBJECT

private slots:
    void showsProductPictureAndAddresses();
    void linksOpenWebAndMail_data();
    void linksOpenWebAndMail();
    void keysAndCloseButtonCloseIt_data();
    void keysAndCloseButtonCloseIt();
    void aboutAgainBringsTheSameBoxForward();
};

void TestAboutBox::showsProductPictureAndAddresses() {
    TTandrelAboutBox Box;
    Box.show();
    QCOMPARE(Box.windowTitle(), QStringLiteral("About"));
    // The box keeps a fixed size once shown, and the compared sizes below are its laid-out pixel
    // sizes.
    QCOMPARE(Box.size(), QSize(542, 264));
    QCOMPARE(Box.ProductName->text(), QStringLiteral("Tandrel 1.1"));
    QVERIFY(!Box.ByLine->text().isEmpty());
    QVERIFY(!Box.Image1->pixmap().isNull());
    QCOMPARE(Box.Image1->size(), QSize(41, 41));
    QCOMPARE(Box.Label1->text(), QString::fromLatin1(AboutWebAddress));
    QCOMPARE(Box.Label2->text(), QString::fromLatin1(AboutMailAddress));
    QCOMPARE(Box.BitBtn1->size(), QSize(161, 49));
    QVERIFY(Box.BitBtn1->font().bold());
    // The OK button is out of sight but is the default button.
    QVERIFY(Box.OKButton->geometry().top() >= Box.height());
    QVERIFY(Box.OKButton->isDefault());
    // Centred on the screen.
    const QRect Screen = QGuiApplication::primaryScreen()->availableGeometry();
    // A tolerance of 2 pixels each way allows for rounding when the frame is centred on the
    // available screen area.
    QVERIFY(qAbs(Box.frameGeometry().center().x() - Screen.center().x()) <= 2);
    QVERIFY(qAbs(Box.frameGeometry().center().y() - Screen.center().y()) <= 2);
}

void TestAboutBox::linksOpenWebAndMail_data() {
    QTest::addColumn<int>("Link");
    QTest::addColumn<QString>("Opened");
    QTest::addColumn<bool>("Opens");
    QTest::addColumn<QString>("Told");
    const QString Web = QString::fromLatin1(AboutWebAddress);
    const QString Mail = QString::fromLatin1(AboutMailAddress);
    // The web link opens its address as it is; the mail link is prefixed with "mailto:". An empty
    // Told means no box is expected.
    QTest::newRow("web") << 1 << Web << true << QString();
    QTest::newRow("mail") << 2 << QStringLiteral("mailto:") + Mail << true << QString();
    // Without a browser or mail program a click did nothing at all.
    QTest::newRow("no browser") << 1 << Web << false
                                << "No web browser was found. The address is " + Web;
    QTest::newRow("no mail program") << 2 << QStringLiteral("mailto:") + Mail << false
                                     << "No mail program was found. The address is " + Mail;
}

void TestAboutBox::linksOpenWebAndMail() {
    QFETCH(int, Link);
    QFETCH(QString, Opened);
    QFETCH(bool, Opens);
    QFETCH(QString, Told);
    TBoxRecorder Boxes;
    QStringList Targets;
    // The hook records every target and answers Opens, so a false answer stands for no program
    // able to open it.
    SetShellOpenHook([&](const QString& Target) {
        Targets.append(Target);
        return Opens;
    });
    TTandrelAboutBox Box;
    Box.show();
    TLinkLabel* Label = Link == 1 ? Box.Label1 : Box.Label2;
    // A click and a Space key each follow the link once, so two targets are recorded and, when
    // opening fails, two identical boxes.
    QTest::mouseClick(Label, Qt::LeftButton);
    QTest::keyClick(Label, Qt::Key_Space);
    SetShellOpenHook({});
    QCOMPARE(Targets, (QStringList{Opened, Opened}));
    QCOMPARE(Boxes.Texts(), Told.isEmpty() ? QStringList() : (QStringList{Told, Told}));
    QVERIFY(Box.isVisible()); // following a link leaves the box open
}

void TestAboutBox::keysAndCloseButtonCloseIt_data() {
    QTest::addColumn<int>("Key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
    // A Key of 0 selects the mouse click on BitBtn1 instead of a key press.
    QTest::newRow("Close button") << 0;
}

void TestAboutBox::keysAndCloseButtonCloseIt() {
    QFETCH(int, Key);
    TTandrelAboutBox Box;
    Box.show();
    QVERIFY(QTest::qWaitForWindowActive(&Box));
    // Focus starts on the OK button, so each key is sent to the widget that would receive it from
    // the player.
    QCOMPARE(QApplication::focusWidget(), Box.OKButton);
    if (Key)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(Key));
    else
        QTest::mouseClick(Box.BitBtn1, Qt::LeftButton);
    QVERIFY(!Box.isVisible());
}

void TestAboutBox::aboutAgainBringsTheSameBoxForward() {
    TTandrelAboutBox Box;
    ShowModeless(&Box);
    QVERIFY(QTest::qWaitForWindowActive(&Box));
    QWidget Other;
    Other.show();
    Other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Other));

    // The second call must reuse and activate the one box: the loop counts visible top-level
    // widgets of the about box's type and expects exactly one.
    ShowModeless(&Box);
    QVERIFY(QTest::qWaitForWindowActive(&Box));
    int Boxes = 0;
    for (QWidget* Window : QApplication::topLevelWidgets())
        if (qobject_cast<TTandrelAboutBox*>(Window) && Window->isVisible())
            ++Boxes;
    QCOMPARE(Boxes, 1);
}

// QTEST_MAIN supplies main(), builds the application object and runs every test slot in order.
QTEST_MAIN(TestAboutBox)
#include "test_aboutbox.moc"
