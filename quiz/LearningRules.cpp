// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/LearningRules.h"

#include "core/Random.h"

#include <algorithm>
#include <array>

// Only the run since the last miss counts: right, wrong, right goes 2, 0, 1, since any miss resets
// the box whatever came before.
int LeitnerBox(const QList<bool>& RightInOrder) {
    int Box = FirstLeitnerBox;
    for (const bool Right : RightInOrder)
        Box = Right ? std::min(Box + 1, LastLeitnerBox) : 0;
    return Box;
}

int LeitnerBoxWeight(int Box) {
    static constexpr std::array<int, LastLeitnerBox + 1> Weights{8, 4, 3, 2, 1};
    // A box outside 0..LastLeitnerBox is clamped, so a negative one weighs as box 0.
    return Weights[std::size_t(std::clamp(Box, 0, LastLeitnerBox))];
}

int RecentMisses(const QList<bool>& RightInOrder) {
    // With fewer than ten answers, all of them are counted.
    const qsizetype From = std::max<qsizetype>(RightInOrder.size() - RecentAnswers, 0);
    return int(std::count(RightInOrder.begin() + From, RightInOrder.end(), false));
}

int PictureWeight(const QList<bool>& RightInOrder) {
    return LeitnerBoxWeight(LeitnerBox(RightInOrder)) + RecentMisses(RightInOrder);
}

TStringList DrawWeightedDistinctNames(const TStringList& Pool, const std::vector<int>& Weights,
                                      int Count, std::mt19937& Generator) {
    TStringList Drawn;
    if (Count <= 0)
        return Drawn;
    if (Pool.Count() < Count || CountDistinctNames(Pool) < Count)
        throw ENoValues();
    // A line whose name is drawn weighs nothing from then on, nor do the
    // lines of the same name: the draw never spins on a heavy name it
    // already has.
    std::vector<int> Left(std::size_t(Pool.Count()), 1);
    // Lines past the end of Weights keep weight 1.
    for (std::size_t I = 0; I < Left.size() && I < Weights.size(); ++I)
        Left[I] = std::clamp(Weights[I], 1, MaxDrawWeight);
    QList<QString> Folded;
    Folded.reserve(Pool.Count());
    for (int I = 0; I < Pool.Count(); ++I)
        Folded.append(Pool[I].toCaseFolded());
    // Total stays above zero while names are missing: Count is at most the distinct names, and
    // each drawn name zeroes only its own lines.
    while (Drawn.Count() < Count) {
        int Total = 0;
        for (const int Weight : Left)
            Total += Weight;
        int R = Random(Generator, Total);
        int Line = 0;
        while (R >= Left[std::size_t(Line)]) {
            R -= Left[std::size_t(Line)];
            ++Line;
        }
        Drawn.Add(Pool[Line], Pool.Objects(Line));
        for (int I = 0; I < Pool.Count(); ++I)
            if (Folded[I] == Folded[Line])
                Left[std::size_t(I)] = 0;
    }
    return Drawn;
}
