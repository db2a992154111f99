// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ListBrowsePanel.h"
#include "browse/PictureLoader.h"
#include "browse/uImagePanel.h"
#include "core/Exceptions.h"
#include "core/Random.h"
#include "game/uGame.h"
#include "quiz/OvalButtonsPanel.h"
#include "quiz/QuizBrowsePanel.h"
#include "settings/KelmReg.h"
#include "settings/uVeskController.h"
#include "TestSupport.h"
#include "widgets/AccessibleEvents.h"
#include "widgets/Announcer.h"
#include "widgets/OvalButton.h"
#include "widgets/QtGraphics.h"

#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

namespace {
// Far more than a cell or a button can show, far less than takes a visible
// time to lay out.
constexpr qsizetype MaxShown = 1000;

// A game folder with a collection "Animals/" of Count small pictures
// (a01.bmp.. with the caption "Animal 01"..; a03 named "Kitten" by its
// index.txt), and an unchosen collection "Other/" whose pictures must never
// reach a level.
struct TQuizGame {
    TGameFolder Folder;
    TBoxRecorder Boxes;
    std::unique_ptr<TQuizBrowsePanel> Panel;
    int Guessed = 0;
    int No = 0;
    int GameOver = 0;
    int Music = 0;
    QList<int> AllGuessed;
    std::function<void()> DuringGameOver;

    explicit TQuizGame(int Count, int QPL = 3, int SPQ = 4, int GridX = 2, int GridY = 3) {
        QByteArray Index("a03.bmp=Kitten\r\n");
        for (int N = 1; N <= Count; ++N)
            WritePicture(QStringLiteral("Animals/a%1.bmp").arg(N, 2, 10, QLatin1Char('0')), N);
        for (int N = 1; N <= Count; ++N)
            Index +=
                QStringLiteral("a%1.bmp=Animal %1\r\n").arg(N, 2, 10, QLatin1Char('0')).toUtf8();
        Folder.WriteBytes(QStringLiteral("Animals/index.txt"), Index);
        WritePicture(QStringLiteral("Other/x1.bmp"), 40);
        WritePicture(QStringLiteral("Other/x2.bmp"), 41);
        CreateController();
        Controller->SelectedFolders.Clear();
        Controller->SelectedFolders.Add(Folder.Path() + QStringLiteral("Animals/"));
        Controller->ExcludedNames.Clear();
        Controller->QPL = QPL;
        Controller->SPQ = SPQ;
        Controller->ButtonWidth = 120;
        Controller->SetGridSize(QStringLiteral("Animals/"), GridX, GridY);
        Controller->CurrentCollection = QStringLiteral("Animals/");
        SetCurrentGame(Controller->CreateGame());
        Panel = std::make_unique<TQuizBrowsePanel>();
        Panel->resize(800, 600);
        Panel->OnGuessed = [this](QObject* Sender) {
            QCOMPARE(Sender, Panel.get());
            ++Guessed;
        };
        Panel->OnNo = [this](QObject*) { ++No; };
        Panel->OnGameOver = [this] {
            ++GameOver;
            if (DuringGameOver)
                DuringGameOver();
        };
        Panel->OnAllGuessed = [this](QObject*, int TimeLeft) { AllGuessed.append(TimeLeft); };
        Panel->OnContinueMusic = [this] { ++Music; };
    }
    ~TQuizGame() {
        Panel.reset();
        FreeCurrentGame();
        FreeController();
        ClearRandomSeed();
    }

    void WritePicture(const QString& Relative, int Shade) {
        QImage Picture(8, 8, QImage::Format_RGB32);
        Picture.fill(QColor::fromHsv((Shade * 37) % 360, 200, 200));
        Folder.WriteBytes(Relative, QByteArray());
        Picture.save(Folder.File(Relative), "BMP");
    }

    // A collection of pictures p01.bmp.. captioned by its index.txt with
    // Captions in order, chosen for play.
    void WriteCollection(const QString& Name, const QStringList& Captions, int FirstShade = 50) {
        QByteArray Index;
        for (int N = 1; N <= Captions.size(); ++N) {
            const QString File = QStringLiteral("p%1.bmp").arg(N, 2, 10, QLatin1Char('0'));
            WritePicture(Name + QLatin1Char('/') + File, FirstShade + N);
            Index += (File + QLatin1Char('=') + Captions[N - 1] + QStringLiteral("\r\n")).toUtf8();
        }
        Folder.WriteBytes(Name + QStringLiteral("/index.txt"), Index);
        Controller->SelectedFolders.Add(Folder.Path() + Name + QLatin1Char('/'));
    }

    TImagePanel* Grid() const { return Panel->Grid(); }
    // Makes the answer button that carries Name the selected one.
    void SelectAnswer(const QString& Name) {
        TOvalButtonsPanel* Answers = Panel->Answers();
        for (int K = 1; K <= Answers->NButtons(); ++K)
            if (Answers->Button(K) && Answers->Button(K)->Hint() == Name) {
                Answers->ButtonClick(Answers->Button(K));
                return;
            }
        QFAIL(qPrintable(QStringLiteral("no answer button %1").arg(Name)));
    }
    // The list indexes of the level whose picture has the caption Name.
    QList<int> LinesOf(const QString& Name) const {
        QList<int> Found;
        for (int I = 0; I < Grid()->AllBitmapFiles().Count(); ++I)
            if (Grid()->GetCaption(I) == Name)
                Found.append(I);
        return Found;
    }

    // The first grid cell whose picture has the caption Name; 0 if none.
    int CellOf(const QString& Name) const {
        for (int Cell = 1; Cell <= Grid()->NImages(); ++Cell)
            if (Grid()->GetCaption(Grid()->CellToIndex(Cell)) == Name)
                return Cell;
        return 0;
    }
    int CellNotShowing(const QString& Name) const {
        for (int Cell = 1; Cell <= Grid()->NImages(); ++Cell)
            if (Grid()->GetCaption(Grid()->CellToIndex(Cell)) != Name)
                return Cell;
        return 0;
    }
    void ClickCell(int Cell) { Grid()->ImageClick(Grid()->Image(Cell)); }
    void Tick(int Times) {
        for (int I = 0; I < Times; ++I)
            Panel->CountdownTimerTimer();
    }
};

// The panel in a window of its own, active, so that its keys work as they
// do in the game's window; given back to the game at the end.
struct TPanelWindow {
    QWidget Window;
    TQuizBrowsePanel* Panel;
    explicit TPanelWindow(TQuizBrowsePanel* Shown) : Panel(Shown) {
        Window.resize(800, 600);
        Panel->setParent(&Window);
        Panel->setGeometry(0, 0, 800, 600);
        Window.show();
    }
    ~TPanelWindow() { Panel->setParent(nullptr); }
};

// Every accessibility event of the run, with the name its object had then.
struct TAccessibleEvents {
    struct TEvent {
        QAccessible::Event Type;
        QObject* Object;
        QString Name;
    };
    static inline QList<TEvent> Seen;
    TAccessibleEvents() {
        Seen.clear();
        SetAccessibilityWatcher([](QAccessibleEvent& Event) {
            QAccessibleInterface* Interface = Event.accessibleInterface();
            Seen.append({Event.type(), Event.object(),
                         Interface ? Interface->text(QAccessible::Name) : QString()});
        });
    }
    ~TAccessibleEvents() {
        SetAccessibilityWatcher(nullptr);
        Seen.clear();
    }
    // What the announcer was made to say, in order: its new names.
    static QStringList Announced(QObject* Announcer) {
        QStringList Said;
        for (const TEvent& Event : Seen)
            if (Event.Object == Announcer && Event.Type == QAccessible::NameChanged)
                Said.append(Event.Name);
        return Said;
    }
};
} // namespace

class TestQuizBrowsePanel : public QObject {
    Q_OBJECT

private slots:
    void playsALevelToTheEnd() {
        TQuizGame Game(12);
        SetRandomSeed(2024);
        Game.Panel->ShowPanel();
        QVERIFY(Game.Panel->isVisible());
        TOvalButtonsPanel* Answers = Game.Panel->Answers();

        // Only the chosen collection, with its index.txt captions.
        QCOMPARE(Game.Panel->PoolNames().Count(), 12);
        QVERIFY(Game.Panel->PoolNames().IndexOf(QStringLiteral("Kitten")) >= 0);
        QCOMPARE(Game.Panel->Tree()->NodeCount(), 1);
        QCOMPARE(Game.Grid()->NImages(), 6);
        QCOMPARE(Game.Panel->LevelEntries().Count(), 6);
        QCOMPARE(Answers->NButtons(), 3);
        QCOMPARE(Game.Panel->TimeBar()->maximum(), 12);
        QCOMPARE(Game.Panel->TimeLeft(), 12);
        QVERIFY(Game.Panel->CountdownRunning());
        QVERIFY(!Game.Grid()->LabelVisible());
        for (int I = 0; I < 6; ++I)
            QVERIFY(!Game.Grid()->IsGuessed(I));

        Game.Tick(2);
        QCOMPARE(Game.Panel->TimeLeft(), 10);

        const int Wrong = Game.CellNotShowing(Answers->GetSelectedValue());
        QVERIFY(Wrong > 0);
        Game.ClickCell(Wrong);
        QCOMPARE(Game.No, 1);
        QCOMPARE(Answers->ButtonsOnPanel(), 3);

        for (int Answer = 1; Answer <= 3; ++Answer) {
            const QString Wanted = Answers->GetSelectedValue();
            const int Cell = Game.CellOf(Wanted);
            QVERIFY2(Cell > 0, qPrintable(Wanted));
            Game.ClickCell(Cell);
            QCOMPARE(Game.Guessed, Answer);
            QVERIFY(Game.Grid()->IsGuessed(Game.Grid()->CellToIndex(Cell)));
            if (Answer < 3)
                Game.Tick(1);
        }
        QCOMPARE(Game.Music, 4);
        QVERIFY(Game.Panel->Finished());
        QVERIFY(!Game.Panel->CountdownRunning());
        QVERIFY(Game.Panel->LevelDonePending());
        QCOMPARE(Game.Panel->TimeLeft(), 8);

        // The pause after the last answer: the level is won, a click there
        // is not judged, and the level is reported only when the pause ends.
        Game.ClickCell(1);
        QCOMPARE(Game.No, 1);
        QVERIFY(Game.AllGuessed.isEmpty());
        Game.Panel->LevelDoneTimerTimer();
        QCOMPARE(Game.AllGuessed, QList<int>{8});
        QVERIFY(!Game.Panel->isVisible());
        QVERIFY(!Game.Panel->LevelDonePending());
        QCOMPARE(Game.GameOver, 0);
        QVERIFY(CurrentGame);
    }

    void fixedSeedGivesFixedLevel() {
        TQuizGame Game(20, 4, 5, 3, 3);
        SetRandomSeed(7);
        Game.Panel->ShowPanel();
        const QStringList Answers = Game.Panel->Answers()->ValueList().ToStringList();
        const QStringList Level = Game.Panel->LevelEntries().ToStringList();
        Game.Panel->ShowPanel();
        QCOMPARE(Game.Panel->Answers()->ValueList().ToStringList(), Answers);
        QCOMPARE(Game.Panel->LevelEntries().ToStringList(), Level);
        // Every answer's picture is on the grid, and no picture twice.
        for (const QString& Answer : Answers)
            QVERIFY2(Game.CellOf(Answer) > 0, qPrintable(Answer));
        QCOMPARE(QSet<QString>(Level.begin(), Level.end()).size(), Level.size());
    }

    void aSeededLevelIsDrawnAsRecorded() {
        // Pins the draw itself, not only its repeatability: a change of the
        // order of draws (a new option, a refactor) would give players of a
        // fixed seed another game and shows up here first.
        TQuizGame Game(20, 4, 5, 3, 3);
        ShowRecordedLevel(Game);
    }

    // Seed 7 on the 20 animals with 4 questions and 9 cells: the level a
    // player of that seed has always been given.
    static void ShowRecordedLevel(TQuizGame& Game) {
        SetRandomSeed(7);
        Game.Panel->ShowPanel();
        const QStringList Answers = Game.Panel->Answers()->ValueList().ToStringList();
        QStringList Level;
        for (const QString& Line : Game.Panel->LevelEntries().ToStringList())
            Level.append(Line.mid(Line.lastIndexOf(QLatin1Char('/')) + 1));
        QCOMPARE(Answers, (QStringList{"Animal 02", "Animal 05", "Animal 16", "Animal 07"}));
        QCOMPARE(Level,
                 (QStringList{"a10.bmp=Animal 10", "a09.bmp=Animal 09", "a07.bmp=Animal 07",
                              "a05.bmp=Animal 05", "a02.bmp=Animal 02", "a20.bmp=Animal 20",
                              "a11.bmp=Animal 11", "a16.bmp=Animal 16", "a15.bmp=Animal 15"}));
    }

    // The learning options must leave the timed game as it was: a player of
    // a fixed seed gets the level recorded above whatever was on before.
    void everyOptionOffDrawsTheRecordedLevel_data() {
        QTest::addColumn<QString>("Before");
        QTest::newRow("nothing set") << "";
        QTest::newRow("practice set, then taken off") << "weights";
        QTest::newRow("misses set, then emptied") << "misses";
        QTest::newRow("relaxed, then timed again") << "relaxed";
        QTest::newRow("misses no longer in the collections") << "gone";
    }
    void everyOptionOffDrawsTheRecordedLevel() {
        QFETCH(QString, Before);
        TQuizGame Game(20, 4, 5, 3, 3);
        const QString Animals = Game.Folder.Path() + QStringLiteral("Animals/");
        if (Before == "weights") {
            Game.Panel->PictureWeightOf = [](const QString&, const QString&) { return 18; };
            Game.Panel->ShowPanel();
            Game.Panel->PictureWeightOf = nullptr;
        } else if (Before == "misses") {
            Game.Panel->SetAskedPictures({Animals + QStringLiteral("a01.bmp")});
            Game.Panel->ShowPanel();
            Game.Panel->SetAskedPictures({});
        } else if (Before == "relaxed") {
            Game.Panel->SetRelaxed(true);
            Game.Panel->ShowPanel();
            Game.Panel->SetRelaxed(false);
        } else if (Before == "gone") {
            Game.Panel->SetAskedPictures({Animals + QStringLiteral("a99.bmp"),
                                          Game.Folder.Path() + QStringLiteral("Other/x1.bmp")});
        }
        ShowRecordedLevel(Game);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(Game.Panel->TimeLeft(), 20);
        QVERIFY(Game.Panel->CountdownRunning());
        QVERIFY(!Game.Panel->TimeBar()->isHidden());
    }

    // What the journal is told of a level: each click judged, and at time
    // up each name still in play; nothing once the level is over.
    void answersAreToldAsTheyAreJudged_data() {
        QTest::addColumn<bool>("Won");
        QTest::newRow("time up") << false;
        QTest::newRow("won") << true;
    }
    void answersAreToldAsTheyAreJudged() {
        QFETCH(bool, Won);
        TQuizGame Game(12, 3, 4, 2, 3);
        QList<TJournalAnswer> Told;
        Game.Panel->OnAnswer = [&](const TJournalAnswer& Answer) { Told.append(Answer); };
        SetRandomSeed(5);
        Game.Panel->ShowPanel();
        const QString Animals = Game.Folder.Path() + QStringLiteral("Animals/");
        // The fixture's file of a name: "Animal 07" is a07.bmp, Kitten a03.bmp.
        auto FileOf = [](const QString& Name) {
            return Name == QStringLiteral("Kitten") ? QStringLiteral("a03.bmp")
                                                    : QStringLiteral("a%1.bmp").arg(Name.right(2));
        };
        TOvalButtonsPanel* Answers = Game.Panel->Answers();
        const QStringList Names = Answers->ValueList().ToStringList();

        const int Wrong = Game.CellNotShowing(Names[0]);
        const QString WrongName = Game.Grid()->GetCaption(Game.Grid()->CellToIndex(Wrong));
        Game.ClickCell(Wrong);
        QCOMPARE(Told.size(), 1);
        QCOMPARE(Told[0].Outcome, TAnswerOutcome::Wrong);
        QCOMPARE(Told[0].Asked, Names[0]);
        QCOMPARE(Told[0].Collection, Animals);
        QCOMPARE(Told[0].Picture, FileOf(Names[0]));
        QCOMPARE(Told[0].ClickedCollection, Animals);
        QCOMPARE(Told[0].ClickedPicture, FileOf(WrongName));
        QCOMPARE(Told[0].ClickedName, WrongName);

        // The second name, answered right.
        Game.SelectAnswer(Names[1]);
        Game.ClickCell(Game.CellOf(Names[1]));
        QCOMPARE(Told.size(), 2);
        QCOMPARE(Told[1].Outcome, TAnswerOutcome::Right);
        QCOMPARE(Told[1].Asked, Names[1]);
        QCOMPARE(Told[1].Collection, Animals);
        QCOMPARE(Told[1].Picture, FileOf(Names[1]));
        QVERIFY(Told[1].ClickedPicture.isEmpty());

        if (Won) {
            for (const QString& Name : {Names[0], Names[2]}) {
                Game.SelectAnswer(Name);
                Game.ClickCell(Game.CellOf(Name));
            }
            QCOMPARE(Told.size(), 4);
            QCOMPARE(Told[3].Outcome, TAnswerOutcome::Right);
            QCOMPARE(Told[3].Picture, FileOf(Names[2]));
            QVERIFY(Game.Panel->LevelDonePending());
        } else {
            Game.Tick(13);
            QVERIFY(Game.Panel->GameOverPending());
            // The two names left, in the order of their buttons.
            QCOMPARE(Told.size(), 4);
            for (int I = 2; I < 4; ++I) {
                const QString Name = Names[I == 2 ? 0 : 2];
                QCOMPARE(Told[I].Outcome, TAnswerOutcome::TimedOut);
                QCOMPARE(Told[I].Asked, Name);
                QCOMPARE(Told[I].Collection, Animals);
                QCOMPARE(Told[I].Picture, FileOf(Name));
                QVERIFY(Told[I].ClickedPicture.isEmpty());
            }
        }
        for (int Cell = 1; Cell <= Game.Grid()->NImages(); ++Cell)
            Game.ClickCell(Cell);
        QCOMPARE(Told.size(), 4);
    }

    void practiceAsksTheHeavyPictureMoreOften() {
        // Over the same forty seeds, a picture weighing 18 against 1 for
        // the others is asked in far more levels than without the weights.
        TQuizGame Game(12, 3, 4, 2, 3);
        const QString Animals = Game.Folder.Path() + QStringLiteral("Animals/");
        QSet<QString> Weighed;
        auto AskedInLevels = [&](int& Levels) {
            Levels = 0;
            for (std::uint32_t Seed = 1; Seed <= 40; ++Seed) {
                SetRandomSeed(Seed);
                Game.Panel->ShowPanel();
                const TStringList& Answers = Game.Panel->Answers()->ValueList();
                QCOMPARE(Answers.Count(), 3);
                for (int I = 0; I < Answers.Count(); ++I)
                    QVERIFY2(Game.CellOf(Answers[I]) > 0, qPrintable(Answers[I]));
                Levels += Answers.IndexOf(QStringLiteral("Animal 07")) >= 0 ? 1 : 0;
            }
        };
        int Plain = 0;
        AskedInLevels(Plain);
        Game.Panel->PictureWeightOf = [&](const QString& Collection, const QString& Picture) {
            Weighed.insert(Collection + Picture);
            return Picture == QStringLiteral("a07.bmp") ? 18 : 1;
        };
        int Weighted = 0;
        AskedInLevels(Weighted);
        QVERIFY2(Weighted >= 30 && Weighted > 2 * Plain,
                 qPrintable(QStringLiteral("%1 levels against %2").arg(Weighted).arg(Plain)));
        // Every picture of the pool was weighed by its own whole path.
        QCOMPARE(Weighed.size(), 12);
        QVERIFY(Weighed.contains(Animals + QStringLiteral("a03.bmp")));
        QVERIFY(Weighed.contains(Animals + QStringLiteral("a12.bmp")));
    }

    void playingMyMissesAsksOnlyTheMissedPictures_data() {
        QTest::addColumn<QStringList>("Missed");
        QTest::addColumn<QStringList>("Asked");
        // Three questions a level on a grid of six.
        QTest::newRow("fewer misses than questions")
            << QStringList{"Animals/a04.bmp", "Animals/a09.bmp"}
            << QStringList{"Animal 04", "Animal 09"};
        QTest::newRow("more misses than questions")
            << QStringList{"Animals/a01.bmp", "Animals/a02.bmp", "Animals/a05.bmp",
                           "Animals/a07.bmp", "Animals/a11.bmp"}
            << QStringList{"Animal 01", "Animal 02", "Animal 05", "Animal 07", "Animal 11"};
        QTest::newRow("misses gone or unchosen are left out")
            << QStringList{"Animals/a99.bmp", "Other/x1.bmp", "Animals/a03.bmp"}
            << QStringList{"Kitten"};
    }
    void playingMyMissesAsksOnlyTheMissedPictures() {
        QFETCH(QStringList, Missed);
        QFETCH(QStringList, Asked);
        TQuizGame Game(12, 3, 4, 2, 3);
        QStringList Keys;
        for (const QString& Relative : Missed)
            Keys << Game.Folder.Path() + Relative;
        Game.Panel->SetAskedPictures(Keys);
        const int Questions = std::min(3, int(Asked.size()));
        QSet<QString> Drawn;
        for (std::uint32_t Seed = 1; Seed <= 10; ++Seed) {
            SetRandomSeed(Seed);
            Game.Panel->ShowPanel();
            const QStringList Answers = Game.Panel->Answers()->ValueList().ToStringList();
            QCOMPARE(Answers.size(), Questions);
            QCOMPARE(Game.Panel->Answers()->NButtons(), Questions);
            // The time of the questions asked.
            QCOMPARE(Game.Panel->TimeLeft(), Questions * 4);
            for (const QString& Answer : Answers) {
                QVERIFY2(Asked.contains(Answer), qPrintable(Answer));
                QVERIFY2(Game.CellOf(Answer) > 0, qPrintable(Answer));
                Drawn.insert(Answer);
            }
            // The grid filled up with other pictures, each once.
            const QStringList Level = Game.Panel->LevelEntries().ToStringList();
            QCOMPARE(Level.size(), 6);
            QCOMPARE(QSet<QString>(Level.begin(), Level.end()).size(), 6);
        }
        // Over ten levels every miss comes up.
        QCOMPARE(Drawn, QSet<QString>(Asked.begin(), Asked.end()));
    }

    void aMissPlacedRightIsNotAskedAgain() {
        // Every level of a game of misses asked the same misses again, so
        // the game never came to an end of its own.
        TQuizGame Game(12, 3, 4, 2, 3);
        QStringList Keys;
        QSet<QString> Missed;
        for (const int N : {1, 2, 5, 7, 11}) {
            Keys << Game.Folder.Path() +
                        QStringLiteral("Animals/a%1.bmp").arg(N, 2, 10, QLatin1Char('0'));
            Missed.insert(QStringLiteral("Animal %1").arg(N, 2, 10, QLatin1Char('0')));
        }
        Game.Panel->SetAskedPictures(Keys);
        SetRandomSeed(3);
        Game.Panel->ShowPanel();
        QStringList First = Game.Panel->Answers()->ValueList().ToStringList();
        QCOMPARE(First.size(), 3);
        // A wrong click places nothing; each right answer places its miss.
        Game.ClickCell(Game.CellNotShowing(Game.Panel->Answers()->GetSelectedValue()));
        for (const QString& Name : First) {
            Game.SelectAnswer(Name);
            Game.ClickCell(Game.CellOf(Name));
            QVERIFY(!Game.Panel->AskedPicturesAllPlaced());
        }
        Game.Panel->ShowPanel();
        const QStringList Second = Game.Panel->Answers()->ValueList().ToStringList();
        QSet<QString> Left = Missed - QSet<QString>(First.begin(), First.end());
        QCOMPARE(QSet<QString>(Second.begin(), Second.end()), Left);
        QCOMPARE(Game.Panel->TimeLeft(), 2 * 4);
        for (const QString& Name : Second) {
            Game.SelectAnswer(Name);
            Game.ClickCell(Game.CellOf(Name));
        }
        QVERIFY(Game.Panel->AskedPicturesAllPlaced());
        // A new set of misses starts over.
        Game.Panel->SetAskedPictures(Keys);
        QVERIFY(!Game.Panel->AskedPicturesAllPlaced());
    }

    void aRelaxedLevelEndsOnlyWhenAllIsAnswered() {
        TQuizGame Game(12, 3, 4, 2, 3);
        Game.Panel->SetRelaxed(true);
        SetRandomSeed(5);
        Game.Panel->ShowPanel();
        TOvalButtonsPanel* Answers = Game.Panel->Answers();
        QVERIFY(!Game.Panel->CountdownRunning());
        QVERIFY(Game.Panel->TimeBar()->isHidden());
        QVERIFY(Game.Panel->PlayingLevel());
        // Ticks long past the timed level's budget end nothing.
        Game.Tick(1000);
        QVERIFY(Game.Panel->PlayingLevel());
        QVERIFY(!Game.Panel->Finished());
        QVERIFY(!Game.Panel->GameOverPending());
        QVERIFY(!Game.Grid()->LabelVisible());
        QCOMPARE(Game.GameOver, 0);
        // The answer keys and the judging work as in a timed level.
        Game.Panel->AnswerKeyPressed(Qt::Key_2);
        QCOMPARE(Answers->SelectedButton(), Answers->Button(2));
        Game.ClickCell(Game.CellNotShowing(Answers->GetSelectedValue()));
        QCOMPARE(Game.No, 1);
        for (int Answer = 1; Answer <= 3; ++Answer) {
            Game.ClickCell(Game.CellOf(Answers->GetSelectedValue()));
            QCOMPARE(Game.Guessed, Answer);
            Game.Tick(50);
        }
        QVERIFY(Game.Panel->Finished());
        QVERIFY(Game.Panel->LevelDonePending());
        Game.Panel->LevelDoneTimerTimer();
        // No time left to earn a bonus with.
        QCOMPARE(Game.AllGuessed, QList<int>{0});
        QCOMPARE(Game.GameOver, 0);

        // Timed again from the next level on: the clock and its bar are back.
        Game.Panel->SetRelaxed(false);
        Game.Panel->ShowPanel();
        QVERIFY(Game.Panel->CountdownRunning());
        QVERIFY(!Game.Panel->TimeBar()->isHidden());
        Game.Tick(13);
        QVERIFY(Game.Panel->GameOverPending());
    }

    void notEnoughImages_data() {
        QTest::addColumn<int>("Pictures");
        QTest::addColumn<bool>("Refused");
        QTest::newRow("8 names for 8 questions") << 8 << true;
        QTest::newRow("9 names for 8 questions") << 9 << false;
    }
    void notEnoughImages() {
        QFETCH(int, Pictures);
        QFETCH(bool, Refused);
        TQuizGame Game(Pictures, 8, 12, 3, 3);
        try {
            Game.Panel->ShowPanel();
            QVERIFY(!Refused);
        } catch (const Exception& E) {
            QVERIFY(Refused);
            QCOMPARE(E.Message(), QStringLiteral("Not enough images!"));
            // The countdown was already running; the main window's EndGame stops it.
            QVERIFY(Game.Panel->CountdownRunning());
            Game.Panel->EndGame();
            QVERIFY(!Game.Panel->CountdownRunning());
            QCOMPARE(Game.GameOver, 1);
            QVERIFY(!CurrentGame);
        }
    }

    void picturesThatDoNotDecodeAreNeverAsked() {
        // A damaged file was asked like any picture: its broken mark stood
        // in the grid for an answer no one could see.
        TQuizGame Game(6);
        Game.Folder.WriteBytes(QStringLiteral("Animals/b1.jpg"), "not a picture");
        Game.Folder.WriteBytes(QStringLiteral("Animals/b2.png"), QByteArray());
        QByteArray Cut;
        {
            QBuffer Buffer(&Cut);
            Buffer.open(QIODevice::WriteOnly);
            QImage(8, 8, QImage::Format_RGB32).save(&Buffer, "PNG");
        }
        Game.Folder.WriteBytes(QStringLiteral("Animals/b3.png"), Cut.left(12));
        Game.Folder.WriteBytes(QStringLiteral("Animals/index.txt"),
                               "b1.jpg=Broken 1\r\nb2.png=Broken 2\r\nb3.png=Broken 3\r\n"
                               "a01.bmp=Animal 1\r\na02.bmp=Animal 2\r\na03.bmp=Kitten\r\n");
        SetRandomSeed(5);
        Game.Panel->ShowPanel();
        QCOMPARE(Game.Panel->PoolNames().Count(), 6);
        for (const QString& Line : Game.Panel->PoolEntries().ToStringList())
            QVERIFY2(!Line.contains(QStringLiteral("/b")), qPrintable(Line));
        for (const QString& Name : Game.Panel->Answers()->ValueList().ToStringList())
            QVERIFY2(!Name.startsWith(QStringLiteral("Broken")), qPrintable(Name));
        QCOMPARE(Game.Panel->UsablePictureCount(Game.Folder.File(QStringLiteral("Animals/"))), 6);
    }

    void tooFewPicturesAreToldWithTheCollectionAndTheCounts_data() {
        // The game said nothing and ended at once when the ticked
        // collections could not fill a level.
        QTest::addColumn<int>("Pictures");
        QTest::addColumn<int>("Broken");
        QTest::addColumn<QStringList>("Others");
        QTest::addColumn<QString>("Told");
        const QString One = "Pictures in the collection \"Animals\" that can be asked: %1. A "
                            "level needs at least 4.\n\nAdd pictures to it, tick more "
                            "collections or choose fewer questions per level.";
        QTest::newRow("enough") << 4 << 0 << QStringList() << QString();
        QTest::newRow("one short") << 3 << 0 << QStringList() << One.arg(3);
        QTest::newRow("empty") << 0 << 0 << QStringList() << One.arg(0);
        QTest::newRow("broken pictures do not count") << 3 << 2 << QStringList() << One.arg(3);
        QTest::newRow("two collections enough together")
            << 2 << 0 << QStringList{"Robin", "Wren"} << QString();
        QTest::newRow("two collections too few together")
            << 1 << 0 << QStringList{"Robin"}
            << "Pictures in the ticked collections that can be asked: 2. A level needs at "
               "least 4.\n\nAnimals: 1\nBirds: 1\n\nAdd pictures, tick "
               "more collections or choose fewer questions per level.";
    }
    void tooFewPicturesAreToldWithTheCollectionAndTheCounts() {
        QFETCH(int, Pictures);
        QFETCH(int, Broken);
        QFETCH(QStringList, Others);
        QFETCH(QString, Told);
        TQuizGame Game(Pictures);
        for (int I = 1; I <= Broken; ++I)
            Game.Folder.WriteBytes(QStringLiteral("Animals/broken%1.gif").arg(I), "GIF89a");
        if (!Others.isEmpty())
            Game.WriteCollection(QStringLiteral("Birds"), Others);
        QCOMPARE(Game.Panel->TooFewPicturesText(Controller->QPL), Told);
        // As the level itself would find.
        if (Told.isEmpty())
            Game.Panel->ShowPanel();
        else
            QVERIFY_THROWS_EXCEPTION(Exception, Game.Panel->ShowPanel());
    }

    void timeBudgetAndTimeOut() {
        TQuizGame Game(12, 8, 12, 3, 3);
        Game.Panel->ShowPanel();
        QCOMPARE(Game.Panel->TimeLeft(), 96);
        Game.Tick(96);
        QCOMPARE(Game.Panel->TimeLeft(), 0);
        QVERIFY(Game.Panel->CountdownRunning());
        QVERIFY(!Game.Grid()->LabelVisible());
        Game.Tick(1);
        QVERIFY(!Game.Panel->CountdownRunning());
        // Every caption shows for the two seconds before the game ends.
        QVERIFY(Game.Grid()->LabelVisible());
        QVERIFY(Game.Panel->GameOverPending());
        QCOMPARE(Game.GameOver, 0);
        Game.Panel->GameOverTimerTimer();
        QCOMPARE(Game.GameOver, 1);
        QVERIFY(!CurrentGame);
        QVERIFY(!Game.Panel->isVisible());
    }

    // The time bar looked the same with a minute left and with a second.
    void theTimeBarWarnsWhenTimeRunsLow_data() {
        QTest::addColumn<int>("Ticks");
        QTest::addColumn<QString>("Look");
        // A budget of 20 seconds (5 questions, 4 seconds each).
        QTest::newRow("30 % left") << 14 << "plain";
        QTest::newRow("20 % left") << 16 << "amber";
        QTest::newRow("5 % left") << 19 << "red";
        QTest::newRow("a new level") << 0 << "plain";
    }
    void theTimeBarWarnsWhenTimeRunsLow() {
        QFETCH(int, Ticks);
        QFETCH(QString, Look);
        TQuizGame Game(12, 5, 4, 3, 3);
        Game.Panel->ShowPanel();
        const QColor Plain = Game.Panel->TimeBar()->palette().color(QPalette::Highlight);
        if (Ticks == 0) {
            // Red at the end of one level, plain again at the next one.
            Game.Tick(19);
            CurrentGame->NextLevel();
            Game.Panel->ShowPanel();
        }
        Game.Tick(Ticks);
        const QPalette Colors = Game.Panel->TimeBar()->palette();
        const QColor Bar = Colors.color(QPalette::Highlight);
        if (Look == "plain") {
            QCOMPARE(Bar, Plain);
        } else if (Look == "amber") {
            QVERIFY2(Bar.hue() >= 30 && Bar.hue() <= 50, qPrintable(Bar.name()));
        } else {
            QVERIFY2(Bar.hue() <= 10 || Bar.hue() >= 350, qPrintable(Bar.name()));
        }
        QVERIFY(Bar.saturation() > 0 || Look == "plain");
        // The number on the bar stays readable on its colour.
        const QColor Number = Colors.color(QPalette::HighlightedText);
        QVERIFY(qAbs(Number.lightness() - Bar.lightness()) >= 80);
    }

    // A right or wrong answer was told only by the sound: with the sound
    // off, nothing on the grid said which it was.
    void anAnswerFlashesItsCell_data() {
        QTest::addColumn<bool>("Right");
        QTest::addColumn<bool>("ReducedMotion");
        QTest::newRow("right") << true << false;
        QTest::newRow("wrong") << false << false;
        QTest::newRow("right, reduced motion") << true << true;
        QTest::newRow("wrong, reduced motion") << false << true;
    }
    void anAnswerFlashesItsCell() {
        QFETCH(bool, Right);
        QFETCH(bool, ReducedMotion);
        const TEnvironmentValue Motion("TANDREL_REDUCED_MOTION", ReducedMotion ? "1" : "0");
        TQuizGame Game(12);
        Game.Panel->ShowPanel();
        const QString Wanted = Game.Panel->Answers()->GetSelectedValue();
        const int Cell = Right ? Game.CellOf(Wanted) : Game.CellNotShowing(Wanted);
        QVERIFY(Cell > 0);
        TImagePanel* Grid = Game.Grid();
        QVERIFY(!Grid->FlashShown());
        Game.ClickCell(Cell);
        QCOMPARE(Game.Guessed, Right ? 1 : 0);
        QCOMPARE(Game.No, Right ? 0 : 1);
        if (ReducedMotion) {
            QVERIFY(!Grid->FlashShown());
            return;
        }
        QVERIFY(Grid->FlashShown());
        // Round the cell clicked, and not over the picture.
        const QRect Picture = Grid->Image(Cell)->geometry();
        QVERIFY(Grid->Flash()->geometry().contains(Picture));
        QVERIFY(!Grid->Flash()->mask().intersects(
            Picture.translated(-Grid->Flash()->geometry().topLeft())));
        const QColor Flash = Grid->FlashColor();
        if (Right)
            QVERIFY2(Flash.green() > 2 * Flash.red(), qPrintable(Flash.name()));
        else
            QVERIFY2(Flash.red() > 2 * Flash.green(), qPrintable(Flash.name()));
        // 300 ms later: gone, without a box or a change to the game.
        Grid->FlashTimerTimer();
        QVERIFY(!Grid->FlashShown());
        QVERIFY(Game.Boxes.Boxes.isEmpty());
    }

    void budgetIsTheSameOnEveryLevel() {
        TQuizGame Game(12, 8, 12, 3, 3);
        Game.Panel->ShowPanel();
        Game.Tick(30);
        CurrentGame->NextLevel();
        CurrentGame->NextLevel();
        Game.Panel->ShowPanel();
        QCOMPARE(Game.Panel->TimeBar()->maximum(), 96);
        QCOMPARE(Game.Panel->TimeLeft(), 96);
    }

    void timeOutWithoutGameOverHandlerOnlyStops() {
        TQuizGame Game(12);
        Game.Panel->OnGameOver = nullptr;
        Game.Panel->ShowPanel();
        Game.Tick(13);
        QVERIFY(!Game.Panel->CountdownRunning());
        QVERIFY(!Game.Panel->GameOverPending());
        QVERIFY(!Game.Grid()->LabelVisible());
    }

    void exclusions_data() {
        QTest::addColumn<QStringList>("Excluded");
        QTest::addColumn<int>("PoolNamesLeft");
        QTest::newRow("one name") << QStringList{"animal 01"} << 4;
        QTest::newRow("two names") << QStringList{"Animal 01", "Animal 02"} << 3;
        QTest::newRow("as many as the pool") << QStringList{"a", "b", "c", "d", "e"} << 5;
        QTest::newRow("more than the pool") << QStringList{"a", "b", "c", "d", "e", "f"} << 5;
    }
    void exclusions() {
        QFETCH(QStringList, Excluded);
        QFETCH(int, PoolNamesLeft);
        TQuizGame Game(5, 3, 4, 2, 3);
        Controller->ExcludedNames.SetStringList(Excluded);
        Game.Panel->ShowPanel();
        QCOMPARE(Game.Panel->PoolNames().Count(), PoolNamesLeft);
        QCOMPARE(Game.Panel->PoolEntries().Count(), 5);
        for (const QString& Name : Excluded)
            QVERIFY(Game.Panel->Answers()->ValueList().IndexOf(Name) < 0);
    }

    void excludedPictureIsAlwaysAWrongAnswer() {
        // Five pictures on six cells: the excluded one is on the grid, but
        // no button ever names it.
        TQuizGame Game(5, 3, 4, 2, 3);
        Controller->ExcludedNames.SetStringList({"Animal 05", "Animal 04"});
        Game.Panel->ShowPanel();
        const int Cell = Game.CellOf(QStringLiteral("Animal 05"));
        QVERIFY(Cell > 0);
        for (int Click = 0; Click < 3; ++Click) {
            Game.Panel->Answers()->ButtonClick(Game.Panel->Answers()->Button(Click + 1));
            Game.ClickCell(Cell);
        }
        QCOMPARE(Game.No, 3);
        QCOMPARE(Game.Guessed, 0);
    }

    void tooFewNamesAfterExclusionsStopTheCountdown() {
        TQuizGame Game(5, 4, 4, 2, 3);
        Controller->ExcludedNames.SetStringList({"Animal 01", "Animal 02"});
        QVERIFY_THROWS_EXCEPTION(ENoValues, Game.Panel->ShowPanel());
        QVERIFY(!Game.Panel->CountdownRunning());
    }

    void shortPoolFillsWhatItCan() {
        // Four pictures for nine cells: the level starts, with each picture
        // once. The other cells repeated the last picture, and a click on
        // one of them was judged as that picture.
        TQuizGame Game(4, 3, 4, 3, 3);
        Game.Panel->ShowPanel();
        QCOMPARE(Game.Panel->LevelEntries().Count(), 4);
        QCOMPARE(Game.Grid()->NImages(), 9);
        for (int Cell = 5; Cell <= 9; ++Cell) {
            QVERIFY(Game.Grid()->Image(Cell)->FileName().isEmpty());
            Game.ClickCell(Cell);
        }
        QCOMPARE(Game.No + Game.Guessed + Game.Music, 0);
    }

    // Marking a right answer revealed the last picture whose caption held
    // the name: answering Lion showed the Lionfish and left the lion hidden.
    void rightAnswerRevealsEveryPictureOfThatWholeCaption() {
        TQuizGame Game(0, 4, 4, 2, 3);
        Game.WriteCollection(QStringLiteral("Animals"),
                             {"Lion", "Lionfish", "Lion", "Pig", "Pigeon"});
        Game.Panel->ShowPanel();
        const QList<int> Lions = Game.LinesOf(QStringLiteral("Lion"));
        QCOMPARE(Lions.size(), 2);

        // A click is right only on the whole caption.
        Game.SelectAnswer(QStringLiteral("Lion"));
        Game.ClickCell(Game.Grid()->IndexToCell(Game.LinesOf(QStringLiteral("Lionfish"))[0]));
        QCOMPARE(Game.No, 1);
        QCOMPARE(Game.Guessed, 0);

        Game.ClickCell(Game.Grid()->IndexToCell(Lions[1]));
        QCOMPARE(Game.Guessed, 1);
        QVERIFY(Game.Grid()->IsGuessed(Lions[0]));
        QVERIFY(Game.Grid()->IsGuessed(Lions[1]));
        QVERIFY(!Game.Grid()->IsGuessed(Game.LinesOf(QStringLiteral("Lionfish"))[0]));

        Game.SelectAnswer(QStringLiteral("Pig"));
        Game.ClickCell(Game.Grid()->IndexToCell(Game.LinesOf(QStringLiteral("Pig"))[0]));
        QCOMPARE(Game.Guessed, 2);
        QVERIFY(Game.Grid()->IsGuessed(Game.LinesOf(QStringLiteral("Pig"))[0]));
        QVERIFY(!Game.Grid()->IsGuessed(Game.LinesOf(QStringLiteral("Pigeon"))[0]));
    }

    // A line "x.jpg=" in index.txt gave the picture an empty name: a blank
    // answer button that no click could match, so the level was never won.
    void emptyCaptionIsTheFileName() {
        TQuizGame Game(0, 3, 4, 2, 3);
        Game.WriteCollection(QStringLiteral("Animals"), {"", "Lion", "", "Pig"});
        // Nor has a picture named only by its extension a name to answer.
        Game.WritePicture(QStringLiteral("Animals/.jpg"), 9);
        Game.Panel->ShowPanel();
        QCOMPARE(Game.Panel->PoolEntries().Count(), 5);
        QStringList Names = Game.Panel->PoolNames().ToStringList();
        Names.sort();
        QCOMPARE(Names, (QStringList{"Lion", "Pig", "p01", "p03"}));
        for (int K = 1; K <= Game.Panel->Answers()->NButtons(); ++K)
            QVERIFY(!Game.Panel->Answers()->Button(K)->Hint().isEmpty());
        Game.SelectAnswer(Game.Panel->Answers()->ValueList().IndexOf(QStringLiteral("p01")) >= 0
                              ? QStringLiteral("p01")
                              : QStringLiteral("p03"));
        const QString Wanted = Game.Panel->Answers()->GetSelectedValue();
        Game.ClickCell(Game.Grid()->IndexToCell(Game.LinesOf(Wanted)[0]));
        QCOMPARE(Game.Guessed, 1);
    }

    // Captions were looked up by bare file name across every chosen
    // collection: Birds/p01 and Fish/p01 both took the bird's caption.
    void eachCollectionKeepsItsOwnCaptions() {
        TQuizGame Game(0, 3, 4, 2, 3);
        Game.WriteCollection(QStringLiteral("Birds"), {"Robin", "Wren", "Owl"});
        Game.WriteCollection(QStringLiteral("Fish"), {"Trout", "Pike", "Carp"}, 80);
        Game.Panel->ShowPanel();
        QStringList Names = Game.Panel->PoolNames().ToStringList();
        Names.sort();
        QCOMPARE(Names, (QStringList{"Carp", "Owl", "Pike", "Robin", "Trout", "Wren"}));
        const TStringList& Entries = Game.Panel->PoolEntries();
        QVERIFY(Entries.IndexOf(Game.Folder.Path() + QStringLiteral("Fish/p01.bmp=Trout")) >= 0);
        QVERIFY(Entries.IndexOf(Game.Folder.Path() + QStringLiteral("Birds/p01.bmp=Robin")) >= 0);

        // Once time is up every caption shows, and hovering a picture tells
        // its own collection's caption.
        QStringList Reported;
        Game.Panel->OnClickedImage = [&](QObject*, const QString& Name) { Reported << Name; };
        Game.Tick(13);
        for (int Cell = 1; Cell <= 6; ++Cell) {
            Reported.clear();
            Game.Grid()->ImageMouseMove(Game.Grid()->Image(Cell), {}, 1, 1);
            QCOMPARE(Reported,
                     QStringList{Game.Grid()->GetCaption(Game.Grid()->CellToIndex(Cell))});
        }
    }

    // Clicks after the level had ended were judged: in the pause after the
    // last answer each cost a penalty, after a time-out the selected name
    // still scored.
    void clicksAfterTheLevelEndsAreNotJudged_data() {
        QTest::addColumn<bool>("Won");
        QTest::newRow("won") << true;
        QTest::newRow("time up") << false;
    }
    void clicksAfterTheLevelEndsAreNotJudged() {
        QFETCH(bool, Won);
        TQuizGame Game(6, Won ? 1 : 3, 4, 2, 3);
        Game.Panel->ShowPanel();
        const QString Selected = Game.Panel->Answers()->GetSelectedValue();
        if (Won) {
            Game.ClickCell(Game.CellOf(Selected));
            QVERIFY(Game.Panel->LevelDonePending());
        } else {
            Game.Tick(13);
            QVERIFY(Game.Panel->GameOverPending());
            QCOMPARE(Game.Panel->Answers()->GetSelectedValue(), Selected);
        }
        const int Guessed = Game.Guessed;
        const int Music = Game.Music;
        int Reported = 0;
        Game.Panel->OnClickedImage = [&](QObject*, const QString&) { ++Reported; };
        for (int Cell = 1; Cell <= Game.Grid()->NImages(); ++Cell)
            Game.ClickCell(Cell);
        QCOMPARE(Game.Guessed, Guessed);
        QCOMPARE(Game.No, 0);
        QCOMPARE(Game.Music, Music);
        QCOMPARE(Reported, 0);
        QCOMPARE(Game.Panel->Answers()->GetSelectedValue(), Won ? QString() : Selected);
    }

    // The start check asked the grid size of the collection chosen in browse
    // mode, the level took the first collection's: with Flags at 5 x 5 and
    // Animals at 4 x 4, a 20-question level put four answers off the grid.
    void levelUsesTheGridTheStartCheckUsed_data() {
        QTest::addColumn<QString>("Current");
        QTest::addColumn<int>("QPL");
        QTest::addColumn<int>("Cells");
        QTest::newRow("Flags chosen") << "Flags/" << 20 << 25;
        QTest::newRow("Animals chosen") << "Animals/" << 12 << 16;
    }
    void levelUsesTheGridTheStartCheckUsed() {
        QFETCH(QString, Current);
        QFETCH(int, QPL);
        QFETCH(int, Cells);
        TQuizGame Game(30, QPL, 4, 4, 4);
        QStringList Flags;
        for (int N = 1; N <= 30; ++N)
            Flags << QStringLiteral("Flag %1").arg(N);
        Game.WriteCollection(QStringLiteral("Flags"), Flags);
        Controller->SetGridSize(QStringLiteral("Flags/"), 5, 5);
        Controller->CurrentCollection = Current;
        QVERIFY(Controller->CanStartLevel());
        SetRandomSeed(5);
        Game.Panel->ShowPanel();
        QCOMPARE(Game.Grid()->NImages(), Cells);
        QCOMPARE(Game.Panel->LevelEntries().Count(), Cells);
        QVERIFY(Game.Grid()->ScrollBar()->isHidden());
        for (const QString& Answer : Game.Panel->Answers()->ValueList().ToStringList())
            QVERIFY2(Game.CellOf(Answer) > 0, qPrintable(Answer));
    }

    void endGameStopsJudgingWhileTheGameOverBoxShows() {
        TQuizGame Game(12);
        Game.Panel->ShowPanel();
        bool JudgeWasOff = false;
        Game.DuringGameOver = [&] {
            JudgeWasOff = !Game.Grid()->OnClickedImage;
            Game.ClickCell(1);
        };
        Game.Panel->EndGame();
        QVERIFY(JudgeWasOff);
        QCOMPARE(Game.No + Game.Guessed, 0);
        QVERIFY(Game.Grid()->OnClickedImage);
        QVERIFY(!CurrentGame);
        QVERIFY(!Game.Panel->isVisible());
    }

    void abortInTheLevelDonePauseReportsNoLevel() {
        // Without stopping the pause, a level of no game would start a
        // second after the abort.
        TQuizGame Game(6, 1, 4, 2, 3);
        Game.Panel->ShowPanel();
        Game.ClickCell(Game.CellOf(Game.Panel->Answers()->GetSelectedValue()));
        QVERIFY(Game.Panel->LevelDonePending());
        Game.Panel->EndGame();
        QVERIFY(!Game.Panel->LevelDonePending());
        QCOMPARE(Game.GameOver, 1);
    }

    // Each step of the grid's scroll bar in a level was judged as a click on
    // the first visible picture: a wrong answer (or a right one for free).
    void scrollingTheGridIsNoAnswer() {
        TQuizGame Game(12);
        Game.Panel->ShowPanel();
        QScrollBar* Bar = Game.Grid()->ScrollBar();
        Bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        Bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        Bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(Game.No, 0);
        QCOMPARE(Game.Guessed, 0);
        QCOMPARE(Game.Panel->Answers()->ButtonsOnPanel(), 3);
    }

    // A caption of megabytes was laid out whole at every refresh and given
    // whole as the answer button's tip: the game froze.
    void hugeCaptionsAreShownCutAndStillAnswered() {
        TQuizGame Game(12);
        QByteArray Index;
        for (int N = 1; N <= 12; ++N)
            Index += QStringLiteral("a%1.bmp=Animal %1 ").arg(N, 2, 10, QLatin1Char('0')).toUtf8() +
                     QByteArray(100000, 'x') + "\r\n";
        Game.Folder.WriteBytes(QStringLiteral("Animals/index.txt"), Index);
        QStringList Reported;
        Game.Panel->OnClickedImage = [&](QObject*, const QString& Name) { Reported << Name; };
        Game.Panel->ShowPanel();
        TOvalButtonsPanel* Answers = Game.Panel->Answers();
        QVERIFY(Answers->GetSelectedValue().size() > 100000);
        for (int Place = 1; Place <= Answers->NButtons(); ++Place) {
            QVERIFY(!Answers->Button(Place)->toolTip().isEmpty());
            QVERIFY(Answers->Button(Place)->toolTip().size() <= MaxShown);
            QVERIFY(Answers->Button(Place)->text().size() <= MaxShown);
        }
        // The whole caption is still the answer.
        Game.ClickCell(Game.CellOf(Answers->GetSelectedValue()));
        QCOMPARE(Game.Guessed, 1);
        Game.ClickCell(Game.CellNotShowing(Answers->GetSelectedValue()));
        QCOMPARE(Game.No, 1);
        QCOMPARE(Reported.size(), 2);
        for (const QString& Name : Reported)
            QVERIFY(Name.size() <= MaxShown);
        Game.Tick(13); // time out: every caption shows
        QVERIFY(Game.Grid()->LabelVisible());
        for (int Cell = 1; Cell <= Game.Grid()->NImages(); ++Cell) {
            QVERIFY(Game.Grid()->Label(Cell)->text().size() <= MaxShown);
            QVERIFY(Game.Grid()->Image(Cell)->toolTip().size() <= MaxShown);
        }
    }

    // The preview kept a picture of the level (or game) before.
    void thePreviewIsClearedAtEveryLevel() {
        TQuizGame Game(12);
        Game.Panel->ShowPanel();
        Game.Grid()->ImageMouseMove(Game.Grid()->Image(2), {}, 0, 0);
        QVERIFY(!Game.Panel->Preview()->FileName().isEmpty());
        Game.Panel->HidePanel();
        Game.Panel->ShowPanel();
        QVERIFY(Game.Panel->Preview()->FileName().isEmpty());
    }

    // The grid could not be reached by Tab and showed no focus: Tab went on
    // to the tool bar, where Space opened the colour dialog.
    void aLevelIsPlayedByKeys() {
        TQuizGame Game(12);
        SetRandomSeed(99);
        // The level's panel in a window that also holds a tool bar button.
        QWidget Window;
        Window.resize(800, 640);
        auto* ToolButton = new QToolButton(&Window);
        ToolButton->setFocusPolicy(Qt::TabFocus);
        Game.Panel->setParent(&Window);
        Game.Panel->setGeometry(0, 40, 800, 600);
        struct TGiveBack {
            TQuizBrowsePanel* Panel;
            ~TGiveBack() { Panel->setParent(nullptr); }
        } GiveBack{Game.Panel.get()};
        Window.show();
        QVERIFY(QTest::qWaitForWindowActive(&Window));
        Game.Panel->ShowPanel();
        TImagePanel* Grid = Game.Grid();
        TOvalButtonsPanel* Answers = Game.Panel->Answers();
        auto Press = [](Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
            QTest::keyClick(QApplication::focusWidget(), Key, Modifiers);
        };

        // The level starts on the pictures, with a frame round the focused one.
        QCOMPARE(QApplication::focusWidget(), Grid);
        const QRect Frame = Grid->FocusFrame();
        QVERIFY(!Frame.isNull());
        QVERIFY(Grid->Image(1)->geometry().intersects(Frame));
        const QColor Background = ToQColor(Grid->Color());
        QVERIFY(Grid->grab().toImage().pixelColor(Frame.topLeft()) != Background);

        // Tab goes round the answer buttons and back to the pictures, never
        // out of the level.
        QList<QWidget*> Visited;
        for (int I = 0; I <= Answers->NButtons(); ++I) {
            Press(Qt::Key_Tab);
            Visited << QApplication::focusWidget();
        }
        QCOMPARE(Visited, (QList<QWidget*>{Answers->Button(1), Answers->Button(2),
                                           Answers->Button(3), Grid}));
        Press(Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), Answers->Button(3));
        QVERIFY(Grid->FocusFrame().isNull());
        QCOMPARE(Grid->grab().toImage().pixelColor(Frame.topLeft()), Background);

        // Space on a button picks the name to look for.
        Press(Qt::Key_Space);
        QCOMPARE(Answers->SelectedButton(), Answers->Button(3));
        Press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Grid);

        // Arrows walk to a picture, Enter or Space answers it.
        const int Columns = Grid->NImagesOnRow;
        auto WalkTo = [&](int Cell) {
            int At = std::max(Grid->CellOf(Grid->SelectedImage()), 1);
            while (At != Cell) {
                const int Row = (At - 1) / Columns, Column = (At - 1) % Columns;
                const int ToRow = (Cell - 1) / Columns, ToColumn = (Cell - 1) % Columns;
                Press(ToRow > Row         ? Qt::Key_Down
                      : ToRow < Row       ? Qt::Key_Up
                      : ToColumn > Column ? Qt::Key_Right
                                          : Qt::Key_Left);
                const int Now = Grid->CellOf(Grid->SelectedImage());
                QVERIFY(Now != At);
                At = Now;
            }
            QVERIFY(Grid->FocusFrame().intersects(Grid->Image(Cell)->geometry()));
        };
        WalkTo(Game.CellNotShowing(Answers->GetSelectedValue()));
        Press(Qt::Key_Space);
        QCOMPARE(Game.No, 1);
        for (int Answer = 1; Answer <= 3; ++Answer) {
            const int Cell = Game.CellOf(Answers->GetSelectedValue());
            QVERIFY(Cell > 0);
            WalkTo(Cell);
            Press(Answer == 2 ? Qt::Key_Space : Qt::Key_Return);
            QCOMPARE(Game.Guessed, Answer);
            QCOMPARE(QApplication::focusWidget(), Grid);
        }
        QVERIFY(Game.Panel->Finished());
        QVERIFY(Game.Panel->LevelDonePending());
        QVERIFY(!ToolButton->hasFocus());
    }

    // The answers could be chosen only with the mouse or by tabbing along
    // the row: the keys 1 to 9 (then A, B, ...) choose them at once.
    void answerKeysChooseTheButtonsInPlay_data() {
        QTest::addColumn<QString>("Focus");
        QTest::newRow("focus on the pictures") << "grid";
        QTest::newRow("focus in the collection tree") << "tree";
        QTest::newRow("focus on an answer button") << "button";
    }
    void answerKeysChooseTheButtonsInPlay() {
        QFETCH(QString, Focus);
        TQuizGame Game(12, 4, 4, 3, 3);
        SetRandomSeed(11);
        TPanelWindow Shown(Game.Panel.get());
        QVERIFY(QTest::qWaitForWindowActive(&Shown.Window));
        Game.Panel->ShowPanel();
        TOvalButtonsPanel* Answers = Game.Panel->Answers();
        QWidget* Focused = Focus == "grid"   ? static_cast<QWidget*>(Game.Grid())
                           : Focus == "tree" ? static_cast<QWidget*>(Game.Panel->Tree())
                                             : static_cast<QWidget*>(Answers->Button(4));
        Focused->setFocus();
        QCOMPARE(QApplication::focusWidget(), Focused);
        auto Press = [](int Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(Key), Modifiers);
        };

        Press(Qt::Key_3);
        QCOMPARE(Answers->SelectedButton(), Answers->Button(3));
        Press(Qt::Key_2, Qt::KeypadModifier);
        QCOMPARE(Answers->SelectedButton(), Answers->Button(2));
        // A key past the buttons chooses nothing.
        Press(Qt::Key_5);
        QCOMPARE(Answers->SelectedButton(), Answers->Button(2));
        // Keys count the buttons still in play as they stand in the row:
        // once the first is answered, 1 is the one that was second.
        Press(Qt::Key_1);
        Game.ClickCell(Game.CellOf(Answers->GetSelectedValue()));
        QCOMPARE(Game.Guessed, 1);
        Press(Qt::Key_1);
        QCOMPARE(Answers->SelectedButton(), Answers->Button(2));
        Press(Qt::Key_3);
        QCOMPARE(Answers->SelectedButton(), Answers->Button(4));
        QCOMPARE(Game.No, 0);
        QCOMPARE(Game.Guessed, 1);
    }

    void answerKeysDoNothingOutsideALevel_data() {
        QTest::addColumn<QString>("When");
        QTest::newRow("level won") << "won";
        QTest::newRow("time up") << "time up";
        QTest::newRow("between games") << "between games";
    }
    void answerKeysDoNothingOutsideALevel() {
        QFETCH(QString, When);
        TQuizGame Game(12, 2, 4, 3, 3);
        TPanelWindow Shown(Game.Panel.get());
        QVERIFY(QTest::qWaitForWindowActive(&Shown.Window));
        Game.Panel->ShowPanel();
        TOvalButtonsPanel* Answers = Game.Panel->Answers();
        QVERIFY(Game.Panel->PlayingLevel());
        if (When == "won") {
            for (int Answer = 1; Answer <= 2; ++Answer)
                Game.ClickCell(Game.CellOf(Answers->GetSelectedValue()));
            QVERIFY(Game.Panel->LevelDonePending());
        } else if (When == "time up") {
            Game.Tick(9);
            QVERIFY(Game.Panel->GameOverPending());
        } else {
            Game.Panel->EndGame();
            QVERIFY(!Game.Panel->isVisible());
        }
        QVERIFY(!Game.Panel->PlayingLevel());
        TOvalButton* Before = Answers->SelectedButton();
        Game.Panel->setFocus();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &Shown.Window,
                        Qt::Key_2);
        Game.Panel->AnswerKeyPressed(Qt::Key_2);
        QCOMPARE(Answers->SelectedButton(), Before);
        QCOMPARE(Game.No + Game.Guessed, When == "won" ? 2 : 0);
    }

    // A screen reader found the pictures nameless: a cell tells which hidden
    // picture it is until the player has answered it, then its caption.
    void picturesTellTheScreenReaderWhatThePlayerMaySee() {
        TQuizGame Game(12);
        SetRandomSeed(3);
        Game.Panel->ShowPanel();
        TImagePanel* Grid = Game.Grid();
        const int Count = Grid->AllBitmapFiles().Count();
        for (int Cell = 1; Cell <= Grid->NImages(); ++Cell) {
            QAccessibleInterface* Picture =
                QAccessible::queryAccessibleInterface(Grid->Image(Cell));
            QVERIFY(Picture);
            QCOMPARE(Picture->role(), QAccessible::Graphic);
            QCOMPARE(Picture->text(QAccessible::Name), QStringLiteral("hidden picture %1 of %2")
                                                           .arg(Grid->CellToIndex(Cell) + 1)
                                                           .arg(Count));
        }
        const QString Wanted = Game.Panel->Answers()->GetSelectedValue();
        const int Right = Game.CellOf(Wanted);
        Game.ClickCell(Right);
        QCOMPARE(QAccessible::queryAccessibleInterface(Grid->Image(Right))->text(QAccessible::Name),
                 Wanted);
        const int Other = Game.CellNotShowing(Wanted);
        QVERIFY(QAccessible::queryAccessibleInterface(Grid->Image(Other))
                    ->text(QAccessible::Name)
                    .startsWith(QStringLiteral("hidden picture ")));
        // Time up: every caption shows, and is told.
        Game.Tick(13);
        for (int Cell = 1; Cell <= Grid->NImages(); ++Cell)
            QCOMPARE(
                QAccessible::queryAccessibleInterface(Grid->Image(Cell))->text(QAccessible::Name),
                Grid->GetCaption(Grid->CellToIndex(Cell)));
    }

    // Right and wrong were told by a sound and a flash only, the time left
    // and the end of the game by sight only: a blind player heard nothing.
    void answersTimeAndTheEndAreAnnounced() {
        TAccessibleEvents Events;
        TQuizGame Game(12, 3, 4, 2, 3);
        SetRandomSeed(5);
        TPanelWindow Shown(Game.Panel.get());
        Game.Panel->ShowPanel();
        QObject* Announcer = Game.Panel->Announcer();
        TOvalButtonsPanel* Answers = Game.Panel->Answers();
        const QString Wanted = Answers->GetSelectedValue();
        Game.ClickCell(Game.CellNotShowing(Wanted));
        Game.ClickCell(Game.CellOf(Wanted));
        Game.Tick(1);
        QCOMPARE(Game.Panel->TimeLeft(), 11);
        QCOMPARE(TAccessibleEvents::Announced(Announcer),
                 (QStringList{"Wrong", QStringLiteral("Right: %1").arg(Wanted)}));
        Game.Tick(1);
        QCOMPARE(TAccessibleEvents::Announced(Announcer).last(), QStringLiteral("10 seconds left"));
        Game.Tick(1);
        QCOMPARE(TAccessibleEvents::Announced(Announcer).size(), 3);
        Game.Tick(10);
        QCOMPARE(TAccessibleEvents::Announced(Announcer).last(), QStringLiteral("Time is up"));
        Game.Panel->GameOverTimerTimer();
        QCOMPARE(TAccessibleEvents::Announced(Announcer).last(), QStringLiteral("Game over"));
        // Each also as an alert of a notification that shows anew, which is
        // what a screen reader speaks whatever has the focus.
        QAccessibleInterface* Told = QAccessible::queryAccessibleInterface(Announcer);
        QCOMPARE(Told->role(), QAccessible::Notification);
        QCOMPARE(Told->text(QAccessible::Name), QStringLiteral("Game over"));
        int Alerts = 0;
        for (const auto& Event : TAccessibleEvents::Seen)
            Alerts += Event.Object == Announcer && Event.Type == QAccessible::Alert ? 1 : 0;
        QCOMPARE(Alerts, 5);
    }

    // Right and wrong were told by green and red alone, which many players
    // cannot tell apart: with marks on, a tick or a cross says it, in blue
    // or orange.
    void marksTellTheAnswerByShape_data() {
        QTest::addColumn<bool>("Marks");
        QTest::addColumn<bool>("Right");
        QTest::newRow("marks, right") << true << true;
        QTest::newRow("marks, wrong") << true << false;
        QTest::newRow("no marks, right") << false << true;
        QTest::newRow("no marks, wrong") << false << false;
    }
    void marksTellTheAnswerByShape() {
        QFETCH(bool, Marks);
        QFETCH(bool, Right);
        const TEnvironmentValue Motion("TANDREL_REDUCED_MOTION", "0");
        TQuizGame Game(12);
        Controller->MarksAsWellAsColours = Marks;
        SetRandomSeed(8);
        Game.Panel->ShowPanel();
        QCOMPARE(Game.Panel->ShowsMarks(), Marks);
        TOvalButtonsPanel* Answers = Game.Panel->Answers();
        // A right answer takes its button away: watched, not held.
        QPointer<TOvalButton> Selected = Answers->SelectedButton();
        QCOMPARE(Selected->ShowMarks(), Marks);
        const QString Wanted = Answers->GetSelectedValue();
        Game.ClickCell(Right ? Game.CellOf(Wanted) : Game.CellNotShowing(Wanted));
        TImagePanel* Grid = Game.Grid();
        QVERIFY(Grid->FlashShown());
        const QColor Flash = Grid->FlashColor();
        if (!Marks) {
            QCOMPARE(Grid->FlashBadge(), TAnswerBadge::None);
            QVERIFY(Grid->FlashBadgeRect().isNull());
            QCOMPARE(bool(Selected), !Right);
            if (Selected)
                QCOMPARE(Selected->Badge(), TAnswerBadge::None);
            return;
        }
        QCOMPARE(Grid->FlashBadge(), Right ? TAnswerBadge::Right : TAnswerBadge::Wrong);
        QCOMPARE(Flash, Right ? RightMarkColor : WrongMarkColor);
        // The badge is drawn, and shows through the flash's mask.
        const QRect Badge = Grid->FlashBadgeRect();
        QVERIFY(!Badge.isEmpty());
        QVERIFY(Grid->Flash()->mask().contains(Badge.center()));
        const QImage Drawn = Grid->Flash()->grab().toImage();
        // Below the tick or cross, inside the disc.
        const QColor Disc =
            Drawn.pixelColor(Badge.center().x(), Badge.center().y() + Badge.height() * 35 / 100);
        QVERIFY2(qAbs(Disc.hue() - Flash.hue()) < 12, qPrintable(Disc.name()));
        // A wrong answer's cross also stays on the name still looked for.
        if (!Right) {
            QCOMPARE(Answers->SelectedButton(), Selected.data());
            QCOMPARE(Selected->Badge(), TAnswerBadge::Wrong);
            const int Place = Answers->ButtonIndex(Selected);
            Answers->ButtonClick(Answers->Button(Place == 1 ? 2 : 1));
            QCOMPARE(Selected->Badge(), TAnswerBadge::None);
        }
    }

    void selectingATreeNodeDoesNothing() {
        TQuizGame Game(12);
        Game.Panel->ShowPanel();
        const QStringList Level = Game.Grid()->AllBitmapFiles().ToStringList();
        QVERIFY(!Game.Panel->Tree()->OnChange);
        Game.Panel->Tree()->SetSelected(Game.Panel->Tree()->FirstNode());
        QCOMPARE(Game.Grid()->AllBitmapFiles().ToStringList(), Level);
    }

    // A new player has every folder chosen, the game's own "Sounds/" among
    // them: the quiz's tree listed it while browse mode hides it.
    void theTreeHidesWhatBrowseModeHides_data() {
        QTest::addColumn<QString>("Hidden");
        QTest::newRow("the game's sounds") << "Sounds";
        QTest::newRow("a folder inside them") << "Sounds/Birds";
        QTest::newRow("a folder of drivers") << "Drivers";
        QTest::newRow("another folder named for sound") << "Sound effects";
    }
    void theTreeHidesWhatBrowseModeHides() {
        QFETCH(QString, Hidden);
        TQuizGame Game(12);
        Game.Folder.WriteBytes(QStringLiteral("Sounds/Whistle.Wav"), "RIFF");
        Game.WriteCollection(Hidden, {QStringLiteral("Hidden 1"), QStringLiteral("Hidden 2")});
        // A player without lists: browse mode chooses every folder there is.
        Controller->SelectedFolders.Clear();
        TListBrowsePanel Browse;
        Browse.resize(800, 600);
        Browse.ShowPanel();
        const QString HiddenFolder = Game.Folder.Path() + Hidden + QLatin1Char('/');
        QVERIFY(Controller->SelectedFolders.IndexOf(HiddenFolder) >= 0);
        const QStringList Browsed = Browse.Tree()->GetAllFolders().ToStringList();
        QVERIFY(!Browsed.contains(HiddenFolder));
        Browse.HidePanel();

        Game.Panel->ShowPanel();
        QCOMPARE(Game.Panel->Tree()->GetAllFolders().ToStringList(), Browsed);
        // Nor is a picture of such a folder asked or shown.
        QCOMPARE(Game.Panel->PoolNames().IndexOf(QStringLiteral("Hidden 1")), -1);
        for (const QString& Line : Game.Panel->PoolEntries().ToStringList())
            QVERIFY2(!Line.startsWith(HiddenFolder), qPrintable(Line));
    }

    void layoutRestore_data() {
        QTest::addColumn<QSize>("Size");
        QTest::addColumn<bool>("Restored");
        QTest::newRow("same size") << QSize(800, 600) << true;
        QTest::newRow("within 15 both ways") << QSize(810, 590) << true;
        QTest::newRow("15 wider") << QSize(815, 600) << false;
    }
    // Near the saved size the panel also took the saved size as its own, so
    // a window resized by a few pixels was no longer filled by it.
    void layoutRestore() {
        QFETCH(QSize, Size);
        QFETCH(bool, Restored);
        TQuizGame Game(12);
        Game.Panel->ShowPanel();
        // The player made the answer box taller and the grid narrow; then the level ended.
        Game.Panel->AnswerBox()->resize(800, 200);
        Game.Panel->Grid()->resize(300, Game.Panel->Grid()->height());
        Game.Panel->Grid()->SetColor(0x112233);
        Game.Panel->HidePanel();

        TQuizBrowsePanel Next;
        Next.resize(Size);
        Next.show();
        Next.Resize();
        QCOMPARE(Next.AnswerBox()->height() == 200, Restored);
        QCOMPARE(Next.Grid()->Color() == 0x112233, Restored);
        QCOMPARE(Next.size(), Size);
        // A restored grid narrower than half the panel gets two thirds of it.
        QCOMPARE(Next.Grid()->width(), (Next.width() / 3) * 2);
    }

    void bothPanelsStoreTheirLayoutUnderTheNamesEarlierRunsRead_data() {
        QTest::addColumn<QString>("Panel");
        QTest::addColumn<QString>("Name");
        QTest::addColumn<int>("Value");
        // Each at 800 x 600 on its proportions, the grid coloured 0x112233;
        // -999: not stored, each panel keeps only its own bottom part.
        QTest::newRow("ListTreePanelWidth") << "List"
                                            << "ListTreePanelWidth" << 532;
        QTest::newRow("ListPanelWidth") << "List"
                                        << "ListPanelWidth" << 262;
        QTest::newRow("ListListPanelHeight") << "List"
                                             << "ListListPanelHeight" << 140;
        QTest::newRow("ListImagePanelColor") << "List"
                                             << "ListImagePanelColor" << 0x112233;
        QTest::newRow("ListBrowseMapsLeft") << "List"
                                            << "ListBrowseMapsLeft" << 0;
        QTest::newRow("ListBrowseMapsTop") << "List"
                                           << "ListBrowseMapsTop" << 0;
        QTest::newRow("ListBrowseMapsWidth") << "List"
                                             << "ListBrowseMapsWidth" << 800;
        QTest::newRow("ListBrowseMapsHeight") << "List"
                                              << "ListBrowseMapsHeight" << 600;
        QTest::newRow("ListFlagPanelHeight") << "List"
                                             << "ListFlagPanelHeight" << 225;
        QTest::newRow("ListBoxHeight") << "List"
                                       << "ListBoxHeight" << -999;
        QTest::newRow("QuizTreePanelWidth") << "Quiz"
                                            << "QuizTreePanelWidth" << 532;
        QTest::newRow("QuizPanelWidth") << "Quiz"
                                        << "QuizPanelWidth" << 262;
        QTest::newRow("QuizListPanelHeight") << "Quiz"
                                             << "QuizListPanelHeight" << -999;
        QTest::newRow("QuizImagePanelColor") << "Quiz"
                                             << "QuizImagePanelColor" << 0x112233;
        QTest::newRow("QuizBrowseMapsLeft") << "Quiz"
                                            << "QuizBrowseMapsLeft" << 0;
        QTest::newRow("QuizBrowseMapsTop") << "Quiz"
                                           << "QuizBrowseMapsTop" << 0;
        QTest::newRow("QuizBrowseMapsWidth") << "Quiz"
                                             << "QuizBrowseMapsWidth" << 800;
        QTest::newRow("QuizBrowseMapsHeight") << "Quiz"
                                              << "QuizBrowseMapsHeight" << 600;
        QTest::newRow("QuizFlagPanelHeight") << "Quiz"
                                             << "QuizFlagPanelHeight" << 225;
        QTest::newRow("QuizBoxHeight") << "Quiz"
                                       << "QuizBoxHeight" << 140;
    }
    // registry.db files of earlier runs hold each panel's layout under these
    // names: a panel saving under others would open on its proportions.
    void bothPanelsStoreTheirLayoutUnderTheNamesEarlierRunsRead() {
        QFETCH(QString, Panel);
        QFETCH(QString, Name);
        QFETCH(int, Value);
        TQuizGame Game(12);
        TListBrowsePanel List;
        TVeskBrowsePanel* Shown = Game.Panel.get();
        if (Panel == "List")
            Shown = &List;
        Shown->resize(800, 600);
        Shown->ShowPanel();
        Shown->Grid()->SetColor(0x112233);
        Shown->HidePanel();
        TKelmRegBatch Batch(*SettingsReg);
        QCOMPARE(SettingsReg->ReadInteger("Forms", Name, -999), Value);
        Batch.Close();
    }
};

QTEST_MAIN(TestQuizBrowsePanel)
#include "test_quizbrowsepanel.moc"
