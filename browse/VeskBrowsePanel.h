// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browse/AlignPanel.h"
#include "browse/PanelLayout.h"
#include "browse/SimpleBrowseDCTreeView.h"
#include "browse/uImagePanel.h"
#include "core/FileNames.h"
#include "core/NameValueLines.h"
#include "core/StringList.h"

#include <functional>
#include <QHash>
#include <QIcon>
#include <QList>

class QColorDialog;
class TPictureBox;

// The common layout of the full-window panels: the picture grid on the
// left, the collection tree above a preview on the right, splitters between
// them, and a bottom area the derived panels fill. Selecting a collection in
// the tree lists its pictures with their captions from "index.txt";
// hovering a picture previews it.
//
// What a derived panel changes goes through ShowPanel and HidePanel and the
// notifications FilesLoaded, TreeFileFound, FolderFileFound, FolderSelected,
// StatusText and ImageClicked (plus Resize).
class TVeskBrowsePanel : public TAlignPanel {
    Q_OBJECT

public:
    explicit TVeskBrowsePanel(QWidget* Owner = nullptr);
    ~TVeskBrowsePanel() override;

    // Told the name of a picture the player clicked or moved over.
    TOnClickedImage OnClickedImage;

    virtual void ShowPanel();
    virtual void HidePanel();

    // Notifications
    virtual void FilesLoaded();
    virtual void TreeFileFound(const QString& Dir, const QString& FileName);
    virtual void FolderFileFound(const QString& Dir, const QString& FileName);
    virtual void FolderSelected(QObject* Sender, TTreeNode* Node);
    virtual QString StatusText();
    virtual void ImageClicked(QObject* Sender, const QString& ImageName);

    // Lays the panel out in its proportions; runs on every size change.
    virtual void Resize();

    void UpdateGridSize();
    void ChooseBackgroundColor();
    QString PictureCaption(const QString& Dir, const QString& FileName);
    QString PictureEntry(const QString& Dir, const QString& FileName);

    // Handlers
    void ImageHovered(QObject* Sender, const QString& ImageName);
    void SplitterMoved(QObject* Sender);
    void GridMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                       int Y);

    // For the main window and tests.
    TImagePanel* Grid() const { return FGrid; }
    TSimpleBrowseDCTreeView* Tree() const { return FTree; }
    TPictureBox* Preview() const { return FPreview; }
    bool TreeLoading() const { return FTreeLoading; }
    // The tree's three images: folder, selected folder, file.
    void SetTreeImages(const QList<QIcon>& Images);
    // Shows the colour dialog and returns its result; tests put in a
    // function that answers without a modal loop.
    std::function<int(QColorDialog& Dialog)> ExecuteColorDialog;

protected:
    void resizeEvent(QResizeEvent* Event) override;
    // Shapes the grid for the collection of Node by its stored grid size
    // (made sane); the caller lays the grid out.
    void ShapeGridFor(const TTreeNode* Node);
    // The same for the collection named Caption ("Birds/").
    void ShapeGrid(const QString& Caption);
    // Reads the captions of Folder's "index.txt" and those in the
    // interface's language (a folder path ending in "/"). A folder read
    // before is read again only when one of those files changed since (its
    // size or modification time), or the language did: a click on a
    // collection costs no reading, and an edited index.txt still shows.
    void ReadCaptions(const QString& Folder);
    // Empties the preview; when the list its picture came from changes.
    void ClearPreview();
    // Sets the extensions the walks list, and how they are compared, from
    // the "Only .jpg, .bmp and .gif pictures" setting: before every walk, so
    // a change in the environment dialog holds from the next listing on.
    void FollowPictureRule();
    // Whether a listed picture can be asked in a level: one that does not
    // decode shows its broken mark in browse mode, and is never a question.
    bool IsUsablePicture(const QString& Dir, const QString& FileName) const;

    // The layout as it stands; derived panels add their bottom part.
    virtual TPanelLayout CurrentLayout() const;
    // Sets the parts of a saved layout: the bottom part (derived panels)
    // first, then the grid's colour, the preview's height and the widths of
    // the grid and the right column. The panel's own bounds stay those its
    // window gives it: taking the saved ones left the window unfilled after
    // a resize by a few pixels.
    virtual void ApplyLayout(const TPanelLayout& Layout);
    // Stores the layout under FLayoutPrefix in one batch, with whatever
    // AlsoStore writes into the same batch. Without a store, nothing.
    void SaveLayout(const std::function<void()>& AlsoStore = {});
    // Reads the saved layout over Layout, which holds the defaults (the
    // panel's size among them). False when it was saved for another size,
    // or the store failed: then Layout is not to be applied.
    bool ReadSavedLayout(TPanelLayout& Layout) const;
    // "List" or "Quiz": the panel's layout values in "Forms" begin with it.
    QString FLayoutPrefix;

    TAlignPanel* FRightPanel = nullptr;
    TSplitter* FSideSplitter = nullptr;
    TSplitter* FBottomSplitter = nullptr;
    QColorDialog* FColorDialog = nullptr;
    TAlignPanel* FPreviewPanel = nullptr;
    TSplitter* FPreviewSplitter = nullptr;
    TPictureBox* FPreview = nullptr;
    // The captions of each collection folder read, with the state of the
    // files they came from: two collections may both have a "1.jpg", and
    // each must show its own caption.
    struct TFolderCaptions {
        QString Language;
        TFileStamp Own;
        TFileStamp Translated;
        TNameValueLines Lines;
    };
    QHash<QString, TFolderCaptions> FCaptions;
    TStringList FExtensions;
    // "path=caption" lines of the selected collection.
    TStringList FEntries;
    bool FTreeLoading = false;
    TImagePanel* FGrid = nullptr;
    TSimpleBrowseDCTreeView* FTree = nullptr;

private:
    // The caption of FileName in folder Dir; false when its index.txt has no
    // line for it or an empty one.
    bool FindCaption(const QString& Dir, const QString& FileName, QString& Caption) const;
};
