// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/VeskBrowsePanel.h"

#include "browse/BrowseLayout.h"
#include "browse/PictureLoader.h"
#include "core/InterfaceLanguage.h"
#include "core/PictureKinds.h"
#include "core/ShownText.h"
#include "core/TextFile.h"
#include "settings/KelmReg.h"
#include "settings/uVeskController.h"
#include "widgets/PictureFile.h"
#include "widgets/QtGraphics.h"

#include <algorithm>
#include <QColorDialog>
#include <QFileInfo>

TVeskBrowsePanel::TVeskBrowsePanel(QWidget* Owner) : TAlignPanel(Owner) {
    FTreeLoading = false;
    const TBrowseLayout L = BrowseLayout(width(), height());

    FBottomSplitter = new TSplitter(this);
    FBottomSplitter->setGeometry(0, L.UpperHeight, width(), 10);
    FBottomSplitter->setCursor(Qt::SplitVCursor);
    SetAlign(FBottomSplitter, alBottom);
    FBottomSplitter->OnMoved = [this](QObject* Sender) { SplitterMoved(Sender); };

    FSideSplitter = new TSplitter(this);
    FSideSplitter->setGeometry(L.GridWidth, 0, 6, height());
    FSideSplitter->setCursor(Qt::SplitHCursor);
    SetAlign(FSideSplitter, alLeft);
    FSideSplitter->OnMoved = [this](QObject* Sender) { SplitterMoved(Sender); };

    FGrid = new TImagePanel(this);
    FGrid->setGeometry(0, 0, L.GridWidth, L.UpperHeight);
    SetAlign(FGrid, alLeft);
    FGrid->OnMouseDown = [this](QObject* Sender, Qt::MouseButton Button,
                                Qt::KeyboardModifiers Shift, int X,
                                int Y) { GridMouseDown(Sender, Button, Shift, X, Y); };
    FGrid->SetLabelVisible(true);
    FGrid->Orientation = ImagePanelVertical;
    FGrid->SetNImages(16);
    FGrid->NImagesOnRow = 4;
    FGrid->SetImIndex(1);

    FRightPanel = new TAlignPanel(this);
    FRightPanel->setGeometry(L.GridWidth, 0, L.RightWidth, L.UpperHeight);
    SetAlign(FRightPanel, alClient);

    FPreviewSplitter = new TSplitter(FRightPanel);
    FPreviewSplitter->setGeometry(1, L.PreviewSplitterTop, L.RightWidth, 12);
    FPreviewSplitter->setCursor(Qt::SplitVCursor);
    SetAlign(FPreviewSplitter, alBottom);

    FPreviewPanel = new TAlignPanel(FRightPanel);
    FPreviewPanel->setGeometry(1, L.PreviewTop, L.RightWidth, 117);
    FPreviewPanel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    SetAlign(FPreviewPanel, alBottom);

    FPreview = new TPictureBox(FPreviewPanel);
    FPreview->move(1, 1);
    SetAlign(FPreview, alClient);

    FTree = new TSimpleBrowseDCTreeView(FRightPanel);
    SetAlign(FTree, alClient);
    FTree->FileLoader().OnFileFound = [this](const QString& Dir, const QString& FileName) {
        TreeFileFound(Dir, FileName);
    };
    FTree->OnChange = [this](QObject* Sender, TTreeNode* Node) { FolderSelected(Sender, Node); };
    FTree->FileLoader().Recursive = true;

    FTree->FileLoader().Extensions = &FExtensions;
    FollowPictureRule();

    FGrid->OnClickedImage = [this](QObject* Sender, const QString& ImageName) {
        ImageClicked(Sender, ImageName);
    };
    FGrid->OnOverImage = [this](QObject* Sender, const QString& ImageName) {
        ImageHovered(Sender, ImageName);
    };
    TVeskBrowsePanel::Resize();
}

TVeskBrowsePanel::~TVeskBrowsePanel() {
    // The children go with the panel; their events must not reach the parts
    // of this panel that are already gone.
    FTree->OnChange = nullptr;
    FTree->FileLoader().OnFileFound = nullptr;
    FGrid->OnClickedImage = nullptr;
    FGrid->OnOverImage = nullptr;
}

// ---------------------------------------------------------------- show and hide

void TVeskBrowsePanel::ShowPanel() {
    setVisible(true);
    FTreeLoading = true;
    FollowPictureRule();
    // The tree is rebuilt: a picture of before (another game, a collection
    // that is gone) must not stay in the preview.
    ClearPreview();
    Resize();
}

void TVeskBrowsePanel::ClearPreview() {
    FPreview->Clear();
}

void TVeskBrowsePanel::HidePanel() {
    setVisible(false);
    FTreeLoading = false;
}

// ---------------------------------------------------------------- layout

void TVeskBrowsePanel::Resize() {
    const TBrowseLayout L = BrowseLayout(width(), height());
    FBottomSplitter->setGeometry(FBottomSplitter->x(), L.UpperHeight, FBottomSplitter->width(), 10);
    FSideSplitter->setGeometry(L.GridWidth, 0, 6, FSideSplitter->height());
    FGrid->resize(L.GridWidth, L.UpperHeight);
    FRightPanel->setGeometry(L.GridWidth, 0, L.RightWidth, L.UpperHeight);
    FPreviewSplitter->setGeometry(1, L.PreviewSplitterTop, FPreviewSplitter->width(), 12);
    FPreviewPanel->setGeometry(1, L.PreviewTop, FPreviewPanel->width(), L.PreviewHeight);
    Realign();
    FRightPanel->Realign();
    FGrid->Resize();
}

TPanelLayout TVeskBrowsePanel::CurrentLayout() const {
    TPanelLayout Layout;
    Layout.GridWidth = FGrid->width();
    Layout.RightWidth = FRightPanel->width();
    Layout.GridColor = FGrid->Color();
    Layout.Left = x();
    Layout.Top = y();
    Layout.Width = width();
    Layout.Height = height();
    Layout.PreviewHeight = FPreviewPanel->height();
    return Layout;
}

void TVeskBrowsePanel::ApplyLayout(const TPanelLayout& Layout) {
    FGrid->SetColor(Layout.GridColor);
    FPreviewPanel->resize(FPreviewPanel->width(), std::max(Layout.PreviewHeight, 0));
    FGrid->resize(std::max(Layout.GridWidth, 0), FGrid->height());
    FRightPanel->resize(std::max(Layout.RightWidth, 0), FRightPanel->height());
}

void TVeskBrowsePanel::SaveLayout(const std::function<void()>& AlsoStore) {
    if (!SettingsReg)
        return;
    TPanelLayout Layout = CurrentLayout();
    TKelmRegBatch Batch(*SettingsReg);
    PanelLayoutTable(FLayoutPrefix).Write(Layout, *SettingsReg);
    if (AlsoStore)
        AlsoStore();
    Batch.Close();
}

bool TVeskBrowsePanel::ReadSavedLayout(TPanelLayout& Layout) const {
    const int Width = Layout.Width;
    const int Height = Layout.Height;
    if (SettingsReg) {
        // A layout that cannot be read is no reason to stop: the panel keeps
        // the one it has. Nothing is lost, so nothing is told.
        try {
            PanelLayoutTable(FLayoutPrefix).Load(Layout, *SettingsReg);
        } catch (const ERegistryException&) {
            return false;
        } catch (const EKelmRegError&) {
            return false;
        }
    }
    return IsNearSavedSize(Layout.Width, Layout.Height, Width, Height);
}

void TVeskBrowsePanel::resizeEvent(QResizeEvent* Event) {
    QFrame::resizeEvent(Event);
    Guarded([&] { Resize(); });
}

void TVeskBrowsePanel::SplitterMoved(QObject*) {
    FGrid->Resize();
}

void TVeskBrowsePanel::ShapeGridFor(const TTreeNode* Node) {
    ShapeGrid(Node->text(0));
}

void TVeskBrowsePanel::ShapeGrid(const QString& Caption) {
    int X = 0;
    int Y = 0;
    Controller->GetGridSize(Caption, X, Y);
    // A size stored by hand or by an older version may be 0 or beyond the
    // grid's cells; the grid then takes the nearest shape it can show.
    SaneGridSize(X, Y);
    FGrid->NImagesOnRow = Y;
    FGrid->SetNImages(X * Y);
}

void TVeskBrowsePanel::UpdateGridSize() {
    TTreeNode* Node = FTree->Selected();
    if (!Controller || !Node)
        return;
    ShapeGridFor(Node);
    FGrid->Resize();
}

void TVeskBrowsePanel::SetTreeImages(const QList<QIcon>& Images) {
    FTree->SetImages(Images);
}

// ---------------------------------------------------------------- colour

void TVeskBrowsePanel::ChooseBackgroundColor() {
    // Made when first wanted (it is among the costlier dialogs to build, and
    // most games never open it), then kept for what it remembers between uses.
    if (!FColorDialog)
        FColorDialog = new QColorDialog(this);
    FColorDialog->setCurrentColor(ToQColor(FGrid->Color()));
    const int Result =
        ExecuteColorDialog ? ExecuteColorDialog(*FColorDialog) : FColorDialog->exec();
    if (Result == QDialog::Accepted)
        FGrid->SetColor(FromQColor(FColorDialog->currentColor()));
    update();
}

void TVeskBrowsePanel::GridMouseDown(QObject*, Qt::MouseButton Button, Qt::KeyboardModifiers, int,
                                     int) {
    if (Button == Qt::RightButton)
        ChooseBackgroundColor();
}

// ---------------------------------------------------------------- listing a collection

void TVeskBrowsePanel::FolderSelected(QObject*, TTreeNode* Node) {
    if (FTreeLoading || !Node)
        return;
    UpdateGridSize();
    const QString Folder = TSimpleBrowseDCTreeView::FolderPath(Node);
    ReadCaptions(Folder);
    FEntries.Clear();
    TFileLoader Loader;
    FollowPictureRule();
    Loader.Extensions = &FExtensions;
    Loader.ExtensionRule = FTree->FileLoader().ExtensionRule;
    Loader.Recursive = false;
    Loader.OnFileFound = [this](const QString& Dir, const QString& FileName) {
        FolderFileFound(Dir, FileName);
    };
    Loader.LoadDirectory(Folder);
    FilesLoaded();
}

void TVeskBrowsePanel::FollowPictureRule() {
    const bool Classic = Controller && Controller->OnlyJpgBmpGif;
    FExtensions.SetStringList(Classic ? ClassicPictureExtensions() : ReadablePictureExtensions());
    FTree->FileLoader().ExtensionRule = Classic ? TFileLoader::TExtensionRule::FromFirstDotExact
                                                : TFileLoader::TExtensionRule::LastDotAnyCase;
}

bool TVeskBrowsePanel::IsUsablePicture(const QString& Dir, const QString& FileName) const {
    return IsDecodablePicture(Dir + FileName);
}

void TVeskBrowsePanel::FilesLoaded() {
    FEntries.Sort();
    if (FEntries.IsEmpty())
        // A collection without pictures must not go on showing the last one's.
        FGrid->ClearPictures();
    else
        FGrid->SetAllBitmapFiles(FEntries);
    ClearPreview();
}

void TVeskBrowsePanel::TreeFileFound(const QString&, const QString&) {}

void TVeskBrowsePanel::FolderFileFound(const QString& Dir, const QString& FileName) {
    FEntries.Add(PictureEntry(Dir, FileName));
}

QString TVeskBrowsePanel::StatusText() {
    return QString();
}

void TVeskBrowsePanel::ImageClicked(QObject*, const QString& ImageName) {
    // The owner only shows the name (the status line); a derived panel
    // judges and matches with the whole of it.
    if (OnClickedImage)
        OnClickedImage(this, ShownText(ImageName));
}

// ---------------------------------------------------------------- captions

namespace {
bool IsSameState(const TFileStamp& A, const TFileStamp& B) {
    return A.IsFile == B.IsFile && A.ModifiedMs == B.ModifiedMs && A.Size == B.Size;
}

// Captions in the interface's language go first, so the first line of a
// name wins; a picture they leave out, or leave blank, keeps its caption
// from index.txt. Together the files stay within the size of captions, so
// a collection in two languages costs no more to open than one file may;
// index.txt is the one kept.
QStringList ReadCaptionLines(const QString& Own, const QString& Translated) {
    qint64 Left = MaxTextFileBytes(TTextKind::Captions);
    QStringList Lines;
    if (!ReadTextLines(Own, Lines, TTextKind::Captions, Left))
        Lines.clear();
    QStringList Before;
    if (Translated.isEmpty() || !ReadTextLines(Translated, Before, TTextKind::Captions, Left))
        return Lines;
    Before.erase(std::remove_if(Before.begin(), Before.end(),
                                [](const QString& Line) {
                                    return Line.section(QLatin1Char('='), 1).trimmed().isEmpty();
                                }),
                 Before.end());
    return Before + Lines;
}
} // namespace

void TVeskBrowsePanel::ReadCaptions(const QString& Folder) {
    const QString Language = InterfaceLanguage();
    const QString Own = Folder + QStringLiteral("index.txt");
    const QString Translated =
        Language.isEmpty() ? QString() : Folder + QStringLiteral("index.%1.txt").arg(Language);
    const TFileStamp OwnNow = StampOf(Own);
    const TFileStamp TranslatedNow = Translated.isEmpty() ? TFileStamp() : StampOf(Translated);
    const auto Kept = FCaptions.constFind(Folder);
    if (Kept != FCaptions.constEnd() && Kept->Language == Language &&
        IsSameState(Kept->Own, OwnNow) && IsSameState(Kept->Translated, TranslatedNow))
        return;
    // A folder without index.txt is remembered too: it is not looked for
    // again until one appears.
    FCaptions.insert(Folder, {Language, OwnNow, TranslatedNow,
                              TNameValueLines(ReadCaptionLines(Own, Translated))});
}

bool TVeskBrowsePanel::FindCaption(const QString& Dir, const QString& FileName,
                                   QString& Caption) const {
    const auto Folder = FCaptions.constFind(Dir);
    if (Folder == FCaptions.constEnd())
        return false;
    QString Found;
    // An empty caption ("x.jpg=") is no caption: a blank name could never
    // be matched in a level.
    if (!Folder->Lines.FindValue(FileName, Found) || Found.isEmpty())
        return false;
    Caption = Found;
    return true;
}

QString TVeskBrowsePanel::PictureCaption(const QString& Dir, const QString& FileName) {
    QString Caption;
    if (FindCaption(Dir, FileName, Caption))
        return Caption;
    // The whole extension goes, whatever its length: "photo.jpeg" is
    // "photo". Only files with an extension are listed.
    const qsizetype Dot = FileName.lastIndexOf(QLatin1Char('.'));
    return Dot < 0 ? FileName : FileName.left(Dot);
}

QString TVeskBrowsePanel::PictureEntry(const QString& Dir, const QString& FileName) {
    return Dir + FileName + QLatin1Char('=') + PictureCaption(Dir, FileName);
}

// ---------------------------------------------------------------- hovering

void TVeskBrowsePanel::ImageHovered(QObject*, const QString& ImageName) {
    FPreview->SetFileName(ImageName);
    if (!FGrid->IsNameShown(ImageName))
        return;
    const qsizetype Slash = ImageName.lastIndexOf(QLatin1Char('/'));
    const QString FileName = ImageName.mid(Slash + 1);
    QString Caption;
    FindCaption(ImageName.left(Slash + 1), FileName, Caption);
    if (OnClickedImage)
        OnClickedImage(this, ShownText(Caption.isEmpty() ? FileName : Caption));
}
