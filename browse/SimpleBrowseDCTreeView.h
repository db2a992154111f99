// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browse/uFileLoader.h"
#include "core/StringList.h"

#include <functional>
#include <QIcon>
#include <QList>
#include <QPersistentModelIndex>
#include <QTreeWidget>
#include <vector>

using TTreeNode = QTreeWidgetItem;

enum TCheckState { csUnchecked, csChecked, csGrayed };

// The collection tree: one node per collection folder, nested as on disk,
// each with a check box. Its own loader's events build the nodes; a node's
// caption is the folder's last part ("Birds/"), its data the folder path.
// The player's own collections, kept apart from an installed game, follow
// the installed ones, each top one captioned with OwnCollectionMark
// ("Birds (mine)/").
//
// A click on a check box toggles it without selecting the node (space does
// the same for the selected node) and then fires OnClickCheck; changing the
// selection fires OnChange.
class TSimpleBrowseDCTreeView : public QTreeWidget {
    Q_OBJECT

public:
    using TNodeEvent = std::function<void(QObject* Sender, TTreeNode* Node)>;
    using TNodeProc = std::function<void(TTreeNode* Node)>;

    explicit TSimpleBrowseDCTreeView(QWidget* Owner = nullptr);
    ~TSimpleBrowseDCTreeView() override;

    TFileLoader& FileLoader() { return FFileLoader; }

    // Walks the game folder, then the player's own folder when it is
    // another (UserFolder), with the loader, building the nodes.
    void LoadCollections();
    static const QString OwnCollectionMark;

    // The loader's handlers; panels that intercept the loader call them.
    void LoaderDirectoryFound(const QString& DirPath);
    void LoaderDirectoryDone(const QString& DirPath);
    void LoaderFileFound(const QString& Dir, const QString& FileName);

    // Whole-tree operations, all in tree order.
    void CheckListedFolders(const TStringList& List);
    // The last node whose caption is Text (letter case counts); the first
    // node when none is. Raises on an empty tree.
    TTreeNode* FindFolderNode(const QString& Text);
    const TStringList& GetCheckedFolders();
    const TStringList& GetAllFolders();
    void UncheckAll();
    // Only nodes of folders below Below, when it is given.
    void RemoveNodesContaining(const QString& Text, const QString& Below = QString());
    // The game's own folders (IsGameOwnFolder), with what lies below them.
    void RemoveGameOwnFolders();
    // Proc may delete the node it is given (with its subtree); the walk then
    // goes on after that subtree.
    void ForEachNode(const TNodeProc& Proc);

    // Nodes
    void ClearNodes();
    int NodeCount() const;
    TTreeNode* FirstNode() const;
    TTreeNode* NextNode(TTreeNode* Node) const;
    static QString FolderPath(const TTreeNode* Node);
    static TCheckState NodeState(const TTreeNode* Node);
    void SetNodeState(TTreeNode* Node, TCheckState NewState);
    void DeleteNode(TTreeNode* Node);
    // A handle on a node that turns empty when the node is deleted.
    QPersistentModelIndex NodeHandle(TTreeNode* Node) const;
    TTreeNode* NodeOf(const QPersistentModelIndex& Handle) const;

    // The selected node; selecting from code fires OnChange too, and what it
    // raises reaches the caller.
    TTreeNode* Selected() const { return currentItem(); }
    void SetSelected(TTreeNode* Node);

    bool CheckBoxes() const { return FCheckBoxes; }
    void SetCheckBoxes(bool Value);

    // Images 0 and 1: folder (normal, selected); 2: file. Missing images
    // fall back to the desktop style's folder and file icons.
    void SetImages(const QList<QIcon>& Images);

    TNodeEvent OnChange;
    TNodeEvent OnClickCheck;

    // A user's toggle of a check box, as a click or the space key does it.
    void ToggleCheck(TTreeNode* Node);

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    // The row the keyboard is on gets a frame while the tree has the focus.
    void drawRow(QPainter* Painter, const QStyleOptionViewItem& Option,
                 const QModelIndex& Index) const override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;

private:
    TTreeNode* AddNode(TTreeNode* Parent, const QString& Caption, int ImageIndex,
                       int SelectedIndex);
    TTreeNode* ParentAt(int Level);
    void SetParentAt(int Level, TTreeNode* Node);
    void ShowCheckBox(TTreeNode* Node);
    QIcon NodeIcon(int ImageIndex, int SelectedIndex) const;
    bool IsOnCheckBox(TTreeNode* Node, const QPoint& Pos);
    TTreeNode* NextAfterSubtree(TTreeNode* Node) const;

    TStringList FResultList;
    TFileLoader FFileLoader;
    TTreeNode* FFoundNode = nullptr;
    int FLevel = 1;
    // Grows with the depth of the folders, however deep they nest.
    std::vector<TTreeNode*> FParents;
    QString FSearchText;
    // The player's own folder while it is walked: its subfolders are
    // captioned as the player's.
    QString FOwnFolder;
    TTreeNode* FLastNode = nullptr;
    bool FCheckBoxes = false;
    QList<QIcon> FImages;
};
