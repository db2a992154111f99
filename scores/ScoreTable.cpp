// SPDX-License-Identifier: GPL-3.0-or-later
#include "scores/ScoreTable.h"

#include "core/ExeFolder.h"
#include "core/NameValueLines.h"
#include "core/TextFile.h"

#include <algorithm>
#include <QHash>

QString ScoreFileName() {
    return UserFolder() + QStringLiteral("score.dat");
}

TScoreEntry ParseScoreLine(const QString& Line) {
    // A player named "a=b" keeps the name, and the score after it still ranks.
    TNameValue Parts = TNameValueLines::Split(Line, TNameValueRule::NameEndsAtLastEquals);
    return {std::move(Parts.Name), std::move(Parts.Value)};
}

QString FormatScoreLine(const TScoreEntry& Entry) {
    // A line break inside a name would split the entry into two lines of the
    // file, and the second would come back as a row of its own.
    QString Name = Entry.Name;
    Name.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return Name + QLatin1Char('=') + Entry.ScoreText;
}

std::optional<int> ScoreValue(const QString& ScoreText) {
    bool Ok = false;
    const int Value = ScoreText.toInt(&Ok, 10);
    if (!Ok)
        return std::nullopt;
    return Value;
}

int CompareScores(const TScoreEntry& Item1, const TScoreEntry& Item2) {
    const std::optional<int> Score1 = ScoreValue(Item1.ScoreText);
    const std::optional<int> Score2 = ScoreValue(Item2.ScoreText);
    if (Score1 == Score2)
        return 0;
    // An empty optional compares below every number, which puts unreadable
    // scores at the bottom of the table, first in line to be dropped.
    return Score1 < Score2 ? 1 : -1;
}

void TScoreTable::Sort() {
    std::stable_sort(FRows.begin(), FRows.end(), [](const TScoreEntry& A, const TScoreEntry& B) {
        return CompareScores(A, B) < 0;
    });
}

void TScoreTable::AddScore(const QString& Name, int Score, int MaxEntries) {
    if (Score <= 0)
        return;
    FRows.push_back({Name, QString::number(Score)});
    Sort();
    // Ranking first means the row that goes is the lowest: a new score that
    // only ties the lowest entry is the one dropped, the older entry stays.
    if (Count() > MaxEntries)
        FRows.pop_back();
}

bool TScoreTable::LoadFromFile(const QString& FileName) {
    QStringList FileLines;
    if (!ReadTextLines(FileName, FileLines, TTextKind::Scores))
        return false;
    for (const QString& Line : FileLines)
        FRows.push_back(ParseScoreLine(Line));
    FFileLines = FileLines;
    return true;
}

bool TScoreTable::SaveToFile(const QString& FileName, QString& Reason) {
    const QByteArray Bytes = JoinLines(Lines());
    if (!WriteTextFile(FileName, Bytes, TTextKind::Scores, &Reason))
        return false;
    // As reading will give them back: a name that does not survive the file
    // whole (a leading byte-order mark, a NUL) must not look like a row
    // another game added.
    FFileLines = SplitLines(DecodeText(Bytes));
    return true;
}

bool TScoreTable::TakeInRowsOfOthers(const QString& FileName, int MaxEntries) {
    QStringList Now;
    if (!ReadTextLines(FileName, Now, TTextKind::Scores))
        return false;
    // Lines are matched by count, so a second game's row equal to one of
    // ours ("ann=12" twice) is still taken in.
    QHash<QString, int> Known;
    for (const QString& Line : std::as_const(FFileLines))
        ++Known[Line];
    const int Limit = std::max(MaxEntries, Count());
    bool Added = false;
    for (const QString& Line : std::as_const(Now)) {
        if (int& Left = Known[Line]; Left > 0) {
            --Left;
            continue;
        }
        FRows.push_back(ParseScoreLine(Line));
        Added = true;
    }
    if (!Added)
        return false;
    Sort();
    while (Count() > Limit)
        FRows.pop_back();
    return true;
}

QStringList TScoreTable::Lines() const {
    QStringList Result;
    Result.reserve(Count());
    for (const TScoreEntry& Entry : FRows)
        Result.append(FormatScoreLine(Entry));
    return Result;
}
