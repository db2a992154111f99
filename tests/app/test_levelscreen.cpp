// SPDX-License-Identifier: GPL-3.0-or-later
// A level as the player sees it: the main window shown at the sizes players
// use, the answer buttons of a level with long names.

#include "app/Forms.h"
#include "app/uOrbantMainForm.h"
#include "core/Random.h"
#include "game/uGame.h"
#include "journal/JournalService.h"
#include "quiz/OvalButtonsPanel.h"
#include "quiz/QuizBrowsePanel.h"
#include "settings/uVeskController.h"
#include "TestSupport.h"
#include "widgets/OvalButton.h"

#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

namespace {
// Names as long as a collection of flags has them, and longer.
const QStringList LongNames{"United Arab Emirates",
                            "Papua New Guinea",
                            "Bosnia and Herzegovina",
                            "Trinidad and Tobago",
                            "Central African Republic",
                            "Dominican Republic",
                            "Antigua and Barbuda",
                            "Saint Kitts and Nevis",
                            "São Tomé and Príncipe",
                            "Democratic Republic of the Congo",
                            "Saint Vincent and the Grenadines",
                            "Equatorial Guinea",
                            "Marshall Islands",
                            "Solomon Islands",
                            "United States of America",
                            "Guinea-Bissau",
                            "Liechtenstein",
                            "Turkmenistan",
                            "North Macedonia",
                            "Sierra Leone",
                            "Burkina Faso",
                            "El Salvador",
                            "Côte d'Ivoire",
                            "New Zealand",
                            "Switzerland",
                            "Philippines",
                            "Czech Republic",
                            "United Kingdom",
                            "South Africa",
                            "Kyrgyzstan"};
} // namespace

class TestLevelScreen : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyAnswerIsInSightAndShowsItsWholeName_data();
    void everyAnswerIsInSightAndShowsItsWholeName();

private:
    TQuizBrowsePanel* Quiz() const { return MainForm->QuizPanel(); }
    // Every button still in play lies in the answer box as it is shown,
    // clear of the others, and shows its whole name in the font all share.
    void CheckAnswersInSight(const QString& When);

    std::unique_ptr<TGameFolder> FFolder;
    std::unique_ptr<TBoxRecorder> FBoxes;
};

void TestLevelScreen::init() {
    FFolder = std::make_unique<TGameFolder>();
    FBoxes = std::make_unique<TBoxRecorder>();
    SetRandomSeed(11);
    QByteArray Index;
    for (int I = 0; I < LongNames.size(); ++I) {
        const QString File = QStringLiteral("c%1.bmp").arg(I + 1, 2, 10, QLatin1Char('0'));
        QImage Picture(8, 8, QImage::Format_RGB32);
        Picture.fill(QColor::fromHsv((I * 37) % 360, 200, 200));
        FFolder->WriteBytes(QStringLiteral("Countries/") + File, QByteArray());
        QVERIFY(Picture.save(FFolder->File(QStringLiteral("Countries/") + File), "BMP"));
        Index += (File + QLatin1Char('=') + LongNames[I] + QStringLiteral("\r\n")).toUtf8();
    }
    FFolder->WriteBytes(QStringLiteral("Countries/index.txt"), Index);
    CreateController();
    Controller->SetGridSize(QStringLiteral("Countries/"), 5, 5);
    CreateForms();
}

void TestLevelScreen::cleanup() {
    DestroyForms();
    CloseJournal();
    FreeCurrentGame();
    FreeController();
    ClearRandomSeed();
    FBoxes.reset();
    FFolder.reset();
}

void TestLevelScreen::CheckAnswersInSight(const QString& When) {
    TOvalButtonsPanel* Answers = Quiz()->Answers();
    QScrollArea* Box = Quiz()->AnswerBox();
    // Nothing to scroll to: what the box shows is all there is.
    QCOMPARE(Box->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(Box->verticalScrollBar()->maximum(), 0);
    QWidget* Viewport = Box->viewport();
    const QRect Shown = QRect(Viewport->mapTo(MainForm, QPoint(0, 0)), Viewport->size())
                            .intersected(MainForm->rect());
    QList<QRect> Taken;
    QFont Font;
    for (int Place = 1; Place <= Answers->NButtons(); ++Place) {
        const TOvalButton* Button = Answers->Button(Place);
        if (!Button || !Button->Enabled())
            continue;
        const QString Where = QStringLiteral("%1: %2").arg(When, Button->Hint());
        QVERIFY2(Button->isVisible(), qPrintable(Where));
        const QRect Bounds(Button->mapTo(MainForm, QPoint(0, 0)), Button->size());
        QVERIFY2(!Bounds.isEmpty() && Shown.contains(Bounds),
                 qPrintable(Where + QStringLiteral(" lies outside what is shown")));
        for (const QRect& Other : Taken)
            QVERIFY2(!Other.intersects(Bounds), qPrintable(Where + QStringLiteral(" overlaps")));
        Taken.append(Bounds);
        QCOMPARE(Button->Caption(), Button->Hint());
        QVERIFY2(Button->CaptionShownWhole(), qPrintable(Where + QStringLiteral(" is cut")));
        if (Taken.size() == 1)
            Font = Button->font();
        QVERIFY2(Button->font() == Font, qPrintable(Where + QStringLiteral(" has its own font")));
        QVERIFY2(Button->font().pointSizeF() >= MinAnswerPointSize,
                 qPrintable(Where + QStringLiteral(" is too small to read")));
    }
    QVERIFY(!Taken.isEmpty());
}

void TestLevelScreen::everyAnswerIsInSightAndShowsItsWholeName_data() {
    QTest::addColumn<QSize>("Window");
    QTest::addColumn<int>("Questions");
    QTest::newRow("1024 x 700, 8 names") << QSize(1024, 700) << 8;
    QTest::newRow("1024 x 700, 12 names") << QSize(1024, 700) << 12;
    QTest::newRow("1024 x 700, 16 names") << QSize(1024, 700) << 16;
    QTest::newRow("1280 x 800, 8 names") << QSize(1280, 800) << 8;
    QTest::newRow("1280 x 800, 20 names") << QSize(1280, 800) << 20;
}

// With the default width, 8 names lay in one row twice as wide as the
// window: 5 showed at 1280 pixels, 3½ at 1024, the rest behind a scroll bar;
// and a name was cut to as many letters as the width allowed ("United Arab
// Emira") while a shorter one wrapped.
void TestLevelScreen::everyAnswerIsInSightAndShowsItsWholeName() {
    QFETCH(QSize, Window);
    QFETCH(int, Questions);
    MainForm->resize(Window);
    MainForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(MainForm));
    Controller->QPL = Questions;
    MainForm->NewgameItemClick();
    QVERIFY(CurrentGame);
    MainForm->StartLevelTimerTimer();
    QVERIFY(Quiz()->isVisible());
    QCOMPARE(Quiz()->Answers()->NButtons(), Questions);
    QCoreApplication::processEvents();
    CheckAnswersInSight(QStringLiteral("level start"));
    if (QTest::currentTestFailed())
        return;

    // Answers retired: the others close up, still all in sight.
    for (int Answer = 1; Answer <= Questions / 2; ++Answer)
        Quiz()->ImageClicked(Quiz()->Grid(), Quiz()->Answers()->GetSelectedValue());
    CheckAnswersInSight(QStringLiteral("half answered"));
    if (QTest::currentTestFailed())
        return;

    // The window made larger and back: the buttons follow.
    MainForm->resize(Window + QSize(200, 100));
    QCoreApplication::processEvents();
    CheckAnswersInSight(QStringLiteral("larger window"));
    if (QTest::currentTestFailed())
        return;
    MainForm->resize(Window);
    QCoreApplication::processEvents();
    CheckAnswersInSight(QStringLiteral("window as before"));
    if (QTest::currentTestFailed())
        return;
}

QTEST_MAIN(TestLevelScreen)
#include "test_levelscreen.moc"
