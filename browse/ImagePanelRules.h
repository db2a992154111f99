// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

// The arithmetic of the picture grid, free of widgets so it can be checked
// on its own.

enum TImagePanelOrientation { ImagePanelVertical = 0, ImagePanelHorizontal = 1 };

constexpr int MaxImages = 100;
constexpr int CaptionWidth = 18;

// List index of cell Cell (1-based) when the window starts at ImIndex, kept
// within the list (0 for an empty list); see CellHasPicture.
int CellToIndex(int Cell, int ImIndex, int Count);
// Whether cell Cell shows a picture at all: the cells past the end of a short
// list stay empty, so a player never sees, clicks or answers a picture twice.
bool CellHasPicture(int Cell, int ImIndex, int Count);
// Cell that shows list index Index, kept within 1..NImages.
int IndexToCell(int Index, int ImIndex, int NImages);

// Cells on a row as the layout uses them: at least 1 (a stored 0 must not
// divide by zero) and no more than there are cells (else no row is complete
// and no cell would be placed).
int CellsOnRow(int NImagesOnRow, int NImages);

// A stored grid of X rows of Y cells, made usable: 1..100 cells in all.
void SaneGridSize(int& X, int& Y);

struct TCellPlace {
    QRect Picture;
    QPoint Label;
    int LabelWidth = 0;
};

// Where the cells 1..(N div C)·C of a W × H grid go; element k − 1 is cell k.
std::vector<TCellPlace> GridLayout(TImagePanelOrientation Orientation, int W, int H, int N, int C);

// Fits a caption under a cell: short ones are pushed right by blanks, long
// ones are broken at their first blank into two lines.
QString WrapLabel(const QString& Text);
// The lines of a fitted caption as the grid shows them: broken where
// WrapLabel broke it, without the blanks it put in front to centre (in a
// proportional font they never centred; the label centres each line), and
// without a line left empty by the break.
QString CaptionLines(const QString& Fitted);

// How far a caption sits below its picture: clear of the 5-pixel ring the
// grid draws round the picture clicked last.
constexpr int CaptionGap = 6;

// A small picture is blown up at most this much: a 32-pixel icon grown to
// fill a large cell is only blur.
constexpr double MaxPictureScale = 2.0;
// Where a picture of size Picture is drawn in a box of size Box: as large as
// fits with its proportions kept (never more than MaxScale times its own
// size), centred. An empty rectangle when either size is empty.
QRect FitPicture(const QSize& Picture, const QSize& Box, double MaxScale = MaxPictureScale);

// The part of a picture line ("path=caption") that names the file; a line
// without "=" is a plain path. A folder may itself hold "=".
QString PathOfLine(const QString& Line);
// The caption of a picture line: what follows the path's "=".
QString CaptionOfLine(const QString& Line);
// The file-name part of a path without its last four characters (the extension).
QString FileCaption(const QString& Path);

// A panel's saved layout belongs to this size: both sides within 14 pixels.
bool IsNearSavedSize(int SavedWidth, int SavedHeight, int Width, int Height);
