// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/TextFile.h"

#include <cstdint>
#include <QString>
#include <QStringList>
#include <vector>

// A list of strings with one object slot per line, as the game's picture
// lists, name=value files and play lists use it. Its name=value view reads
// lines as TNameValueLines does: names compare without regard to case, and
// the value is everything after the first "=".
class TStringList {
public:
    using TObject = std::intptr_t;

    TStringList() = default;

    int Count() const { return int(FItems.size()); }
    bool IsEmpty() const { return FItems.empty(); }

    // Index outside 0..Count-1 raises EStringListError.
    const QString& Strings(int Index) const;
    void SetStrings(int Index, const QString& S);
    TObject Objects(int Index) const;
    void SetObjects(int Index, TObject Object);
    const QString& operator[](int Index) const { return Strings(Index); }

    int Add(const QString& S, TObject Object = 0);
    void Insert(int Index, const QString& S, TObject Object = 0);
    void Delete(int Index);
    void Clear() { FItems.clear(); }
    void Exchange(int Index1, int Index2);
    void Assign(const TStringList& Source) { FItems = Source.FItems; }

    // Exact position of a line, ignoring case; -1 when absent.
    int IndexOf(const QString& S) const;

    // The name=value view.
    QString Names(int Index) const;
    QString ValueFromIndex(int Index) const;
    int IndexOfName(const QString& Name) const;
    QString Values(const QString& Name) const;

    // Orders the lines ignoring case; lines that compare equal keep their order.
    void Sort();

    QStringList ToStringList() const;
    void SetStringList(const QStringList& Lines);

    // Reads CR, LF or CR LF separated lines; false (list untouched) when the
    // file cannot be opened or is past the size of its kind (see
    // ReadTextLines); the game keeps its play lists in such files.
    bool LoadFromFile(const QString& FileName, TTextKind Kind = TTextKind::List);
    // Writes every line followed by CR LF, atomically; false on failure, and
    // Reason (when given) says why in the system's words.
    bool SaveToFile(const QString& FileName, TTextKind Kind = TTextKind::List,
                    QString* Reason = nullptr) const;

private:
    struct TItem {
        QString Text;
        TObject Object = 0;
    };
    void CheckIndex(int Index) const;

    std::vector<TItem> FItems;
};

// Text compared as the lists compare it, without regard to case.
bool SameText(const QString& A, const QString& B);
int CompareText(const QString& A, const QString& B);
