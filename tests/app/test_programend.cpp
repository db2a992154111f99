// SPDX-License-Identifier: GPL-3.0-or-later
// How a run of the game ends: by Exit, by the close box or by logging out,
// whole runs of the program body on a fixture game folder.

#include "app/Forms.h"
#include "app/Startup.h"
#include "app/uOrbantMainForm.h"
#include "core/Random.h"
#include "game/uGame.h"
#include "media/Sound.h"
#include "quiz/OvalButtonsPanel.h"
#include "quiz/QuizBrowsePanel.h"
#include "scores/uScoreForm.h"
#include "settings/uVeskController.h"
#include "TestSupport.h"

#include <QTimer>
#include <QtTest>

class TestProgramEnd : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aWholeGameEndedByTheCloseBoxRecordsThePlayerInTheGameFolder_data();
    void aWholeGameEndedByTheCloseBoxRecordsThePlayerInTheGameFolder();
    void exitDuringAGameWithADialogOpenEndsTheProgram_data();
    void exitDuringAGameWithADialogOpenEndsTheProgram();
    void captionsCarryNoAppendedProgramName();
    void aStoreThatFailsAtTheEndIsReportedOnce_data();
    void aStoreThatFailsAtTheEndIsReportedOnce();

private:
    // Runs the program body with Script queued as its first event; a run
    // that does not end within a generous bound is stopped and reported.
    int Run(const std::function<void()>& Script);
    QString RecordedPlayer() const;

    std::unique_ptr<TGameFolder> FFolder;
    std::unique_ptr<TBoxRecorder> FBoxes;
    QStringList FSounds;
    bool FStoppedByTest = false;
};

void TestProgramEnd::init() {
    FFolder = std::make_unique<TGameFolder>();
    FBoxes = std::make_unique<TBoxRecorder>();
    FSounds.clear();
    FStoppedByTest = false;
    SetPlaySoundHook(
        [this](const QString& File) { FSounds.append(File.mid(FFolder->Path().size())); });
    SetRandomSeed(7);
    QVERIFY(FFolder->MakeCollection("Birds", 40));
}

void TestProgramEnd::cleanup() {
    // A run that failed half-way may leave its forms behind.
    DestroyForms();
    FreeCurrentGame();
    FreeController();
    SetPlaySoundHook({});
    ClearRandomSeed();
    FBoxes.reset();
    FFolder.reset();
}

int TestProgramEnd::Run(const std::function<void()>& Script) {
    QTimer::singleShot(0, qApp, Script);
    QTimer Bound;
    Bound.setSingleShot(true);
    QObject::connect(&Bound, &QTimer::timeout, qApp, [this] {
        FStoppedByTest = true;
        // Force the loop down so the test can report instead of hanging.
        QCoreApplication::exit(99);
    });
    Bound.start(20000);
    return RunTandrel(*qApp);
}

QString TestProgramEnd::RecordedPlayer() const {
    TKelmReg Store;
    Store.RootKey = TRootKey::HKeyLocalMachine;
    Store.SetGroup(QStringLiteral("Software"));
    Store.SetCompany(QStringLiteral("Orbant"));
    Store.SetApplication(DefaultApplicationTitle());
    Store.SetUser(QString());
    TKelmRegBatch Batch(Store);
    const QString Name = Store.ReadString(QString(), QStringLiteral("UserName"), QString());
    Batch.Close();
    return Name;
}

void TestProgramEnd::aWholeGameEndedByTheCloseBoxRecordsThePlayerInTheGameFolder_data() {
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("close box") << true;
    QTest::newRow("Exit") << false;
}

void TestProgramEnd::aWholeGameEndedByTheCloseBoxRecordsThePlayerInTheGameFolder() {
    // The controller outlived the application object when the run ended by
    // the close box: it recorded the player after Qt had gone, into files at
    // the root of the file system, or aborted. Only Exit recorded the player.
    QFETCH(bool, closeBox);
    const int Result = Run([&] {
        Controller->SelectUser("Anna");
        MainForm->NewgameItemClick();
        MainForm->StartLevelTimerTimer();
        TQuizBrowsePanel* Quiz = MainForm->QuizPanel();
        for (int I = 0; I < 8; ++I)
            Quiz->ImageClicked(Quiz->Grid(), Quiz->Answers()->GetSelectedValue());
        Quiz->LevelDoneTimerTimer();
        MainForm->StartLevelTimerTimer();
        for (int I = 0; I <= 96; ++I)
            Quiz->CountdownTimerTimer();
        Quiz->GameOverTimerTimer();
        // The store last recorded Ben: only the end of the run can record
        // Anna, the player in play.
        Controller->SelectUser("Ben");
        Controller->UserName = "Anna";
        if (closeBox)
            MainForm->close();
        else
            MainForm->ExitItemClick();
    });
    QVERIFY(!FStoppedByTest);
    QCOMPARE(Result, 0);
    QVERIFY(!Controller);
    QVERIFY(!MainForm);
    QCOMPARE(FBoxes->Texts().filter("GAME OVER").size(), 1);
    QCOMPARE(FFolder->ReadBytes("score.dat"), QByteArray("Anna=12\r\n"));
    QCOMPARE(RecordedPlayer(), QString("Anna"));
    QVERIFY(FFolder->Exists("Anna.hsl"));
    QVERIFY(FFolder->Exists("Anna.exl"));
}

void TestProgramEnd::exitDuringAGameWithADialogOpenEndsTheProgram_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("High Scores") << "Scores1";
    QTest::newRow("User") << "UserItem";
    QTest::newRow("Speed") << "DifficultyItem";
    QTest::newRow("About") << "About1";
}

void TestProgramEnd::exitDuringAGameWithADialogOpenEndsTheProgram() {
    // An open dialog kept the program running after Exit had closed the main
    // window and freed the controller; the countdown went on and its game
    // over crashed.
    QFETCH(QString, command);
    const int Result = Run([&] {
        MainForm->ActionNamed(command)->trigger();
        MainForm->NewgameItemClick();
        MainForm->StartLevelTimerTimer();
        QVERIFY(MainForm->QuizPanel()->TimeLeft() > 0);
        MainForm->ExitItemClick();
    });
    QVERIFY(!FStoppedByTest);
    QCOMPARE(Result, 0);
    QVERIFY(!CurrentGame);
    // The game was abandoned, not played to its end.
    QCOMPARE(FBoxes->Texts().filter("GAME OVER").size(), 0);
    QVERIFY(!FSounds.contains("Sounds/Sound10.Wav"));
    QVERIFY(!FFolder->Exists("score.dat"));
    QCOMPARE(RecordedPlayer(), QString("default"));
}

void TestProgramEnd::captionsCarryNoAppendedProgramName() {
    // A display name set at start-up made the window system append
    // " — Tandrel" to every caption: "Tandrel – picture quiz — Tandrel".
    // Unless one is set, the display name follows the program's name.
    QString DisplayName;
    Run([&] {
        const QString Name = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName("Probe");
        DisplayName = QGuiApplication::applicationDisplayName();
        QCoreApplication::setApplicationName(Name);
        MainForm->close();
    });
    QCOMPARE(DisplayName, QString("Probe"));
}

void TestProgramEnd::aStoreThatFailsAtTheEndIsReportedOnce_data() {
    aWholeGameEndedByTheCloseBoxRecordsThePlayerInTheGameFolder_data();
}

void TestProgramEnd::aStoreThatFailsAtTheEndIsReportedOnce() {
    // Every step of the end that writes the settings failed the same way and
    // each said so: two boxes for one fault.
    QFETCH(bool, closeBox);
    const int Result = Run([&] {
        QVERIFY(QFile::remove(FFolder->File("registry.db")));
        QVERIFY(QDir().mkdir(FFolder->File("registry.db")));
        FBoxes->Boxes.clear();
        if (closeBox)
            MainForm->close();
        else
            MainForm->ExitItemClick();
    });
    QCOMPARE(Result, 0);
    QStringList Reports = FBoxes->Texts();
    Reports.removeAll("Are you sure you want to leave?");
    QCOMPARE(Reports.size(), 1);
}

QTEST_MAIN(TestProgramEnd)
#include "test_programend.moc"
