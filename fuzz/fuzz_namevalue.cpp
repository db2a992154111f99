// SPDX-License-Identifier: GPL-3.0-or-later
// Name=value look-ups as the caption list (index.txt), the description list
// (desc.txt) and the play lists use them: a name is found ignoring case, the
// first matching line wins and its value is everything after the first "=".
// The first input line is the name looked up, the rest the file; a few bytes
// steer list edits, whose out-of-range indices must raise, never corrupt.

#include "core/Exceptions.h"
#include "core/NameValueLines.h"
#include "core/StringList.h"
#include "core/TextFile.h"
#include "FuzzSupport.h"

namespace {
// The look-up as a player reads the rule, written independently of the list.
int FirstLineNamed(const QStringList& Lines, const QString& Name) {
    for (int I = 0; I < Lines.size(); ++I) {
        const QString& Line = Lines.at(I);
        const int Eq = int(Line.indexOf(QLatin1Char('=')));
        if (Eq >= 0 && Line.left(Eq).toCaseFolded() == Name.toCaseFolded())
            return I;
    }
    return -1;
}

template <typename Edit> bool Raises(Edit&& E) {
    try {
        E();
        return false;
    } catch (const EStringListError&) {
        return true;
    }
}

void EditWithIndices(TFuzzInput& In, TStringList& List) {
    for (int Step = 0; Step < 4; ++Step) {
        const int Count = List.Count();
        const int Index = In.Int32() % (Count + 3) - 1; // mostly near the ends, sometimes far off
        const bool Inside = Index >= 0 && Index < Count;
        switch (In.Byte() % 5) {
        case 0:
            FUZZ_CHECK(Raises([&] { List.Delete(Index); }) == !Inside);
            FUZZ_CHECK(List.Count() == (Inside ? Count - 1 : Count));
            break;
        case 1:
            FUZZ_CHECK(Raises([&] { List.Insert(Index, QStringLiteral("x=y")); }) ==
                       !(Index >= 0 && Index <= Count));
            break;
        case 2:
            FUZZ_CHECK(Raises([&] { (void)List.Strings(Index); }) == !Inside);
            FUZZ_CHECK(Raises([&] { (void)List.Names(Index); }) == !Inside);
            break;
        case 3:
            FUZZ_CHECK(Raises([&] { List.Exchange(Index, 0); }) == !(Inside && Count > 0));
            break;
        default:
            FUZZ_CHECK(Raises([&] { List.SetObjects(Index, 1); }) == !Inside);
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TFuzzInput In(Data, Size);
    const QString Name = DecodeText(In.Line());
    const QByteArray Steering = In.Line();
    const QStringList Lines = SplitLines(DecodeText(In.Rest()));

    TStringList List;
    List.SetStringList(Lines);
    FUZZ_CHECK(List.Count() == Lines.size());

    const int Found = List.IndexOfName(Name);
    FUZZ_CHECK(Found == FirstLineNamed(Lines, Name));
    const TNameValueLines Index(Lines);
    FUZZ_CHECK(Index.LineNamed(Name) == Found);
    FUZZ_CHECK(Index.Value(Name) == List.Values(Name));
    if (Found >= 0) {
        FUZZ_CHECK(SameText(List.Names(Found), Name));
        FUZZ_CHECK(List.Values(Name) == List.ValueFromIndex(Found));
        FUZZ_CHECK(List.Names(Found) + QLatin1Char('=') + List.ValueFromIndex(Found) ==
                   List.Strings(Found));
    } else {
        FUZZ_CHECK(List.Values(Name).isEmpty());
    }

    const int Exact = List.IndexOf(Name);
    FUZZ_CHECK(Exact < 0 || SameText(List.Strings(Exact), Name));

    // Sorting keeps every line and orders them ignoring case.
    TStringList Sorted;
    Sorted.Assign(List);
    Sorted.Sort();
    FUZZ_CHECK(Sorted.Count() == List.Count());
    for (int I = 1; I < Sorted.Count(); ++I)
        FUZZ_CHECK(CompareText(Sorted.Strings(I - 1), Sorted.Strings(I)) <= 0);
    QStringList Before = Lines;
    QStringList After = Sorted.ToStringList();
    std::sort(Before.begin(), Before.end());
    std::sort(After.begin(), After.end());
    FUZZ_CHECK(Before == After);

    TFuzzInput Edits(reinterpret_cast<const std::uint8_t*>(Steering.constData()),
                     std::size_t(Steering.size()));
    EditWithIndices(Edits, List);
    return 0;
}
