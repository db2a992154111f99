// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The proportions of a browse panel of W × H: the grid two thirds of the
// width, the upper area three quarters of the height, the preview half the
// upper area.
struct TBrowseLayout {
    int GridWidth = 0;   // also the side splitter's left
    int RightWidth = 0;  // the right column as laid out before docking
    int UpperHeight = 0; // also the bottom splitter's top
    int PreviewSplitterTop = 0;
    int PreviewTop = 0;
    int PreviewHeight = 0;
};

inline TBrowseLayout BrowseLayout(int W, int H) {
    TBrowseLayout L;
    L.GridWidth = (W / 3) * 2;
    L.RightWidth = W - L.GridWidth - 10;
    L.UpperHeight = (H / 4) * 3;
    L.PreviewSplitterTop = L.UpperHeight / 2 - 10;
    L.PreviewTop = (L.UpperHeight / 3) * 2;
    L.PreviewHeight = L.UpperHeight / 2;
    return L;
}
