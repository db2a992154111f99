// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/MessageBox.h"
#include "widgets/QtMessageBox.h"

#include <QApplication>
#include <QFontDatabase>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// The game's boxes are asked for by layers without widgets; a program that
// forgot to install the windowed presenter would answer every question
// unseen. These show that, once installed, a box is a real window with the
// caption, the text as plain text and the buttons asked for.
class TestQtMessageBox : public QObject {
    Q_OBJECT

private slots:
    void installedBoxesAreWindows_data();
    void installedBoxesAreWindows();
    void boxFitsItsCaptionOverTheActiveWindow_data();
    void boxFitsItsCaptionOverTheActiveWindow();
};

void TestQtMessageBox::installedBoxesAreWindows_data() {
    QTest::addColumn<int>("buttons");
    QTest::addColumn<bool>("pressCancel");
    QTest::addColumn<int>("answer");
    QTest::newRow("notice") << int(MB_OK) << false << int(IDOK);
    QTest::newRow("question, OK") << int(MB_OKCANCEL) << false << int(IDOK);
    QTest::newRow("question, Cancel") << int(MB_OKCANCEL) << true << int(IDCANCEL);
}

void TestQtMessageBox::installedBoxesAreWindows() {
    QFETCH(int, buttons);
    QFETCH(bool, pressCancel);
    QFETCH(int, answer);
    InstallQtMessageBoxes();
    QString Caption;
    QString Text;
    Qt::TextFormat Format = Qt::RichText;
    int ButtonCount = 0;
    QTimer::singleShot(0, [&] {
        auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(Box);
        Caption = Box->windowTitle();
        Text = Box->text();
        Format = Box->textFormat();
        ButtonCount = int(Box->buttons().size());
        Box->button(pressCancel ? QMessageBox::Cancel : QMessageBox::Ok)->click();
    });
    QCOMPARE(MessageBox("<b>Ann</b> has won", "Tandrel", buttons), answer);
    SetMessageBoxPresenter({});
    QCOMPARE(Caption, QString("Tandrel"));
    QCOMPARE(Text, QString("<b>Ann</b> has won"));
    QCOMPARE(Format, Qt::PlainText);
    QCOMPARE(ButtonCount, buttons == MB_OKCANCEL ? 2 : 1);
}

void TestQtMessageBox::boxFitsItsCaptionOverTheActiveWindow_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::newRow("level") << "Game in progress"
                           << "Level 1\r\nScore 0";
    QTest::newRow("game over") << "Game over"
                               << "GAME OVER\r\nScore 12";
    QTest::newRow("warning") << "Warning"
                             << "Cannot start level!";
    QTest::newRow("short text, long caption")
        << "Tandrel could not keep the settings of this player"
        << "OK?";
}

void TestQtMessageBox::boxFitsItsCaptionOverTheActiveWindow() {
    // The level and game-over boxes were sized to their two short lines: the
    // window manager cut their captions to "Ga… ss", and they opened in the
    // middle of the screen rather than over the game's window.
    QFETCH(QString, caption);
    QFETCH(QString, text);
    InstallQtMessageBoxes();
    QPixmap Picture(32, 32);
    Picture.fill(Qt::darkBlue);
    QMainWindow Main;
    Main.setWindowIcon(QIcon(Picture));
    Main.setGeometry(60, 50, 660, 400);
    Main.show();
    Main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Main));

    QRect Shown;
    bool HasIcon = false;
    bool ShowsIcon = false;
    QTimer::singleShot(0, [&] {
        auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(Box);
        Shown = Box->frameGeometry();
        HasIcon = !Box->windowIcon().isNull();
        ShowsIcon = !Box->iconPixmap().isNull();
        Box->button(QMessageBox::Ok)->click();
    });
    MessageBox(text, caption, MB_OK);
    SetMessageBoxPresenter({});

    QFont TitleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    TitleFont.setBold(true);
    const QFontMetrics Title(TitleFont);
    // The caption whole, beside the title bar's icon and its three buttons,
    // each at least a line of the title font square.
    const int Wanted = Title.horizontalAdvance(caption) + 4 * Title.height();
    QVERIFY2(Shown.width() >= Wanted,
             qPrintable(QStringLiteral("%1 wide, %2 wanted").arg(Shown.width()).arg(Wanted)));
    // Offscreen there is no frame: the window and its frame agree.
    QVERIFY2((Shown.center() - Main.frameGeometry().center()).manhattanLength() <= 3,
             qPrintable(QStringLiteral("centre %1,%2 over %3,%4")
                            .arg(Shown.center().x())
                            .arg(Shown.center().y())
                            .arg(Main.frameGeometry().center().x())
                            .arg(Main.frameGeometry().center().y())));
    QVERIFY(HasIcon);
    QVERIFY(ShowsIcon);
}

QTEST_MAIN(TestQtMessageBox)
#include "test_qtmessagebox.moc"
