// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <QString>
#include <QStringList>
#include <vector>

// One row of the high-score table. The score stays text, exactly as score.dat
// holds it, so a line someone edited by hand survives being written back.
struct TScoreEntry {
    QString Name;
    QString ScoreText;

    bool operator==(const TScoreEntry&) const = default;
};

// score.dat in the player's folder (UserFolder): in the game folder, shared
// by every player of the installation, unless the game is installed where
// the player cannot write.
QString ScoreFileName();

// A score.dat line splits at its last "=": a line without one is all score.
TScoreEntry ParseScoreLine(const QString& Line);
QString FormatScoreLine(const TScoreEntry& Entry);

// The score as a number, or nothing for text that is not a decimal integer
// (a hand-edited line).
std::optional<int> ScoreValue(const QString& ScoreText);

// Ranking of two rows: -1 when Item1 ranks above Item2 (higher score), 1 when
// below, 0 when their scores are equal. A score that is not a number ranks
// below every real score.
int CompareScores(const TScoreEntry& Item1, const TScoreEntry& Item2);

// The rows of the high-score table, in their current order, and the rules of
// ranking and of the file. No widgets: the dialog only shows these rows.
class TScoreTable {
public:
    int Count() const { return int(FRows.size()); }
    const std::vector<TScoreEntry>& Rows() const { return FRows; }

    void Append(const TScoreEntry& Entry) { FRows.push_back(Entry); }
    void Clear() { FRows.clear(); }

    // Highest score first; rows of equal score keep their order, so an older
    // entry stays above a newer one that only ties it.
    void Sort();

    // Records a finished game: only a positive score enters, then the table is
    // ranked and, when it has grown past MaxEntries, its last row goes.
    void AddScore(const QString& Name, int Score, int MaxEntries);

    // Appends one row per line of the file, in file order, unranked and
    // without any limit. False, with the table untouched, when the file cannot
    // be opened (typically: no game has been recorded yet).
    bool LoadFromFile(const QString& FileName);

    // Replaces the file with every row in its current order. The write is
    // atomic: on failure the old file stays whole and Reason says why.
    bool SaveToFile(const QString& FileName, QString& Reason);

    // Another game running from the same folder may have recorded scores
    // since this table last read or wrote the file; writing over them would
    // lose them. Their rows join this table, ranked, which keeps at most
    // MaxEntries rows (or as many as it had). True when rows were added.
    bool TakeInRowsOfOthers(const QString& FileName, int MaxEntries);

    QStringList Lines() const;

private:
    std::vector<TScoreEntry> FRows;
    // The file's lines as this table last read or wrote them.
    QStringList FFileLines;
};
