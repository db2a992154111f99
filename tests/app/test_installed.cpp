// SPDX-License-Identifier: GPL-3.0-or-later
// A game installed where the player cannot write (a package under /usr, a
// read-only share): each player's settings, lists and scores go to
// $XDG_DATA_HOME/tandrel, whose subfolders are the player's own collections
// beside the installed ones. A game folder the player can write keeps
// everything beside the executable, as it always has.

#include "app/Forms.h"
#include "app/OwnFolderNotice.h"
#include "app/uOrbantMainForm.h"
#include "browse/ListBrowsePanel.h"
#include "browse/PictureLoader.h"
#include "browse/SimpleBrowseDCTreeView.h"
#include "core/ExeFolder.h"
#include "faults/FaultFixtures.h"
#include "game/uGame.h"
#include "journal/JournalService.h"
#include "quiz/QuizBrowsePanel.h"
#include "scores/ScoreTable.h"
#include "scores/uScoreForm.h"
#include "settings/KelmReg.h"
#include "settings/uVeskController.h"
#include "TestSupport.h"
#include "widgets/Desktop.h"

#include <optional>
#include <QAbstractButton>
#include <QAction>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const auto OpenRights = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
const auto ReadOnlyRights = QFile::ReadOwner | QFile::ExeOwner;

// Small pictures p01.bmp, ... in Root/Name/, captioned "<Caption> 1", ...
bool MakeCollectionIn(const QString& Root, const QString& Name, int Pictures,
                      const QString& Caption) {
    const QString Folder = Root + Name + QLatin1Char('/');
    if (!QDir().mkpath(Folder))
        return false;
    QByteArray Index;
    for (int I = 1; I <= Pictures; ++I) {
        QImage Picture(8, 8, QImage::Format_RGB32);
        Picture.fill(QColor::fromHsv((I * 37) % 360, 200, 200));
        const QString File = QStringLiteral("p%1.bmp").arg(I, 2, 10, QLatin1Char('0'));
        if (!Picture.save(Folder + File))
            return false;
        Index += QStringLiteral("%1=%2 %3\r\n").arg(File, Caption).arg(I).toUtf8();
    }
    QFile Out(Folder + QStringLiteral("index.txt"));
    return Out.open(QIODevice::WriteOnly) && Out.write(Index) == Index.size();
}

// A game folder with the installed collections Animals and Birds and the
// game's own Sounds/, a home and a data home of the player's own. Installed:
// the game folder is read-only before the game decides where the player's
// files go, as after a package installed it.
class TGameSetup {
public:
    // BeforeStart, when given, finds the data home as a new player would
    // and may put something there before the game looks.
    explicit TGameSetup(bool Installed,
                        const std::function<void(const QString& DataHome)>& BeforeStart = {})
        : FHome("HOME", QFile::encodeName(FScratch.filePath(QStringLiteral("home")))),
          FDataHome("XDG_DATA_HOME", QFile::encodeName(DataHome())) {
        QDir().mkpath(FScratch.filePath(QStringLiteral("home")));
        TPictureLoader::Instance().Clear();
        Folder.MakeCollection(QStringLiteral("Animals"), 6);
        Folder.MakeCollection(QStringLiteral("Birds"), 6);
        Folder.WriteBytes(QStringLiteral("Sounds/No2.Wav"), "RIFF");
        if (Installed)
            QFile::setPermissions(Folder.Path(), ReadOnlyRights);
        if (BeforeStart) {
            QDir().mkpath(DataHome());
            BeforeStart(DataHome());
        }
        // Decided as at a start from this folder.
        SetExeFolder(Folder.Path());
    }
    ~TGameSetup() {
        FreeController();
        QFile::setPermissions(Folder.Path(), OpenRights);
        QFile::setPermissions(OwnFolder(), OpenRights);
    }
    TGameSetup(const TGameSetup&) = delete;
    TGameSetup& operator=(const TGameSetup&) = delete;

    QString DataHome() const { return FScratch.filePath(QStringLiteral("data")); }
    QString OwnFolder() const { return DataHome() + QStringLiteral("/tandrel/"); }

    TGameFolder Folder;
    TBoxRecorder Boxes;

private:
    QTemporaryDir FScratch;
    TEnvironmentValue FHome;
    TEnvironmentValue FDataHome;
};

QStringList TopCaptions(const TSimpleBrowseDCTreeView& Tree) {
    QStringList Captions;
    for (int I = 0; I < Tree.topLevelItemCount(); ++I)
        Captions << Tree.topLevelItem(I)->text(0);
    return Captions;
}

QStringList TopPaths(const TSimpleBrowseDCTreeView& Tree) {
    QStringList Paths;
    for (int I = 0; I < Tree.topLevelItemCount(); ++I)
        Paths << TSimpleBrowseDCTreeView::FolderPath(Tree.topLevelItem(I));
    return Paths;
}

TTreeNode* TopNode(const TSimpleBrowseDCTreeView& Tree, const QString& Caption) {
    for (int I = 0; I < Tree.topLevelItemCount(); ++I)
        if (Tree.topLevelItem(I)->text(0) == Caption)
            return Tree.topLevelItem(I);
    return nullptr;
}

std::unique_ptr<TListBrowsePanel> ShownBrowsePanel() {
    auto Panel = std::make_unique<TListBrowsePanel>();
    Panel->resize(900, 700);
    Panel->ShowPanel();
    return Panel;
}
} // namespace

class TestInstalled : public QObject {
    Q_OBJECT

private slots:
    void theUserFolderIsChosenByWhetherTheGameFolderTakesFiles_data();
    void theUserFolderIsChosenByWhetherTheGameFolderTakesFiles();
    void settingsListsAndScoresGoToTheUserFolder_data();
    void settingsListsAndScoresGoToTheUserFolder();
    void anOwnFolderNotThePlayersAloneIsTightenedOrRefused_data();
    void anOwnFolderNotThePlayersAloneIsTightenedOrRefused();
    void aRefusedSaveNamesTheFolderUsed();
    void theTreeShowsTheOwnCollectionsBesideTheInstalled_data();
    void theTreeShowsTheOwnCollectionsBesideTheInstalled();
    void aChosenOwnCollectionSurvivesARestartAndPlays();
    void theFirstStartTellsWhereOwnPicturesGoOnce_data();
    void theFirstStartTellsWhereOwnPicturesGoOnce();
    void theCollectionsFolderCommandOpensWhereOwnCollectionsGo_data();
    void theCollectionsFolderCommandOpensWhereOwnCollectionsGo();
};

void TestInstalled::theUserFolderIsChosenByWhetherTheGameFolderTakesFiles_data() {
    QTest::addColumn<int>("gameFolderRights");
    QTest::addColumn<QString>("dataHome"); // below the scratch folder; empty: unset
    QTest::addColumn<QString>("expected"); // "game", or below the scratch folder
    QTest::newRow("writable game folder") << 0700 << "data"
                                          << "game";
    QTest::newRow("read-only game folder") << 0500 << "data"
                                           << "data/tandrel/";
    QTest::newRow("data home not set") << 0500 << ""
                                       << "home/.local/share/tandrel/";
    QTest::newRow("data home not a folder") << 0500 << "file"
                                            << "game";
    // Decided by asking the rights (QFileInfo::isWritable, access()) instead
    // of making a file, this folder was taken: it may be written to, but not
    // entered, so no file can be made in it.
    QTest::newRow("game folder writable but not to be entered") << 0600 << "data"
                                                                << "data/tandrel/";
}

void TestInstalled::theUserFolderIsChosenByWhetherTheGameFolderTakesFiles() {
    QFETCH(int, gameFolderRights);
    QFETCH(QString, dataHome);
    QFETCH(QString, expected);
    RUN_AS_ORDINARY_USER_IF(gameFolderRights != 0700);
    QTemporaryDir Scratch;
    const QString Root = Scratch.path() + QLatin1Char('/');
    QVERIFY(QDir().mkpath(Root + "home"));
    QFile File(Root + "file");
    QVERIFY(File.open(QIODevice::WriteOnly));
    File.close();
    TEnvironmentValue Home("HOME", QFile::encodeName(Root + "home"));
    TEnvironmentValue DataHome(
        "XDG_DATA_HOME", dataHome.isEmpty() ? QByteArray() : QFile::encodeName(Root + dataHome));
    const QString Game = Root + "game/";
    QVERIFY(QDir().mkpath(Game));
    QCOMPARE(::chmod(QFile::encodeName(Game).constData(), mode_t(gameFolderRights)), 0);
    const auto Restore = qScopeGuard([&] {
        QFile::setPermissions(Game, OpenRights);
        SetExeFolder(QString());
    });

    SetExeFolder(Game);
    const QString Wanted = expected == "game" ? Game : Root + expected;
    QCOMPARE(UserFolder(), Wanted);
    QCOMPARE(UsesOwnUserFolder(), expected != "game");
    // Asking made nothing in the game folder (the test file is gone again).
    QCOMPARE(FilesBelow(Game), QStringList());
    if (expected != "game") {
        // The player's name, scores and pictures are for the player's eyes.
        struct stat Info {};
        QCOMPARE(::stat(QFile::encodeName(Wanted).constData(), &Info), 0);
        QCOMPARE(Info.st_mode & 0777, mode_t(0700));
    } else {
        QVERIFY(!QFileInfo::exists(Root + "data/tandrel"));
    }

    // The next start finds the folder the first one made, and takes it.
    SetExeFolder(QString());
    SetExeFolder(Game);
    QCOMPARE(UserFolder(), Wanted);

    // Decided once: a folder that turns read-only later does not move the
    // player's files in the middle of a run.
    QFile::setPermissions(Game, gameFolderRights == 0700 ? ReadOnlyRights : OpenRights);
    QCOMPARE(UserFolder(), Wanted);
}

void TestInstalled::settingsListsAndScoresGoToTheUserFolder_data() {
    QTest::addColumn<bool>("installed");
    QTest::newRow("game folder the player can write") << false;
    QTest::newRow("installed for everyone") << true;
}

void TestInstalled::settingsListsAndScoresGoToTheUserFolder() {
    // Installed read-only, nothing the player chose was kept: every save
    // failed with "settings not kept", at every start again.
    QFETCH(bool, installed);
    RUN_AS_ORDINARY_USER_IF(installed);
    TGameSetup Game(installed);
    const QString Kept = installed ? Game.OwnFolder() : Game.Folder.Path();
    const QStringList InstalledFiles = FilesBelow(Game.Folder.Path());

    CreateController();
    Controller->SelectUser(QStringLiteral("ann"));
    Controller->ButtonWidth = 250;
    Controller->SaveButtonOptions();
    Controller->SelectedFolders.SetStringList({Game.Folder.File("Birds/")});
    Controller->ExcludeName(QStringLiteral("Birds 2"));
    Controller->SaveLists();
    {
        TScoreForm Scores;
        Scores.AddScore(QStringLiteral("ann"), 57);
        QVERIFY(Scores.SaveScores());
    }
    Controller->RecordUserForNextStart();
    FreeController();

    QCOMPARE(Game.Boxes.Texts(), QStringList());
    for (const char* File : {"registry.db", "ann.hsl", "ann.exl", "score.dat"})
        QVERIFY2(QFileInfo::exists(Kept + QString::fromLatin1(File)), File);
    QCOMPARE(ScoreFileName(), Kept + "score.dat");
    if (installed) {
        QCOMPARE(FilesBelow(Game.Folder.Path()), InstalledFiles);
    } else {
        // Nothing of the player's goes anywhere else.
        QVERIFY(!QFileInfo::exists(Game.DataHome()));
    }

    // The next start is ann's, with what she chose.
    CreateController();
    QCOMPARE(Controller->UserName, QString("ann"));
    QCOMPARE(Controller->ButtonWidth, 250);
    QCOMPARE(Controller->SelectedFolders.ToStringList(), QStringList{Game.Folder.File("Birds/")});
    QCOMPARE(Controller->ExcludedNames.ToStringList(), QStringList{"Birds 2"});
    TScoreForm Scores;
    QCOMPARE(Scores.Table().Count(), 1);
}

void TestInstalled::anOwnFolderNotThePlayersAloneIsTightenedOrRefused_data() {
    QTest::addColumn<QString>("found"); // what stands where the player's folder goes
    QTest::addColumn<bool>("taken");
    QTest::newRow("a folder open to every user") << "open to all" << true;
    QTest::newRow("a folder open to the group") << "open to the group" << true;
    QTest::newRow("a link to a folder elsewhere") << "link" << false;
    QTest::newRow("a link to nowhere") << "dangling link" << false;
    QTest::newRow("a file") << "file" << false;
    QTest::newRow("another user's folder open to every user") << "another user's" << false;
}

void TestInstalled::anOwnFolderNotThePlayersAloneIsTightenedOrRefused() {
    // An existing ~/.local/share/tandrel was used as it stood: a link to
    // another user's folder, or a folder open to every user, got the
    // player's settings, lists, scores and journal for others to read and
    // change.
    QFETCH(QString, found);
    QFETCH(bool, taken);
    // Another user's folder for the player to find is made by root, before
    // the test goes on with the player's rights.
    QTemporaryDir ForeignHome;
    std::optional<TEnvironmentValue> Foreign;
    if (found == "another user's") {
        if (::geteuid() == 0) {
            const QByteArray Folder = QFile::encodeName(ForeignHome.filePath("tandrel"));
            QCOMPARE(::chmod(QFile::encodeName(ForeignHome.path()).constData(), 0755), 0);
            QCOMPARE(::mkdir(Folder.constData(), 0777), 0);
            QCOMPARE(::chmod(Folder.constData(), 0777), 0);
            Foreign.emplace("TANDREL_TEST_FOREIGN_DATA_HOME",
                            QFile::encodeName(ForeignHome.path()));
        } else if (qEnvironmentVariableIsEmpty("TANDREL_TEST_FOREIGN_DATA_HOME")) {
            QSKIP("only root can make another user's folder for the player to find");
        }
    }
    RUN_AS_ORDINARY_USER_IF(true);

    QString Own;
    QString Elsewhere;
    TGameSetup Game(true, [&](const QString& DataHome) {
        Own = DataHome + QStringLiteral("/tandrel/");
        const QByteArray Native = QFile::encodeName(Own.chopped(1));
        Elsewhere = QFileInfo(DataHome).path() + QStringLiteral("/elsewhere/");
        QDir().mkpath(Elsewhere);
        if (found == "open to all" || found == "open to the group") {
            QDir().mkpath(Own);
            ::chmod(Native.constData(), found == "open to all" ? 0777 : 0770);
        } else if (found == "link") {
            ::symlink(QFile::encodeName(Elsewhere).constData(), Native.constData());
        } else if (found == "dangling link") {
            ::symlink(QFile::encodeName(Elsewhere + "gone").constData(), Native.constData());
        } else if (found == "file") {
            QFile File(Own.chopped(1));
            if (File.open(QIODevice::WriteOnly))
                File.write("mine");
        } else {
            const QString Theirs = qEnvironmentVariable("TANDREL_TEST_FOREIGN_DATA_HOME");
            qputenv("XDG_DATA_HOME", QFile::encodeName(Theirs));
            Own = Theirs + QStringLiteral("/tandrel/");
            Elsewhere = Own;
        }
    });
    const QStringList GameFiles = FilesBelow(Game.Folder.Path());
    const QStringList ElsewhereFiles = FilesBelow(Elsewhere);

    QCOMPARE(UserFolder(), taken ? Own : Game.Folder.Path());
    if (taken) {
        struct stat Info {};
        QCOMPARE(::stat(QFile::encodeName(Own).constData(), &Info), 0);
        QCOMPARE(Info.st_mode & 0777, mode_t(0700));
        QCOMPARE(Game.Boxes.Texts(), QStringList());
        return;
    }
    // Told once, naming the folder; the game runs on defaults.
    QCOMPARE(Game.Boxes.Texts().size(), 1);
    QVERIFY2(Game.Boxes.Texts().first().contains(QDir::toNativeSeparators(Own)),
             qPrintable(Game.Boxes.Texts().first()));
    CreateController();
    QCOMPARE(Controller->UserName, QString("default"));
    QCOMPARE(Controller->SPQ, 12);

    // Nothing the player does is written anywhere, nor told of again.
    Controller->SPQ = 9;
    Controller->SaveDifficulty();
    Controller->SelectedFolders.SetStringList({Game.Folder.File("Birds/")});
    Controller->SaveLists();
    {
        TScoreForm Scores;
        Scores.AddScore(QStringLiteral("default"), 57);
        QVERIFY(!Scores.SaveScores());
    }
    Journal().Post([](TJournal&) {});
    Journal().Flush();
    QCoreApplication::processEvents();
    CloseJournal();
    QCOMPARE(Game.Boxes.Texts().size(), 1);
    QCOMPARE(FilesBelow(Game.Folder.Path()), GameFiles);
    QCOMPARE(FilesBelow(Elsewhere), ElsewhereFiles);
    if (found == "file")
        QCOMPARE(QFileInfo(Own.chopped(1)).size(), qint64(4));
}

void TestInstalled::aRefusedSaveNamesTheFolderUsed() {
    // The notice of settings not kept named the game folder, where the game
    // had not even tried to write.
    RUN_AS_ORDINARY_USER_IF(true);
    TGameSetup Game(true);
    CreateController();
    Controller->SPQ = 9;
    Controller->SaveDifficulty();
    QCOMPARE(Game.Boxes.Texts(), QStringList());
    QVERIFY(QFile::setPermissions(Game.OwnFolder(), ReadOnlyRights));
    QVERIFY(QFile::setPermissions(TKelmReg::DatabaseFile(), QFile::ReadOwner));
    Controller->SPQ = 10;
    Controller->SaveDifficulty();
    QCOMPARE(Game.Boxes.Texts().size(), 1);
    const QString Text = Game.Boxes.Texts().first();
    QVERIFY2(Text.startsWith("Settings and choices cannot be saved in " +
                             QDir::toNativeSeparators(Game.OwnFolder()) + " ("),
             qPrintable(Text));
    QFile::setPermissions(TKelmReg::DatabaseFile(), QFile::ReadOwner | QFile::WriteOwner);
}

void TestInstalled::theTreeShowsTheOwnCollectionsBesideTheInstalled_data() {
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("folders"); // "game:" or "own:" and the folder
    QTest::newRow("game folder the player can write")
        << false << QStringList{"Animals/", "Birds/"}
        << QStringList{"game:Animals/", "game:Birds/"};
    // The player's Sounds is a collection: only the game's own is not.
    QTest::newRow("installed for everyone")
        << true << QStringList{"Animals/", "Birds/", "Animals (mine)/", "Sounds (mine)/"}
        << QStringList{"game:Animals/", "game:Birds/", "own:Animals/", "own:Sounds/"};
}

void TestInstalled::theTreeShowsTheOwnCollectionsBesideTheInstalled() {
    QFETCH(bool, installed);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, folders);
    RUN_AS_ORDINARY_USER_IF(installed);
    TGameSetup Game(installed);
    if (installed) {
        QVERIFY(MakeCollectionIn(Game.OwnFolder(), "Animals", 6, "Pet"));
        QVERIFY(MakeCollectionIn(Game.OwnFolder(), "Sounds", 6, "Drum"));
    }
    CreateController();
    auto Panel = ShownBrowsePanel();

    QCOMPARE(TopCaptions(*Panel->Tree()), captions);
    QStringList Expected;
    for (const QString& Folder : folders)
        Expected << (Folder.startsWith("own:") ? Game.OwnFolder() : Game.Folder.Path()) +
                        Folder.section(QLatin1Char(':'), 1);
    QCOMPARE(TopPaths(*Panel->Tree()), Expected);

    // Each opens its own pictures.
    Panel->Tree()->SetSelected(TopNode(*Panel->Tree(), "Animals/"));
    QCOMPARE(Panel->Grid()->GetCaption(0), QString("Animals 1"));
    if (installed) {
        Panel->Tree()->SetSelected(TopNode(*Panel->Tree(), "Animals (mine)/"));
        QCOMPARE(Panel->Grid()->GetCaption(0), QString("Pet 1"));
    }

    // The first hint says where a collection of one's own goes.
    const QString Hint = TListBrowsePanel::FirstStartHintText();
    QVERIFY2(installed ? Hint.endsWith("put a folder of pictures in " +
                                       QDir::toNativeSeparators(Game.OwnFolder()))
                       : Hint.endsWith("put a folder of pictures beside the game."),
             qPrintable(Hint));
}

void TestInstalled::aChosenOwnCollectionSurvivesARestartAndPlays() {
    RUN_AS_ORDINARY_USER_IF(true);
    TGameSetup Game(true);
    QVERIFY(MakeCollectionIn(Game.OwnFolder(), "Animals", 6, "Pet"));
    QVERIFY(MakeCollectionIn(Game.OwnFolder(), "Family", 6, "Cousin"));
    CreateController();
    {
        auto Panel = ShownBrowsePanel();
        TSimpleBrowseDCTreeView& Tree = *Panel->Tree();
        const QStringList Wanted = {"Birds/", "Animals (mine)/"};
        for (const QString& Caption : TopCaptions(Tree)) {
            TTreeNode* Node = TopNode(Tree, Caption);
            if ((TSimpleBrowseDCTreeView::NodeState(Node) == csChecked) != Wanted.contains(Caption))
                Tree.ToggleCheck(Node);
        }
        Tree.SetSelected(TopNode(Tree, "Animals (mine)/"));
        Panel->HidePanel();
    }
    Controller->RecordUserForNextStart();
    FreeController();
    QCOMPARE(Game.Boxes.Texts(), QStringList());

    CreateController();
    {
        auto Panel = ShownBrowsePanel();
        TSimpleBrowseDCTreeView& Tree = *Panel->Tree();
        QStringList Checked;
        for (const QString& Caption : TopCaptions(Tree))
            if (TSimpleBrowseDCTreeView::NodeState(TopNode(Tree, Caption)) == csChecked)
                Checked << Caption;
        QCOMPARE(Checked, (QStringList{"Birds/", "Animals (mine)/"}));
        QVERIFY(Tree.Selected());
        QCOMPARE(Tree.Selected()->text(0), QString("Animals (mine)/"));
        QCOMPARE(TSimpleBrowseDCTreeView::FolderPath(Tree.Selected()),
                 Game.OwnFolder() + "Animals/");
        QCOMPARE(Panel->Grid()->GetCaption(0), QString("Pet 1"));
        Panel->HidePanel();
    }

    // A level draws from the chosen collections of both folders, and from
    // no other.
    Controller->QPL = 3;
    SetCurrentGame(Controller->CreateGame());
    const auto Free = qScopeGuard([] { FreeCurrentGame(); });
    TQuizBrowsePanel Quiz;
    Quiz.resize(800, 600);
    Quiz.ShowPanel();
    QStringList From;
    for (const QString& Entry : Quiz.PoolEntries().ToStringList()) {
        const QString Folder = Entry.left(Entry.lastIndexOf('/') + 1);
        if (!From.contains(Folder))
            From << Folder;
    }
    From.sort();
    QStringList Expected = {Game.Folder.File("Birds/"), Game.OwnFolder() + "Animals/"};
    Expected.sort();
    QCOMPARE(From, Expected);
    Quiz.HidePanel();
}

void TestInstalled::theFirstStartTellsWhereOwnPicturesGoOnce_data() {
    QTest::addColumn<bool>("installed");
    QTest::addColumn<bool>("openFolder");
    QTest::addColumn<int>("notices");
    QTest::newRow("game folder the player can write") << false << false << 0;
    QTest::newRow("installed, closed with OK") << true << false << 1;
    QTest::newRow("installed, folder opened") << true << true << 1;
}

void TestInstalled::theFirstStartTellsWhereOwnPicturesGoOnce() {
    QFETCH(bool, installed);
    QFETCH(bool, openFolder);
    QFETCH(int, notices);
    RUN_AS_ORDINARY_USER_IF(installed);
    TGameSetup Game(installed);
    QStringList Shown;
    QStringList Opened;
    SetOwnFolderNoticeExecutor([&](QMessageBox& Box) -> QAbstractButton* {
        Shown << Box.text();
        QAbstractButton* Open = nullptr;
        for (QAbstractButton* Button : Box.buttons())
            if (Button->text() == "Open Folder")
                Open = Button;
        if (!Open || Box.defaultButton() != Box.button(QMessageBox::Ok))
            return nullptr;
        return openFolder ? Open : Box.button(QMessageBox::Ok);
    });
    SetShellOpenHook([&](const QString& Target) {
        Opened << Target;
        return true;
    });
    const auto Unhook = qScopeGuard([] {
        SetOwnFolderNoticeExecutor({});
        SetShellOpenHook({});
    });

    for (int Start = 0; Start < 2; ++Start) {
        CreateController();
        TellWhereOwnCollectionsGo();
        TellWhereOwnCollectionsGo();
        FreeController();
    }
    QCOMPARE(Shown.size(), notices);
    QCOMPARE(Game.Boxes.Texts(), QStringList());
    if (notices)
        QVERIFY2(
            Shown.first().contains("\n\n" + QDir::toNativeSeparators(Game.OwnFolder()) + "\n\n"),
            qPrintable(Shown.first()));
    QCOMPARE(Opened, openFolder ? QStringList{Game.OwnFolder()} : QStringList());
}

void TestInstalled::theCollectionsFolderCommandOpensWhereOwnCollectionsGo_data() {
    QTest::addColumn<bool>("installed");
    QTest::newRow("game folder the player can write") << false;
    QTest::newRow("installed") << true;
}

// The player had no way from the game to the folder a collection of their
// own goes in, and a folder put there showed only after a restart.
void TestInstalled::theCollectionsFolderCommandOpensWhereOwnCollectionsGo() {
    QFETCH(bool, installed);
    RUN_AS_ORDINARY_USER_IF(installed);
    TGameSetup Game(installed);
    QStringList Opened;
    SetShellOpenHook([&](const QString& Target) {
        Opened << Target;
        return true;
    });
    const auto Unhook = qScopeGuard([] {
        DestroyForms();
        SetShellOpenHook({});
    });
    CreateController();
    CreateForms();
    QAction* Command = MainForm->ActionNamed(QStringLiteral("CollectionsFolderItem"));
    QVERIFY(Command);
    Command->trigger();
    const QString Expected = installed ? Game.OwnFolder() : Game.Folder.Path();
    QCOMPARE(Opened, QStringList{Expected});
    QCOMPARE(Game.Boxes.Texts(), QStringList());

    // A collection put there shows in browse mode once the watcher reports.
    QVERIFY(MakeCollectionIn(Expected, QStringLiteral("Fish"), 6, QStringLiteral("Fish")));
    MainForm->BrowsePanel()->CollectionFoldersChanged();
    const QString Caption = installed ? QStringLiteral("Fish (mine)/") : QStringLiteral("Fish/");
    QVERIFY2(TopNode(*MainForm->BrowsePanel()->Tree(), Caption),
             qPrintable(TopCaptions(*MainForm->BrowsePanel()->Tree()).join(' ')));
}

QTEST_MAIN(TestInstalled)

#include "test_installed.moc"
