// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Forms.h"
#include "app/Startup.h"
#include "app/uOrbantMainForm.h"
#include "browse/ListBrowsePanel.h"
#include "browse/uImagePanel.h"
#include "core/InterfaceLanguage.h"
#include "dialogs/uTorvikColorForm.h"
#include "dialogs/uUserForm.h"
#include "game/uGame.h"
#include "quiz/QuizBrowsePanel.h"
#include "settings/uVeskController.h"
#include "TestSupport.h"
#include "widgets/Desktop.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

// Each slot below runs between init and cleanup, which build a fresh controller and forms and then
// tear them down, so no test inherits another's user, settings, recorded boxes or opened targets.
class TestMainForm : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void menuCaptionsAndShortcuts_data();
    void menuCaptionsAndShortcuts();
    void menusAndToolBarKeepTheirOrder();
    void toolBarHints_data();
    void toolBarHints();
    void statusBarStartsWithTheScoreCaption();
    void captionAndStatusBarNameThePlayer_data();
    void captionAndStatusBarNameThePlayer();
    void exitAsksAndOnlyOkLeaves_data();
    void exitAsksAndOnlyOkLeaves();
    void keyboardShortcutsReachTheirCommands();
    void everyCommandHasItsOwnShortcutAndNoneTakesAnAnswerKey();
    void tabNeverStopsOnTheToolBar();
    void helpAndDownloadOpenThroughTheShell();
    void helpThatCannotOpenSaysWhereItIs_data();
    void helpThatCannotOpenSaysWhereItIs();
    void helpOpensInTheInterfaceLanguage_data();
    void helpOpensInTheInterfaceLanguage();
    void aNewPlayerStartsWithTheSettingsOfThePlayerBefore();
    void refreshShowsTheCollectionFoldersAsTheyAreNow();
    void duringAGameTheTreeWaitsForBrowseMode_data();
    void duringAGameTheTreeWaitsForBrowseMode();
    void collectionsFolderThatCannotOpenSaysWhereItIs();
    void newCollectionIsCopiedAndShownSelected();
    void newCollectionAsksNothingDuringAGame();

private:
    QStringList TreeCaptions() const;
    QStringList TickedCaptions() const;
    std::unique_ptr<TGameFolder> FFolder;
    std::unique_ptr<TBoxRecorder> FBoxes;
    // Every target handed to the shell-open hook, in call order; init clears it, so each test sees
    // only its own opens.
    QStringList FOpened;
    // What the hook returns to the form: false acts as if no program on the desktop could open the
    // target. init resets it to true.
    bool FShellOpens = true;
};

void TestMainForm::init() {
    FFolder = std::make_unique<TGameFolder>();
    FBoxes = std::make_unique<TBoxRecorder>();
    FOpened.clear();
    FShellOpens = true;
    // The hook records the target before answering. It captures this fixture, so cleanup sets an
    // empty hook to drop that capture.
    SetShellOpenHook([this](const QString& Target) {
        FOpened.append(Target);
        return FShellOpens;
    });
    // cleanup undoes these steps in reverse: forms first, then the controller.
    CreateController();
    CreateForms();
    // The download tests compare both the opened target and the fallback message against this same
    // DownloadAddress.
    MainForm->SetDownloadAddress(QString::fromLatin1(DownloadAddress));
}

void TestMainForm::cleanup() {
    DestroyForms();
    FreeController();
    // Cleared before the recorders are reset, so no open after this point can reach this fixture's
    // FOpened.
    SetShellOpenHook({});
    FBoxes.reset();
    FFolder.reset();
}

// Each row gives an action's object name, its caption with & marking the mnemonic letter, and the
// shortcut it must carry.
void TestMainForm::menuCaptionsAndShortcuts_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::newRow("new game") << "NewgameItem"
                              << "&New game" << QKeySequence(Qt::Key_F2);
    QTest::newRow("user") << "UserItem"
                          << "&User" << QKeySequence(Qt::CTRL | Qt::Key_U);
    QTest::newRow("exit") << "ExitItem"
                          << "E&xit" << QKeySequence(Qt::ALT | Qt::Key_X);
    QTest::newRow("colors") << "ColorsItem"
                            << "&Colors" << QKeySequence(Qt::CTRL | Qt::Key_B);
    QTest::newRow("environment") << "EnvironmentItem"
                                 << "&Environment" << QKeySequence(Qt::CTRL | Qt::Key_E);
    QTest::newRow("difficulty") << "DifficultyItem"
                                << "&Difficulty" << QKeySequence(Qt::CTRL | Qt::Key_D);
    QTest::newRow("images") << "MapsMenuItem"
                            << "&Images" << QKeySequence(Qt::CTRL | Qt::Key_I);
    QTest::newRow("scores") << "Scores1"
                            << "&Scores" << QKeySequence(Qt::CTRL | Qt::Key_H);
    QTest::newRow("about") << "About1"
                           << "&About" << QKeySequence(Qt::SHIFT | Qt::Key_F1);
    QTest::newRow("contents") << "ContentsItem"
                              << "&Contents" << QKeySequence(Qt::Key_F1);
    QTest::newRow("download") << "DownloadMenuItem"
                              << "&Download Images" << QKeySequence(Qt::CTRL | Qt::Key_M);
    QTest::newRow("refresh") << "RefreshItem"
                             << "&Refresh" << QKeySequence(Qt::Key_F5);
    QTest::newRow("collections folder")
        << "CollectionsFolderItem"
        << "&Open Collections Folder" << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O);
    QTest::newRow("new collection")
        << "NewCollectionItem"
        << "New &Collection..." << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N);
}

void TestMainForm::menuCaptionsAndShortcuts() {
    QFETCH(QString, action);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, shortcut);
    QAction* Item = MainForm->ActionNamed(action);
    QVERIFY(Item);
    QCOMPARE(Item->text(), caption);
    QCOMPARE(Item->shortcut(), shortcut);
    // Every listed command must also carry an icon that yields a non-null 16 by 16 pixmap.
    QVERIFY(!Item->icon().pixmap(16, 16).isNull());
}

// Flattens each menu into "Caption: name name - name", with "-" for a separator, and compares the
// whole bar at once. Any added, dropped or moved item changes a string and fails.
void TestMainForm::menusAndToolBarKeepTheirOrder() {
    QStringList Menus;
    for (QAction* Top : MainForm->menuBar()->actions()) {
        QStringList Items;
        // This assumes every top-level action has a menu; a bare action on the bar would give a
        // null menu here.
        for (QAction* Item : Top->menu()->actions())
            Items.append(Item->isSeparator() ? QString("-") : Item->objectName());
        Menus.append(Top->text() + ": " + Items.join(' '));
    }
    QCOMPARE(Menus, (QStringList{"&File: NewgameItem UserItem NewCollectionItem "
                                 "CollectionsFolderItem - ExitItem",
                                 "&Options: ColorsItem EnvironmentItem DifficultyItem",
                                 "&View: MapsMenuItem Scores1 ProgressItem - RefreshItem",
                                 "&Help: About1 ContentsItem - DownloadMenuItem"}));
    QStringList Buttons;
    auto* Bar = MainForm->findChild<QToolBar*>("SpeedPanel");
    for (QAction* Item : Bar->actions())
        Buttons.append(Item->isSeparator() ? QString("-")
                                           : Bar->widgetForAction(Item)->objectName());
    QCOMPARE(Buttons.join(' '),
             QString("NewBtn UserBtn - SpeedButton1 SpeedButton2 "
                     "DifficultySpeedButton - SpeedButton4 SpeedButton5 ProgressBtn - "
                     "SpeedButton3 SpeedButton7 SpeedButton8 - ExitBtn"));
}

void TestMainForm::toolBarHints_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("tooltip");
    QTest::newRow("new") << "NewBtn"
                         << "New Game";
    QTest::newRow("user") << "UserBtn"
                          << "Change User Profile";
    QTest::newRow("colour") << "SpeedButton1"
                            << "Change Background Color";
    QTest::newRow("environment") << "SpeedButton2"
                                 << "Environment Options";
    QTest::newRow("speed") << "DifficultySpeedButton"
                           << "Speed of Game";
    QTest::newRow("browse") << "SpeedButton4"
                            << "Browse Images";
    QTest::newRow("scores") << "SpeedButton5"
                            << "High Scores List";
    QTest::newRow("help") << "SpeedButton3"
                          << "Help";
    QTest::newRow("download") << "SpeedButton7"
                              << "Download Images";
    QTest::newRow("about") << "SpeedButton8"
                           << "About";
    // The hint is expected to stop before any "|"; the status tip, checked below, holds the longer
    // text.
    QTest::newRow("exit: text after | is not shown") << "ExitBtn"
                                                     << "Exit";
}

void TestMainForm::toolBarHints() {
    QFETCH(QString, button);
    QFETCH(QString, tooltip);
    auto* Button = MainForm->findChild<QToolButton*>(button);
    QVERIFY(Button);
    QCOMPARE(Button->toolTip(), tooltip);
    // Every button tells more in the status bar, and its glyph is drawn at
    // the tool bar's size and at twice that for a screen of double density.
    QVERIFY(!Button->statusTip().isEmpty());
    // The expected size comes from the current style's tool-bar metric, so the check follows the
    // platform rather than a fixed number.
    const int Side = MainForm->style()->pixelMetric(QStyle::PM_ToolBarIconSize);
    QCOMPARE(Button->iconSize(), QSize(Side, Side));
    // availableSizes lists only the sizes the icon was built with. On failure the message gives
    // how many sizes were found.
    const QList<QSize> Drawn = Button->icon().availableSizes();
    QVERIFY2(Drawn.contains(QSize(24, 24)) && Drawn.contains(QSize(48, 48)),
             qPrintable(QString::number(Drawn.size())));
}

void TestMainForm::statusBarStartsWithTheScoreCaption() {
    // Panels 1 and 2 are empty before any game; panel 3 holds only the label, with no number yet.
    QCOMPARE(MainForm->StatusPanelText(1), QString());
    QCOMPARE(MainForm->StatusPanelText(2), QString());
    QCOMPARE(MainForm->StatusPanelText(3), QString("Score:"));
}

void TestMainForm::captionAndStatusBarNameThePlayer_data() {
    QTest::addColumn<QString>("player");
    QTest::addColumn<QString>("caption");
    QTest::newRow("at the start") << QString()
                                  << QString::fromUtf8(
                                         "Tandrel \u2013 picture quiz \u2013 default");
    QTest::newRow("after a switch")
        << "Ann" << QString::fromUtf8("Tandrel \u2013 picture quiz \u2013 Ann");
    // A 60-character name is expected in the caption as its first 40 characters followed by one
    // ellipsis (U+2026).
    QTest::newRow("a long name is cut")
        << QString(60, 'x')
        << QString::fromUtf8("Tandrel \u2013 picture quiz \u2013 ") + QString(40, 'x') +
               QChar(0x2026);
}

void TestMainForm::captionAndStatusBarNameThePlayer() {
    QFETCH(QString, player);
    QFETCH(QString, caption);
    MainForm->show();
    if (!player.isEmpty()) {
        // Emitting accepted stands in for confirming the user dialog, so the form rebuilds its
        // caption and panel. The empty row skips this and checks the start state, where the player
        // is "default".
        Controller->SelectUser(player);
        emit UserForm->accepted();
    }
    QCOMPARE(MainForm->windowTitle(), caption);
    auto* Panel = MainForm->findChild<QLabel*>("PlayerPanel");
    QVERIFY(Panel);
    const QString Name = player.isEmpty() ? QString("default") : player;
    // The tooltip always holds the whole name. For the 60-character row it is all 60 characters,
    // even though the label text is cut.
    QCOMPARE(Panel->toolTip(), Name);
    QVERIFY(Panel->text().startsWith("Player: "));
    // The label's text must fit inside the label, so a long name never spills past the panel.
    QVERIFY(Panel->fontMetrics().horizontalAdvance(Panel->text()) <= Panel->contentsRect().width());
    // Switching player leaves the score panel unchanged.
    QCOMPARE(MainForm->StatusPanelText(3), QString("Score:"));
}

void TestMainForm::exitAsksAndOnlyOkLeaves_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("left");
    QTest::newRow("ok") << int(IDOK) << true;
    QTest::newRow("cancel") << int(IDCANCEL) << false;
}

void TestMainForm::exitAsksAndOnlyOkLeaves() {
    QFETCH(int, answer);
    QFETCH(bool, left);
    MainForm->show();
    // The recorder returns this value as the box's result, standing in for the player's click.
    FBoxes->Answer = answer;
    MainForm->ExitItemClick();
    // Exactly one OK/Cancel box must appear, whichever answer is given.
    QCOMPARE(FBoxes->Boxes.size(), 1);
    QCOMPARE(FBoxes->Boxes[0].Text, QString("Are you sure you want to leave?"));
    QCOMPARE(FBoxes->Boxes[0].Caption, QString("Message"));
    QCOMPARE(FBoxes->Boxes[0].Buttons, int(MB_OKCANCEL));
    // On OK the controller is freed and the window hidden. On Cancel both stay.
    QCOMPARE(Controller == nullptr, left);
    QCOMPARE(MainForm->isVisible(), !left);
    if (left)
        QVERIFY(FFolder->ReadBytes("registry.db").size() > 0);
}

void TestMainForm::keyboardShortcutsReachTheirCommands() {
    MainForm->show();
    // Keys reach the window's shortcuts only once it is active, hence the wait before pressing
    // Alt+X.
    MainForm->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(MainForm));
    // Cancel keeps the window open, so only the prompt's text is checked here.
    FBoxes->Answer = IDCANCEL;
    QTest::keyClick(MainForm, Qt::Key_X, Qt::AltModifier);
    QCOMPARE(FBoxes->Texts(), QStringList{"Are you sure you want to leave?"});
}

void TestMainForm::everyCommandHasItsOwnShortcutAndNoneTakesAnAnswerKey() {
    // Most commands could not be reached without the mouse; a bare letter or
    // digit as a shortcut would take the key that chooses an answer.
    QSet<QKeySequence> Seen;
    // Counting the commands makes an empty menu bar fail instead of passing with nothing checked.
    int Commands = 0;
    for (QAction* Top : MainForm->menuBar()->actions())
        for (QAction* Item : Top->menu()->actions()) {
            if (Item->isSeparator())
                continue;
            ++Commands;
            const QKeySequence Key = Item->shortcut();
            QVERIFY2(!Key.isEmpty(), qPrintable(Item->objectName()));
            // Seen spans all menus, so two commands in different menus with the same key still
            // fail here.
            QVERIFY2(!Seen.contains(Key), qPrintable(Key.toString()));
            Seen.insert(Key);
            // Only the first chord of a sequence is examined.
            const QKeyCombination First = Key[0];
            const bool Bare = First.keyboardModifiers() == Qt::NoModifier;
            const Qt::Key Pressed = First.key();
            // A bare F2 or F5 passes and Ctrl+D passes, but a bare A or 7 fails, since those keys
            // answer in the game.
            QVERIFY2(!(Bare && ((Pressed >= Qt::Key_0 && Pressed <= Qt::Key_9) ||
                                (Pressed >= Qt::Key_A && Pressed <= Qt::Key_Z))),
                     qPrintable(Key.toString()));
        }
    QVERIFY(Commands > 0);
}

void TestMainForm::tabNeverStopsOnTheToolBar() {
    // Tab reached a tool-bar button, and Space then ran its command (the
    // colour dialog) instead of answering in the game.
    MainForm->show();
    MainForm->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(MainForm));
    // Tab is sent to whatever holds focus, or to the window when nothing does. After each press,
    // focus may rest on anything except a tool button inside SpeedPanel.
    for (int I = 0; I < 30; ++I) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget()
                                                    : static_cast<QWidget*>(MainForm),
                        Qt::Key_Tab);
        QWidget* Focus = QApplication::focusWidget();
        // A non-tool-button casts to null and passes at once. The message names the focused
        // widget, or is empty when nothing holds focus.
        QVERIFY2(!qobject_cast<QToolButton*>(Focus) ||
                     !MainForm->findChild<QToolBar*>("SpeedPanel")->isAncestorOf(Focus),
                 qPrintable(Focus ? Focus->objectName() : QString()));
    }
}

void TestMainForm::helpAndDownloadOpenThroughTheShell() {
    // A file starting with these bytes acts as the compiled help.
    FFolder->WriteBytes("Tandrel.chm", "ITSF");
    MainForm->ContentsItemClick();
    MainForm->DownloadMenuItemClick();
    // Both commands go to the shell in click order: the help file's full path first, then the
    // download address.
    QCOMPARE(FOpened,
             (QStringList{FFolder->File("Tandrel.chm"), QString::fromLatin1(DownloadAddress)}));

    // Without a viewer for compiled help the HTML pages open instead; asking
    // the desktop which it has does not hold up the window.
    FFolder->WriteBytes("Tandrel.html", "<html></html>");
    FOpened.clear();
    MainForm->ContentsItemClick();
    // An empty list right after the click shows the open is deferred, not done inside the click.
    // QTRY_COMPARE then runs the event loop until one target arrives.
    QVERIFY(FOpened.isEmpty());
    QTRY_COMPARE(FOpened.size(), 1);
    // Either file is accepted, because the choice depends on what the desktop reports it can show.
    QVERIFY(FOpened[0] == FFolder->File("Tandrel.html") ||
            FOpened[0] == FFolder->File("Tandrel.chm"));
    QVERIFY(FBoxes->Boxes.isEmpty());
}

// Each row gives the help files to write, what the shell hook answers, and the expected message,
// with %1 standing for the folder path.
void TestMainForm::helpThatCannotOpenSaysWhereItIs_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("told");
    // With the help gone, or nothing on the desktop to show it, Contents
    // did nothing and said nothing.
    QTest::newRow("no help file") << QStringList() << true
                                  << "The help file Tandrel.chm was not found in %1.";
    QTest::newRow("no viewer") << QStringList{"Tandrel.html"} << false
                               << "No program to show the help was found. The help is in "
                                  "%1Tandrel.html";
}

void TestMainForm::helpThatCannotOpenSaysWhereItIs() {
    QFETCH(QStringList, files);
    QFETCH(bool, opens);
    QFETCH(QString, told);
    for (const QString& File : files)
        FFolder->WriteBytes(File, "help");
    FShellOpens = opens;
    MainForm->ContentsItemClick();
    // The folder path is put into the expected text. Exactly one box must appear, and it must be
    // captioned Help.
    QCOMPARE(FBoxes->Texts(), QStringList{told.arg(FFolder->Path())});
    QCOMPARE(FBoxes->Boxes[0].Caption, QString("Help"));

    FBoxes->Boxes.clear();
    // The same test then makes the download fail too; its message must end with the address
    // itself.
    FShellOpens = false;
    MainForm->DownloadMenuItemClick();
    QCOMPARE(FBoxes->Texts(), QStringList{"No web browser was found. More collections are at " +
                                          QString::fromLatin1(DownloadAddress)});
}

// Each row gives the interface language, the help files present, and the file expected to open. A
// file for the language wins when it exists; otherwise the unmarked file opens, as in the Italian,
// English, empty and missing-German rows.
void TestMainForm::helpOpensInTheInterfaceLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("opened");
    const QStringList AllThree{"Tandrel.html", "Tandrel.de.html", "Tandrel.fr.html"};
    // A German or French player got the English help: Contents knew of no other.
    QTest::newRow("German") << "de" << AllThree << "Tandrel.de.html";
    QTest::newRow("French") << "fr" << AllThree << "Tandrel.fr.html";
    QTest::newRow("German, compiled only")
        << "de" << QStringList{"Tandrel.chm", "Tandrel.de.chm"} << "Tandrel.de.chm";
    QTest::newRow("German help missing") << "de" << QStringList{"Tandrel.html"} << "Tandrel.html";
    QTest::newRow("English") << "en" << AllThree << "Tandrel.html";
    QTest::newRow("C locale") << "" << AllThree << "Tandrel.html";
    QTest::newRow("a language without help") << "it" << AllThree << "Tandrel.html";
}

void TestMainForm::helpOpensInTheInterfaceLanguage() {
    QFETCH(QString, language);
    QFETCH(QStringList, files);
    QFETCH(QString, opened);
    for (const QString& File : files)
        FFolder->WriteBytes(File, "help");
    SetInterfaceLanguage(language);
    MainForm->ContentsItemClick();
    // The language is reset before any comparison, so a failing row does not leave later tests
    // running in German or French.
    SetInterfaceLanguage(QString());
    QCOMPARE(FOpened, QStringList{FFolder->File(opened)});
    QVERIFY(FBoxes->Boxes.isEmpty());
}

// What the help tells a new player: typed into File > User, a new name
// starts with the settings and choices of the player before (it once said
// "the usual settings"), and from then on each keeps their own.
void TestMainForm::aNewPlayerStartsWithTheSettingsOfThePlayerBefore() {
    // Ann's values are saved group by group, so they are stored under her name before the new
    // player is made from them.
    Controller->SelectUser("Ann");
    Controller->SPQ = 20;
    Controller->QPL = 5;
    Controller->ButtonWidth = 150;
    Controller->MarksAsWellAsColours = true;
    Controller->PractiseWhatIMiss = true;
    Controller->RelaxedPlay = true;
    Controller->SelectedFolders.SetStringList({FFolder->File("Birds/")});
    Controller->ExcludedNames.SetStringList({"Crow"});
    Controller->SaveDifficulty();
    Controller->SaveButtonOptions();
    Controller->SaveInterfaceOptions();
    Controller->SaveLists();

    MainForm->UserItemClick();
    QVERIFY(UserForm->isVisible());
    // Typing a name that does not exist and pressing OK is how the dialog creates a new player.
    UserForm->ComboBox1->setEditText("Cleo");
    UserForm->OKButton->click();
    QCOMPARE(Controller->UserName, QString("Cleo"));
    QCOMPARE(Controller->SPQ, 20);
    QCOMPARE(Controller->QPL, 5);
    QCOMPARE(Controller->ButtonWidth, 150);
    QCOMPARE(Controller->SelectedFolders.ToStringList(), QStringList{FFolder->File("Birds/")});
    QCOMPARE(Controller->ExcludedNames.ToStringList(), QStringList{"Crow"});
    {
        // A fresh options form reads its check boxes from the controller. The three flags set for
        // Ann must show ticked, and the misses box must stay unticked.
        TTorvikColorForm Environment;
        Environment.show();
        for (const char* Box : {"MarksCheckBox", "PractiseCheckBox", "RelaxedCheckBox"})
            QVERIFY2(Environment.findChild<QCheckBox*>(Box)->isChecked(), Box);
        QVERIFY(!Environment.findChild<QCheckBox*>("MissesCheckBox")->isChecked());
    }

    // Cleo's changed values are saved and then both players are reloaded. Ann keeps 20 and relaxed
    // play, while Cleo keeps 7 and not relaxed, so each player's settings are stored apart.
    Controller->SPQ = 7;
    Controller->RelaxedPlay = false;
    Controller->SaveDifficulty();
    Controller->SaveInterfaceOptions();
    Controller->SelectUser("Ann");
    QCOMPARE(Controller->SPQ, 20);
    QVERIFY(Controller->RelaxedPlay);
    Controller->SelectUser("Cleo");
    QCOMPARE(Controller->SPQ, 7);
    QVERIFY(!Controller->RelaxedPlay);
}

// Walks every node of the browse tree in ForEachNode order and collects its first-column text, for
// example "Birds/".
QStringList TestMainForm::TreeCaptions() const {
    QStringList Captions;
    MainForm->BrowsePanel()->Tree()->ForEachNode(
        [&](TTreeNode* Node) { Captions << Node->text(0); });
    return Captions;
}

// The same walk as TreeCaptions, but it keeps only nodes whose state is csChecked.
QStringList TestMainForm::TickedCaptions() const {
    QStringList Captions;
    MainForm->BrowsePanel()->Tree()->ForEachNode([&](TTreeNode* Node) {
        if (TSimpleBrowseDCTreeView::NodeState(Node) == csChecked)
            Captions << Node->text(0);
    });
    return Captions;
}

// Folders put in, removed or renamed while the game ran stayed unseen until
// a restart; F5 shows them, the player's ticks and selection kept.
void TestMainForm::refreshShowsTheCollectionFoldersAsTheyAreNow() {
    MainForm->show();
    MainForm->activateWindow();
    // F5 reaches the Refresh shortcut only in the active window.
    QVERIFY(QTest::qWaitForWindowActive(MainForm));
    TSimpleBrowseDCTreeView& Tree = *MainForm->BrowsePanel()->Tree();
    // The number is how many pictures the collection gets; the list view check below relies on it.
    QVERIFY(FFolder->MakeCollection("Birds", 8));
    QVERIFY(FFolder->MakeCollection("Cards", 8));
    QTest::keyClick(MainForm, Qt::Key_F5);
    QCOMPARE(TreeCaptions(), (QStringList{"Birds/", "Cards/"}));
    // Ticked as a player ticks: the lists are saved at once.
    Tree.UncheckAll();
    Tree.ToggleCheck(Tree.FirstNode());
    Tree.SetSelected(Tree.NextNode(Tree.FirstNode()));

    QVERIFY(FFolder->MakeCollection("Animals", 8));
    // The old Cards folder becomes Decks, and a new Cards with 3 pictures takes its name.
    QVERIFY(QDir().rename(FFolder->File("Cards"), FFolder->File("Decks")));
    QVERIFY(FFolder->MakeCollection("Cards", 3));
    QTest::keyClick(MainForm, Qt::Key_F5);
    QCOMPARE(TreeCaptions(), (QStringList{"Animals/", "Birds/", "Cards/", "Decks/"}));
    // The tick stays on Birds. Decks, though it holds the old Cards pictures, comes in unticked.
    QCOMPARE(TickedCaptions(), QStringList{"Birds/"});
    // The folder of the selected collection holds a new one of its name.
    QCOMPARE(Tree.Selected()->text(0), QString("Cards/"));
    // Three items show that the list now holds the new Cards folder, not the eight pictures of the
    // old one.
    QCOMPARE(MainForm->BrowsePanel()->ListView()->topLevelItemCount(), 3);
    QVERIFY(FBoxes->Boxes.isEmpty());
}

void TestMainForm::duringAGameTheTreeWaitsForBrowseMode_data() {
    QTest::addColumn<bool>("byRefresh");
    // False calls CollectionFoldersChanged directly, as the folder watcher would. True goes
    // through the Refresh command.
    QTest::newRow("the watcher reports") << false;
    QTest::newRow("F5") << true;
}

// The browse panel's grid counts each right answer of a game: a tree built
// anew during a level would change the game's scoring under it.
void TestMainForm::duringAGameTheTreeWaitsForBrowseMode() {
    QFETCH(bool, byRefresh);
    QVERIFY(FFolder->MakeCollection("Birds", 40));
    MainForm->RefreshItemClick();
    TSimpleBrowseDCTreeView& Tree = *MainForm->BrowsePanel()->Tree();
    Tree.UncheckAll();
    Tree.ToggleCheck(Tree.FirstNode());
    Tree.SetSelected(Tree.FirstNode());
    MainForm->NewgameItemClick();
    QVERIFY(CurrentGame);
    // Firing the level timer by hand brings the quiz panel forward without waiting.
    MainForm->StartLevelTimerTimer();
    QCOMPARE(MainForm->CurrentPanel(), MainForm->QuizPanel());
    // The grid's image count at level start, which must not move while the game runs.
    const int Counted = MainForm->BrowsePanel()->Grid()->ImageCount();

    QVERIFY(FFolder->MakeCollection("Animals", 8));
    if (byRefresh)
        MainForm->RefreshItemClick();
    else
        MainForm->BrowsePanel()->CollectionFoldersChanged();
    // A new folder appeared, yet the tree still shows only Birds, and the grid's count is
    // untouched.
    QCOMPARE(TreeCaptions(), QStringList{"Birds/"});
    QCOMPARE(MainForm->BrowsePanel()->Grid()->ImageCount(), Counted);

    // Ending the game applies the held-back rebuild. Animals now shows, and the tick and selection
    // stay on Birds.
    MainForm->QuizPanel()->EndGame();
    QVERIFY(!CurrentGame);
    QCOMPARE(TreeCaptions(), (QStringList{"Animals/", "Birds/"}));
    QCOMPARE(TickedCaptions(), QStringList{"Birds/"});
    QCOMPARE(Tree.Selected()->text(0), QString("Birds/"));
}

void TestMainForm::collectionsFolderThatCannotOpenSaysWhereItIs() {
    // Without a file manager the command did nothing and said nothing.
    FShellOpens = false;
    MainForm->CollectionsFolderItemClick();
    // The hook is still asked, with the folder path as given. The message then shows that path
    // with native separators.
    QCOMPARE(FOpened, QStringList{FFolder->Path()});
    QCOMPARE(FBoxes->Texts(),
             QStringList{"No program to show folders was found. Put your own collections in " +
                         QDir::toNativeSeparators(FFolder->Path())});
}

void TestMainForm::newCollectionIsCopiedAndShownSelected() {
    QVERIFY(FFolder->MakeCollection("Cards", 8));
    MainForm->RefreshItemClick();
    // The source folder and its pictures are removed when Sources goes out of scope at the end of
    // the test.
    QTemporaryDir Sources;
    QStringList Pictures;
    for (const char* Name : {"robin.png", "wren.jpg", "tit.bmp"}) {
        QImage Picture(8, 8, QImage::Format_RGB32);
        Picture.fill(Qt::darkGreen);
        Pictures << Sources.filePath(Name);
        QVERIFY(Picture.save(Pictures.back()));
    }
    // A .jpg holding plain text, so copying must reject it by its content rather than by its
    // extension.
    const QString Damaged = Sources.filePath("damaged.jpg");
    QFile Bytes(Damaged);
    QVERIFY(Bytes.open(QIODevice::WriteOnly));
    Bytes.write("no picture at all");
    Bytes.close();
    // Stands in for the file dialog and returns the three pictures plus the damaged file.
    MainForm->AskNewCollectionPictures = [&] { return Pictures + QStringList{Damaged}; };
    // A name that is no folder's is refused and asked again; the one that
    // exists gets a number.
    QStringList Names{"..", "Cards"};
    QStringList Offered;
    // Records each name offered, then answers with the next one from Names. Returning true means
    // the player confirmed.
    MainForm->AskNewCollectionName = [&](QString& Name) {
        Offered << Name;
        Name = Names.takeFirst();
        return true;
    };

    MainForm->NewCollectionItemClick();

    // The first name offered is the source folder's own name.
    QCOMPARE(Offered.first(), QFileInfo(Sources.path()).fileName());
    QCOMPARE(Offered.size(), 2);
    // Two boxes appear: the first for the refused "..", the second listing the one file that was
    // skipped.
    QCOMPARE(FBoxes->Boxes.size(), 2);
    QCOMPARE(FBoxes->Boxes[1].Text,
             "These files cannot be read as pictures and were not copied:\n" +
                 QDir::toNativeSeparators(Damaged));
    // Only the three readable pictures are copied, under their own names, into "Cards 2", because
    // "Cards" already exists.
    QCOMPARE(QDir(FFolder->File("Cards 2")).entryList(QDir::Files, QDir::Name),
             (QStringList{"robin.png", "tit.bmp", "wren.jpg"}));
    QCOMPARE(TreeCaptions(), (QStringList{"Cards/", "Cards 2/"}));
    // The tree is rebuilt with the new collection, and that collection is selected.
    QCOMPARE(MainForm->BrowsePanel()->Tree()->Selected()->text(0), QString("Cards 2/"));
}

void TestMainForm::newCollectionAsksNothingDuringAGame() {
    QVERIFY(FFolder->MakeCollection("Birds", 40));
    MainForm->RefreshItemClick();
    TSimpleBrowseDCTreeView& Tree = *MainForm->BrowsePanel()->Tree();
    Tree.UncheckAll();
    Tree.ToggleCheck(Tree.FirstNode());
    Tree.SetSelected(Tree.FirstNode());
    // A game is running, without the level timer fired, when the command is given.
    MainForm->NewgameItemClick();
    QVERIFY(CurrentGame);
    bool Asked = false;
    MainForm->AskNewCollectionPictures = [&] {
        Asked = true;
        return QStringList();
    };
    MainForm->NewCollectionItemClick();
    // During a game the command returns before asking for pictures, so the hook never runs.
    QVERIFY(!Asked);
}

// QTEST_MAIN supplies main, which creates the application and runs every private slot in order.
QTEST_MAIN(TestMainForm)
#include "test_mainform.moc"
