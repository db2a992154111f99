// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/SimpleBrowseDCTreeView.h"
#include "core/Exceptions.h"

#include <QDir>
#include <QLineEdit>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The tree as "parent caption > caption" lines, in tree order.
QStringList Shape(TSimpleBrowseDCTreeView& Tree) {
    // Tests TSimpleBrowseDCTreeView, a tree view whose nodes are built from folder-walk events.
    // LoaderDirectoryFound adds a folder node one level below the folder still open,
    // LoaderFileFound adds a leaf under it, and LoaderDirectoryDone closes a level. The tests
    // either run the view's own TFileLoader over a real temporary folder or replay events by hand
    // with Feed, then read the result back through ForEachNode with Shape and NodeNamed. Further
    // cases cover finding, removing and deleting nodes, the lists of checked and all folders,
    // clicks and keys on check boxes, the focus frame and icons, some of which need the widget
    // shown on screen.
    QStringList Result;
    // Nodes with no parent are top-level and are written as "- > caption".
    Tree.ForEachNode([&](TTreeNode* Node) {
        Result << (Node->parent() ? Node->parent()->text(0) : QStringLiteral("-")) +
                      QStringLiteral(" > ") + Node->text(0);
    });
    return Result;
}

// Sorting makes the comparison independent of the order in which sibling folders arrive from a
// disk walk.
QStringList Sorted(QStringList List) {
    List.sort();
    return List;
}

// Feeds the tree the events a recursive walk would give for a nested list
// of folders: "A/" opens A, "-" closes the folder opened last.
void Feed(TSimpleBrowseDCTreeView& Tree, const QString& Root, const QStringList& Script) {
    // A stack of open folders that starts at Root. Each step ends in "/", so every path it builds,
    // such as "/g/A/", ends in a slash the way a walk reports it.
    QStringList Open{Root};
    for (const QString& Step : Script) {
        if (Step == QLatin1String("-")) {
            // Removes the folder from the stack and reports it done, just as a walk finishes a
            // subfolder.
            Tree.LoaderDirectoryDone(Open.takeLast());
        } else {
            const QString Path = Open.last() + Step;
            Tree.LoaderDirectoryFound(Path);
            Open << Path;
        }
    }
    // Closes whatever is still open, the root last, because a real walk also ends by reporting the
    // root itself as done.
    while (!Open.isEmpty())
        Tree.LoaderDirectoryDone(Open.takeLast());
}

TTreeNode* NodeNamed(TSimpleBrowseDCTreeView& Tree, const QString& Caption) {
    TTreeNode* Found = nullptr;
    Tree.ForEachNode([&](TTreeNode* Node) {
        // Once a node is found, later nodes are ignored, so the first match in tree order wins.
        if (!Found && Node->text(0) == Caption)
            Found = Node;
    });
    return Found;
}

QPoint CheckBoxPoint(TSimpleBrowseDCTreeView& Tree, TTreeNode* Node) {
    const QRect Row = Tree.visualItemRect(Node);
    // The point 8 pixels in from the row's left edge is taken to be on the check box. The click
    // test confirms it, because a click there toggles the box.
    return QPoint(Row.left() + 8, Row.center().y());
}

} // namespace

class TestCollectionTree : public QObject {
    Q_OBJECT

private slots:
    void walkNestsFoldersAsOnDisk() {
        QTemporaryDir Dir;
        const QString Root = Dir.path() + QLatin1Char('/');
        QDir().mkpath(Root + QStringLiteral("A/A1"));
        QDir().mkpath(Root + QStringLiteral("A/A2"));
        QDir().mkpath(Root + QStringLiteral("B"));
        TSimpleBrowseDCTreeView Tree;
        Tree.FileLoader().Recursive = true;
        Tree.FileLoader().LoadDirectory(Root);
        // The walked root gets no node of its own, and folder captions keep their trailing slash.
        const QStringList Expected{"- > A/", "- > B/", "A/ > A1/", "A/ > A2/"};
        QCOMPARE(Sorted(Shape(Tree)), Expected);
        // FolderPath turns a nested node back into the full path on disk.
        QCOMPARE(TSimpleBrowseDCTreeView::FolderPath(NodeNamed(Tree, QStringLiteral("A1/"))),
                 Root + QStringLiteral("A/A1/"));

        // The second walk starts one level lower (the root's own "done"):
        // its folders must still come out at the top.
        Tree.ClearNodes();
        Tree.FileLoader().LoadDirectory(Root);
        // Repeated twice to show that the level does not keep drifting from one walk to the next.
        QCOMPARE(Sorted(Shape(Tree)), Expected);
        Tree.ClearNodes();
        Tree.FileLoader().LoadDirectory(Root);
        QCOMPARE(Sorted(Shape(Tree)), Expected);
    }

    // A fixed stack of eleven parents lost the nesting below ten levels.
    void deepFoldersKeepTheirNesting() {
        TSimpleBrowseDCTreeView Tree;
        QStringList Script;
        // Forty levels, well past the ten that a fixed stack of eleven held.
        for (int I = 0; I < 40; ++I)
            Script << QStringLiteral("L%1/").arg(I);
        Feed(Tree, QStringLiteral("/g/"), Script);
        TTreeNode* Node = Tree.FirstNode();
        for (int I = 0; I < 40; ++I) {
            QVERIFY(Node);
            QCOMPARE(Node->text(0), QStringLiteral("L%1/").arg(I));
            // Goes down through the first child at each level; below L39 there is no child, so
            // Node becomes null.
            Node = Node->childCount() ? Node->child(0) : nullptr;
        }
        QVERIFY(!Node);
    }

    void fileNodesGoUnderTheirFolder() {
        TSimpleBrowseDCTreeView Tree;
        Tree.LoaderDirectoryFound(QStringLiteral("/g/A/"));
        Tree.LoaderFileFound(QStringLiteral("/g/A/"), QStringLiteral("cat.jpg"));
        Tree.LoaderDirectoryDone(QStringLiteral("/g/A/"));
        // The first done for "/g/" closes the root level and the second takes the level below
        // zero.
        Tree.LoaderDirectoryDone(QStringLiteral("/g/"));
        Tree.LoaderDirectoryDone(QStringLiteral("/g/"));
        // A file reported while the level is below zero goes to the top.
        Tree.LoaderFileFound(QStringLiteral("/g/"), QStringLiteral("top.jpg"));
        QCOMPARE(Shape(Tree), (QStringList{"- > A/", "A/ > cat.jpg", "- > top.jpg"}));
        // A file node has no folder path.
        QVERIFY(TSimpleBrowseDCTreeView::FolderPath(NodeNamed(Tree, QStringLiteral("cat.jpg")))
                    .isEmpty());
    }

    void findFolderNode_data() {
        QTest::addColumn<QString>("Text");
        QTest::addColumn<QString>("Path");
        // Feed builds A/, B/ and C/ at the top, with a second B/ inside C/. The later "B/" in tree
        // order is returned, a caption with no match gives the first node /g/A/, and matching is
        // case-sensitive.
        QTest::newRow("later of two wins") << "B/"
                                           << "/g/C/B/";
        QTest::newRow("none gives the first") << "Zebra/"
                                              << "/g/A/";
        QTest::newRow("letter case counts") << "b/"
                                            << "/g/A/";
        QTest::newRow("unique") << "C/"
                                << "/g/C/";
    }
    void findFolderNode() {
        QFETCH(QString, Text);
        QFETCH(QString, Path);
        TSimpleBrowseDCTreeView Tree;
        Feed(Tree, QStringLiteral("/g/"), {"A/", "-", "B/", "-", "C/", "B/"});
        QCOMPARE(TSimpleBrowseDCTreeView::FolderPath(Tree.FindFolderNode(Text)), Path);
    }

    void findFolderNodeOnEmptyTreeRaises() {
        TSimpleBrowseDCTreeView Tree;
        // An empty tree has no first node to fall back on, so an Exception is thrown.
        QVERIFY_THROWS_EXCEPTION(Exception, Tree.FindFolderNode(QStringLiteral("A/")));
    }

    void removeNodesContainingDeletesWholeSubtrees() {
        TSimpleBrowseDCTreeView Tree;
        // Traced: Sound/ with Deep/ below it, X/Sounds/In/, and X/Y/ holding MySounds/ and Keep/,
        // then sound/ and Z/ at the top. Any caption containing "Sound" loses its whole subtree,
        // while lower-case "sound/" stays because the match is case-sensitive.
        Feed(Tree, QStringLiteral("/g/"),
             {"Sound/", "Deep/", "-", "-", "X/", "Sounds/", "In/", "-", "-", "Y/", "MySounds/", "-",
              "Keep/", "-", "-", "-", "sound/", "-", "Z/"});
        Tree.RemoveNodesContaining(QStringLiteral("Sound"));
        QCOMPARE(Shape(Tree),
                 (QStringList{"- > X/", "X/ > Y/", "Y/ > Keep/", "- > sound/", "- > Z/"}));
    }

    void forEachNodeGoesOnAfterADeletedSubtree() {
        TSimpleBrowseDCTreeView Tree;
        // The tree is A/ with A1/ (holding A11/) and A2/, plus B/. Deleting A1/ in the callback
        // skips A11/, and the visit carries on with A2/, leaving three nodes.
        Feed(Tree, QStringLiteral("/g/"), {"A/", "A1/", "A11/", "-", "-", "A2/", "-", "-", "B/"});
        QStringList Visited;
        Tree.ForEachNode([&](TTreeNode* Node) {
            Visited << Node->text(0);
            if (Node->text(0) == QLatin1String("A1/"))
                Tree.DeleteNode(Node);
        });
        QCOMPARE(Visited, (QStringList{"A/", "A1/", "A2/", "B/"}));
        QCOMPARE(Tree.NodeCount(), 3);
    }

    void checkedFoldersAndAllFolders() {
        TSimpleBrowseDCTreeView Tree;
        Feed(Tree, QStringLiteral("/g/"), {"Birds/", "Owls/", "-", "-", "Cats/"});
        TStringList Listed;
        // The listed path differs in letter case yet still checks Birds/Owls/, and its parent
        // Birds/ stays unchecked.
        Listed.Add(QStringLiteral("/G/birds/OWLS/"));
        Listed.Add(QStringLiteral("/g/Cats/"));
        Tree.CheckListedFolders(Listed);
        const TStringList& All = Tree.GetAllFolders();
        // Full paths in tree order, parents before their subfolders.
        QCOMPARE(All.ToStringList(), (QStringList{"/g/Birds/", "/g/Birds/Owls/", "/g/Cats/"}));
        // Both operations hand out the same list.
        const TStringList& Checked = Tree.GetCheckedFolders();
        // Both getters return the same list object, so calling GetCheckedFolders refills the list
        // that All refers to.
        QCOMPARE(&Checked, &All);
        QCOMPARE(All.ToStringList(), (QStringList{"/g/Birds/Owls/", "/g/Cats/"}));
        Tree.UncheckAll();
        QVERIFY(Tree.GetCheckedFolders().IsEmpty());
    }

    void checkBoxClickTogglesWithoutSelecting() {
        TSimpleBrowseDCTreeView Tree;
        Tree.resize(300, 200);
        Feed(Tree, QStringLiteral("/g/"), {"A/", "-", "B/"});
        Tree.SetCheckBoxes(true);
        Tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Tree));
        QStringList Checks;
        QStringList Changes;
        Tree.OnClickCheck = [&](QObject* Sender, TTreeNode* Node) {
            QCOMPARE(Sender, &Tree);
            // NodeState gives 1 after checking and 0 after unchecking.
            Checks << Node->text(0) + QString::number(TSimpleBrowseDCTreeView::NodeState(Node));
        };
        Tree.OnChange = [&](QObject*, TTreeNode* Node) {
            Changes << (Node ? Node->text(0) : QString());
        };
        TTreeNode* B = NodeNamed(Tree, QStringLiteral("B/"));
        TTreeNode* Before = Tree.Selected();
        // A click on the check box toggles it and fires only OnClickCheck; OnChange stays silent
        // and the selection does not move.
        QTest::mouseClick(Tree.viewport(), Qt::LeftButton, {}, CheckBoxPoint(Tree, B));
        QCOMPARE(Checks, QStringList{"B/1"});
        QVERIFY(Changes.isEmpty());
        QCOMPARE(Tree.Selected(), Before);
        QCOMPARE(B->checkState(0), Qt::Checked);

        // A click on the caption selects and does not toggle.
        QTest::mouseClick(Tree.viewport(), Qt::LeftButton, {}, Tree.visualItemRect(B).center());
        // The caption click selects B/, which is why Space below acts on B/.
        QCOMPARE(Changes, QStringList{"B/"});
        QCOMPARE(Checks.size(), 1);

        // Space toggles the selected node.
        QTest::keyClick(&Tree, Qt::Key_Space);
        QCOMPARE(Checks, (QStringList{"B/1", "B/0"}));
        QCOMPARE(B->checkState(0), Qt::Unchecked);
    }

    // Moving through the tree by keyboard, nothing showed which row the keys
    // were on: the style's mark was lost in the selection's colour.
    void theRowWithTheFocusIsFramed() {
        QWidget Window;
        // The tree and a line edit share a parent window so that keyboard focus can be moved off
        // the tree.
        auto* Tree = new TSimpleBrowseDCTreeView(&Window);
        Tree->setGeometry(0, 0, 300, 200);
        auto* Elsewhere = new QLineEdit(&Window);
        Elsewhere->setGeometry(0, 210, 300, 24);
        Feed(*Tree, QStringLiteral("/g/"), {"A/", "-", "B/"});
        Tree->SetCheckBoxes(true);
        Window.resize(300, 240);
        Window.show();
        QVERIFY(QTest::qWaitForWindowActive(&Window));
        TTreeNode* B = NodeNamed(*Tree, QStringLiteral("B/"));
        Tree->setCurrentItem(B);
        // Dark dashes along the top of the row, past its check box and caption.
        auto DarkOnTopEdge = [&] {
            const QRect Row = Tree->visualItemRect(B);
            const QImage Shot = Tree->viewport()->grab().toImage();
            int Dark = 0;
            for (int X = Row.center().x(); X < Row.right() - 4; ++X)
                if (qGray(Shot.pixel(X, Row.top() + 1)) < 60)
                    ++Dark;
            return Dark;
        };
        Tree->setFocus();
        QVERIFY(Tree->hasFocus());
        // More than ten dark pixels means the frame is drawn while the tree has focus, and none
        // once focus moves to the line edit.
        QVERIFY(DarkOnTopEdge() > 10);
        Elsewhere->setFocus();
        QVERIFY(!Tree->hasFocus());
        QCOMPARE(DarkOnTopEdge(), 0);
    }

    void selectingFromCodeFiresOnChangeAndPassesErrorsOn() {
        TSimpleBrowseDCTreeView Tree;
        Feed(Tree, QStringLiteral("/g/"), {"A/", "-", "B/"});
        // The handler throws, to check that SetSelected passes the error on instead of swallowing
        // it.
        Tree.OnChange = [](QObject*, TTreeNode*) {
            throw Exception(QStringLiteral("listing failed"));
        };
        QVERIFY_THROWS_EXCEPTION(Exception,
                                 Tree.SetSelected(NodeNamed(Tree, QStringLiteral("B/"))));
        // The selection has already changed by the time the exception comes back.
        QCOMPARE(Tree.Selected(), NodeNamed(Tree, QStringLiteral("B/")));
    }

    void imagesFallBackToTheStyle() {
        TSimpleBrowseDCTreeView Tree;
        Feed(Tree, QStringLiteral("/g/"), {"A/"});
        // With no images set, each node still gets a non-null icon from the style.
        QVERIFY(!Tree.FirstNode()->icon(0).isNull());
        QPixmap Red(16, 16);
        Red.fill(Qt::red);
        Tree.SetImages({QIcon(Red), QIcon(Red), QIcon(Red)});
        // After SetImages the first node's icon is red, sampled at the centre (8,8) of a 16-pixel
        // pixmap.
        QCOMPARE(Tree.FirstNode()->icon(0).pixmap(16).toImage().pixelColor(8, 8), QColor(Qt::red));
    }
};

QTEST_MAIN(TestCollectionTree)
#include "test_collectiontree.moc"
