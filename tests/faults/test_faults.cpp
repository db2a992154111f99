// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile input and faults around the game folder: what players copy in,
// what other programs or a crash leave behind, what a second running game
// holds. The player must get a clear message or a sane default, and nothing
// already stored may be lost.

#include "core/Registry.h"
#include "core/TextFile.h"
#include "FaultFixtures.h"
#include "journal/GameJournal.h"
#include "journal/JournalService.h"
#include "media/AudioModule.h"
#include "media/AudioModuleLoader.h"
#include "media/MediaPlayer.h"
#include "scores/ScoreTable.h"
#include "scores/uScoreForm.h"
#include "settings/uVeskController.h"
#include "TestSupport.h"

#include <algorithm>
#include <fcntl.h>
#include <ftw.h>
#include <future>
#include <QApplication>
#include <QDirIterator>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QThread>
#include <QTreeWidget>
#include <QtTest>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <tuple>
#include <unistd.h>

using namespace FaultFixtures;

namespace {
const QString AppKey = QStringLiteral("\\Software\\Orbant\\Tandrel");

std::unique_ptr<TVeskController> MakeController() {
    return std::make_unique<TVeskController>();
}

// Far more than the score columns can show, far less than takes a visible
// time to lay out.
constexpr qsizetype MaxShownText = 1000;

// A store as an earlier run of the game left it: a player ann with her own
// button width and speed.
void StoreEarlierRun() {
    TRegistry R(TKelmReg::DatabaseFile());
    R.SetRootKey(TRootKey::HKeyLocalMachine);
    QVERIFY(R.OpenKey(AppKey, true));
    R.WriteString(QStringLiteral("UserName"), QStringLiteral("ann"));
    QVERIFY(R.OpenKey(AppKey + QStringLiteral("\\ann\\ButtonOptions"), true));
    R.WriteInteger(QStringLiteral("ButtonWidth"), 250);
    QVERIFY(R.OpenKey(AppKey + QStringLiteral("\\ann\\Difficulty"), true));
    R.WriteInteger(QStringLiteral("SPQ"), 20);
    R.WriteInteger(QStringLiteral("QPL"), 5);
    // Enough collections to spread the file over several pages.
    QVERIFY(R.OpenKey(AppKey + QStringLiteral("\\ann\\Scales"), true));
    for (int I = 0; I < 300; ++I) {
        R.WriteInteger(QStringLiteral("Collection number %1/.X").arg(I), 3);
        R.WriteInteger(QStringLiteral("Collection number %1/.Y").arg(I), 3);
    }
    R.Commit();
}

QString IntegrityOf(const QString& DatabaseFile) {
    sqlite3* Db = nullptr;
    QString Result;
    if (sqlite3_open_v2(DatabaseFile.toUtf8().constData(), &Db, SQLITE_OPEN_READWRITE, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* Stmt = nullptr;
        if (sqlite3_prepare_v2(Db, "PRAGMA integrity_check", -1, &Stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(Stmt) == SQLITE_ROW)
            Result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(Stmt, 0)));
        else
            Result = QString::fromUtf8(sqlite3_errmsg(Db));
        sqlite3_finalize(Stmt);
    }
    sqlite3_close(Db);
    return Result;
}

// The contents the killed game alternates between. B is long, so that a kill
// often lands in the middle of writing it.
QStringList ListA() {
    return {QStringLiteral("/games/Tandrel/Animals/"), QStringLiteral("/games/Tandrel/Flags/")};
}
QStringList ListB() {
    QStringList Lines;
    for (int I = 0; I < 3000; ++I)
        Lines.append(QStringLiteral("/games/Tandrel/Collection %1/").arg(I));
    return Lines;
}
QStringList ScoresA() {
    return {QStringLiteral("ann=57"), QStringLiteral("bob=12")};
}
QStringList ScoresB() {
    QStringList Lines;
    for (int I = 0; I < 30; ++I)
        Lines.append(QStringLiteral("player %1=%2").arg(I).arg(1000 - I));
    return Lines;
}

// A game whose folder's path is not UTF-8 (see aGameFolderWhosePathIsNotUtf8Works):
// finds its own folder and name, reaches the collection there, and stores
// settings and lists that a second start reads back. Says what failed.
int UseOwnFolder() {
    auto Fail = [](const char* What) {
        std::fprintf(stderr, "game folder not usable: %s\n", What);
        return 1;
    };
    CreateSettingsReg();
    if (SettingsReg->Application() != QStringLiteral("integration-faults"))
        return Fail(qPrintable("the application part is not taken from the executable's name: " +
                               SettingsReg->Application()));
    if (!QFile::exists(ExeFolder() + QStringLiteral("Pets/cat.jpg")))
        return Fail("the collection beside the executable cannot be reached");
    const QString Pets = ExeFolder() + QStringLiteral("Pets/");
    {
        TVeskController Game;
        Game.SetGridSize(QStringLiteral("Pets/"), 5, 6);
        Game.SelectedFolders.Add(Pets);
        Game.SaveLists();
    }
    TVeskController Again;
    int X = 0;
    int Y = 0;
    Again.GetGridSize(QStringLiteral("Pets/"), X, Y);
    if (X != 5 || Y != 6)
        return Fail("the settings were not stored");
    if (Again.SelectedFolders.IndexOf(Pets) < 0)
        return Fail("the lists were not stored");
    return 0;
}

// The game that gets killed: saves settings, both play lists and score.dat
// over and over, alternating between two contents, and says "ready" once
// every file has been written whole at least once.
int WriteLoop(const QString& Folder) {
    SetExeFolder(Folder);
    TKelmReg Store;
    Store.RootKey = TRootKey::HKeyLocalMachine;
    Store.SetGroup(QStringLiteral("Software"));
    Store.SetCompany(QStringLiteral("Orbant"));
    Store.SetApplication(QStringLiteral("Tandrel"));
    SettingsReg = &Store;
    TVeskController Game;
    TScoreTable Scores;
    for (int Generation = 1;; ++Generation) {
        const bool Even = Generation % 2 == 0;
        Game.SPQ = Generation;
        Game.QPL = Generation;
        Game.SaveDifficulty();
        Game.SelectedFolders.SetStringList(Even ? ListA() : ListB());
        Game.ExcludedNames.SetStringList(Even ? ListB() : ListA());
        Game.SaveLists();
        Scores.Clear();
        for (const QString& Line : Even ? ScoresA() : ScoresB())
            Scores.Append(ParseScoreLine(Line));
        QString Reason;
        Scores.SaveToFile(ScoreFileName(), Reason);
        if (Generation == 2) {
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
        }
    }
}

// One thread standing for a second running game that holds the store open.
class TSecondGame {
public:
    explicit TSecondGame(int HoldMs) {
        std::promise<bool> Locked;
        FLocked = Locked.get_future();
        FThread = std::thread([this, HoldMs, Locked = std::move(Locked)]() mutable {
            TRegistry R(TKelmReg::DatabaseFile());
            Locked.set_value(R.CanWrite());
            R.SetRootKey(TRootKey::HKeyLocalMachine);
            if (R.OpenKey(AppKey + QStringLiteral("\\bob\\Difficulty"), true))
                R.WriteInteger(QStringLiteral("SPQ"), 33);
            QThread::msleep(static_cast<unsigned long>(HoldMs));
            R.Commit();
        });
    }
    ~TSecondGame() { FThread.join(); }
    bool HasTheStore() { return FLocked.get(); }

private:
    std::future<bool> FLocked;
    std::thread FThread;
};
} // namespace

class TestFaults : public QObject {
    Q_OBJECT

private slots:
    void hostilePlayListsLoadAndSaveWhole_data();
    void hostilePlayListsLoadAndSaveWhole();
    void hostileScoreFileKeepsEveryRow_data();
    void hostileScoreFileKeepsEveryRow();
    void listAndScoreFilesPastTheirSizeAreSetAside_data();
    void listAndScoreFilesPastTheirSizeAreSetAside();

    void damagedRegistryGivesDefaultsAndIsLeftAlone_data();
    void damagedRegistryGivesDefaultsAndIsLeftAlone();
    void registryFilesThatAreNoPlainFileAreSetAside_data();
    void registryFilesThatAreNoPlainFileAreSetAside();
    void aSecondGameHoldingTheStoreIsWaitedFor();
    void aSecondGameHoldingTheStoreTooLongCostsOnlyTheSave();
    void aGameStartingWhileAnotherSavesSeesNoErrors();
    void aStoreLockedByAnotherProgramGivesDefaultsOnce();
    void aBatchLeftByAnErrorTellsItsNoticeAfterwards();

    void filesThatNeverEndAreTakenAsMissing_data();
    void filesThatNeverEndAreTakenAsMissing();
    void audioFilesThatAreNamedPipesLeaveTheGameSilent_data();
    void audioFilesThatAreNamedPipesLeaveTheGameSilent();
    void savingThroughALinkLeavesItsTargetAlone_data();
    void savingThroughALinkLeavesItsTargetAlone();
    void blockedFilesCostOnlyTheSave_data();
    void blockedFilesCostOnlyTheSave();
    void readOnlyGameFolder();
    void anUnwritableJournalIsToldOnceAndThePlayGoesOn_data();
    void anUnwritableJournalIsToldOnceAndThePlayGoesOn();

    void playerNamesStayInsideTheGameFolder_data();
    void playerNamesStayInsideTheGameFolder();

    void killedWhileSavingLeavesOldOrNewContent();
    void aGameFolderWhosePathIsNotUtf8Works();

    void damagedMusicFileIsSkippedOrPlayed_data();
    void damagedMusicFileIsSkippedOrPlayed();
};

// ---------------------------------------------------------------------------
// Play lists (.hsl, .exl)

void TestFaults::hostilePlayListsLoadAndSaveWhole_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("entries"); // -1: whatever the bytes make
    QTest::addColumn<QString>("first");

    QTest::newRow("binary garbage") << Garbage(64 * 1024, 1) << -1 << QString();
    QTest::newRow("Windows code page") << Windows1252Lines() << 3 << Windows1252Decoded().first();
    QTest::newRow("NUL ends the list") << WithNul("/a/\r\n/b/\0/c/\r\n") << 2 << "/a/";
    // Read as Windows-1252 and saved as UTF-8, a byte may take three: the
    // list stays within its size when saved again.
    QTest::newRow("single line of a megabyte")
        << GarbageLine(int(MaxTextFileBytes(TTextKind::List)) / 3 - 64, 2) << 1 << QString();
    QTest::newRow("thousands of lines") << Lines(ListB()) << 3000 << ListB().first();
    QTest::newRow("breaks of every kind") << QByteArray("/a/\r/b/\n/c/\r\n\r\n/d/") << 5 << "/a/";
}

void TestFaults::hostilePlayListsLoadAndSaveWhole() {
    // A list file someone edited, or a disk glitch garbled, must neither stop
    // the game from starting nor lose entries when the lists are saved again.
    QFETCH(QByteArray, bytes);
    QFETCH(int, entries);
    QFETCH(QString, first);

    TGameFolder Folder;
    Folder.WriteBytes("default.hsl", bytes);
    Folder.WriteBytes("default.exl", bytes);
    auto Game = MakeController();
    const QStringList Selected = Game->SelectedFolders.ToStringList();
    QCOMPARE(Game->ExcludedNames.ToStringList(), Selected);
    if (entries >= 0)
        QCOMPARE(Selected.size(), entries);
    if (!first.isEmpty())
        QCOMPARE(Selected.first(), first);
    if (entries == 1 && first.isEmpty())
        QCOMPARE(Selected.first().size(), bytes.size()); // one character per byte

    // The player unchecks a picture: the lists are written back whole.
    Game->ExcludeName(QStringLiteral("cat"));
    Game->SaveLists();
    Game.reset();
    auto Again = MakeController();
    QCOMPARE(Again->SelectedFolders.ToStringList(), Selected);
    QCOMPARE(Again->ExcludedNames.ToStringList(), Selected + QStringList{QStringLiteral("cat")});
}

// ---------------------------------------------------------------------------
// High scores (score.dat)

void TestFaults::hostileScoreFileKeepsEveryRow_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("rows"); // -1: whatever the bytes make

    QTest::newRow("binary garbage") << Garbage(64 * 1024, 3) << -1;
    QTest::newRow("Windows code page") << QByteArray("Zo\xEB=40\r\nRen\xE9=30\r\n") << 2;
    QTest::newRow("NUL ends the table") << WithNul("ann=5\r\n\0bob=7\r\n") << 1;
    const int ScoreFileSize = int(MaxTextFileBytes(TTextKind::Scores));
    QTest::newRow("long single line") << GarbageLine(ScoreFileSize / 3 - 64, 4) + "=7" << 1;
    QTest::newRow("long score text")
        << QByteArray("ann=") + QByteArray(ScoreFileSize - 64, '9') << 1;
    QTest::newRow("thousands of lines") << Lines(ListB()) << 3000;
    QTest::newRow("odd scores") << QByteArray(
                                       "a=-5\r\nb=+3\r\nc= 4\r\nd=0x10\r\ne=99999999999\r\nf=\r\n")
                                << 6;
}

void TestFaults::hostileScoreFileKeepsEveryRow() {
    // score.dat is shared by every player and lies in the open: whatever it
    // holds, the table shows, a new game ranks first, and the next save keeps
    // every row that was there.
    QFETCH(QByteArray, bytes);
    QFETCH(int, rows);

    TGameFolder Folder;
    TBoxRecorder Boxes;
    Folder.WriteBytes("score.dat", bytes);
    TScoreForm Form;
    const std::vector<TScoreEntry> Loaded = Form.Table().Rows();
    if (rows >= 0)
        QCOMPARE(int(Loaded.size()), rows);

    // The dialog shows every row in a bounded width of text: a whole 10 MB
    // name would be laid out at every paint and freeze the game for a minute.
    const auto* View = Form.findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    qsizetype Longest = 0;
    for (int I = 0; I < View->topLevelItemCount(); ++I)
        Longest = std::max({Longest, View->topLevelItem(I)->text(0).size(),
                            View->topLevelItem(I)->text(1).size()});
    QVERIFY(Longest <= MaxShownText);
    if (Longest <= MaxShownText) {
        Form.show();
        QCoreApplication::processEvents();
    }
    Form.AddScore(QStringLiteral("ann"), 2000000000);
    QCOMPARE(Form.Table().Rows().front(),
             (TScoreEntry{QStringLiteral("ann"), QStringLiteral("2000000000")}));
    Form.OkButtonClick();
    QVERIFY(Boxes.Boxes.isEmpty());

    TScoreTable Again;
    QVERIFY(Again.LoadFromFile(Folder.File("score.dat")));
    QCOMPARE(Again.Rows(), Form.Table().Rows());
    // Only a table past its limit gives up a row, and then its lowest.
    int Kept = 0;
    for (const TScoreEntry& Entry : Loaded)
        Kept += std::count(Again.Rows().begin(), Again.Rows().end(), Entry) > 0;
    QVERIFY(Kept >= int(Loaded.size()) - (int(Loaded.size()) >= Form.MaxEntries ? 1 : 0));
}

void TestFaults::listAndScoreFilesPastTheirSizeAreSetAside_data() {
    QTest::addColumn<QString>("file");
    for (const char* File : {"default.hsl", "default.exl", "score.dat"})
        QTest::addRow("%s", File) << File;
}

void TestFaults::listAndScoreFilesPastTheirSizeAreSetAside() {
    // A sparse 100 GB list or score file was read whole at start-up:
    // "std::bad_alloc", or minutes and gigabytes for a smaller one. It is set
    // aside unread, the player is told, and no save ever writes over it.
    QFETCH(QString, file);
    TGameFolder Folder;
    TBoxRecorder Boxes;
    // The selection is read first; the exclusions only after it.
    Folder.WriteBytes("default.hsl", Lines(ListA()));
    QFile Huge(Folder.File(file));
    QVERIFY(Huge.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(Huge.resize(qint64(100) << 30));
    Huge.close();

    auto Game = MakeController();
    TScoreForm Form;
    QCOMPARE(Form.Table().Count(), 0);
    QCOMPARE(Boxes.Boxes.size(), 1);
    QVERIFY2(Boxes.Boxes.first().Text.contains(Folder.File(file)) &&
                 Boxes.Boxes.first().Text.contains("set aside"),
             qPrintable(Boxes.Boxes.first().Text));
    const QStringList Aside =
        QDir(Folder.Path()).entryList({file + ".too-large-*"}, QDir::Files | QDir::System);
    QCOMPARE(Aside.size(), 1);
    QCOMPARE(QFileInfo(Folder.File(Aside.first())).size(), qint64(100) << 30);

    // Saving starts a fresh file; the one set aside stays as it was.
    Game->SelectedFolders.SetStringList(ListA());
    Game->ExcludeName("cat");
    Game->SaveLists();
    Form.AddScore("default", 10);
    QVERIFY(Form.SaveScores());
    QVERIFY(QFileInfo(Folder.File(file)).size() < 1000);
    QCOMPARE(QFileInfo(Folder.File(Aside.first())).size(), qint64(100) << 30);
    QCOMPARE(Boxes.Boxes.size(), 1);
}

// ---------------------------------------------------------------------------
// Registry (registry.db)

void TestFaults::damagedRegistryGivesDefaultsAndIsLeftAlone_data() {
    QTest::addColumn<QString>("damage");
    QTest::newRow("binary garbage") << "garbage";
    QTest::newRow("text file") << "text";
    QTest::newRow("cut inside the header") << "cut 50";
    QTest::newRow("cut after the first page") << "cut 4096";
    QTest::newRow("cut in the middle") << "cut half";
    QTest::newRow("middle page overwritten") << "stomp";
}

void TestFaults::damagedRegistryGivesDefaultsAndIsLeftAlone() {
    // A damaged settings file must not keep the game from starting; the
    // player gets defaults (or what could still be read), saving tells why
    // it failed, and the file is left as it was for a backup to replace.
    QFETCH(QString, damage);
    TGameFolder Folder;
    TBoxRecorder Boxes;
    StoreEarlierRun();
    QByteArray Bytes = Folder.ReadBytes("registry.db");
    QVERIFY(Bytes.size() > 3 * 4096);
    if (damage == "garbage")
        Bytes = Garbage(Bytes.size(), 5);
    else if (damage == "text")
        Bytes = "UserName=ann\r\nButtonWidth=250\r\n";
    else if (damage == "cut 50")
        Bytes.truncate(50);
    else if (damage == "cut 4096")
        Bytes.truncate(4096);
    else if (damage == "cut half")
        Bytes.truncate(Bytes.size() / 2);
    else if (damage == "stomp")
        Bytes.replace(4096, 4096, Garbage(4096, 6));
    Folder.WriteBytes("registry.db", Bytes);

    std::unique_ptr<TVeskController> Game;
    try {
        Game = MakeController();
    } catch (const std::exception& E) {
        QFAIL(qPrintable("the game did not start: " + QString::fromUtf8(E.what())));
    }
    QVERIFY(Game->UserName == "ann" || Game->UserName == "default");
    QVERIFY(Game->ButtonWidth == 250 || Game->ButtonWidth == 180);
    QVERIFY(Game->SPQ == 20 || Game->SPQ == 12);

    Game->SPQ = 15;
    bool Saved = true;
    try {
        Game->SaveDifficulty();
    } catch (const ERegistryException& E) {
        Saved = false;
        QVERIFY2(E.Message().startsWith("Failed to"), qPrintable(E.Message()));
    }
    QCOMPARE(Game->SPQ, 15); // what the player chose stays in play
    Game.reset();            // leaving: a refused write is shown, never thrown
    for (const TShownBox& Box : Boxes.Boxes)
        QVERIFY2(Box.Text.startsWith("Failed to"), qPrintable(Box.Text));

    if (Saved) {
        // A damaged page the save did not touch stays damaged; what was just
        // saved reads back.
        auto Again = MakeController();
        QCOMPARE(Again->SPQ, 15);
    } else {
        QCOMPARE(Folder.ReadBytes("registry.db"), Bytes);
    }
}

void TestFaults::registryFilesThatAreNoPlainFileAreSetAside_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");
    for (const char* File : {"registry.db", "registry.db-journal"}) {
        QTest::addRow("%s a link to a file elsewhere", File) << File << "link";
        QTest::addRow("%s a link to a pipe elsewhere", File) << File << "link to pipe";
        QTest::addRow("%s a named pipe", File) << File << "pipe";
        QTest::addRow("%s a folder", File) << File << "folder";
    }
}

void TestFaults::registryFilesThatAreNoPlainFileAreSetAside() {
    // registry.db as a link made the game keep its settings in whatever the
    // link pointed at (as root, SQLite made /dev/zero-journal); it or its
    // journal as a named pipe hung the start for ever, without a window.
    QFETCH(QString, file);
    QFETCH(QString, kind);
    TGameFolder Folder;
    TBoxRecorder Boxes;
    StoreEarlierRun();
    QTemporaryDir Elsewhere;
    const QString Target = Elsewhere.filePath("precious");
    const QString Entry = Folder.File(file);
    if (file == "registry.db") // what the link leads to holds ann's settings
        QVERIFY(QFile::rename(Entry, Target));
    else
        QVERIFY(WriteFileAtomically(Target, "precious\r\n"));
    QFile TargetFile(Target);
    QByteArray TargetBytes;
    if (TargetFile.open(QIODevice::ReadOnly))
        TargetBytes = TargetFile.readAll();
    TargetFile.close();
    if (kind == "link") {
        QVERIFY(QFile::link(Target, Entry));
    } else if (kind == "link to pipe") {
        QVERIFY(QFile::remove(Target));
        QCOMPARE(::mkfifo(QFile::encodeName(Target).constData(), 0644), 0);
        QVERIFY(QFile::link(Target, Entry));
    } else if (kind == "pipe") {
        QCOMPARE(::mkfifo(QFile::encodeName(Entry).constData(), 0644), 0);
    } else {
        QVERIFY(QDir().mkdir(Entry));
    }

    // A game running when the file changed: it follows nothing and waits for
    // nothing; it reads defaults, and its saves are refused.
    {
        auto Running = MakeController();
        QCOMPARE(Running->ButtonWidth, 180);
        Running->SPQ = 9;
        QVERIFY_THROWS_EXCEPTION(ERegistryException, Running->SaveDifficulty());
    }

    // The next start sets it aside and runs on defaults; saving makes a
    // plain registry.db of the game's own.
    const QString Aside = TRegistry::SetAsideIfDamaged(TKelmReg::DatabaseFile());
    QVERIFY(!Aside.isEmpty());
    QVERIFY(!QFileInfo::exists(Entry) && !QFileInfo(Entry).isSymLink());
    {
        auto Game = MakeController();
        QCOMPARE(Game->UserName, QString("default"));
        QCOMPARE(Game->ButtonWidth, 180);
        Game->SPQ = 9;
        Game->SaveDifficulty();
    }
    const QFileInfo Store(Folder.File("registry.db"));
    QVERIFY(Store.isFile() && !Store.isSymLink());
    QCOMPARE(MakeController()->SPQ, 9);

    // What the link led to is as it was, and nothing was made beside it.
    QCOMPARE(QDir(Elsewhere.path())
                 .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"precious"});
    if (kind == "link") {
        QVERIFY(TargetFile.open(QIODevice::ReadOnly));
        QCOMPARE(TargetFile.readAll(), TargetBytes);
    }
}

void TestFaults::aSecondGameHoldingTheStoreIsWaitedFor() {
    // Two games of one installation share registry.db: one that saves while
    // the other is in the middle of a batch waits for it, and both saves land.
    TGameFolder Folder;
    StoreEarlierRun();
    auto Game = MakeController();
    {
        TSecondGame Other(300);
        QVERIFY(Other.HasTheStore());
        Game->SPQ = 7;
        Game->SaveDifficulty();
    }
    TRegistry R(TKelmReg::DatabaseFile());
    R.SetRootKey(TRootKey::HKeyLocalMachine);
    QVERIFY(R.OpenKeyReadOnly(AppKey + "\\ann\\Difficulty"));
    QCOMPARE(R.ReadInteger("SPQ"), 7);
    QVERIFY(R.OpenKeyReadOnly(AppKey + "\\bob\\Difficulty"));
    QCOMPARE(R.ReadInteger("SPQ"), 33);
}

void TestFaults::aGameStartingWhileAnotherSavesSeesNoErrors() {
    // Start-up reads the settings and writes back the grid shapes it read.
    // None of that changes the store, so none of it may wait for the other
    // game's lock or fail with "Failed to set data".
    TGameFolder Folder;
    StoreEarlierRun();
    TRegistry Saving(TKelmReg::DatabaseFile());
    QVERIFY(Saving.CanWrite());
    std::unique_ptr<TVeskController> Game;
    int X = 0;
    int Y = 0;
    try {
        Game = MakeController();
        Game->GetGridSize(QStringLiteral("Collection number 7/"), X, Y);
    } catch (const ERegistryException& E) {
        QFAIL(qPrintable(E.Message()));
    }
    QCOMPARE(Game->ButtonWidth, 250);
    QCOMPARE(X, 3);
    // A real change still needs the lock and is refused, as before.
    QVERIFY_THROWS_EXCEPTION(ERegistryException,
                             Game->SetGridSize(QStringLiteral("Collection number 7/"), 4, 4));
    Saving.Commit();
}

void TestFaults::aStoreLockedByAnotherProgramGivesDefaultsOnce() {
    // An sqlite3 shell holding registry.db with BEGIN EXCLUSIVE froze the
    // start: every read waited its busy time out, one after another, for as
    // long as the lock was held, and nobody said why.
    TGameFolder Folder;
    TBoxRecorder Boxes;
    StoreEarlierRun();
    sqlite3* Shell = nullptr;
    QCOMPARE(sqlite3_open_v2(QFile::encodeName(TKelmReg::DatabaseFile()).constData(), &Shell,
                             SQLITE_OPEN_READWRITE, nullptr),
             SQLITE_OK);
    QCOMPARE(sqlite3_exec(Shell, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    auto Game = MakeController();
    QCOMPARE(Game->UserName, QString("default"));
    QCOMPARE(Game->ButtonWidth, 180);
    QCOMPARE(Boxes.Boxes.size(), 1);
    QVERIFY2(Boxes.Boxes.first().Text.contains("cannot be read"),
             qPrintable(Boxes.Boxes.first().Text));

    // The session stays on its defaults: later reads do not go to the file
    // (so they cannot wait), not even once the lock is gone, and nothing of
    // this session is written over the player's stored settings.
    sqlite3_exec(Shell, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(Shell);
    int X = 0;
    int Y = 0;
    Game->GetGridSize(QStringLiteral("Collection number 7/"), X, Y);
    QCOMPARE(X, 4);
    QCOMPARE(Game->ListUsers().Count(), 0);
    Game->ButtonWidth = 99;
    Game->SaveButtonOptions();
    Game->SelectUser("bob");
    Game.reset();
    QCOMPARE(Boxes.Boxes.size(), 1);

    TRegistry Stored(TKelmReg::DatabaseFile());
    Stored.SetRootKey(TRootKey::HKeyLocalMachine);
    QVERIFY(Stored.OpenKeyReadOnly(AppKey));
    QCOMPARE(Stored.ReadString("UserName"), QString("ann"));
    QVERIFY(Stored.OpenKeyReadOnly(AppKey + "\\ann\\ButtonOptions"));
    QCOMPARE(Stored.ReadInteger("ButtonWidth"), 250);
    QVERIFY(!Stored.KeyExists(AppKey + "\\bob"));
}

void TestFaults::aBatchLeftByAnErrorTellsItsNoticeAfterwards() {
    // A batch left by an error showed its notice while the error unwound: a
    // message box in a destructor, whose failure was swallowed with the
    // notice it carried.
    TGameFolder Folder;
    TBoxRecorder Boxes;
    int ShownWhileUnwinding = 0;
    Boxes.OnBox = [&](const TShownBox&) { ShownWhileUnwinding += std::uncaught_exceptions(); };
    StoreEarlierRun();
    sqlite3* Shell = nullptr;
    QCOMPARE(sqlite3_open_v2(QFile::encodeName(TKelmReg::DatabaseFile()).constData(), &Shell,
                             SQLITE_OPEN_READWRITE, nullptr),
             SQLITE_OK);
    const auto CloseShell = qScopeGuard([&] { sqlite3_close(Shell); });
    QCOMPARE(sqlite3_exec(Shell, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    try {
        TKelmRegBatch Batch(*SettingsReg);
        QCOMPARE(SettingsReg->ReadInteger("Difficulty", "SPQ", 12), 12);
        throw Exception("interrupted");
    } catch (const Exception&) {
    }
    QCOMPARE(ShownWhileUnwinding, 0);
    sqlite3_exec(Shell, "ROLLBACK", nullptr, nullptr, nullptr);

    // Told at the next use of the store, once.
    for (int Use = 0; Use < 2; ++Use) {
        TKelmRegBatch Batch(*SettingsReg);
        Batch.Close();
    }
    QCOMPARE(Boxes.Boxes.size(), 1);
    QVERIFY2(Boxes.Boxes.first().Text.contains("cannot be read"),
             qPrintable(Boxes.Boxes.first().Text));
}

void TestFaults::aSecondGameHoldingTheStoreTooLongCostsOnlyTheSave() {
    // A second game that hangs while it holds the store: our save gives up
    // with the registry's message, our choice stays in memory, and nothing
    // the other game or an earlier run stored is touched.
    TGameFolder Folder;
    StoreEarlierRun();
    auto Game = MakeController();
    TRegistry Hung(TKelmReg::DatabaseFile());
    QVERIFY(Hung.CanWrite());
    Game->QPL = 3;
    QVERIFY_THROWS_EXCEPTION(ERegistryException, Game->SaveDifficulty());
    QCOMPARE(Game->QPL, 3);
    QVERIFY(!SettingsReg->Active());
    Hung.Commit();

    Game->SaveDifficulty(); // the next save, once the other game lets go
    auto Again = MakeController();
    QCOMPARE(Again->QPL, 3);
    QCOMPARE(Again->ButtonWidth, 250);
}

// ---------------------------------------------------------------------------
// Files the game cannot write

void TestFaults::filesThatNeverEndAreTakenAsMissing_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("pipe"); // else a link to /dev/zero
    for (const char* File : {"default.hsl", "default.exl", "score.dat"}) {
        QTest::addRow("%s a named pipe", File) << File << true;
        QTest::addRow("%s a link to an endless device", File) << File << false;
    }
}

void TestFaults::filesThatNeverEndAreTakenAsMissing() {
    // Reading a named pipe waited for ever for a writer, and a link to
    // /dev/zero read until the memory was gone: the game never started.
    QFETCH(QString, file);
    QFETCH(bool, pipe);
    TGameFolder Folder;
    TBoxRecorder Boxes;
    const QByteArray Path = QFile::encodeName(Folder.File(file));
    if (pipe)
        QCOMPARE(::mkfifo(Path.constData(), 0644), 0);
    else
        QCOMPARE(::symlink("/dev/zero", Path.constData()), 0);

    auto Game = MakeController();
    QCOMPARE(Game->SelectedFolders.ToStringList(), QStringList());
    TScoreForm Form;
    QCOMPARE(Form.Table().Count(), 0);
    QVERIFY(Boxes.Boxes.isEmpty());
    // Saving through a link writes its target (see
    // savingThroughALinkLeavesItsTargetAlone): never let it reach a device.
    if (!pipe)
        return;
    // The next save puts a plain file in the pipe's place.
    Game->SelectedFolders.SetStringList(ListA());
    Game->SaveLists();
    Form.AddScore("default", 10);
    QVERIFY(Form.SaveScores());
    QVERIFY(QFileInfo(Folder.File(file)).isFile());
}

void TestFaults::audioFilesThatAreNamedPipesLeaveTheGameSilent_data() {
    QTest::addColumn<QString>("file"); // "module" (tandrel-audio.so) or "tune"
    QTest::addColumn<bool>("linked");  // a link to the pipe stands there
    // The module first: once the real one is loaded it stays in use.
    for (const char* File : {"module", "tune"}) {
        QTest::addRow("%s a named pipe", File) << File << false;
        QTest::addRow("%s a link to a named pipe", File) << File << true;
    }
}

void TestFaults::audioFilesThatAreNamedPipesLeaveTheGameSilent() {
    // tandrel-audio.so replaced by a named pipe held its loader for good,
    // holding the system's loader lock, and New Game, which waits for the
    // module, never came back. A tune chosen by the player may be a named
    // pipe as well: it is refused, as the synthesizer may open it on the
    // interface thread.
    QFETCH(QString, file);
    QFETCH(bool, linked);
    QTemporaryDir Dir;
    const QString Name = Dir.filePath(file == "module" ? "tandrel-audio.so" : "music.mid");
    const QByteArray Pipe = QFile::encodeName(linked ? Dir.filePath("pipe") : Name);
    QCOMPARE(::mkfifo(Pipe.constData(), 0644), 0);
    if (linked)
        QCOMPARE(::symlink(Pipe.constData(), QFile::encodeName(Name).constData()), 0);
    const auto Restore =
        qScopeGuard([] { SetAudioModuleFile(QStringLiteral(TANDREL_AUDIO_MODULE_FILE)); });

    if (file == "module") {
        SetAudioModuleFile(Name);
        TPipeWatchdog Watchdog({Pipe});
        PreloadAudioModule();
        TAudioModule* Module = AudioModule();
        QVERIFY2(Watchdog.Finish(), "the audio module's loader waited for a named pipe");
        QVERIFY(!Module);
        return;
    }
    SetAudioModuleFile(QStringLiteral(TANDREL_AUDIO_MODULE_FILE));
    QVERIFY(AudioModule());
    TMediaPlayer Player;
    Player.SetFileName(Name);
    TPipeWatchdog Watchdog({Pipe});
    bool Refused = false;
    try {
        Player.Open();
    } catch (const EMCIDeviceError&) {
        Refused = true;
    }
    QVERIFY2(Watchdog.Finish(), "the music player waited for a named pipe");
    QVERIFY(Refused);
}

void TestFaults::savingThroughALinkLeavesItsTargetAlone_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("pipe"); // the link's target: a named pipe, else a plain file
    for (const char* File : {"default.hsl", "default.exl", "score.dat"}) {
        QTest::addRow("%s linked to a file elsewhere", File) << File << false;
        QTest::addRow("%s linked to a pipe elsewhere", File) << File << true;
    }
}

void TestFaults::savingThroughALinkLeavesItsTargetAlone() {
    // A list or score file that is a link to somewhere else (placed by
    // another player of a shared installation, or by an archive) must not
    // let the game overwrite what the link points at: run as root, a link
    // to /dev/zero had the device replaced by the list.
    QFETCH(QString, file);
    QFETCH(bool, pipe);
    QTemporaryDir Elsewhere;
    const QString Target = Elsewhere.filePath("precious");
    if (pipe) {
        QCOMPARE(::mkfifo(QFile::encodeName(Target).constData(), 0644), 0);
    } else {
        QFile Out(Target);
        QVERIFY(Out.open(QIODevice::WriteOnly));
        Out.write("precious\r\n");
    }
    TGameFolder Folder;
    TBoxRecorder Boxes;
    QCOMPARE(::symlink(QFile::encodeName(Target).constData(),
                       QFile::encodeName(Folder.File(file)).constData()),
             0);

    {
        auto Game = MakeController();
        Game->SelectedFolders.SetStringList(ListA());
        Game->ExcludeName("cat");
        Game->SaveLists();
        TScoreForm Form;
        Form.AddScore("default", 10);
        Form.SaveScores();
    }
    const QFileInfo After(Target);
    QFile In(Target);
    const QByteArray Content = !pipe && In.open(QIODevice::ReadOnly) ? In.readAll() : QByteArray();
    QVERIFY(pipe ? !After.isFile() : Content == "precious\r\n");
}

void TestFaults::blockedFilesCostOnlyTheSave_data() {
    QTest::addColumn<QString>("blocked");
    QTest::newRow("registry.db") << "registry.db";
    QTest::newRow("selected folders list") << "default.hsl";
    QTest::newRow("excluded names list") << "default.exl";
    QTest::newRow("score.dat") << "score.dat";
}

void TestFaults::blockedFilesCostOnlyTheSave() {
    // A folder squatting on a file's name stands for any file the game may
    // not replace, and works also for root, whom permissions do not stop.
    QFETCH(QString, blocked);
    TGameFolder Folder;
    TBoxRecorder Boxes;
    QVERIFY(QDir().mkpath(Folder.File(blocked)));

    auto Game = MakeController();
    QCOMPARE(Game->UserName, QString("default"));
    QCOMPARE(Game->SPQ, 12);
    Game->SPQ = 9;
    bool Refused = false;
    try {
        Game->SaveDifficulty();
    } catch (const ERegistryException& E) {
        Refused = true;
        QCOMPARE(E.Message(), QString("Failed to set data for 'SPQ'"));
    }
    QCOMPARE(Refused, blocked == "registry.db");
    QCOMPARE(Game->SPQ, 9);

    // A list that cannot be saved is no longer silent: the player is told
    // once; the lists in memory stay for the next save.
    Game->SelectedFolders.SetStringList(ListA());
    Game->ExcludeName("cat");
    Game->SaveLists();
    Game->SaveLists();
    QCOMPARE(Game->SelectedFolders.ToStringList(), ListA());
    QCOMPARE(Game->ExcludedNames.ToStringList(), QStringList{"cat"});
    QCOMPARE(Folder.Exists("default.hsl") && QFileInfo(Folder.File("default.hsl")).isFile(),
             blocked != "default.hsl");
    const bool ListBlocked = blocked.endsWith(".hsl") || blocked.endsWith(".exl");
    if (ListBlocked) {
        QCOMPARE(Boxes.Boxes.size(), 1);
        QVERIFY2(Boxes.Boxes.first().Text.contains("not kept"),
                 qPrintable(Boxes.Boxes.first().Text));
        Boxes.Boxes.clear();
    }

    // score.dat: the player is told, and the new row waits for the next save.
    TScoreForm Form;
    Form.AddScore("default", 40);
    Form.OkButtonClick();
    if (blocked == "score.dat") {
        QCOMPARE(Boxes.Boxes.size(), 1);
        QVERIFY2(Boxes.Boxes.first().Text.startsWith("Could not save the high scores to "),
                 qPrintable(Boxes.Boxes.first().Text));
        QCOMPARE(Form.Table().Count(), 1);
    } else {
        QCOMPARE(Boxes.Texts(), QStringList());
    }
    Game.reset();
    if (blocked == "registry.db")
        QCOMPARE(Boxes.Texts().last(), QString("Failed to set data for 'UserName'"));
}

void TestFaults::readOnlyGameFolder() {
    // A game installed where the player may not write: it starts with what
    // is stored and plays on. Writing back a grid size it only read aborted
    // the collection's load, and every save raised "Failed to set data";
    // now the player is told once that nothing will be kept.
    RUN_AS_ORDINARY_USER_IF(true);
    TGameFolder Folder;
    TBoxRecorder Boxes;
    StoreEarlierRun();
    Folder.WriteBytes("ann.hsl", Lines(ListA()));
    Folder.WriteBytes("ann.exl", Lines({"cat"}));
    Folder.WriteBytes("score.dat", Lines(ScoresA()));
    const QStringList Before = FilesBelow(Folder.Path());
    QVERIFY(QFile::setPermissions(Folder.Path(), QFile::ReadOwner | QFile::ExeOwner));
    QFile::setPermissions(Folder.File("registry.db"), QFile::ReadOwner);
    // Also when a check fails: the folder must be removable afterwards.
    const auto Restore = qScopeGuard([&] {
        QFile::setPermissions(Folder.Path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(Folder.File("registry.db"), QFile::ReadOwner | QFile::WriteOwner);
    });

    {
        auto Game = MakeController();
        QCOMPARE(Game->UserName, QString("ann"));
        QCOMPARE(Game->ButtonWidth, 250);
        QCOMPARE(Game->SelectedFolders.ToStringList(), ListA());
        int X = 0;
        int Y = 0;
        Game->GetGridSize(QStringLiteral("Never opened/"), X, Y);
        QCOMPARE(X, 4);
        Game->SPQ = 9;
        Game->SaveDifficulty();
        QCOMPARE(Game->SPQ, 9);
        Game->ExcludeName("dog");
        Game->SaveLists();
        TScoreForm Form;
        QCOMPARE(Form.Table().Count(), 2);
        Form.AddScore("ann", 99);
        QVERIFY(!Form.SaveScores());
    }
    QCOMPARE(Boxes.Boxes.size(), 1);
    QVERIFY2(Boxes.Boxes.first().Text.contains("not kept"), qPrintable(Boxes.Boxes.first().Text));
    QCOMPARE(FilesBelow(Folder.Path()), Before);
    QCOMPARE(Folder.ReadBytes("score.dat"), Lines(ScoresA()));
    QCOMPARE(Folder.ReadBytes("ann.exl"), Lines({"cat"}));
}

// ---------------------------------------------------------------------------
// Player names

void TestFaults::anUnwritableJournalIsToldOnceAndThePlayGoesOn_data() {
    QTest::addColumn<bool>("Existing");
    QTest::newRow("read-only folder, no journal yet") << false;
    QTest::newRow("read-only journal of earlier games") << true;
}

void TestFaults::anUnwritableJournalIsToldOnceAndThePlayGoesOn() {
    // The journal lies beside the settings: a folder or file the player may
    // not write keeps none of it, which the player hears of once, and the
    // game's own use of it (the misses, the draw) goes on from memory.
    RUN_AS_ORDINARY_USER_IF(true);
    QFETCH(bool, Existing);
    TGameFolder Folder;
    TBoxRecorder Boxes;
    const QString File = JournalFile();
    if (Existing) {
        TJournal Earlier(File);
        TJournalGameStart Game;
        Game.Key = "earlier";
        Game.Player = "ann";
        Game.Start = QDateTime::currentDateTimeUtc();
        Earlier.BeginGame(Game);
    }
    QVERIFY(QFile::setPermissions(Folder.Path(), QFile::ReadOwner | QFile::ExeOwner));
    if (Existing)
        QVERIFY(QFile::setPermissions(File, QFile::ReadOwner));
    const auto Restore = qScopeGuard([&] {
        CloseJournal();
        QFile::setPermissions(Folder.Path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(File, QFile::ReadOwner | QFile::WriteOwner);
    });
    for (int Round = 0; Round < 2; ++Round) {
        TJournalGameStart Start;
        Start.Player = "ann";
        Start.Start = QDateTime::currentDateTimeUtc();
        TGameJournal Game(Journal(), Start, true);
        TJournalAnswer Miss;
        Miss.Collection = Folder.File("Birds/");
        Miss.Picture = "p01.bmp";
        Miss.Asked = "Birds 1";
        Miss.Outcome = TAnswerOutcome::Wrong;
        Game.Answer(Miss);
        QCOMPARE(Game.Misses().size(), 1);
        QCOMPARE(Game.HistoryOf(Miss.Collection, Miss.Picture), QList<bool>{false});
        Game.End({});
        Journal().Flush();
        QCoreApplication::processEvents();
    }
    QCOMPARE(Boxes.Boxes.size(), 1);
    QVERIFY2(Boxes.Texts().first().contains("cannot be kept"), qPrintable(Boxes.Texts().first()));
    QVERIFY(!Journal().Usable());
    // Nothing was set aside or left beside the journal.
    QCOMPARE(QDir(Folder.Path()).entryList({"journal.db*"}, QDir::Files),
             Existing ? QStringList{"journal.db"} : QStringList());
}

void TestFaults::playerNamesStayInsideTheGameFolder_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("parent folder") << "..";
    QTest::newRow("this folder") << ".";
    QTest::newRow("climbing path") << "../../outside";
    QTest::newRow("absolute path") << "/tmp/outside";
    QTest::newRow("backslash path") << "..\\..\\outside";
    QTest::newRow("only a backslash") << "\\";
    QTest::newRow("very long") << QString(5000, 'n');
    QTest::newRow("long non-Latin") << QString(300, QChar(0x4E2D));
    // Short in characters, long in bytes: cut by characters, the list files
    // got 300-byte names the system refuses, and were never written.
    QTest::newRow("100 three-byte characters") << QString(100, QChar(0x4E2D));
    QTest::newRow("non-Latin letters") << QString::fromUtf8("Зоя Ελένη 李雷 Ünal");
    QTest::newRow("leading dot and spaces") << " .hidden ";
    QTest::newRow("percent signs") << "100%25";
    QTest::newRow("line break") << "ann\nbob";
}

void TestFaults::playerNamesStayInsideTheGameFolder() {
    // A player name becomes a registry key and two file names. Whatever is
    // typed, the files land in the game folder and nowhere else, and the
    // player comes back with the same name, settings and lists.
    QFETCH(QString, name);
    QTemporaryDir Outer;
    const QString GameDir = Outer.filePath("game/");
    QVERIFY(QDir().mkpath(GameDir));
    TGameFolder Folder; // its store, pointed at a game folder with a known parent
    SetExeFolder(GameDir);

    {
        auto Game = MakeController();
        Game->SelectedFolders.SetStringList(ListA());
        Game->SelectUser(name);
        Game->ButtonWidth = 222;
        Game->SaveButtonOptions();
        Game->ExcludeName("cat");
        Game->SaveLists();
    }
    QCOMPARE(QDir(Outer.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"game"});
    QStringList Lists;
    for (const QString& File : FilesBelow(GameDir))
        if (File.endsWith(".hsl") || File.endsWith(".exl"))
            Lists.append(File);
    QCOMPARE(Lists.size(), 2);
    for (const QString& File : Lists)
        QVERIFY2(!File.contains('/') && QFileInfo(GameDir + File).fileName().toUtf8().size() <= 255,
                 qPrintable(File));

    auto Again = MakeController();
    QCOMPARE(Again->UserName, name);
    QCOMPARE(Again->ButtonWidth, 222);
    QCOMPARE(Again->SelectedFolders.ToStringList(), ListA());
    QCOMPARE(Again->ExcludedNames.ToStringList(), QStringList{"cat"});
    QVERIFY(Again->ListUsers().ToStringList().contains(name));
}

// ---------------------------------------------------------------------------
// Killed while writing

void TestFaults::killedWhileSavingLeavesOldOrNewContent() {
    // A game killed at any moment of saving (power cut, kill -9, a crash)
    // leaves each file either as it was or as it was going to be, never half
    // written, and registry.db a sound database holding whole batches.
    TGameFolder Folder;
    const QByteArray HslA = Lines(ListA()), HslB = Lines(ListB());
    const QByteArray ScoreA = Lines(ScoresA()), ScoreB = Lines(ScoresB());
    QRandomGenerator Random(20240601);
    constexpr int Kills = 12;
    for (int Round = 0; Round < Kills; ++Round) {
        QProcess Child;
        Child.start(QCoreApplication::applicationFilePath(), {"--write-loop", Folder.Path()});
        QVERIFY(Child.waitForStarted());
        QVERIFY2(Child.waitForReadyRead(30000), "the saving game never got going");
        QThread::usleep(Random.bounded(1, 40000));
        Child.kill();
        QVERIFY(Child.waitForFinished());
        QCOMPARE(Child.exitStatus(), QProcess::CrashExit);

        for (const char* List : {"default.hsl", "default.exl"}) {
            const QByteArray Bytes = Folder.ReadBytes(List);
            QVERIFY2(Bytes == HslA || Bytes == HslB, List);
        }
        const QByteArray Scores = Folder.ReadBytes("score.dat");
        QVERIFY(Scores == ScoreA || Scores == ScoreB);

        // The first reader after the crash rolls back what the dead game
        // left half done; what remains is a sound file with whole batches.
        TRegistry R(TKelmReg::DatabaseFile());
        R.SetRootKey(TRootKey::HKeyLocalMachine);
        QVERIFY(R.OpenKeyReadOnly(AppKey + "\\default\\Difficulty"));
        const int SPQ = R.ReadInteger("SPQ");
        QVERIFY(SPQ >= 1);
        QCOMPARE(R.ReadInteger("QPL"), SPQ);
        R.Commit();
        QCOMPARE(IntegrityOf(TKelmReg::DatabaseFile()), QString("ok"));
    }
}

// ---------------------------------------------------------------------------
// Music file (any file the player picks in the options dialog)

namespace {
QByteArray MidiHeader(int Tracks) {
    QByteArray Bytes = QByteArray::fromHex("4D546864000000060001");
    Bytes += char(Tracks >> 8);
    Bytes += char(Tracks);
    Bytes += QByteArray::fromHex("0060");
    return Bytes;
}

QByteArray Track(const QByteArray& Events, quint32 DeclaredSize) {
    QByteArray Bytes = QByteArray::fromHex("4D54726B");
    for (int Shift = 24; Shift >= 0; Shift -= 8)
        Bytes += char(DeclaredSize >> Shift);
    return Bytes + Events;
}

const QByteArray Notes = QByteArray::fromHex("00903C6460803C0000FF2F00");
} // namespace

void TestFaults::damagedMusicFileIsSkippedOrPlayed_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("header only") << MidiHeader(1);
    QTest::newRow("track cut short") << MidiHeader(1) + Track(Notes.left(5), quint32(Notes.size()));
    QTest::newRow("track claims 4 GB") << MidiHeader(1) + Track(Notes, 0xFFFFFFF0u);
    QTest::newRow("more tracks than there are")
        << MidiHeader(60000) + Track(Notes, quint32(Notes.size()));
    QTest::newRow("garbage after the header") << MidiHeader(3) + Garbage(4096, 7);
    QTest::newRow("running status without a status")
        << MidiHeader(1) + Track(QByteArray::fromHex("003C64603C0000FF2F00"), 10);
    QTest::newRow("endless variable length") << MidiHeader(1) + Track(QByteArray(64, '\xFF'), 64);
}

void TestFaults::damagedMusicFileIsSkippedOrPlayed() {
    // The music file is whatever the player chose. A damaged one must end in
    // the music device error the game ignores, or play to its end: the
    // synthesizer's reader must not bring the game down.
    if (TMediaPlayer::FindSoundFont().isEmpty())
        QSKIP("no General MIDI soundfont installed");
    QFETCH(QByteArray, bytes);
    QTemporaryDir Dir;
    const QString Midi = Dir.filePath("music.mid");
    QFile Out(Midi);
    QVERIFY(Out.open(QIODevice::WriteOnly));
    Out.write(bytes);
    Out.close();

    SetAudioModuleFile(QStringLiteral(TANDREL_AUDIO_MODULE_FILE));
    TMediaPlayer Player;
    Player.SetAudioDriver("file", Dir.filePath("out.wav"));
    Player.SetFileName(Midi);
    try {
        Player.Open();
        Player.Seek(0);
        Player.Play();
        QTRY_VERIFY_WITH_TIMEOUT(Player.Position() >= Player.Length(), 20000);
        Player.Stop();
        Player.Close();
    } catch (const EMCIDeviceError&) {
        // Refused: the game plays on without music.
    }
}

void TestFaults::aGameFolderWhosePathIsNotUtf8Works() {
    // Unpacked from an old archive, the game's own folder may have a name
    // that is not UTF-8. The game used to stop at once (its name came out
    // empty); it must start, reach its collections and keep its settings.
    QTemporaryDir Root;
    QVERIFY(Root.isValid());
    const QByteArray Folder = QFile::encodeName(Root.path()) + "/G\xE9me";
    QCOMPARE(::mkdir(Folder.constData(), 0755), 0);
    QCOMPARE(::mkdir((Folder + "/Pets").constData(), 0755), 0);
    const QByteArray Game = Folder + "/integration-faults";
    QFile Self(QCoreApplication::applicationFilePath());
    QVERIFY(Self.open(QIODevice::ReadOnly));
    const QByteArray Program = Self.readAll();
    for (const auto& [Path, Bytes, Mode] :
         {std::tuple{Game, Program, 0755},
          std::tuple{Folder + "/Pets/cat.jpg", QByteArray("only needs to be there"), 0644}}) {
        const int Fd = ::open(Path.constData(), O_WRONLY | O_CREAT | O_TRUNC, Mode);
        QVERIFY(Fd >= 0);
        QCOMPARE(::write(Fd, Bytes.constData(), std::size_t(Bytes.size())), ssize_t(Bytes.size()));
        ::close(Fd);
    }

    // The game links its folder from the runtime folder: a private one here,
    // gone with the test, not the player's.
    const QByteArray Runtime = QFile::encodeName(Root.path()) + "/runtime";
    QCOMPARE(::mkdir(Runtime.constData(), 0700), 0);
    std::vector<QByteArray> Environment{"XDG_RUNTIME_DIR=" + Runtime};
    for (char** Variable = environ; *Variable; ++Variable)
        if (!QByteArray(*Variable).startsWith("XDG_RUNTIME_DIR="))
            Environment.emplace_back(*Variable);
    std::vector<char*> Envp;
    for (QByteArray& Variable : Environment)
        Envp.push_back(Variable.data());
    Envp.push_back(nullptr);
    char* const Argv[] = {const_cast<char*>(Game.constData()),
                          const_cast<char*>("--use-own-folder"), nullptr};

    const pid_t Child = ::fork();
    if (Child == 0) {
        ::execve(Game.constData(), Argv, Envp.data());
        ::_exit(127);
    }
    QVERIFY(Child > 0);
    int Status = 0;
    QCOMPARE(::waitpid(Child, &Status, 0), Child);
    QVERIFY2(WIFEXITED(Status), "the game crashed");
    QCOMPARE(WEXITSTATUS(Status), 0);
    struct stat Info;
    QCOMPARE(::stat((Folder + "/registry.db").constData(), &Info), 0);
    // Qt cannot remove what it cannot name.
    ::nftw(
        Folder.constData(),
        [](const char* Path, const struct stat*, int, struct FTW*) {
            ::remove(Path);
            return 0;
        },
        16, FTW_DEPTH | FTW_PHYS);
}

int main(int argc, char** argv) {
    if (argc == 2 && qstrcmp(argv[1], "--use-own-folder") == 0) {
        QCoreApplication App(argc, argv);
        return UseOwnFolder();
    }
    if (argc == 3 && qstrcmp(argv[1], "--write-loop") == 0) {
        QCoreApplication App(argc, argv);
        return WriteLoop(QString::fromLocal8Bit(argv[2]));
    }
    QApplication App(argc, argv);
    TestFaults Test;
    return QTest::qExec(&Test, argc, argv);
}

#include "test_faults.moc"
