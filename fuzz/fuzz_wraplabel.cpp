// SPDX-License-Identifier: GPL-3.0-or-later
// Picture captions come from index.txt or from file names, both written by
// whoever made the collection. Fitting one under a grid cell must keep every
// character in order and add no more than the padding and one line break.
// The stored grid size (a hand-edited registry can hold any numbers) must
// always give a usable grid.

#include "browse/ImagePanelRules.h"
#include "core/TextFile.h"
#include "FuzzSupport.h"

#include <algorithm>

namespace {
bool IsSubsequence(const QString& Part, const QString& Whole) {
    qsizetype At = 0;
    for (const QChar C : Part) {
        At = Whole.indexOf(C, At);
        if (At < 0)
            return false;
        ++At;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TFuzzInput In(Data, Size);
    int X = In.Int32();
    int Y = In.Int32();
    const int W = In.Int32() % 20000;
    const int H = In.Int32() % 20000;
    const auto Orientation = (In.Byte() & 1) ? ImagePanelHorizontal : ImagePanelVertical;
    const QString Line = DecodeText(In.Rest());

    const QString Caption = FileCaption(PathOfLine(Line));
    FUZZ_CHECK(Caption.size() <= Line.size());
    for (const QString& Text : {Line, Caption}) {
        const QString Wrapped = WrapLabel(Text);
        FUZZ_CHECK(IsSubsequence(Text, Wrapped));
        FUZZ_CHECK(Wrapped.size() <= Text.size() + CaptionWidth + 2 + CaptionWidth / 3);
        FUZZ_CHECK(Wrapped.count(QLatin1Char('\n')) <= Text.count(QLatin1Char('\n')) + 1);
    }

    SaneGridSize(X, Y);
    FUZZ_CHECK(X >= 1 && Y >= 1 && X * Y <= MaxImages);
    const auto Places = GridLayout(Orientation, std::max(W, 0), std::max(H, 0), X * Y, Y);
    FUZZ_CHECK(Places.size() <= std::size_t(X * Y));
    return 0;
}
