#include "browse/VeskBrowsePanel.h"

#include "browse/BrowseLayout.h"
#include "browse/PictureLoader.h"
#include "platform/TextFile.h"
#include "settings/uVeskController.h"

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

    FColorDialog = new QColorDialog(this);

    FTree = new TSimpleBrowseDCTreeView(FRightPanel);
    SetAlign(FTree, alClient);
    FTree->FileLoader().OnFileFound = [this](const QString& Dir, const QString& FileName) {
        TreeFileFound(Dir, FileName);
    };
    FTree->OnChange = [this](QObject* Sender, TTreeNode* Node) { FolderSelected(Sender, Node); };
    FTree->FileLoader().Recursive = true;

    FExtensions.Add(QStringLiteral(".jpg"));
    FExtensions.Add(QStringLiteral(".bmp"));
    FExtensions.Add(QStringLiteral(".gif"));
    FTree->FileLoader().Extensions = &FExtensions;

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
    Resize();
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

void TVeskBrowsePanel::resizeEvent(QResizeEvent* Event) {
    QFrame::resizeEvent(Event);
    Guarded([&] { Resize(); });
}

void TVeskBrowsePanel::SplitterMoved(QObject*) {
    FGrid->Resize();
}

void TVeskBrowsePanel::ShapeGridFor(const TTreeNode* Node) {
    int X = 0;
    int Y = 0;
    Controller->GetGridSize(Node->text(0), X, Y);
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
    // Only the selected collection's captions: two collections may both
    // have a "1.jpg", and each must show its own caption.
    FCaptions.Clear();
    CaptionsChanged();
    QStringList Lines;
    if (ReadTextLines(Folder + QStringLiteral("index.txt"), Lines, TTextKind::Captions))
        for (const QString& Line : Lines)
            FCaptions.Add(Line);
    FEntries.Clear();
    TFileLoader Loader;
    Loader.Extensions = &FExtensions;
    Loader.Recursive = false;
    Loader.OnFileFound = [this](const QString& Dir, const QString& FileName) {
        FolderFileFound(Dir, FileName);
    };
    Loader.LoadDirectory(Folder);
    FilesLoaded();
}

void TVeskBrowsePanel::FilesLoaded() {
    FEntries.Sort();
    if (FEntries.IsEmpty())
        // A collection without pictures must not go on showing the last one's.
        FGrid->ClearPictures();
    else
        FGrid->SetAllBitmapFiles(FEntries);
}

void TVeskBrowsePanel::TreeFileFound(const QString&, const QString&) {}

void TVeskBrowsePanel::FolderFileFound(const QString& Dir, const QString& FileName) {
    FEntries.Add(PictureEntry(Dir, FileName));
}

QString TVeskBrowsePanel::StatusText() {
    return QString();
}

void TVeskBrowsePanel::ImageClicked(QObject*, const QString& ImageName) {
    if (OnClickedImage)
        OnClickedImage(this, ImageName);
}

// ---------------------------------------------------------------- captions

bool TVeskBrowsePanel::FindCaption(const QString& FileName, QString& Caption) {
    if (FCaptionIndexCount != FCaptions.Count()) {
        FCaptionIndex.clear();
        // Backwards, so the first line of a name is the one kept.
        for (int I = FCaptions.Count() - 1; I >= 0; --I) {
            const QString& Line = FCaptions[I];
            const int Eq = int(Line.indexOf(QLatin1Char('=')));
            if (Eq >= 0)
                FCaptionIndex.insert(Line.left(Eq).toCaseFolded(), Line.mid(Eq + 1));
        }
        FCaptionIndexCount = FCaptions.Count();
    }
    const auto Found = FCaptionIndex.constFind(FileName.toCaseFolded());
    if (Found == FCaptionIndex.constEnd())
        return false;
    Caption = *Found;
    return true;
}

QString TVeskBrowsePanel::PictureCaption(const QString&, const QString& FileName) {
    QString Caption;
    if (FindCaption(FileName, Caption))
        return Caption;
    return FileName.left(std::max<qsizetype>(FileName.size() - 4, 0));
}

QString TVeskBrowsePanel::PictureEntry(const QString& Dir, const QString& FileName) {
    return Dir + FileName + QLatin1Char('=') + PictureCaption(Dir, FileName);
}

// ---------------------------------------------------------------- hovering

void TVeskBrowsePanel::ImageHovered(QObject*, const QString& ImageName) {
    FPreview->SetFileName(ImageName);
    if (!FGrid->IsNameShown(ImageName))
        return;
    const QString FileName = ImageName.mid(ImageName.lastIndexOf(QLatin1Char('/')) + 1);
    QString Caption;
    FindCaption(FileName, Caption);
    if (OnClickedImage)
        OnClickedImage(this, Caption.isEmpty() ? FileName : Caption);
}
