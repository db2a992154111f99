// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/StringList.h"

#include "core/Exceptions.h"
#include "core/NameValueLines.h"
#include "core/TextFile.h"

#include <algorithm>

// Used by IndexOf; Sort orders with CompareText instead.
bool SameText(const QString& A, const QString& B) {
    return A.compare(B, Qt::CaseInsensitive) == 0;
}

int CompareText(const QString& A, const QString& B) {
    // Both sides are case-folded first, so "apple" sorts before "Banana" because "apple" is
    // compared with "banana".
    return A.toCaseFolded().compare(B.toCaseFolded());
}

void TStringList::CheckIndex(int Index) const {
    // Every accessor by index goes through this, so an index outside 0..Count-1 throws instead of
    // reaching the vector.
    if (Index < 0 || Index >= Count())
        throw EStringListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
}

const QString& TStringList::Strings(int Index) const {
    CheckIndex(Index);
    return FItems[std::size_t(Index)].Text;
}

void TStringList::SetStrings(int Index, const QString& S) {
    CheckIndex(Index);
    FItems[std::size_t(Index)].Text = S;
}

TStringList::TObject TStringList::Objects(int Index) const {
    CheckIndex(Index);
    return FItems[std::size_t(Index)].Object;
}

void TStringList::SetObjects(int Index, TObject Object) {
    CheckIndex(Index);
    FItems[std::size_t(Index)].Object = Object;
}

int TStringList::Add(const QString& S, TObject Object) {
    FItems.push_back({S, Object});
    // The new line is always last, so its index is Count-1 after the push.
    return Count() - 1;
}

void TStringList::Insert(int Index, const QString& S, TObject Object) {
    // Insert has its own bounds check because Index equal to Count is allowed here and appends at
    // the end.
    if (Index < 0 || Index > Count())
        throw EStringListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    FItems.insert(FItems.begin() + Index, TItem{S, Object});
}

void TStringList::Delete(int Index) {
    CheckIndex(Index);
    FItems.erase(FItems.begin() + Index);
}

void TStringList::Exchange(int Index1, int Index2) {
    // Both indexes are checked before the swap, so a bad second index leaves the list unchanged;
    // each line's object moves with its text.
    CheckIndex(Index1);
    CheckIndex(Index2);
    std::swap(FItems[std::size_t(Index1)], FItems[std::size_t(Index2)]);
}

// The first match wins when lines repeat.
int TStringList::IndexOf(const QString& S) const {
    for (int I = 0; I < Count(); ++I)
        if (SameText(FItems[std::size_t(I)].Text, S))
            return I;
    return -1;
}

QString TStringList::Names(int Index) const {
    return TNameValueLines::Split(Strings(Index)).Name;
}

QString TStringList::ValueFromIndex(int Index) const {
    return TNameValueLines::Split(Strings(Index)).Value;
}

int TStringList::IndexOfName(const QString& Name) const {
    for (int I = 0; I < Count(); ++I)
        if (TNameValueLines::IsNamed(FItems[std::size_t(I)].Text, Name))
            return I;
    return -1;
}

// An empty result means either no such name or an empty value; IndexOfName tells these apart.
QString TStringList::Values(const QString& Name) const {
    const int I = IndexOfName(Name);
    return I < 0 ? QString() : ValueFromIndex(I);
}

void TStringList::Sort() {
    // A stable sort keeps "a" before "A" when "a" came first, and objects travel with their lines.
    std::stable_sort(FItems.begin(), FItems.end(), [](const TItem& A, const TItem& B) {
        return CompareText(A.Text, B.Text) < 0;
    });
}

QStringList TStringList::ToStringList() const {
    QStringList Lines;
    Lines.reserve(Count());
    for (const TItem& Item : FItems)
        Lines.append(Item.Text);
    return Lines;
}

// The old lines and their objects are dropped; every new line gets object 0.
void TStringList::SetStringList(const QStringList& Lines) {
    FItems.clear();
    FItems.reserve(std::size_t(Lines.size()));
    for (const QString& Line : Lines)
        FItems.push_back({Line, 0});
}

bool TStringList::LoadFromFile(const QString& FileName, TTextKind Kind) {
    QStringList Lines;
    if (!ReadTextLines(FileName, Lines, Kind))
        return false;
    // Called only after a successful read, so a failed load leaves the list untouched.
    SetStringList(Lines);
    return true;
}

bool TStringList::SaveToFile(const QString& FileName, TTextKind Kind, QString* Reason) const {
    // Only the texts are written; the objects are not saved.
    return WriteTextLines(FileName, ToStringList(), Kind, Reason);
}
