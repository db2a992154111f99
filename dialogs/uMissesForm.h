// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journal/Journal.h"

#include <QDialog>

class QListWidget;
class QPushButton;

// What the player missed in the game just over: each picture asked for with
// its right name and the name clicked instead, or that time ran out on it.
// "Play my misses" closes it accepted: the main window then starts a game
// of those pictures.
class TMissesForm : public QDialog {
    Q_OBJECT

public:
    explicit TMissesForm(const QList<TJournalAnswer>& Misses, QWidget* Parent = nullptr);

    QListWidget* List = nullptr;
    QPushButton* PlayButton = nullptr;
    QPushButton* CloseButton = nullptr;

private:
    // The row of a miss, below its picture's name: what happened.
    static QString MissText(const TJournalAnswer& Miss);
};

// The same wrong pair made twice in a game is shown once, in the order first
// made.
QList<TJournalAnswer> DistinctMisses(const QList<TJournalAnswer>& Misses);
