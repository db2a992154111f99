// SPDX-License-Identifier: GPL-3.0-or-later
// Every dialog of the game, at the desktop's font and at a font twice as
// large: its controls lie inside it, none covers another, and none is
// smaller than its text needs.
//
// Twice the font stands for 200 %: offscreen, QT_SCALE_FACTOR=2 scales the
// whole window evenly and leaves every position in the widgets' own pixels
// as it was, so it could not show a control that fails to grow; a doubled
// font is what makes a fixed layout cut or overlap.

#include "app/uTandrelAboutBox.h"
#include "dialogs/uTorvikColorForm.h"
#include "dialogs/uTorvikDifficultyForm.h"
#include "dialogs/uUserForm.h"
#include "DialogTestSupport.h"
#include "scores/uScoreForm.h"

#include <memory>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {
QString Where(const QWidget* Widget, const QRect& Bounds) {
    return QStringLiteral("%1 (%2) at %3,%4 %5x%6")
        .arg(Widget->objectName(), QString::fromLatin1(Widget->metaObject()->className()))
        .arg(Bounds.x())
        .arg(Bounds.y())
        .arg(Bounds.width())
        .arg(Bounds.height());
}

// Containers laid out by the dialog; the inside of a spin box, a list or a
// drop-down is Qt's own business.
bool LooksInside(const QWidget* Widget) {
    return Widget->layout() && !qobject_cast<const QAbstractSpinBox*>(Widget) &&
           !qobject_cast<const QComboBox*>(Widget) &&
           !qobject_cast<const QAbstractScrollArea*>(Widget);
}

// A text that needs more room than it has is cut.
bool CarriesText(const QWidget* Widget) {
    return qobject_cast<const QLabel*>(Widget) || qobject_cast<const QAbstractButton*>(Widget) ||
           qobject_cast<const QAbstractSpinBox*>(Widget) || qobject_cast<const QComboBox*>(Widget);
}

void CollectFaults(const QWidget* Dialog, const QWidget* Container, const QStringList& Outside,
                   QStringList& Faults) {
    QList<QWidget*> Shown;
    for (QWidget* Child : Container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!Child->isWindow() && Child->isVisibleTo(Dialog))
            Shown.append(Child);
    for (int I = 0; I < Shown.size(); ++I) {
        const QWidget* Child = Shown.at(I);
        if (Outside.contains(Child->objectName()))
            continue;
        const QRect InDialog(Child->mapTo(Dialog, QPoint(0, 0)), Child->size());
        if (!Dialog->rect().contains(InDialog))
            Faults.append(QStringLiteral("outside: ") + Where(Child, InDialog));
        const QSize Needed = Child->minimumSizeHint();
        if (CarriesText(Child) &&
            (Child->width() < Needed.width() || Child->height() < Needed.height()))
            Faults.append(
                QStringLiteral("cut (needs %1x%2): ").arg(Needed.width()).arg(Needed.height()) +
                Where(Child, InDialog));
        for (int J = I + 1; J < Shown.size(); ++J)
            if (!Outside.contains(Shown.at(J)->objectName()) &&
                Child->geometry().intersects(Shown.at(J)->geometry()))
                Faults.append(QStringLiteral("overlap: ") + Where(Child, Child->geometry()) +
                              QStringLiteral(" and ") +
                              Where(Shown.at(J), Shown.at(J)->geometry()));
        if (LooksInside(Child))
            CollectFaults(Dialog, Child, Outside, Faults);
    }
}

QStringList LayoutFaults(const QWidget* Dialog, const QStringList& Outside) {
    QStringList Faults;
    CollectFaults(Dialog, Dialog, Outside, Faults);
    return Faults;
}

// Every font of the dialog twice as large, the way a 200 % desktop or a
// player's large font gives it.
void DoubleFonts(QWidget* Dialog) {
    QList<QWidget*> Widgets = Dialog->findChildren<QWidget*>();
    Widgets.prepend(Dialog);
    QList<QFont> Fonts;
    for (const QWidget* Widget : Widgets)
        Fonts.append(Widget->font());
    for (int I = 0; I < Widgets.size(); ++I) {
        QFont Font = Fonts.at(I);
        if (Font.pointSizeF() > 0)
            Font.setPointSizeF(Font.pointSizeF() * 2);
        else
            Font.setPixelSize(Font.pixelSize() * 2);
        Widgets.at(I)->setFont(Font);
    }
    QCoreApplication::processEvents();
    if (QLayout* Layout = Dialog->layout())
        Layout->activate();
    QCoreApplication::processEvents();
}

std::unique_ptr<QDialog> MakeDialog(const QString& Name) {
    if (Name == QLatin1String("speed"))
        return std::make_unique<TVeskDifficultyForm>();
    if (Name == QLatin1String("environment"))
        return std::make_unique<TTorvikColorForm>();
    if (Name == QLatin1String("user"))
        return std::make_unique<TUserForm>();
    if (Name == QLatin1String("scores"))
        return std::make_unique<TScoreForm>();
    return std::make_unique<TTandrelAboutBox>();
}
} // namespace

class TestDialogLayout : public QObject {
    Q_OBJECT

private slots:
    void controlsInsideAndApart_data();
    void controlsInsideAndApart();
    void fontDialogControlsInsideAndApart_data();
    void fontDialogControlsInsideAndApart();
};

void TestDialogLayout::controlsInsideAndApart_data() {
    QTest::addColumn<QString>("Dialog");
    QTest::addColumn<int>("Scale");
    QTest::addColumn<QStringList>("Outside");
    for (const int Scale : {1, 2}) {
        const QByteArray Suffix = Scale == 1 ? " 100 %" : " 200 %";
        QTest::newRow("speed" + Suffix) << "speed" << Scale << QStringList();
        QTest::newRow("environment" + Suffix) << "environment" << Scale << QStringList();
        QTest::newRow("user" + Suffix) << "user" << Scale << QStringList();
        QTest::newRow("high scores" + Suffix) << "scores" << Scale << QStringList();
        // The about box's OK button lies below it on purpose: unseen, it
        // answers Enter.
        QTest::newRow("about" + Suffix) << "about" << Scale << QStringList{"OKButton"};
    }
}

void TestDialogLayout::controlsInsideAndApart() {
    QFETCH(QString, Dialog);
    QFETCH(int, Scale);
    QFETCH(QStringList, Outside);
    TControllerFolder Folder;
    const std::unique_ptr<QDialog> Form = MakeDialog(Dialog);
    Form->show();
    if (Scale == 2)
        DoubleFonts(Form.get());
    const QStringList Faults = LayoutFaults(Form.get(), Outside);
    QVERIFY2(Faults.isEmpty(), qPrintable(Faults.join(QLatin1Char('\n'))));

    // The caption whole in the title bar, beside its icon and three buttons
    // (the speed dialog's came out as "Game Sp… Difficulty").
    QFont TitleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    TitleFont.setBold(true);
    const QFontMetrics Title(TitleFont);
    const int Wanted = Title.horizontalAdvance(Form->windowTitle()) + 4 * Title.height();
    QVERIFY2(Form->width() >= Wanted,
             qPrintable(QStringLiteral("%1 wide, %2 wanted").arg(Form->width()).arg(Wanted)));
}

void TestDialogLayout::fontDialogControlsInsideAndApart_data() {
    QTest::addColumn<int>("Scale");
    QTest::newRow("100 %") << 1;
    QTest::newRow("200 %") << 2;
}

void TestDialogLayout::fontDialogControlsInsideAndApart() {
    QFETCH(int, Scale);
    QStringList Faults;
    bool Seen = false;
    QTimer::singleShot(0, [&] {
        auto* Dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!Dialog)
            return;
        Seen = true;
        if (Scale == 2)
            DoubleFonts(Dialog);
        Faults = LayoutFaults(Dialog, {});
        Dialog->reject();
    });
    TFont Font;
    TFontDialog::AskWithDialog(nullptr, Font);
    QVERIFY(Seen);
    QVERIFY2(Faults.isEmpty(), qPrintable(Faults.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestDialogLayout)
#include "test_dialoglayout.moc"
