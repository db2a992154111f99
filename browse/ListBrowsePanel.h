// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browse/VeskBrowsePanel.h"
#include "core/NameValueLines.h"

#include <QPersistentModelIndex>
#include <QStringList>

class QFileSystemWatcher;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

// The panel shown between games. Below the grid and the tree it lists the
// pictures of the selected collection (ID, file name, description from
// "desc.txt"), each with a check box. A checked collection in the tree takes
// part in games; an unchecked picture row is left out of them. Both choices
// are the player's lists in the controller, saved at once. The layout of the
// panel is kept per player in the section "Forms".
class TListBrowsePanel : public TVeskBrowsePanel {
    Q_OBJECT

public:
    explicit TListBrowsePanel(QWidget* Owner = nullptr);
    ~TListBrowsePanel() override;

    void ShowPanel() override;
    void HidePanel() override;
    void Resize() override;
    void FolderSelected(QObject* Sender, TTreeNode* Node) override;
    void FolderFileFound(const QString& Dir, const QString& FileName) override;
    void TreeFileFound(const QString& Dir, const QString& FileName) override;
    QString StatusText() override;
    void ImageClicked(QObject* Sender, const QString& ImageName) override;

    // Handlers
    void SetupColumns();
    void ListClick(QObject* Sender);
    void ListColumnClick(QObject* Sender, int Column);
    // The list's order while it sorts by description: rows with a
    // description first, by description; the others keep their order.
    static void CompareDescriptions(QObject* Sender, const QTreeWidgetItem* Item1,
                                    const QTreeWidgetItem* Item2, int Data, int& Compare);
    void ListItemChanged(QObject* Sender, QTreeWidgetItem* Item, int Change);
    void TreeCheckClicked(QObject* Sender, TTreeNode* Node);

    // The first minute's help in the empty preview: how to start a game and
    // how to add a collection. Off until the main window asks for it.
    void SetFirstStartHint(bool Shown);
    bool FirstStartHint() const { return FFirstStartHint; }
    static QString FirstStartHintText();

    // Builds the tree anew from the disk while browse mode shows: the
    // collections ticked in the player's list stay ticked, the selected one
    // stays selected while it exists. The stored lists are not touched, so a
    // folder that is briefly gone is ticked again when it is back.
    // Select, a collection folder ending in "/", is selected instead when
    // it is in the tree (a collection just made).
    void RefreshCollections(const QString& Select = {});
    // What the folder watcher's pause ends in: the tree is built anew when
    // the folders below the collection roots are no longer those it was
    // built from, and only while browse mode shows (a game never sees its
    // collections change; browse mode builds its tree when it comes back).
    void CollectionFoldersChanged();
    // The watcher of the collection roots and of every collection folder,
    // and the pause after its last report.
    QFileSystemWatcher* FolderWatcher() const { return FWatcher; }
    QTimer* FolderChangePause() const { return FChangePause; }
    static constexpr int FolderChangePauseMs = 300;

    QTreeWidget* ListView() const { return FListView; }
    QWidget* ListPanel() const { return FListPanel; }

protected:
    TPanelLayout CurrentLayout() const override;
    void ApplyLayout(const TPanelLayout& Layout) override;

    QTreeWidget* FListView = nullptr;
    TAlignPanel* FListPanel = nullptr;
    // A handle, not a pointer: the node may be removed from the tree.
    QPersistentModelIndex FCurrentNode;
    bool FListFilling = false;
    TStringList FDescriptions;

private:
    // Empties the tree and fills it from the collection roots, every box
    // unticked, nothing selected.
    void BuildTree();
    // Watches the collection roots and the folders of the tree, and notes
    // which folders they hold.
    void WatchCollectionFolders();
    QStringList FolderSnapshot() const;
    void SelectStartCollection();
    void SelectFirstFullCollection();
    void SortRows();
    bool FindDescription(const QString& Id, QString& Description) const;
    QTreeWidgetItem* AddRow(const QString& Id, const QString& FileName);

    bool FColumnsSet = false;
    bool FFirstStartHint = false;
    bool FSortByDescription = false;
    // While the list itself moves the grid, the grid's report of its first
    // picture must not move the list's selection away from the row clicked.
    bool FListClicking = false;
    TNameValueLines FDescriptionIndex;
    QList<QTreeWidgetItem*> FNewRows;
    QFileSystemWatcher* FWatcher = nullptr;
    QTimer* FChangePause = nullptr;
    // The subfolders of each watched folder when the tree was built.
    QStringList FWatchedFolders;
    QStringList FSnapshot;
    // Between ShowPanel and HidePanel: browse mode is what the player uses.
    bool FBrowsing = false;
};
