// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/LevelRules.h"

#include "browse/ImagePanelRules.h"
#include "core/Random.h"
#include "quiz/AnswerRules.h"

#include <QSet>

int LevelTimeBudget(int QuestionsPerLevel, int SecondsPerQuestion) {
    return QuestionsPerLevel * SecondsPerQuestion;
}

bool HasEnoughNames(int PoolNames, int QuestionsPerLevel) {
    return PoolNames > QuestionsPerLevel;
}

void ExcludeNames(TStringList& PoolNames, const TStringList& ExcludedNames) {
    if (ExcludedNames.Count() >= PoolNames.Count())
        return;
    for (int I = 0; I < ExcludedNames.Count(); ++I) {
        const int Found = PoolNames.IndexOf(ExcludedNames[I]);
        if (Found >= 0)
            PoolNames.Delete(Found);
    }
}

TStringList ChooseLevelEntries(const TStringList& PoolEntries, const TStringList& Answers,
                               int NImages, std::mt19937& Generator) {
    TStringList Chosen;
    // One picture of every answer first; then the others that share an
    // answer's caption, only while there is room: several pictures of one
    // name must not push another answer's only picture off the grid.
    TStringList Answered;
    TStringList Sharing;
    for (int I = 0; I < PoolEntries.Count(); ++I) {
        const QString& Line = PoolEntries[I];
        const QString Caption = CaptionOfLine(Line);
        if (Chosen.IndexOf(Line) >= 0 || Answers.IndexOf(Caption) < 0)
            continue;
        if (Answered.IndexOf(Caption) < 0) {
            Answered.Add(Caption);
            Chosen.Add(Line);
        } else if (Sharing.IndexOf(Line) < 0) {
            Sharing.Add(Line);
        }
    }
    for (int I = 0; I < Sharing.Count() && Chosen.Count() < NImages; ++I)
        Chosen.Add(Sharing[I]);
    // Lines the random fill can still add: equal lines (ignoring case) count once.
    const int Available = CountDistinctNames(PoolEntries);
    while (Chosen.Count() < NImages && Chosen.Count() < Available) {
        const QString& Line = PoolEntries[Random(Generator, PoolEntries.Count())];
        if (Chosen.IndexOf(Line) < 0)
            Chosen.Add(Line);
    }
    ShuffleLines(Chosen, Generator);
    return Chosen;
}

void ShuffleLines(TStringList& Lines, std::mt19937& Generator) {
    const int Count = Lines.Count();
    const int Swaps = Random(Generator, 5 * Count);
    for (int N = 0; N < Swaps; ++N) {
        const int I = Random(Generator, Count);
        const int J = Random(Generator, Count);
        Lines.Exchange(I, J);
    }
}

bool IsGridTooNarrow(int GridWidth, int PanelWidth) {
    return 2 * GridWidth < PanelWidth;
}

int DefaultGridWidth(int PanelWidth) {
    return (PanelWidth / 3) * 2;
}

int DefaultAnswerBoxHeight(int PanelHeight) {
    return PanelHeight - (PanelHeight / 4) * 3 - 10;
}

TTimeWarning TimeWarning(int TimeLeft, int Budget) {
    if (Budget <= 0)
        return TTimeWarning::None;
    // Whole seconds against the budget, without rounding: 25 of 100 left is
    // the last quarter, 26 is not.
    if (10LL * TimeLeft <= Budget)
        return TTimeWarning::Critical;
    if (4LL * TimeLeft <= Budget)
        return TTimeWarning::Low;
    return TTimeWarning::None;
}
