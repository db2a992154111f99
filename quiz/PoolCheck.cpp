// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the ticked collections can fill a level, asked before a game
// begins: a game that could only end at once must not start, nor be kept.

#include "browse/ImagePanelRules.h"
#include "browse/uFileLoader.h"
#include "core/ShownText.h"
#include "journal/Journal.h"
#include "quiz/LevelRules.h"
#include "quiz/QuizBrowsePanel.h"
#include "settings/uVeskController.h"

int TQuizBrowsePanel::UsablePictureCount(const QString& Folder) {
    // Walked on its own, not through the panel's pool: New Game may be
    // asked while a level of the game it replaces is in play.
    ReadCaptions(Folder);
    int Count = 0;
    TFileLoader Loader;
    Loader.Extensions = &FExtensions;
    Loader.ExtensionRule = FTree->FileLoader().ExtensionRule;
    Loader.OnFileFound = [&](const QString& Dir, const QString& FileName) {
        // As the pool takes them: a picture without a name is no question.
        if (IsUsablePicture(Dir, FileName) && !PictureCaption(Dir, FileName).isEmpty())
            ++Count;
    };
    Loader.LoadDirectory(Folder);
    return Count;
}

QString TQuizBrowsePanel::TooFewPicturesText(int QuestionsPerLevel) {
    if (!Controller)
        return QString();
    FollowPictureRule();
    QStringList Folders = Controller->SelectedFolders.ToStringList();
    Folders.removeDuplicates();
    QList<int> Usable;
    int Total = 0;
    for (const QString& Folder : Folders) {
        Usable.append(UsablePictureCount(Folder));
        Total += Usable.back();
    }
    if (HasEnoughNames(Total, QuestionsPerLevel))
        return QString();
    // A level needs more pictures than questions.
    const int Needed = QuestionsPerLevel + 1;
    if (Folders.isEmpty())
        return tr("No collection is ticked. Tick a collection with at least %1 pictures.")
            .arg(Needed);
    if (Folders.size() == 1)
        return tr("Pictures in the collection \"%1\" that can be asked: %2. A level needs at "
                  "least %3.\n\nAdd pictures to it, tick more collections or choose fewer "
                  "questions per level.")
            .arg(ShownText(CollectionName(Folders.first()), 80))
            .arg(Usable.first())
            .arg(Needed);
    QString Text = tr("Pictures in the ticked collections that can be asked: %1. A level needs "
                      "at least %2.")
                       .arg(Total)
                       .arg(Needed);
    Text += QLatin1Char('\n');
    // A long list of collections is cut, so the box still fits the screen.
    constexpr int MaxListed = 12;
    for (int I = 0; I < Folders.size() && I < MaxListed; ++I)
        Text += QLatin1Char('\n') +
                tr("%1: %2").arg(ShownText(CollectionName(Folders[I]), 80)).arg(Usable[I]);
    if (Folders.size() > MaxListed)
        Text += QLatin1Char('\n') + tr("and %1 more").arg(Folders.size() - MaxListed);
    Text += QStringLiteral("\n\n") +
            tr("Add pictures, tick more collections or choose fewer questions per level.");
    return Text;
}
