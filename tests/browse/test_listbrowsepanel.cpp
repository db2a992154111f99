// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ListBrowsePanel.h"
#include "browse/PictureLoader.h"
#include "browse/uImagePanel.h"
#include "BrowseFixture.h"
#include "settings/uVeskController.h"

#include <QFileSystemWatcher>
#include <QHeaderView>
#include <QLabel>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Far more than a cell or a column can show, far less than takes a visible
// time to lay out.
constexpr qsizetype MaxShown = 1000;

// Shared setup for each test: the game folder the test writes pictures into, the panel under test,
// and every name the panel reports through OnClickedImage, kept in the order reported.
struct TListFixture {
    TGameFolder Folder;
    std::unique_ptr<TListBrowsePanel> Panel;
    QStringList Reported;

    // The panel is destroyed before the controller is freed, so it never outlives the controller
    // it was shown on. The restart test tears down in the same order.
    ~TListFixture() {
        Panel.reset();
        FreeController();
    }
    // Creates the controller and then shows a panel on it. Tests that store lists on a controller
    // first call CreateController themselves and then use ShowNew.
    void Start(QSize Size = QSize(800, 600)) {
        CreateController();
        ShowNew(Size);
    }
    // A new panel on the controller there is, as at a restart of the game.
    void ShowNew(QSize Size = QSize(800, 600)) {
        Panel = std::make_unique<TListBrowsePanel>();
        Panel->resize(Size);
        // Each reported name is appended, so tests can check the latest one with Reported.last()
        // and count every report with Reported.size().
        Panel->OnClickedImage = [this](QObject*, const QString& Name) { Reported << Name; };
        Panel->ShowPanel();
    }
    TTreeNode* Node(const QString& Caption) const {
        // Tests expect a null result when no node has the caption, as in
        // QVERIFY(!F.Node("Birds/")).
        return NodeWithCaption(*Panel->Tree(), Caption);
    }
    // Selecting a node is what lists that collection's pictures in the list view; the tests read
    // the rows right after this call.
    void Select(const QString& Caption) { Panel->Tree()->SetSelected(Node(Caption)); }
    QTreeWidget& List() const { return *Panel->ListView(); }
    // Reads column C of every top-level row in the order the rows are shown, so a comparison
    // against this list checks the sort order.
    QStringList Column(int C) const {
        QStringList Result;
        for (int I = 0; I < List().topLevelItemCount(); ++I)
            Result << List().topLevelItem(I)->text(C);
        return Result;
    }
    // Returns the first top-level row whose ID column equals Id exactly, or nullptr. Callers that
    // dereference the result at once rely on the row being there.
    QTreeWidgetItem* Row(const QString& Id) const {
        for (int I = 0; I < List().topLevelItemCount(); ++I)
            if (List().topLevelItem(I)->text(0) == Id)
                return List().topLevelItem(I);
        return nullptr;
    }
    // Stores a saved layout under "Forms" before the panel is shown. The left and top are 0, and
    // clGreen serves as a marker: the test reads the grid's colour to tell whether the saved
    // layout was applied.
    void WriteLayout(int Width, int Height, int ListHeight) {
        TKelmRegBatch Batch(*SettingsReg);
        SettingsReg->WriteInteger("Forms", "ListBrowseMapsWidth", Width);
        SettingsReg->WriteInteger("Forms", "ListBrowseMapsHeight", Height);
        SettingsReg->WriteInteger("Forms", "ListBrowseMapsLeft", 0);
        SettingsReg->WriteInteger("Forms", "ListBrowseMapsTop", 0);
        SettingsReg->WriteInteger("Forms", "ListListPanelHeight", ListHeight);
        SettingsReg->WriteInteger("Forms", "ListImagePanelColor", int(clGreen));
        Batch.Close();
    }
};

} // namespace

class TestListBrowsePanel : public QObject {
    Q_OBJECT

private slots:
    // Hiding and showing the panel again must not add columns. The header keeps exactly ID,
    // FileName and Description, and the description column keeps its width of 500.
    void showingTwiceKeepsThreeColumns() {
        TListFixture F;
        WritePictures(F.Folder, "Birds", 3);
        F.Start();
        F.Panel->HidePanel();
        F.Panel->ShowPanel();
        QCOMPARE(F.List().columnCount(), 3);
        QCOMPARE(F.List().headerItem()->text(0), QStringLiteral("ID"));
        QCOMPARE(F.List().headerItem()->text(1), QStringLiteral("FileName"));
        QCOMPARE(F.List().headerItem()->text(2), QStringLiteral("Description"));
        QCOMPARE(F.List().columnWidth(2), 500);
    }

    // index.txt gives cat.jpg the ID "Kitten". The desc.txt key "KITTEN" still reaches it, so keys
    // match IDs without regard to case. "<b>dog</b>" is not taken as dog, so dog's description is
    // empty. The IDs also sort without regard to case: in ASCII 'K' (75) comes before 'd' (100),
    // yet "dog" is listed first.
    void rowsShowIdFileNameAndDescription() {
        TListFixture F;
        F.Folder.WriteBytes("Pets/cat.jpg", PictureBytes(Qt::red));
        F.Folder.WriteBytes("Pets/dog.jpg", PictureBytes(Qt::blue));
        F.Folder.WriteBytes("Pets/index.txt", "cat.jpg=Kitten\r\n");
        F.Folder.WriteBytes("Pets/desc.txt", "KITTEN=A young cat\r\n<b>dog</b>=x\r\n");
        F.Start();
        F.Select("Pets/");
        QTreeWidgetItem* Kitten = F.Row("Kitten");
        QVERIFY(Kitten);
        QCOMPARE(Kitten->text(1), QStringLiteral("cat.jpg"));
        QCOMPARE(Kitten->text(2), QStringLiteral("A young cat"));
        QVERIFY(F.Row("dog")->text(2).isEmpty());
        QCOMPARE(F.Column(0), (QStringList{"dog", "Kitten"}));
    }

    // Each row gives the raw desc.txt and the description expected for "cat". Byte 0xE9 is not
    // valid UTF-8 and must come out as é. The nul row passes the length 9 so the byte array keeps
    // the NUL, and the text ends before it. A million 'y' with no '=' gives no description. A
    // second "CAT" line loses to the first. The description starts after the first '='. "cat "
    // with a blank does not match "cat".
    void badDescriptionFilesLoadWithoutHarm_data() {
        QTest::addColumn<QByteArray>("Desc");
        QTest::addColumn<QString>("Description");
        QTest::newRow("windows-1252") << QByteArray("cat=Caf\xe9") << "Caf\u00e9";
        QTest::newRow("nul") << QByteArray("cat=ab\0cd", 9) << "ab";
        QTest::newRow("endless line") << QByteArray(1'000'000, 'y') << "";
        QTest::newRow("markup") << QByteArray("cat=<i>x</i>") << "<i>x</i>";
        QTest::newRow("an ID twice: the first line wins")
            << QByteArray("cat=First\r\nCAT=Second\r\n") << "First";
        QTest::newRow("description holding =") << QByteArray("cat=a=b") << "a=b";
        QTest::newRow("blank before =") << QByteArray("cat =x") << "";
    }
    // Without an index.txt the row's ID is the file name without its extension, so cat.jpg is
    // found as the row "cat".
    void badDescriptionFilesLoadWithoutHarm() {
        QFETCH(QByteArray, Desc);
        QFETCH(QString, Description);
        TListFixture F;
        F.Folder.WriteBytes("Pets/cat.jpg", PictureBytes(Qt::red));
        F.Folder.WriteBytes("Pets/desc.txt", Desc);
        F.Start();
        F.Select("Pets/");
        QCOMPARE(F.Row("cat")->text(2), Description);
    }

    // Sorting by description compares case by case. "Ant" (A=65) sorts before "Zebra" (Z=90),
    // which sorts before "ant" (a=97), so the order is c, a, d. Then b, which has no description,
    // comes last.
    void sortingByDescriptionPutsUndescribedRowsLast() {
        TListFixture F;
        for (const char* Name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"})
            F.Folder.WriteBytes(QStringLiteral("Pets/") + Name, PictureBytes(Qt::red));
        F.Folder.WriteBytes("Pets/desc.txt", "a=Zebra\nc=Ant\nd=ant\n");
        F.Start();
        F.Select("Pets/");
        QCOMPARE(F.Column(0), (QStringList{"a", "b", "c", "d"}));
        F.List().header()->sectionClicked(2);
        QCOMPARE(F.Column(0), (QStringList{"c", "a", "d", "b"}));
        // The order stays when another collection is listed and comes back.
        F.Select("Pets/");
        QCOMPARE(F.Column(0), (QStringList{"c", "a", "d", "b"}));
        F.List().header()->sectionClicked(1);
        QCOMPARE(F.Column(0), (QStringList{"a", "b", "c", "d"}));
    }

    // Only picture 30 has a description, so sorting by description moves its row from place 29 to
    // the top. The other 29 rows must keep their relative order, which is why a single move of the
    // first listing gives the expected order.
    void rowsWithoutADescriptionKeepTheirOrder() {
        TListFixture F;
        WritePictures(F.Folder, "Birds", 30);
        F.Folder.WriteBytes("Birds/desc.txt", "30=Last of all\r\n");
        F.Start();
        F.Select("Birds/");
        QStringList Walked = F.Column(0);
        F.List().header()->sectionClicked(2);
        Walked.move(29, 0);
        QCOMPARE(F.Column(0), Walked);
    }

    // The ID 02 carries the description 98. With descriptions 60 to 99 running against IDs 01 to
    // 40, sorting by description puts 40 first and 02 at place 38, one before 01. Sorting by ID
    // puts 02 at place 1.
    void sortingKeepsTheCurrentRowChosenAndInView_data() {
        QTest::addColumn<int>("Column");
        QTest::addColumn<int>("Place");
        // The descriptions run against the IDs: sorting by them turns the list over.
        QTest::newRow("by description") << 2 << 38;
        QTest::newRow("by ID") << 0 << 1;
    }
    // The row the player had chosen must stay chosen when a column sorts the
    // list, and the list must move to where it went.
    void sortingKeepsTheCurrentRowChosenAndInView() {
        QFETCH(int, Column);
        QFETCH(int, Place);
        TListFixture F;
        WritePictures(F.Folder, "Birds", 40);
        QByteArray Descriptions;
        for (int I = 1; I <= 40; ++I)
            Descriptions +=
                QStringLiteral("%1=%2\r\n").arg(I, 2, 10, QLatin1Char('0')).arg(100 - I).toUtf8();
        F.Folder.WriteBytes("Birds/desc.txt", Descriptions);
        F.Start();
        F.Select("Birds/");
        // With Column 2 the ID column is clicked first, and with Column 0 the description column
        // is, so the chosen row really moves when the tested column is clicked.
        F.List().header()->sectionClicked(2 - Column); // the other order first
        QTreeWidgetItem* Chosen = F.Row(QStringLiteral("02"));
        F.List().setCurrentItem(Chosen);
        F.List().scrollToItem(Chosen);
        F.List().header()->sectionClicked(Column);
        QCOMPARE(F.List().indexOfTopLevelItem(Chosen), Place);
        QCOMPARE(F.List().currentItem(), Chosen);
        QCOMPARE(F.List().selectedItems(), QList<QTreeWidgetItem*>{Chosen});
        // The row counts as in view when its rectangle overlaps the viewport, which shows that the
        // list scrolled to the row's new place.
        QVERIFY(F.List().viewport()->rect().intersects(F.List().visualItemRect(Chosen)));
    }

    // The saved size is 800 x 600 off by the given amounts. A difference of up to 14 pixels in
    // each direction applies the saved layout, and 15 in either direction does not.
    void savedLayoutAppliesOnlyNearItsSize_data() {
        QTest::addColumn<int>("SavedWidth");
        QTest::addColumn<int>("SavedHeight");
        QTest::addColumn<bool>("Applied");
        QTest::newRow("810 x 590") << 810 << 590 << true;
        QTest::newRow("814 x 586") << 814 << 586 << true;
        QTest::newRow("815 x 600") << 815 << 600 << false;
        QTest::newRow("800 x 615") << 800 << 615 << false;
    }
    // Near its saved size the panel took the saved size as its own, so after
    // the window was resized by a few pixels the panel no longer filled it.
    void savedLayoutAppliesOnlyNearItsSize() {
        QFETCH(int, SavedWidth);
        QFETCH(int, SavedHeight);
        QFETCH(bool, Applied);
        TListFixture F;
        WritePictures(F.Folder, "Birds", 2);
        F.WriteLayout(SavedWidth, SavedHeight, 123);
        F.Start();
        F.Panel->resize(800, 600);
        F.Panel->Resize();
        // The panel keeps the size its window gives it.
        QCOMPARE(F.Panel->size(), QSize(800, 600));
        if (Applied) {
            QCOMPARE(F.Panel->ListPanel()->height(), 123);
            QCOMPARE(F.Panel->Grid()->Color(), clGreen);
        } else {
            // Without a saved layout the list height is derived: the grid takes three quarters of
            // 600, which is 450, and a 10 pixel gap follows, leaving 140.
            QCOMPARE(F.Panel->ListPanel()->height(), 600 - 450 - 10);
            QVERIFY(F.Panel->Grid()->Color() != clGreen);
        }
    }

    // At 600 x 400 the grid takes two thirds of the width (400) and three quarters of the height
    // (300). The list starts after a 10 pixel gap at y 310 and fills the remaining 90. The tree's
    // container starts 6 pixels right of the grid at x 406 and is 194 wide.
    void proportionalLayoutAt600x400() {
        TListFixture F;
        F.Start(QSize(600, 400));
        F.Panel->Resize();
        QCOMPARE(F.Panel->Grid()->geometry(), QRect(0, 0, 400, 300));
        QCOMPARE(F.Panel->ListPanel()->geometry(), QRect(0, 310, 600, 90));
        QCOMPARE(F.Panel->Tree()->parentWidget()->geometry(), QRect(406, 0, 194, 300));
    }

    // Hiding writes the current geometry (400 and 90 match the 600 x 400 layout above) together
    // with the listed collection under "Scales/Index". Showing again selects that collection.
    void hidingSavesTheLayoutAndTheCollection() {
        TListFixture F;
        WritePictures(F.Folder, "Birds", 2);
        WritePictures(F.Folder, "Cats", 2);
        F.Start(QSize(600, 400));
        F.Select("Cats/");
        F.Panel->HidePanel();
        // The reads are done inside a batch, which is closed before the panel is shown again.
        TKelmRegBatch Batch(*SettingsReg);
        QCOMPARE(SettingsReg->ReadInteger("Forms", "ListTreePanelWidth", -1), 400);
        QCOMPARE(SettingsReg->ReadInteger("Forms", "ListListPanelHeight", -1), 90);
        QCOMPARE(SettingsReg->ReadInteger("Forms", "ListBrowseMapsWidth", -1), 600);
        QCOMPARE(SettingsReg->ReadInteger("Forms", "ListFlagPanelHeight", -1), 150);
        QCOMPARE(SettingsReg->ReadString("Scales", "Index", QString()), QStringLiteral("Cats/"));
        Batch.Close();
        F.Panel->ShowPanel();
        QCOMPARE(F.Panel->Tree()->Selected()->text(0), QStringLiteral("Cats/"));
    }

    // The exclusion is checked both in the controller and in its file. The file is read by its
    // bare name from the game folder, so it must lie directly in that folder.
    void uncheckingARowExcludesThePicture() {
        TListFixture F;
        WritePictures(F.Folder, "Birds", 3);
        F.Start();
        F.Select("Birds/");
        F.Row("02")->setCheckState(0, Qt::Unchecked);
        QVERIFY(Controller->IsExcluded("02"));
        QVERIFY(F.Folder.ReadBytes(QFileInfo(Controller->ExcludedNamesFile()).fileName())
                    .contains("02"));
        F.Row("02")->setCheckState(0, Qt::Checked);
        QVERIFY(!Controller->IsExcluded("02"));
        QVERIFY(!F.Folder.ReadBytes(QFileInfo(Controller->ExcludedNamesFile()).fileName())
                     .contains("02"));
    }

    // A row showed "collection ticked or picture not excluded": after a game
    // or a restart an excluded picture of a ticked collection showed ticked.
    void aRowIsTickedExactlyWhenItsPictureIsNotExcluded() {
        TListFixture F;
        WritePictures(F.Folder, "Birds", 3);
        WritePictures(F.Folder, "Other", 1);
        F.Start();
        F.Select("Birds/");
        F.Row("02")->setCheckState(0, Qt::Unchecked);
        QCOMPARE(TSimpleBrowseDCTreeView::NodeState(F.Node("Birds/")), csChecked);
        auto Expect = [&](const char* When) {
            QVERIFY2(Controller->IsExcluded("02"), When);
            QVERIFY2(F.Row("02")->checkState(0) == Qt::Unchecked, When);
            QVERIFY2(F.Row("01")->checkState(0) == Qt::Checked, When);
            QVERIFY2(F.Row("03")->checkState(0) == Qt::Checked, When);
        };
        F.Select("Other/");
        F.Select("Birds/");
        Expect("listed again");
        F.Panel->HidePanel();
        F.Panel->ShowPanel(); // back from a game
        F.Select("Birds/");
        Expect("after a game");
        F.Panel->HidePanel();
        // A full restart: panel and controller are destroyed in the fixture's order and created
        // anew, so the rows are rebuilt from the stored lists alone.
        F.Panel.reset();
        FreeController();
        CreateController();
        F.ShowNew();
        F.Select("Birds/");
        Expect("after a restart");
    }

    // Ticking or unticking any collection set the listed collection's rows to
    // that box and dropped their exclusions: ticking Cards while Birds was
    // listed cleared Birds' exclusions, unticking it unticked Birds' rows.
    void collectionBoxesOnlyChooseCollections_data() {
        QTest::addColumn<QString>("Ticked");
        QTest::addColumn<int>("Clicks");
        QTest::newRow("listed collection unticked") << "Birds/" << 1;
        QTest::newRow("listed collection ticked again") << "Birds/" << 2;
        QTest::newRow("another collection unticked") << "Cards/" << 1;
        QTest::newRow("another collection ticked again") << "Cards/" << 2;
    }
    // Toggling a collection box, whether it is the listed collection or not, must leave the one
    // exclusion, its file and the listed rows untouched.
    void collectionBoxesOnlyChooseCollections() {
        QFETCH(QString, Ticked);
        QFETCH(int, Clicks);
        TListFixture F;
        WritePictures(F.Folder, "Birds", 3);
        WritePictures(F.Folder, "Cards", 2);
        F.Start();
        F.Select("Birds/");
        F.Row("02")->setCheckState(0, Qt::Unchecked);
        for (int I = 0; I < Clicks; ++I)
            F.Panel->Tree()->ToggleCheck(F.Node(Ticked));

        QVERIFY(Controller->IsExcluded("02"));
        QCOMPARE(Controller->ExcludedNames.Count(), 1);
        QVERIFY(F.Folder.ReadBytes(QFileInfo(Controller->ExcludedNamesFile()).fileName())
                    .contains("02"));
        QCOMPARE(F.Row("01")->checkState(0), Qt::Checked);
        QCOMPARE(F.Row("02")->checkState(0), Qt::Unchecked);
        QCOMPARE(F.Row("03")->checkState(0), Qt::Checked);
        // The collection plays only after an even number of clicks. SelectedFolders holds full
        // paths, the game folder path joined with the caption, while the file is checked for the
        // caption only.
        const bool Plays = Clicks % 2 == 0;
        QCOMPARE(Controller->SelectedFolders.IndexOf(F.Folder.Path() + Ticked) >= 0, Plays);
        QVERIFY(F.Folder.ReadBytes(QFileInfo(Controller->SelectedFoldersFile()).fileName())
                    .contains(Ticked.toUtf8()) == Plays);
    }

    // A start without a stored collection opens the first full one through
    // the tree-check handler, which dropped that collection's exclusions.
    void aFirstStartKeepsTheStoredExclusions() {
        TListFixture F;
        WritePictures(F.Folder, "Small", 3);
        WritePictures(F.Folder, "Large", 20);
        CreateController();
        Controller->SelectedFolders.Add(F.Folder.Path() + "Large/");
        Controller->ExcludeName("05");
        Controller->SaveLists();
        F.ShowNew();
        QCOMPARE(F.Panel->Tree()->Selected()->text(0), QStringLiteral("Large/"));
        QVERIFY(Controller->IsExcluded("05"));
        QCOMPARE(F.Row("05")->checkState(0), Qt::Unchecked);
        QCOMPARE(F.Row("06")->checkState(0), Qt::Checked);
        QCOMPARE(Controller->SelectedFolders.ToStringList(),
                 QStringList{F.Folder.Path() + "Large/"});
    }

    // UncheckAll starts from no ticked collection. Ticking Birds also ticks its direct child Owls
    // but not the grandchild Tiny, and adds both paths in the order Birds, Owls. Unticking clears
    // them again and empties the list.
    void checkingACollectionChecksItsSubfolders() {
        TListFixture F;
        WritePictures(F.Folder, "Birds", 3);
        WritePictures(F.Folder, "Birds/Owls", 1);
        WritePictures(F.Folder, "Birds/Owls/Tiny", 1);
        F.Start();
        TSimpleBrowseDCTreeView& Tree = *F.Panel->Tree();
        Tree.UncheckAll();
        F.Select("Birds/");

        Tree.ToggleCheck(F.Node("Birds/")); // now checked
        QCOMPARE(TSimpleBrowseDCTreeView::NodeState(F.Node("Owls/")), csChecked);
        QCOMPARE(TSimpleBrowseDCTreeView::NodeState(F.Node("Tiny/")), csUnchecked);
        QCOMPARE(Controller->SelectedFolders.ToStringList(),
                 (QStringList{F.Folder.Path() + "Birds/", F.Folder.Path() + "Birds/Owls/"}));
        QVERIFY(F.Folder.ReadBytes(QFileInfo(Controller->SelectedFoldersFile()).fileName())
                    .contains("Owls"));

        Tree.ToggleCheck(F.Node("Birds/")); // now unchecked
        QCOMPARE(TSimpleBrowseDCTreeView::NodeState(F.Node("Owls/")), csUnchecked);
        QVERIFY(Controller->SelectedFolders.IsEmpty());
    }

    // Of the six folders, only "Birds/" and the lowercase "sounds/" become nodes. "Sounds", which
    // differs from "sounds" only in case, is left out. The captions are sorted before the
    // comparison, so the tree's own order is not tested here.
    void soundAndDriverFoldersAreNoCollections() {
        TListFixture F;
        for (const char* Name : {"MySounds", "Sounds", "sounds", "Drivers", "Birds", "Sound"})
            WritePictures(F.Folder, Name, 1);
        F.Start();
        QStringList Captions;
        F.Panel->Tree()->ForEachNode([&](TTreeNode* Node) { Captions << Node->text(0); });
        Captions.sort();
        QCOMPARE(Captions, (QStringList{"Birds/", "sounds/"}));
    }

    // The stored collection "Gone/" does not exist, so the first node is listed and the grid shows
    // its 2 pictures. CurrentCollection still keeps the stored "Gone/".
    void missingStartCollectionListsTheFirstNode() {
        TListFixture F;
        WritePictures(F.Folder, "Birds", 2);
        WritePictures(F.Folder, "Cats", 2);
        {
            TKelmRegBatch Batch(*SettingsReg);
            SettingsReg->WriteString("Scales", "Index", "Gone/");
            Batch.Close();
        }
        F.Start();
        QCOMPARE(F.Panel->Tree()->Selected(), F.Panel->Tree()->FirstNode());
        QCOMPARE(F.Panel->Grid()->AllBitmapFiles().Count(), 2);
        QCOMPARE(Controller->CurrentCollection, QStringLiteral("Gone/"));
    }

    // Large is opened because its 20 pictures fill the grid, and it becomes the current
    // collection. On a first run both collections land in SelectedFolders.
    void firstRunOpensTheFirstCollectionThatFillsTheGrid() {
        TListFixture F;
        WritePictures(F.Folder, "Small", 3);
        WritePictures(F.Folder, "Large", 20);
        F.Start();
        QCOMPARE(F.Panel->Tree()->Selected()->text(0), QStringLiteral("Large/"));
        QCOMPARE(Controller->CurrentCollection, QStringLiteral("Large/"));
        // Every collection is chosen on a first run.
        QCOMPARE(Controller->SelectedFolders.Count(), 2);
    }

    // Neither Small (3) nor Tiny (1) fills the grid, so the first node is shown.
    void withoutAFullCollectionTheFirstIsShown() {
        TListFixture F;
        WritePictures(F.Folder, "Small", 3);
        WritePictures(F.Folder, "Tiny", 1);
        F.Start();
        QCOMPARE(F.Panel->Tree()->Selected(), F.Panel->Tree()->FirstNode());
    }

    // An empty game folder gives an empty tree and an empty list, and no message box is recorded.
    void emptyGameFolderShowsAnEmptyPanel() {
        TListFixture F;
        TBoxRecorder Boxes;
        F.Start();
        QCOMPARE(F.Panel->Tree()->NodeCount(), 0);
        QCOMPARE(F.List().topLevelItemCount(), 0);
        QVERIFY(Boxes.Boxes.isEmpty());
    }

    // Sorting by description ("Aaa" before "Zzz") lists Catfish above Cat. Clicking the grid's
    // picture Cat reports "Cat" but selects Catfish, the first row in list order whose ID begins
    // with "Cat".
    void clickingAPictureSelectsTheFirstRowStartingWithItsName() {
        TListFixture F;
        F.Folder.WriteBytes("Fish/cat.jpg", PictureBytes(Qt::red));
        F.Folder.WriteBytes("Fish/catfish.jpg", PictureBytes(Qt::blue));
        F.Folder.WriteBytes("Fish/index.txt", "cat.jpg=Cat\ncatfish.jpg=Catfish\n");
        F.Folder.WriteBytes("Fish/desc.txt", "Cat=Zzz\nCatfish=Aaa\n");
        F.Start();
        F.Select("Fish/");
        F.List().header()->sectionClicked(2);
        QCOMPARE(F.Column(0), (QStringList{"Catfish", "Cat"}));
        F.Panel->Grid()->ImageClick(F.Panel->Grid()->Image(1)); // the picture "Cat"
        QCOMPARE(F.Reported.last(), QStringLiteral("Cat"));
        QCOMPARE(F.List().currentItem()->text(0), QStringLiteral("Catfish"));
    }

    // Clicking the grid's third cell gives "3/20": the selected picture's number, then the count
    // of pictures listed.
    void statusTextIsSelectedNumberAndCount() {
        TListFixture F;
        WritePictures(F.Folder, "Birds", 20);
        F.Start();
        F.Select("Birds/");
        F.Panel->Grid()->ImageClick(F.Panel->Grid()->Image(3));
        QCOMPARE(F.Panel->StatusText(), QStringLiteral("3/20"));
    }

    // Clicking a row near the end scrolled the grid, whose report of its
    // first picture then moved the selection to another row.
    void clickingARowScrollsTheGridAndKeepsTheRow() {
        TListFixture F;
        WritePictures(F.Folder, "Birds", 20);
        F.Start();
        F.Select("Birds/");
        F.List().setCurrentItem(F.Row("19"));
        F.Panel->ListClick(&F.List());
        QCOMPARE(F.Panel->Grid()->ImIndex(), 4);
        QCOMPARE(F.List().currentItem()->text(0), QStringLiteral("19"));
    }

    // The grid found a row's picture by any caption holding the row's text:
    // the row "Lion" brought the "Lionfish" into view, "Name 1" the "Name 19".
    void clickingARowBringsItsOwnPictureIntoView_data() {
        QTest::addColumn<QString>("Id");
        QTest::newRow("a name another one begins with") << "Lion";
        QTest::newRow("a number another one begins with") << "Name 1";
        QTest::newRow("the longer name") << "Lionfish";
    }
    // The 21 pictures p01 to p21 get captions in the order Lion, Name 1 to Name 19, Lionfish. Each
    // gets a different hue, 17 degrees apart, so no two pictures look alike.
    void clickingARowBringsItsOwnPictureIntoView() {
        QFETCH(QString, Id);
        TListFixture F;
        QByteArray Index;
        QStringList Captions{QStringLiteral("Lion")};
        for (int I = 1; I <= 19; ++I)
            Captions.append(QStringLiteral("Name %1").arg(I));
        Captions.append(QStringLiteral("Lionfish"));
        for (int I = 0; I < Captions.size(); ++I) {
            const QString File = QStringLiteral("p%1.jpg").arg(I + 1, 2, 10, QLatin1Char('0'));
            F.Folder.WriteBytes("Zoo/" + File, PictureBytes(QColor::fromHsv(I * 17, 180, 220)));
            Index += (File + QLatin1Char('=') + Captions[I] + QStringLiteral("\r\n")).toUtf8();
        }
        F.Folder.WriteBytes("Zoo/index.txt", Index);
        F.Start();
        F.Select("Zoo/");
        TImagePanel* Grid = F.Panel->Grid();
        // The grid shows fewer cells than there are pictures, so the row's picture can be out of
        // view until the click scrolls the grid.
        QVERIFY(Grid->NImages() < Captions.size());
        F.List().setCurrentItem(F.Row(Id));
        F.Panel->ListClick(&F.List());
        QStringList InView;
        // Reads the caption of every visible cell through CellToIndex. The row's own caption must
        // be among them, and the failure message lists what was shown instead.
        for (int Cell = 1; Cell <= Grid->NImages(); ++Cell)
            InView.append(Grid->GetCaption(Grid->CellToIndex(Cell)));
        QVERIFY2(InView.contains(Id), qPrintable(InView.join(QStringLiteral(", "))));
        QCOMPARE(F.List().currentItem()->text(0), Id);
    }

    // A caption or description of megabytes (a damaged index.txt) was laid
    // out whole at every refresh and given whole as a tip: the game froze.
    void hugeCaptionsAndDescriptionsAreShownCut() {
        TListFixture F;
        const QString Huge = QStringLiteral("Cat ") + QString(100000, QLatin1Char('x'));
        F.Folder.WriteBytes("Pets/cat.jpg", PictureBytes(Qt::red));
        F.Folder.WriteBytes("Pets/dog.jpg", PictureBytes(Qt::blue));
        F.Folder.WriteBytes("Pets/index.txt", ("cat.jpg=" + Huge + "\r\n").toUtf8());
        F.Folder.WriteBytes("Pets/desc.txt",
                            ("dog=" + QString(100000, QLatin1Char('y')) + "\r\n").toUtf8());
        F.Start();
        F.Select("Pets/");
        TImagePanel& Grid = *F.Panel->Grid();
        QVERIFY(!Grid.Image(1)->toolTip().isEmpty()); // the cut caption is told on hover
        // Both a click and a mouse move report a name, so two cells give the 4 reports counted
        // next.
        for (int Cell = 1; Cell <= 2; ++Cell) {
            QVERIFY(Grid.Label(Cell)->text().size() <= MaxShown);
            QVERIFY(Grid.Image(Cell)->toolTip().size() <= MaxShown);
            Grid.ImageClick(Grid.Image(Cell));
            Grid.ImageMouseMove(Grid.Image(Cell), {}, 0, 0);
        }
        QCOMPARE(F.Reported.size(), 4);
        for (const QString& Name : F.Reported)
            QVERIFY(Name.size() <= MaxShown);
        QCOMPARE(F.List().topLevelItemCount(), 2);
        for (int I = 0; I < 2; ++I)
            for (int C = 0; C < 3; ++C)
                QVERIFY(F.List().topLevelItem(I)->text(C).size() <= MaxShown);

        // What is kept stays whole: the row stands for the whole caption.
        QTreeWidgetItem* Cat = F.List().topLevelItem(0);
        QCOMPARE(Cat->text(1), QStringLiteral("cat.jpg"));
        Grid.ImageClick(Grid.Image(1));
        QCOMPARE(F.List().currentItem(), Cat);
        Cat->setCheckState(0, Qt::Unchecked);
        QVERIFY(Controller->IsExcluded(Huge));
    }

    // The preview went on showing a picture of the collection listed before,
    // and after a game one of the game's pictures.
    void thePreviewIsClearedWhenTheListChanges() {
        TListFixture F;
        WritePictures(F.Folder, "Birds", 2);
        WritePictures(F.Folder, "Cats", 2);
        F.Start();
        F.Select("Birds/");
        TImagePanel& Grid = *F.Panel->Grid();
        Grid.ImageMouseMove(Grid.Image(2), {}, 0, 0);
        QCOMPARE(F.Panel->Preview()->FileName(), F.Folder.File("Birds/02.jpg"));
        F.Select("Cats/");
        QVERIFY(F.Panel->Preview()->FileName().isEmpty());
        Grid.ImageMouseMove(Grid.Image(2), {}, 0, 0);
        QCOMPARE(F.Panel->Preview()->FileName(), F.Folder.File("Cats/02.jpg"));
        F.Panel->HidePanel();
        F.Panel->ShowPanel();
        QVERIFY(F.Panel->Preview()->FileName().isEmpty());
    }

    // A first start showed nothing that said how to begin a game or where
    // collections come from.
    void theFirstStartHintFillsTheEmptyPreview() {
        TListFixture F;
        WritePictures(F.Folder, "Birds", 2);
        WritePictures(F.Folder, "Cats", 2);
        F.Start();
        F.Select("Birds/");
        TPictureBox& Preview = *F.Panel->Preview();
        QVERIFY(!F.Panel->FirstStartHint());
        QVERIFY(Preview.EmptyText().isEmpty());

        F.Panel->SetFirstStartHint(true);
        QVERIFY(Preview.EmptyText().contains(QStringLiteral("New Game (F2)")));
        QVERIFY(Preview.EmptyText().contains(QStringLiteral("folder of pictures")));
        // Drawn, and inside the preview: text of two colours on its background.
        Preview.resize(300, 160);
        const QImage Shot = Preview.grab().toImage();
        int Ink = 0;
        for (int Y = 0; Y < Shot.height(); ++Y)
            for (int X = 0; X < Shot.width(); ++X)
                if (qGray(Shot.pixel(X, Y)) < 100)
                    ++Ink;
        QVERIFY(Ink > 50);

        // A picture takes its place; an emptied preview shows it again.
        TImagePanel& Grid = *F.Panel->Grid();
        Grid.ImageMouseMove(Grid.Image(1), {}, 0, 0);
        QVERIFY(Preview.HasPicture());
        F.Select("Cats/");
        QVERIFY(Preview.FileName().isEmpty());
        QVERIFY(!Preview.EmptyText().isEmpty());

        F.Panel->SetFirstStartHint(false);
        QVERIFY(Preview.EmptyText().isEmpty());
    }

    // A real mouse click needs the window shown and exposed. The click lands 8 pixels in from the
    // row's left edge at its vertical middle, where the test expects the check box to be.
    void uncheckingTheListedCollectionByMouse() {
        TListFixture F;
        WritePictures(F.Folder, "Birds", 2);
        F.Start();
        F.Panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(F.Panel.get()));
        TSimpleBrowseDCTreeView& Tree = *F.Panel->Tree();
        TTreeNode* Birds = F.Node("Birds/");
        QCOMPARE(TSimpleBrowseDCTreeView::NodeState(Birds), csChecked);
        const QRect Row = Tree.visualItemRect(Birds);
        QTest::mouseClick(Tree.viewport(), Qt::LeftButton, {},
                          QPoint(Row.left() + 8, Row.center().y()));
        // Unticking by mouse only stops the collection from playing. Its rows stay ticked and no
        // exclusion is added.
        QCOMPARE(TSimpleBrowseDCTreeView::NodeState(Birds), csUnchecked);
        // The collection no longer plays; its pictures are not excluded.
        QCOMPARE(F.Row("01")->checkState(0), Qt::Checked);
        QVERIFY(Controller->SelectedFolders.IsEmpty());
        QVERIFY(Controller->ExcludedNames.IsEmpty());
    }

    // The tree is built when browse mode shows: a collection folder put in,
    // removed or renamed while the game ran stayed unseen until a restart.
    void theTreeFollowsFoldersChangedOnDisk_data() {
        QTest::addColumn<QString>("Change");
        QTest::addColumn<QStringList>("Captions");
        QTest::addColumn<QStringList>("Ticked");
        QTest::addColumn<QString>("Selected");
        const QStringList AllTicked{"Animals/", "Birds/"};
        QTest::newRow("added") << "mkdir Fish"
                               << QStringList{"Animals/", "Birds/", "Cards/", "Fish/"} << AllTicked
                               << "Animals/";
        QTest::newRow("removed") << "rm Cards" << QStringList{"Animals/", "Birds/"} << AllTicked
                                 << "Animals/";
        QTest::newRow("ticked one removed") << "rm Birds" << QStringList{"Animals/", "Cards/"}
                                            << QStringList{"Animals/"} << "Animals/";
        QTest::newRow("renamed") << "mv Cards Decks" << QStringList{"Animals/", "Birds/", "Decks/"}
                                 << AllTicked << "Animals/";
        QTest::newRow("nested one added")
            << "mkdir Birds/Owls" << QStringList{"Animals/", "Birds/", "Owls/", "Cards/"}
            << AllTicked << "Animals/";
        // The selected one is gone: another is shown, nothing is ticked for it.
        QTest::newRow("selected one renamed")
            << "mv Animals Beasts" << QStringList{"Beasts/", "Birds/", "Cards/"}
            << QStringList{"Birds/"} << "Beasts/";
    }
    // Animals and Birds are stored as chosen before the panel is built, and Animals is listed.
    void theTreeFollowsFoldersChangedOnDisk() {
        QFETCH(QString, Change);
        QFETCH(QStringList, Captions);
        QFETCH(QStringList, Ticked);
        QFETCH(QString, Selected);
        TListFixture F;
        WritePictures(F.Folder, "Animals", 3);
        WritePictures(F.Folder, "Birds", 4);
        WritePictures(F.Folder, "Cards", 2);
        CreateController();
        Controller->SelectedFolders.Add(F.Folder.Path() + "Animals/");
        Controller->SelectedFolders.Add(F.Folder.Path() + "Birds/");
        Controller->SaveLists();
        F.ShowNew();
        F.Select("Animals/");
        const QStringList Stored = Controller->SelectedFolders.ToStringList();

        // The change is parsed from its words: "mkdir" writes two pictures into a new folder, "rm"
        // removes the folder with all it holds, and anything else renames the first folder to the
        // second.
        const QStringList Words = Change.split(' ');
        const QString Root = F.Folder.Path();
        if (Words[0] == "mkdir")
            WritePictures(F.Folder, Words[1], 2);
        else if (Words[0] == "rm")
            QVERIFY(QDir(Root + Words[1]).removeRecursively());
        else
            QVERIFY(QDir().rename(Root + Words[1], Root + Words[2]));
        // Called directly, so the rebuild does not depend on the watcher's timing.
        F.Panel->CollectionFoldersChanged();

        QStringList Shown;
        QStringList Checked;
        F.Panel->Tree()->ForEachNode([&](TTreeNode* Node) {
            Shown << Node->text(0);
            if (TSimpleBrowseDCTreeView::NodeState(Node) == csChecked)
                Checked << Node->text(0);
        });
        QCOMPARE(Shown, Captions);
        QCOMPARE(Checked, Ticked);
        QVERIFY(F.Panel->Tree()->Selected());
        QCOMPARE(F.Panel->Tree()->Selected()->text(0), Selected);
        // The list shows the selected collection's pictures.
        QCOMPARE(F.List().topLevelItemCount(),
                 QDir(TSimpleBrowseDCTreeView::FolderPath(F.Panel->Tree()->Selected()))
                     .entryList({"*.jpg"}, QDir::Files)
                     .size());
        // What the player chose is kept as stored, gone folders too.
        QCOMPARE(Controller->SelectedFolders.ToStringList(), Stored);
        QVERIFY(F.Folder.ReadBytes(QFileInfo(Controller->SelectedFoldersFile()).fileName())
                    .contains("Birds/"));
    }

    // A ticked collection moved away for a moment lost its tick for good
    // when the tree was rebuilt without it.
    void aFolderBrieflyGoneIsTickedAgainWhenBack() {
        TListFixture F;
        WritePictures(F.Folder, "Animals", 3);
        WritePictures(F.Folder, "Birds", 4);
        CreateController();
        Controller->SelectedFolders.Add(F.Folder.Path() + "Birds/");
        Controller->SaveLists();
        F.ShowNew();
        QTemporaryDir Aside;
        QVERIFY(QDir().rename(F.Folder.Path() + "Birds", Aside.filePath("Birds")));
        F.Panel->CollectionFoldersChanged();
        QVERIFY(!F.Node("Birds/"));
        QVERIFY(QDir().rename(Aside.filePath("Birds"), F.Folder.Path() + "Birds"));
        F.Panel->CollectionFoldersChanged();
        QVERIFY(F.Node("Birds/"));
        QCOMPARE(TSimpleBrowseDCTreeView::NodeState(F.Node("Birds/")), csChecked);
    }

    // The lists, the settings and the journal are saved beside a game that
    // keeps its files in its own folder: each save must not rebuild the
    // tree under the player's mouse.
    void filesSavedBesideTheGameLeaveTheTreeAsItIs() {
        TListFixture F;
        WritePictures(F.Folder, "Animals", 3);
        F.Start();
        const QPersistentModelIndex Before = F.Panel->Tree()->NodeHandle(F.Node("Animals/"));
        F.Folder.WriteBytes("score.dat", "x");
        F.Folder.WriteBytes("Animals/index.txt", "01.jpg=Cat\n");
        F.Panel->CollectionFoldersChanged();
        QVERIFY(Before.isValid());
    }

    // Browse mode out of sight (a game runs) keeps its tree; it is built
    // anew when browse mode shows again.
    void aHiddenPanelTakesTheChangeWhenShownAgain() {
        TListFixture F;
        WritePictures(F.Folder, "Animals", 3);
        F.Start();
        F.Panel->HidePanel();
        WritePictures(F.Folder, "Fish", 2);
        F.Panel->CollectionFoldersChanged();
        F.Panel->RefreshCollections();
        QVERIFY(!F.Node("Fish/"));
        F.Panel->ShowPanel();
        QVERIFY(F.Node("Fish/"));
    }

    // The watcher itself: a folder made on disk reaches the tree after the
    // pause, with nothing called by hand.
    void theWatcherReportsARealNewFolder() {
        TListFixture F;
        WritePictures(F.Folder, "Animals", 3);
        F.Start();
        QVERIFY(F.Panel->FolderWatcher()->directories().contains(F.Folder.Path()));
        QVERIFY(QDir().mkpath(F.Folder.Path() + "Fish"));
        QTRY_VERIFY_WITH_TIMEOUT(F.Node("Fish/"), 20000);
        // The new folder is watched in its turn.
        WritePictures(F.Folder, "Fish/Sharks", 1);
        QTRY_VERIFY_WITH_TIMEOUT(F.Node("Sharks/"), 20000);
    }
};

// Runs every private slot of the class as a test function, with each slot's _data function
// supplying its rows.
QTEST_MAIN(TestListBrowsePanel)
#include "test_listbrowsepanel.moc"
