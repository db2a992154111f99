// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/ImagePanelRules.h"

#include "core/NameValueLines.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <QStringList>

// Cells are 1-based, and cell 1 shows picture ImIndex. The index is clamped to [0, Count - 1], so
// Count 0 gives 0. Cell 3 with ImIndex 10 and Count 11 gives 12, clamped to 10.
int CellToIndex(int Cell, int ImIndex, int Count) {
    return std::max(0, std::min(Count - 1, std::max(0, Cell + ImIndex - 1)));
}

bool CellHasPicture(int Cell, int ImIndex, int Count) {
    // Unclamped here, so cell 0 or a cell past the last picture gives false.
    const int Index = Cell + ImIndex - 1;
    return Cell >= 1 && Index >= 0 && Index < Count;
}

// The inverse mapping, clamped to cells 1..NImages: index 12 with ImIndex 10 gives cell 3.
int IndexToCell(int Index, int ImIndex, int NImages) {
    return std::min(std::max(Index - ImIndex + 1, 1), NImages);
}

int CellsOnRow(int NImagesOnRow, int NImages) {
    // At least 1 and at most NImages, where an NImages below 1 counts as 1.
    return std::max(1, std::min(NImagesOnRow, std::max(NImages, 1)));
}

void SaneGridSize(int& X, int& Y) {
    // Y is clamped first, then X, so X times Y never exceeds MaxImages; Y = MaxImages leaves X =
    // 1.
    Y = std::clamp(Y, 1, MaxImages);
    X = std::clamp(X, 1, MaxImages / Y);
}

std::vector<TCellPlace> GridLayout(TImagePanelOrientation Orientation, int W, int H, int N, int C) {
    std::vector<TCellPlace> Places;
    C = CellsOnRow(C, N);
    // Integer division: pictures that do not fill a whole line get no place, and fewer than C
    // gives an empty layout.
    const int Lines = N / C;
    if (Lines <= 0)
        return Places;
    Places.resize(std::size_t(Lines * C));
    if (Orientation == ImagePanelHorizontal) {
        // Each line takes 3 units (2 for the picture, 1 for the gap) plus one unit of margin, so W
        // = 700 with 2 lines gives U = 100 and pictures at x = 100 and 400. Lines here run as
        // columns, and M steps down them.
        const int U = W / (3 * Lines + 1);
        const int V = (H - 20) / (4 * C - 1);
        for (int G = 1; G <= Lines; ++G)
            for (int M = 1; M <= C; ++M) {
                TCellPlace& P = Places[std::size_t((G - 1) * C + M - 1)];
                P.Picture = QRect((3 * (G - 1) + 1) * U, (3 * (M - 1) + 1) * V, 2 * U, 2 * V);
                P.Label = QPoint(3 * (G - 1) * U - U, 3 * M * V);
                P.LabelWidth = 3 * U;
            }
    } else {
        const int U = W / (4 * C - 1);
        // Cells are numbered by row, (R - 1) * C + Col - 1; 20 px of H are left out of the layout.
        const int V = (H - 20) / (3 * Lines + 1);
        for (int Col = 1; Col <= C; ++Col)
            for (int R = 1; R <= Lines; ++R) {
                TCellPlace& P = Places[std::size_t((R - 1) * C + Col - 1)];
                P.Picture =
                    QRect((3 * (Col - 1) + 1) * U - U / 2, (3 * (R - 1) + 1) * V, 2 * U, 2 * V);
                P.Label = QPoint(3 * (Col - 1) * U, 3 * R * V);
                P.LabelWidth = 3 * U;
            }
    }
    return Places;
}

QString WrapLabel(const QString& Text) {
    const int Length = int(Text.size());
    int P = 0;
    QString Result;
    // Text shorter than CaptionWidth is right-aligned by padding its front with spaces.
    if (Length < CaptionWidth) {
        P = Length;
        Result = Text;
    } else {
        // Longer text breaks before its first space, and the second line is indented by up to a
        // third of CaptionWidth. Without a space the break falls at the very start.
        P = int(Text.indexOf(QLatin1Char(' '))) + 1; // 1-based, 0 when none
        const int N = std::min(Length - std::min(CaptionWidth, P), CaptionWidth / 3);
        const int Break = std::max(P - 1, 0);
        Result = Text.left(Break) + QLatin1Char('\n') + QLatin1Char('\r') +
                 QString(std::max(N, 0), QLatin1Char(' ')) + Text.mid(Break);
    }
    if (CaptionWidth - P > 0)
        Result.prepend(QString(CaptionWidth - P, QLatin1Char(' ')));
    return Result;
}

// Undoes WrapLabel's layout: drops the "\r", strips each line's leading spaces and skips blank
// lines.
QString CaptionLines(const QString& Fitted) {
    QStringList Shown;
    const QStringList Lines = QString(Fitted).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    for (const QString& Line : Lines) {
        qsizetype Blanks = 0;
        while (Blanks < Line.size() && Line[Blanks] == QLatin1Char(' '))
            ++Blanks;
        if (Blanks < Line.size())
            Shown.append(Line.mid(Blanks));
    }
    return Shown.join(QLatin1Char('\n'));
}

QRect FitPicture(const QSize& Picture, const QSize& Box, double MaxScale) {
    if (Picture.isEmpty() || Box.isEmpty())
        return QRect();
    // Worked example: 4000 x 3000 into 400 x 400 with MaxScale 1 scales by 0.1 to 400 x 300,
    // centred at (0, 50). Each side is kept between 1 px and the box.
    const double Scale = std::min(
        {double(Box.width()) / Picture.width(), double(Box.height()) / Picture.height(), MaxScale});
    const int Width = std::clamp(int(std::lround(Picture.width() * Scale)), 1, Box.width());
    const int Height = std::clamp(int(std::lround(Picture.height() * Scale)), 1, Box.height());
    return QRect((Box.width() - Width) / 2, (Box.height() - Height) / 2, Width, Height);
}

QString PathOfLine(const QString& Line) {
    return TNameValueLines::Split(Line, TNameValueRule::PathEndsAfterExtension).Name;
}

QString CaptionOfLine(const QString& Line) {
    return TNameValueLines::Split(Line, TNameValueRule::PathEndsAfterExtension).Value;
}

QString FileCaption(const QString& Path) {
    // The part after the last "/" (the whole path when there is none), less its last four
    // characters: "/a/cat.jpg" gives "cat".
    const QString Name = Path.mid(Path.lastIndexOf(QLatin1Char('/')) + 1);
    return Name.left(std::max<qsizetype>(Name.size() - 4, 0));
}

bool IsNearSavedSize(int SavedWidth, int SavedHeight, int Width, int Height) {
    // Both sides must differ by less than 15 px.
    return std::abs(SavedHeight - Height) < 15 && std::abs(SavedWidth - Width) < 15;
}
