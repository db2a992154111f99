#include "core/MessageBox.h"
#include "widgets/QtMessageBox.h"

#include <QApplication>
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

QTEST_MAIN(TestQtMessageBox)
#include "test_qtmessagebox.moc"
