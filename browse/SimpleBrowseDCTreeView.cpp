// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/SimpleBrowseDCTreeView.h"

#include "core/Exceptions.h"
#include "core/ExeFolder.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionViewItem>

namespace {

// Each node keeps its own data under these roles. PathRole holds the folder path and is set for
// folder nodes only. StateRole holds the TCheckState as an int, apart from Qt's check role. The
// two image roles keep the icon indices, so SetImages can rebuild every icon later.
constexpr int PathRole = Qt::UserRole;
constexpr int StateRole = Qt::UserRole + 1;
constexpr int ImageRole = Qt::UserRole + 2;
constexpr int SelectedImageRole = Qt::UserRole + 3;

// Indices into FImages. When FImages has no usable icon at an index, NodeIcon falls back to a
// style icon chosen by these values.
constexpr int FolderImage = 0;
constexpr int SelectedFolderImage = 1;
constexpr int FileImage = 2;

// Any state other than csChecked or csGrayed, csUnchecked included, shows as an empty box.
Qt::CheckState ToQt(TCheckState State) {
    switch (State) {
    case csChecked:
        return Qt::Checked;
    case csGrayed:
        return Qt::PartiallyChecked;
    default:
        return Qt::Unchecked;
    }
}

// Walks up from Candidate through its parents. It is true when Candidate is Root itself or lies
// anywhere below it.
bool IsInSubtree(const TTreeNode* Candidate, const TTreeNode* Root) {
    for (const TTreeNode* N = Candidate; N; N = N->parent())
        if (N == Root)
            return true;
    return false;
}

} // namespace

// FParents holds, for each depth, the node that new items at that depth hang under. Eleven null
// slots are made up front, and ParentAt grows the vector for deeper trees.
TSimpleBrowseDCTreeView::TSimpleBrowseDCTreeView(QWidget* Owner)
    : QTreeWidget(Owner), FParents(11, nullptr) {
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformRowHeights(true);
    // The selected collection stays marked while the player works in the
    // grid or the list.
    QPalette Colors = palette();
    // Copies the active highlight colours into the inactive group, so the selection looks the same
    // when the tree loses focus.
    Colors.setColor(QPalette::Inactive, QPalette::Highlight,
                    Colors.color(QPalette::Active, QPalette::Highlight));
    Colors.setColor(QPalette::Inactive, QPalette::HighlightedText,
                    Colors.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(Colors);

    // The loader reports a tree walk. A directory found adds a node and goes one level down, a
    // directory done comes back up, and each file found lands under the current level's parent.
    FFileLoader.OnFileFound = [this](const QString& Dir, const QString& FileName) {
        LoaderFileFound(Dir, FileName);
    };
    FFileLoader.OnDirectoryFound = [this](const QString& DirPath) {
        LoaderDirectoryFound(DirPath);
    };
    FFileLoader.OnDirectoryDone = [this](const QString& DirPath) { LoaderDirectoryDone(DirPath); };

    // Reports the user's own moves of the current item through OnChange, inside Guarded.
    // SetSelected blocks this signal and calls OnChange itself.
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* Current, QTreeWidgetItem*) {
                Guarded([&] {
                    if (OnChange)
                        OnChange(this, Current);
                });
            });
}

// Blocks signals during clear(), so removing items does not run currentItemChanged into OnChange
// on a view being destroyed.
TSimpleBrowseDCTreeView::~TSimpleBrowseDCTreeView() {
    // Nodes die with the view; nobody is to hear about it.
    QSignalBlocker Quiet(this);
    clear();
}

// ---------------------------------------------------------------- building

TTreeNode* TSimpleBrowseDCTreeView::ParentAt(int Level) {
    // A negative level means no parent, so the node becomes a top-level item. A level past the end
    // grows the vector with null entries.
    if (Level < 0)
        return nullptr;
    if (std::size_t(Level) >= FParents.size())
        FParents.resize(std::size_t(Level) + 1, nullptr);
    return FParents[std::size_t(Level)];
}

void TSimpleBrowseDCTreeView::SetParentAt(int Level, TTreeNode* Node) {
    // Called only to grow FParents, so that the index below is in range.
    ParentAt(Level);
    FParents[std::size_t(Level)] = Node;
}

const QString TSimpleBrowseDCTreeView::OwnCollectionMark = QStringLiteral(" (mine)");

// The exe folder is read with FOwnFolder empty, so none of its captions get the mark. FOwnFolder
// is set only while the user folder is read, and it is cleared on success as well as on an
// exception, so later loads never mark anything.
void TSimpleBrowseDCTreeView::LoadCollections() {
    FOwnFolder.clear();
    FFileLoader.LoadDirectory(ExeFolder());
    if (!UsesOwnUserFolder())
        return;
    FOwnFolder = UserFolder();
    try {
        FFileLoader.LoadDirectory(FOwnFolder);
    } catch (...) {
        FOwnFolder.clear();
        throw;
    }
    FOwnFolder.clear();
}

namespace {
// "Birds/" of the player's own folder reads "Birds (mine)/": the caption
// names the collection in the settings (grid size, the collection browse
// mode opens on), so a same-named installed one keeps its own, and a
// collection the game installs later never takes the player's.
QString OwnCaption(const QString& Caption) {
    // Drops the caption's last character, the '/', and puts the mark in front of it: "Birds/"
    // becomes "Birds (mine)/".
    return Caption.left(Caption.size() - 1) + TSimpleBrowseDCTreeView::OwnCollectionMark +
           QLatin1Char('/');
}
} // namespace

void TSimpleBrowseDCTreeView::LoaderDirectoryFound(const QString& DirPath) {
    // Keeps the depth from going negative, so the first directory reported goes at level 0.
    if (FLevel < 0)
        FLevel = 0;
    QString Caption = TFileLoader::LastPathPart(DirPath);
    // The length test passes only for a direct child of the own folder. With FOwnFolder "/u/" (3
    // characters) and caption "Birds/" (6), the path "/u/Birds/" has 9 characters and matches. A
    // deeper path such as "/u/Birds/Owls/" is longer and keeps its plain caption.
    if (!FOwnFolder.isEmpty() && DirPath.size() == FOwnFolder.size() + Caption.size() &&
        DirPath.startsWith(FOwnFolder))
        Caption = OwnCaption(Caption);
    // The new folder is placed under the parent at the current level and recorded as the parent
    // for the next level. The level then goes up by one, so everything found until
    // LoaderDirectoryDone nests inside it.
    TTreeNode* Node = AddNode(ParentAt(FLevel), Caption, FolderImage, SelectedFolderImage);
    SetParentAt(FLevel + 1, Node);
    FLastNode = Node;
    Node->setData(0, PathRole, DirPath);
    ++FLevel;
}

void TSimpleBrowseDCTreeView::LoaderDirectoryDone(const QString&) {
    --FLevel;
}

void TSimpleBrowseDCTreeView::LoaderFileFound(const QString&, const QString& FileName) {
    // File nodes get no PathRole, so FolderPath returns an empty string for them.
    FLastNode = AddNode(ParentAt(FLevel), FileName, FileImage, FileImage);
}

TTreeNode* TSimpleBrowseDCTreeView::AddNode(TTreeNode* Parent, const QString& Caption,
                                            int ImageIndex, int SelectedIndex) {
    auto* Node = new QTreeWidgetItem();
    // The view must not toggle check boxes on its own: a toggle is ours, so
    // that it never selects the node and always reports OnClickCheck.
    Node->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    Node->setText(0, Caption);
    // Every node starts unchecked. This applies even when check boxes are hidden.
    Node->setData(0, StateRole, int(csUnchecked));
    Node->setData(0, ImageRole, ImageIndex);
    Node->setData(0, SelectedImageRole, SelectedIndex);
    Node->setIcon(0, NodeIcon(ImageIndex, SelectedIndex));
    if (FCheckBoxes)
        ShowCheckBox(Node);
    if (Parent)
        Parent->addChild(Node);
    else
        addTopLevelItem(Node);
    return Node;
}

// ---------------------------------------------------------------- nodes

void TSimpleBrowseDCTreeView::ClearNodes() {
    {
        QSignalBlocker Quiet(this);
        clear();
    }
    // Nulls every slot but keeps the vector's size.
    std::fill(FParents.begin(), FParents.end(), nullptr);
    FLastNode = nullptr;
    FFoundNode = nullptr;
}

int TSimpleBrowseDCTreeView::NodeCount() const {
    int Count = 0;
    // Counts file nodes as well as folder nodes, walking the tree in pre-order.
    for (TTreeNode* N = FirstNode(); N; N = NextNode(N))
        ++Count;
    return Count;
}

TTreeNode* TSimpleBrowseDCTreeView::FirstNode() const {
    return topLevelItemCount() > 0 ? topLevelItem(0) : nullptr;
}

// Climbs from Node until some node on the way up has a next sibling, and returns that sibling. For
// a top-level node it returns the next top-level item, or null after the last one.
TTreeNode* TSimpleBrowseDCTreeView::NextAfterSubtree(TTreeNode* Node) const {
    for (TTreeNode* N = Node; N; N = N->parent()) {
        TTreeNode* Parent = N->parent();
        if (Parent) {
            const int Index = Parent->indexOfChild(N);
            if (Index + 1 < Parent->childCount())
                return Parent->child(Index + 1);
        } else {
            const int Index = indexOfTopLevelItem(N);
            return Index + 1 < topLevelItemCount() ? topLevelItem(Index + 1) : nullptr;
        }
    }
    return nullptr;
}

// Pre-order step: the first child if there is one, otherwise the next node past this subtree.
TTreeNode* TSimpleBrowseDCTreeView::NextNode(TTreeNode* Node) const {
    if (!Node)
        return nullptr;
    if (Node->childCount() > 0)
        return Node->child(0);
    return NextAfterSubtree(Node);
}

QString TSimpleBrowseDCTreeView::FolderPath(const TTreeNode* Node) {
    return Node ? Node->data(0, PathRole).toString() : QString();
}

TCheckState TSimpleBrowseDCTreeView::NodeState(const TTreeNode* Node) {
    // A null node reads as unchecked.
    return Node ? TCheckState(Node->data(0, StateRole).toInt()) : csUnchecked;
}

void TSimpleBrowseDCTreeView::SetNodeState(TTreeNode* Node, TCheckState NewState) {
    if (!Node)
        return;
    Node->setData(0, StateRole, int(NewState));
    if (FCheckBoxes)
        ShowCheckBox(Node);
}

void TSimpleBrowseDCTreeView::ShowCheckBox(TTreeNode* Node) {
    Node->setCheckState(0, ToQt(NodeState(Node)));
}

void TSimpleBrowseDCTreeView::DeleteNode(TTreeNode* Node) {
    if (!Node)
        return;
    // Clears every cached pointer into the doomed subtree before deleting it: parent slots, the
    // last added node and the found node. Otherwise later building or lookups would use freed
    // items.
    for (TTreeNode*& Parent : FParents)
        if (Parent && IsInSubtree(Parent, Node))
            Parent = nullptr;
    if (FLastNode && IsInSubtree(FLastNode, Node))
        FLastNode = nullptr;
    if (FFoundNode && IsInSubtree(FFoundNode, Node))
        FFoundNode = nullptr;
    delete Node;
}

QPersistentModelIndex TSimpleBrowseDCTreeView::NodeHandle(TTreeNode* Node) const {
    // A persistent index turns invalid once its item is removed. This lets callers find out
    // whether a node survived.
    return Node ? QPersistentModelIndex(indexFromItem(Node, 0)) : QPersistentModelIndex();
}

TTreeNode* TSimpleBrowseDCTreeView::NodeOf(const QPersistentModelIndex& Handle) const {
    return Handle.isValid() ? itemFromIndex(Handle) : nullptr;
}

void TSimpleBrowseDCTreeView::SetSelected(TTreeNode* Node) {
    // Selecting the node that is already current does nothing and does not call OnChange.
    // Otherwise the signal is blocked and OnChange is called exactly once, after scrolling.
    if (Node == currentItem())
        return;
    {
        QSignalBlocker Quiet(this);
        setCurrentItem(Node);
    }
    if (Node)
        scrollToItem(Node);
    if (OnChange)
        OnChange(this, Node);
}

void TSimpleBrowseDCTreeView::SetCheckBoxes(bool Value) {
    FCheckBoxes = Value;
    for (TTreeNode* N = FirstNode(); N; N = NextNode(N)) {
        // Removing Qt's check role hides the box, while StateRole is kept. Turning boxes back on
        // shows each node's earlier state.
        if (Value)
            ShowCheckBox(N);
        else
            N->setData(0, Qt::CheckStateRole, QVariant());
    }
}

// ---------------------------------------------------------------- images

QIcon TSimpleBrowseDCTreeView::NodeIcon(int ImageIndex, int SelectedIndex) const {
    // Uses the caller's icon when FImages has a non-null one at Index. Otherwise index 0 gives a
    // closed folder, 1 an open folder, and anything else a file icon.
    auto Image = [this](int Index) {
        if (Index >= 0 && Index < FImages.size() && !FImages[Index].isNull())
            return FImages[Index];
        switch (Index) {
        case FolderImage:
            return style()->standardIcon(QStyle::SP_DirClosedIcon);
        case SelectedFolderImage:
            return style()->standardIcon(QStyle::SP_DirOpenIcon);
        default:
            return style()->standardIcon(QStyle::SP_FileIcon);
        }
    };
    const QIcon Normal = Image(ImageIndex);
    // When both indices are the same, one icon serves both modes.
    if (SelectedIndex == ImageIndex)
        return Normal;
    const QIcon Selected = Image(SelectedIndex);
    QIcon Result;
    // Pixmaps are added at the icon size and at twice that size, in Normal and Selected modes.
    // With no valid iconSize, 16 and 32 pixels are used.
    const QSize Size = iconSize().isValid() ? iconSize() : QSize(16, 16);
    for (const QSize& S : {Size, Size * 2}) {
        Result.addPixmap(Normal.pixmap(S), QIcon::Normal);
        Result.addPixmap(Selected.pixmap(S), QIcon::Selected);
    }
    return Result;
}

void TSimpleBrowseDCTreeView::SetImages(const QList<QIcon>& Images) {
    // Rebuilds every node's icon from the indices stored in its roles.
    FImages = Images;
    for (TTreeNode* N = FirstNode(); N; N = NextNode(N))
        N->setIcon(0,
                   NodeIcon(N->data(0, ImageRole).toInt(), N->data(0, SelectedImageRole).toInt()));
}

// ---------------------------------------------------------------- whole tree

void TSimpleBrowseDCTreeView::ForEachNode(const TNodeProc& Proc) {
    TTreeNode* Node = FirstNode();
    while (Node) {
        // Handles, not pointers: Proc may delete this node and its subtree.
        const QPersistentModelIndex Self = NodeHandle(Node);
        // Both handles are taken before Proc runs. If Proc deletes Node, the walk goes on at the
        // node that followed its subtree.
        const QPersistentModelIndex After = NodeHandle(NextAfterSubtree(Node));
        Proc(Node);
        if (TTreeNode* Still = NodeOf(Self))
            Node = NextNode(Still);
        else
            Node = NodeOf(After);
    }
}

void TSimpleBrowseDCTreeView::CheckListedFolders(const TStringList& List) {
    ForEachNode([&](TTreeNode* Node) {
        if (List.IndexOf(FolderPath(Node)) >= 0)
            SetNodeState(Node, csChecked);
    });
}

TTreeNode* TSimpleBrowseDCTreeView::FindFolderNode(const QString& Text) {
    // Starts at the first node, so when no caption matches, the first node is returned. When
    // several match, the last one in pre-order wins.
    FFoundNode = FirstNode();
    if (!FFoundNode)
        throw Exception(QStringLiteral("The collection tree holds no folders"));
    FSearchText = Text;
    ForEachNode([this](TTreeNode* Node) {
        if (Node->text(0) == FSearchText)
            FFoundNode = Node;
    });
    return FFoundNode;
}

const TStringList& TSimpleBrowseDCTreeView::GetCheckedFolders() {
    // The same list is reused by both getters. The returned reference shows only the latest call's
    // result.
    FResultList.Clear();
    ForEachNode([this](TTreeNode* Node) {
        if (NodeState(Node) == csChecked)
            FResultList.Add(FolderPath(Node));
    });
    return FResultList;
}

const TStringList& TSimpleBrowseDCTreeView::GetAllFolders() {
    FResultList.Clear();
    // File nodes add empty strings, because they have no PathRole.
    ForEachNode([this](TTreeNode* Node) { FResultList.Add(FolderPath(Node)); });
    return FResultList;
}

void TSimpleBrowseDCTreeView::UncheckAll() {
    ForEachNode([this](TTreeNode* Node) { SetNodeState(Node, csUnchecked); });
}

void TSimpleBrowseDCTreeView::RemoveNodesContaining(const QString& Text, const QString& Below) {
    FSearchText = Text;
    ForEachNode([this, &Below](TTreeNode* Node) {
        // Captions are matched case-sensitively and the path must start with Below. Since file
        // nodes have empty paths, they match only when Below is empty.
        if (Node->text(0).contains(FSearchText, Qt::CaseSensitive) &&
            FolderPath(Node).startsWith(Below))
            DeleteNode(Node);
    });
}

void TSimpleBrowseDCTreeView::RemoveGameOwnFolders() {
    ForEachNode([this](TTreeNode* Node) {
        if (IsGameOwnFolder(FolderPath(Node)))
            DeleteNode(Node);
    });
}

// ---------------------------------------------------------------- check clicks

void TSimpleBrowseDCTreeView::ToggleCheck(TTreeNode* Node) {
    if (!Node)
        return;
    // A grayed node becomes checked, the same as an unchecked one.
    SetNodeState(Node, NodeState(Node) == csChecked ? csUnchecked : csChecked);
    if (OnClickCheck)
        OnClickCheck(this, Node);
}

bool TSimpleBrowseDCTreeView::IsOnCheckBox(TTreeNode* Node, const QPoint& Pos) {
    if (!FCheckBoxes || !Node)
        return false;
    // Builds the style option the view would paint this row with, so the indicator rectangle
    // matches what is drawn.
    QStyleOptionViewItem Option;
    initViewItemOption(&Option);
    Option.rect = visualItemRect(Node);
    Option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect Indicator =
        style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &Option, this);
    return Indicator.contains(Pos);
}

void TSimpleBrowseDCTreeView::mousePressEvent(QMouseEvent* Event) {
    // A left click on a box is handled here without calling the base class, so the click neither
    // selects nor expands the node.
    bool Handled = false;
    Guarded([&] {
        TTreeNode* Node = itemAt(Event->position().toPoint());
        if (Event->button() == Qt::LeftButton && IsOnCheckBox(Node, Event->position().toPoint())) {
            Handled = true;
            ToggleCheck(Node);
        }
    });
    if (Handled)
        Event->accept();
    else
        QTreeWidget::mousePressEvent(Event);
}

void TSimpleBrowseDCTreeView::mouseDoubleClickEvent(QMouseEvent* Event) {
    // Two quick clicks on a check box are two toggles, not an expand.
    TTreeNode* Node = itemAt(Event->position().toPoint());
    // Handles the second click as another press, which toggles the box a second time.
    if (Event->button() == Qt::LeftButton && IsOnCheckBox(Node, Event->position().toPoint())) {
        mousePressEvent(Event);
        return;
    }
    QTreeWidget::mouseDoubleClickEvent(Event);
}

void TSimpleBrowseDCTreeView::keyPressEvent(QKeyEvent* Event) {
    // Space without modifiers toggles the current node, but only while check boxes are shown.
    if (Event->key() == Qt::Key_Space && Event->modifiers() == Qt::NoModifier && FCheckBoxes &&
        currentItem()) {
        Guarded([&] { ToggleCheck(currentItem()); });
        Event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(Event);
}

void TSimpleBrowseDCTreeView::drawRow(QPainter* Painter, const QStyleOptionViewItem& Option,
                                      const QModelIndex& Index) const {
    QTreeWidget::drawRow(Painter, Option, Index);
    // The frame is drawn only on the current row, and only while the tree has focus.
    if (!hasFocus() || Index != currentIndex())
        return;
    // Moving by keyboard the player must see the row Space ticks; the
    // style's own mark was lost in the selection's colour. Dark dashes on
    // light, as round the focused picture: seen on any row colour.
    const QRect Frame = Option.rect.adjusted(1, 1, -2, -2);
    Painter->save();
    Painter->setBrush(Qt::NoBrush);
    // A solid white line sits under black dashes of the same width, so the frame stays visible on
    // light and dark rows alike.
    Painter->setPen(QPen(Qt::white, 2));
    Painter->drawRect(Frame);
    Painter->setPen(QPen(Qt::black, 2, Qt::DashLine));
    Painter->drawRect(Frame);
    Painter->restore();
}

void TSimpleBrowseDCTreeView::focusInEvent(QFocusEvent* Event) {
    QTreeWidget::focusInEvent(Event);
    // Repaints so the focus frame appears at once.
    viewport()->update();
}

void TSimpleBrowseDCTreeView::focusOutEvent(QFocusEvent* Event) {
    QTreeWidget::focusOutEvent(Event);
    // Repaints so the focus frame goes away at once.
    viewport()->update();
}
