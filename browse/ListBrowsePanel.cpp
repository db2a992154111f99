// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ListBrowsePanel.h"

#include "browse/BrowseLayout.h"
#include "browse/PictureLoader.h"
#include "core/ExeFolder.h"
#include "core/ShownText.h"
#include "core/TextFile.h"
#include "settings/KelmReg.h"
#include "settings/uVeskController.h"

#include <algorithm>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTimer>
#include <QTreeWidget>

namespace {

constexpr int DescriptionRole = Qt::UserRole;
// The whole ID of a row: the shown text may be cut, the exclusion list and
// the grid know the picture by the whole of it.
constexpr int IdRole = Qt::UserRole + 1;
constexpr int DescriptionColumn = 2;

bool HasDescription(const QTreeWidgetItem* Item) {
    return Item->data(0, DescriptionRole).toBool();
}

QString RowId(const QTreeWidgetItem* Item) {
    return Item->data(0, IdRole).toString();
}

// A row of the list. The description column sorts by the description rule;
// every other column by ID, so "ID" and "FileName" sort alike.
class TListRow : public QTreeWidgetItem {
public:
    bool operator<(const QTreeWidgetItem& Other) const override {
        if (treeWidget() && treeWidget()->sortColumn() == DescriptionColumn) {
            int Compare = 0;
            TListBrowsePanel::CompareDescriptions(treeWidget(), this, &Other, 0, Compare);
            return Compare < 0;
        }
        return CompareText(RowId(this), RowId(&Other)) < 0;
    }
};

} // namespace

TListBrowsePanel::TListBrowsePanel(QWidget* Owner) : TVeskBrowsePanel(Owner) {
    FLayoutPrefix = QStringLiteral("List");
    FListPanel = new TAlignPanel(this);
    FListPanel->setGeometry(0, BrowseLayout(width(), height()).UpperHeight, width(), 100);
    SetAlign(FListPanel, alBottom);

    FListView = new QTreeWidget(FListPanel);
    FListView->move(1, 1);
    SetAlign(FListView, alClient);
    FListView->setRootIsDecorated(false);
    FListView->setUniformRowHeights(true);
    FListView->setAlternatingRowColors(true);
    FListView->setSelectionMode(QAbstractItemView::SingleSelection);
    FListView->setAllColumnsShowFocus(true);
    FListView->setHeaderHidden(true);
    connect(FListView, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem*, int) { Guarded([&] { ListClick(FListView); }); });

    // A folder copied in reports once per file: the tree is built once the
    // reports have stopped for a moment.
    FWatcher = new QFileSystemWatcher(this);
    FChangePause = new QTimer(this);
    FChangePause->setSingleShot(true);
    FChangePause->setInterval(FolderChangePauseMs);
    connect(FWatcher, &QFileSystemWatcher::directoryChanged, FChangePause,
            qOverload<>(&QTimer::start));
    connect(FChangePause, &QTimer::timeout, this,
            [this] { Guarded([&] { CollectionFoldersChanged(); }); });
    TListBrowsePanel::Resize();
}

TListBrowsePanel::~TListBrowsePanel() {
    qDeleteAll(FNewRows);
    FTree->OnClickCheck = nullptr;
    QObject::disconnect(FListView, nullptr, this, nullptr);
}

// ---------------------------------------------------------------- the first minute

QString TListBrowsePanel::FirstStartHintText() {
    // F2 is New Game in the main window's command table.
    const QString Start = tr("Tick a collection, then press New Game (F2).\n\n");
    // An installed game's folder is closed to the player: the own
    // collections go where the player's files are.
    if (UsesOwnUserFolder())
        return Start + tr("To add your own, put a folder of pictures in %1")
                           .arg(QDir::toNativeSeparators(UserFolder()));
    return Start + tr("To add your own, put a folder of pictures beside the game.");
}

void TListBrowsePanel::SetFirstStartHint(bool Shown) {
    FFirstStartHint = Shown;
    // The hint lives in the preview while it is empty: the first picture
    // hovered takes its place, an emptied preview shows it again.
    FPreview->SetEmptyText(Shown ? FirstStartHintText() : QString());
}

// ---------------------------------------------------------------- show and hide

void TListBrowsePanel::ShowPanel() {
    TVeskBrowsePanel::ShowPanel();
    FGrid->Resize();
    FBrowsing = true;
    BuildTree();

    if (Controller) {
        Controller->AllFolders.Assign(FTree->GetAllFolders());
        Controller->LoadLists();
        FTree->CheckListedFolders(Controller->SelectedFolders);
    }

    SelectStartCollection();

    if (!FColumnsSet)
        SetupColumns();

    // The game's own sounds and any folder of drivers are no collections.
    FTree->RemoveGameOwnFolders();
    WatchCollectionFolders();
}

void TListBrowsePanel::BuildTree() {
    FTree->ClearNodes();
    {
        const QScopedValueRollback<bool> Filling(FListFilling, true);
        FTree->LoadCollections();
    }
    {
        // Whatever the view made current while it filled, the start
        // collection below must be listed by selecting it.
        const QSignalBlocker Quiet(FTree);
        FTree->setCurrentItem(nullptr);
    }
    FTreeLoading = false;
    FCurrentNode = QPersistentModelIndex();

    FTree->SetCheckBoxes(true);
    FTree->UncheckAll();
    FTree->OnClickCheck = [this](QObject* Sender, TTreeNode* Node) {
        TreeCheckClicked(Sender, Node);
    };
}

// ---------------------------------------------------------------- following the disk

void TListBrowsePanel::RefreshCollections(const QString& Select) {
    if (!FBrowsing)
        return;
    const QString SelectedFolder =
        Select.isEmpty() ? TSimpleBrowseDCTreeView::FolderPath(FTree->Selected()) : Select;
    FTreeLoading = true;
    try {
        BuildTree();
    } catch (...) {
        FTreeLoading = false;
        throw;
    }
    if (Controller) {
        Controller->AllFolders.Assign(FTree->GetAllFolders());
        // The lists as the player left them, not read again: what could not
        // be saved is still the player's choice.
        FTree->CheckListedFolders(Controller->SelectedFolders);
    }
    FTree->RemoveGameOwnFolders();
    ClearPreview();

    TTreeNode* Keep = nullptr;
    for (TTreeNode* Node = FTree->FirstNode(); Node && !SelectedFolder.isEmpty();
         Node = FTree->NextNode(Node))
        if (TSimpleBrowseDCTreeView::FolderPath(Node) == SelectedFolder)
            Keep = Node;
    // The selected collection is gone: the first one that can be listed is
    // shown, nothing ticked for it (ticking would save the lists without
    // the folder that may be back in a moment).
    for (TTreeNode* Node = Keep ? Keep : FTree->FirstNode(); Node; Node = FTree->NextNode(Node)) {
        try {
            FTree->SetSelected(Node);
            break;
        } catch (const std::exception&) {
            continue;
        }
    }
    WatchCollectionFolders();
}

QStringList TListBrowsePanel::FolderSnapshot() const {
    QStringList Snapshot;
    for (const QString& Folder : FWatchedFolders)
        Snapshot.append(Folder + QLatin1Char('\n') +
                        QDir(Folder)
                            .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)
                            .join(QLatin1Char('\n')));
    return Snapshot;
}

void TListBrowsePanel::WatchCollectionFolders() {
    QStringList Folders{ExeFolder()};
    if (UsesOwnUserFolder())
        Folders.append(UserFolder());
    Folders.append(FTree->GetAllFolders().ToStringList());
    Folders.removeDuplicates();
    if (!FWatcher->directories().isEmpty())
        FWatcher->removePaths(FWatcher->directories());
    FWatchedFolders.clear();
    for (const QString& Folder : std::as_const(Folders))
        if (QFileInfo(Folder).isDir())
            FWatchedFolders.append(Folder);
    // A folder that cannot be watched (the system's limit reached) is still
    // looked at when its root reports, and by Refresh.
    if (!FWatchedFolders.isEmpty())
        FWatcher->addPaths(FWatchedFolders);
    FSnapshot = FolderSnapshot();
}

void TListBrowsePanel::CollectionFoldersChanged() {
    // A game's collections stay as they were; browse mode builds its tree
    // anew when it shows again.
    if (!FBrowsing)
        return;
    // Saving the lists, the settings or the journal beside the game reports
    // too: only a folder added, removed or renamed builds the tree anew.
    if (FolderSnapshot() == FSnapshot)
        return;
    RefreshCollections();
}

void TListBrowsePanel::SelectStartCollection() {
    QString Name;
    try {
        if (Controller)
            Name = Controller->ReadStartCollection();
        if (!Name.isEmpty()) {
            FTree->SetSelected(FTree->FindFolderNode(Name));
            Controller->CurrentCollection = Name;
            return;
        }
    } catch (const std::exception&) {
        // Listing it failed: the first full collection instead.
    }
    SelectFirstFullCollection();
}

void TListBrowsePanel::SelectFirstFullCollection() {
    for (TTreeNode* Node = FTree->FirstNode(); Node; Node = FTree->NextNode(Node)) {
        try {
            FTree->SetSelected(Node);
        } catch (const std::exception&) {
            continue; // a collection that cannot be listed is passed over
        }
        if (FGrid->ImageCount() > FGrid->NImages()) {
            TreeCheckClicked(FTree, Node);
            return;
        }
    }
    // No collection fills the grid: the first one is shown all the same.
    if (TTreeNode* First = FTree->FirstNode()) {
        try {
            FTree->SetSelected(First);
        } catch (const std::exception&) {
        }
    }
}

void TListBrowsePanel::HidePanel() {
    FBrowsing = false;
    FChangePause->stop();
    TVeskBrowsePanel::HidePanel();
    // Browse mode opens on this collection next time.
    SaveLayout([] {
        if (Controller)
            Controller->WriteStartCollection();
    });
}

// ---------------------------------------------------------------- layout

void TListBrowsePanel::Resize() {
    TVeskBrowsePanel::Resize();
    if (!FListPanel)
        return;
    const int W = width();
    const int H = height();
    const int B = BrowseLayout(W, H).UpperHeight;
    FListPanel->setGeometry(0, B, FListPanel->width(), std::max(H - B - 10, 0));
    Realign();

    if (!SettingsReg)
        return;
    TPanelLayout Saved = CurrentLayout();
    if (!ReadSavedLayout(Saved))
        return;
    ApplyLayout(Saved);
    Realign();
    FRightPanel->Realign();
}

TPanelLayout TListBrowsePanel::CurrentLayout() const {
    TPanelLayout Layout = TVeskBrowsePanel::CurrentLayout();
    Layout.ListHeight = FListPanel->height();
    return Layout;
}

void TListBrowsePanel::ApplyLayout(const TPanelLayout& Layout) {
    if (Layout.ListHeight)
        FListPanel->resize(FListPanel->width(), std::max(*Layout.ListHeight, 0));
    TVeskBrowsePanel::ApplyLayout(Layout);
}

// ---------------------------------------------------------------- listing

void TListBrowsePanel::FolderSelected(QObject* Sender, TTreeNode* Node) {
    if (!Node)
        return;
    if (Controller)
        Controller->CurrentCollection = Node->text(0);
    FDescriptions.Clear();
    FDescriptionIndex = TNameValueLines();
    FCurrentNode = FTree->NodeHandle(Node);
    FListView->clear();
    QStringList Lines;
    if (ReadTextLines(TSimpleBrowseDCTreeView::FolderPath(Node) + QStringLiteral("desc.txt"), Lines,
                      TTextKind::Descriptions)) {
        FDescriptions.SetStringList(Lines);
        FDescriptionIndex = TNameValueLines(Lines);
    }
    {
        const QScopedValueRollback<bool> Filling(FListFilling, true);
        try {
            TVeskBrowsePanel::FolderSelected(Sender, Node);
        } catch (...) {
            qDeleteAll(FNewRows);
            FNewRows.clear();
            throw;
        }
        // The rows go in at once: one insertion instead of one per picture.
        FListView->addTopLevelItems(FNewRows);
        FNewRows.clear();
    }
    SortRows();
}

bool TListBrowsePanel::FindDescription(const QString& Id, QString& Description) const {
    return FDescriptionIndex.FindValue(Id, Description);
}

QTreeWidgetItem* TListBrowsePanel::AddRow(const QString& Id, const QString& FileName) {
    auto* Row = new TListRow();
    Row->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    Row->setText(0, ShownText(Id));
    Row->setData(0, IdRole, Id);
    Row->setText(1, FileName);
    FNewRows.append(Row);
    return Row;
}

void TListBrowsePanel::FolderFileFound(const QString& Dir, const QString& FileName) {
    TVeskBrowsePanel::FolderFileFound(Dir, FileName);
    const QString Id = PictureCaption(Dir, FileName);
    QTreeWidgetItem* Row = AddRow(Id, FileName);
    QString Description;
    if (!FDescriptions.IsEmpty() && FindDescription(Id, Description)) {
        Row->setText(DescriptionColumn, ShownText(Description));
        Row->setData(0, DescriptionRole, true);
    }
    // The box says whether this picture may be asked, whatever its collection's box.
    const bool Checked = !Controller || !Controller->IsExcluded(Id);
    Row->setCheckState(0, Checked ? Qt::Checked : Qt::Unchecked);
}

void TListBrowsePanel::TreeFileFound(const QString& Dir, const QString& FileName) {
    TVeskBrowsePanel::TreeFileFound(Dir, FileName);
}

// ---------------------------------------------------------------- columns and sorting

void TListBrowsePanel::SetupColumns() {
    FColumnsSet = true;
    FListView->setColumnCount(3);
    FListView->setHeaderLabels({tr("ID"), tr("FileName"), tr("Description")});
    FListView->setColumnWidth(0, 150);
    FListView->setColumnWidth(1, 150);
    FListView->setColumnWidth(2, 500);
    FListView->setHeaderHidden(false);
    FListView->header()->setSectionsClickable(true);
    FListView->header()->setSortIndicatorShown(true);
    FListView->header()->setSortIndicator(0, Qt::AscendingOrder);
    connect(FListView->header(), &QHeaderView::sectionClicked, this,
            [this](int Column) { Guarded([&] { ListColumnClick(FListView, Column); }); });
    connect(FListView, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* Item, int Column) {
        Guarded([&] { ListItemChanged(FListView, Item, Column); });
    });
}

void TListBrowsePanel::ListColumnClick(QObject*, int Column) {
    FSortByDescription = Column == DescriptionColumn;
    SortRows();
}

void TListBrowsePanel::CompareDescriptions(QObject*, const QTreeWidgetItem* Item1,
                                           const QTreeWidgetItem* Item2, int, int& Compare) {
    Compare = 0;
    if (!HasDescription(Item1))
        Compare = 1;
    if (!HasDescription(Item2))
        Compare = Compare - 1;
    if (HasDescription(Item1) && HasDescription(Item2))
        Compare = Item1->text(DescriptionColumn)
                      .compare(Item2->text(DescriptionColumn), Qt::CaseSensitive);
}

void TListBrowsePanel::SortRows() {
    FListView->sortItems(FSortByDescription ? DescriptionColumn : 0, Qt::AscendingOrder);
    // The row the player chose stays chosen, and the list shows where it went.
    if (QTreeWidgetItem* Current = FListView->currentItem()) {
        FListView->setCurrentItem(Current);
        FListView->scrollToItem(Current);
    }
}

// ---------------------------------------------------------------- checks

void TListBrowsePanel::ListItemChanged(QObject*, QTreeWidgetItem* Item, int) {
    if (FListFilling || !Controller || !Item)
        return;
    if (Item->checkState(0) == Qt::Checked)
        Controller->IncludeName(RowId(Item));
    else
        Controller->ExcludeName(RowId(Item));
    // A list file that cannot be written is told of once by SaveLists; the
    // box keeps its new state and the lists are saved whole at the next change.
    Controller->SaveLists();
}

void TListBrowsePanel::TreeCheckClicked(QObject*, TTreeNode* Node) {
    if (!Node)
        return;
    FCurrentNode = FTree->NodeHandle(Node);
    // A collection's box only chooses the collections that play. The rows
    // keep their own boxes: they belong to the collection listed, which may
    // be another one, and setting them lost the player's exclusions.
    for (int I = 0; I < Node->childCount(); ++I)
        FTree->SetNodeState(Node->child(I), TSimpleBrowseDCTreeView::NodeState(Node));
    if (Controller) {
        Controller->SelectedFolders.Assign(FTree->GetCheckedFolders());
        Controller->SaveLists();
    }
}

// ---------------------------------------------------------------- clicks

QString TListBrowsePanel::StatusText() {
    return QStringLiteral("%1/%2").arg(FGrid->SelectedNumber()).arg(FGrid->ImageCount());
}

void TListBrowsePanel::ImageClicked(QObject* Sender, const QString& ImageName) {
    TVeskBrowsePanel::ImageClicked(Sender, ImageName);
    if (FListClicking)
        return;
    for (int I = 0; I < FListView->topLevelItemCount(); ++I) {
        QTreeWidgetItem* Row = FListView->topLevelItem(I);
        if (RowId(Row).startsWith(ImageName, Qt::CaseInsensitive)) {
            FListView->scrollToItem(Row);
            FListView->setCurrentItem(Row);
            FListView->viewport()->update();
            return;
        }
    }
}

void TListBrowsePanel::ListClick(QObject*) {
    QTreeWidgetItem* Row = FListView->currentItem();
    if (!Row)
        return;
    const QScopedValueRollback<bool> Clicking(FListClicking, true);
    FGrid->FindImage(RowId(Row), true);
}
