// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The journal read back as a spreadsheet would read its export: the rows
// the tests compare.

#include "journal/Journal.h"
#include "journal/JournalService.h"

#include <QBuffer>
#include <QList>
#include <QStringList>

// Fields of CSV text as a spreadsheet would read them (RFC 4180).
inline QList<QStringList> ParseCsv(const QString& Text) {
    QList<QStringList> Rows;
    QStringList Row;
    QString Field;
    bool Quoted = false;
    for (qsizetype I = 0; I < Text.size(); ++I) {
        const QChar C = Text[I];
        if (Quoted) {
            if (C == '"' && I + 1 < Text.size() && Text[I + 1] == '"') {
                Field += '"';
                ++I;
            } else if (C == '"') {
                Quoted = false;
            } else {
                Field += C;
            }
        } else if (C == '"') {
            Quoted = true;
        } else if (C == ',') {
            Row.append(Field);
            Field.clear();
        } else if (C == '\r' && I + 1 < Text.size() && Text[I + 1] == '\n') {
            Row.append(Field);
            Field.clear();
            Rows.append(Row);
            Row.clear();
            ++I;
        } else {
            Field += C;
        }
    }
    return Rows;
}

inline QString Csv(TJournal& Journal, const QString& Player) {
    QBuffer Out;
    Out.open(QIODevice::WriteOnly);
    Journal.WriteCsv(Out, Player);
    return QString::fromUtf8(Out.data());
}

// The program's journal, every player, once everything sent has been written.
inline QList<QStringList> JournalRows(const QString& Player = QString()) {
    return ParseCsv(
        Journal().Ask<QString>([Player](TJournal& Kept) { return Csv(Kept, Player); }).result());
}
