// SPDX-License-Identifier: GPL-3.0-or-later
// score.dat is shared by every player and easily edited by hand. Whatever it
// holds, loading must end, a recorded game must rank and trim the table by
// its rules, and a table written and read again must come back row for row.
// The first input byte steers the score recorded, the rest is the file.

#include "FuzzSupport.h"
#include "scores/ScoreTable.h"

#include <QFile>

namespace {
void WriteFile(const QString& FileName, const QByteArray& Bytes) {
    QFile File(FileName);
    FUZZ_CHECK(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(File.write(Bytes) == Bytes.size());
}

bool IsRanked(const TScoreTable& Table) {
    for (int I = 1; I < Table.Count(); ++I)
        if (CompareScores(Table.Rows()[std::size_t(I - 1)], Table.Rows()[std::size_t(I)]) > 0)
            return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    constexpr int MaxEntries = 30;
    TFuzzInput In(Data, Size);
    const int Score = static_cast<std::int8_t>(In.Byte());
    const QString FileName = ScratchFolder() + QStringLiteral("score.dat");
    WriteFile(FileName, In.Rest());

    TScoreTable Table;
    FUZZ_CHECK(Table.LoadFromFile(FileName));
    FUZZ_CHECK(!Table.TakeInRowsOfOthers(FileName, MaxEntries));
    const int Loaded = Table.Count();

    // Comparing is a consistent order, whatever the score texts are.
    for (int I = 0; I + 1 < Loaded; ++I) {
        const TScoreEntry& A = Table.Rows()[std::size_t(I)];
        const TScoreEntry& B = Table.Rows()[std::size_t(I + 1)];
        FUZZ_CHECK(CompareScores(A, B) == -CompareScores(B, A));
        FUZZ_CHECK(CompareScores(A, A) == 0);
    }

    Table.AddScore(QStringLiteral("player"), Score, MaxEntries);
    if (Score <= 0) {
        FUZZ_CHECK(Table.Count() == Loaded);
    } else {
        FUZZ_CHECK(IsRanked(Table));
        FUZZ_CHECK(Table.Count() == (Loaded + 1 > MaxEntries ? Loaded : Loaded + 1));
    }

    // Nothing the table holds is lost on the way through the file, except a
    // zero-width no-break space that opens the first name: written first in
    // the file it is the byte-order mark that reading drops.
    const QString Copy = ScratchFolder() + QStringLiteral("copy.dat");
    QString Reason;
    FUZZ_CHECK(Table.SaveToFile(Copy, Reason));
    // Reading back its own file, a game finds no rows of another game.
    FUZZ_CHECK(!Table.TakeInRowsOfOthers(Copy, MaxEntries));
    TScoreTable Again;
    FUZZ_CHECK(Again.LoadFromFile(Copy));
    if (Table.Count() > 0 && Table.Rows().front().Name.startsWith(QChar(0xFEFF)))
        return 0;
    FUZZ_CHECK(Again.Rows() == Table.Rows());
    return 0;
}
