// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "scores/ScoreTable.h"
#include "widgets/LazyForm.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;

// The high-score dialog: the best final scores of every player of this
// installation, highest first. Created once at start-up and shown modeless;
// the game flow records each finished game here whether it is open or not.
class TScoreForm : public QDialog {
    Q_OBJECT

public:
    // Reads score.dat at once; a missing file gives an empty table.
    explicit TScoreForm(QWidget* Parent = nullptr);

    // The table's size after a game is recorded; a longer file still loads whole.
    int MaxEntries = 30;

    // Appends score.dat's lines to the table, unranked.
    void LoadScores();
    // Records a finished game's rounded score; a score of 0 or less is ignored.
    // An open dialog shows the new row at once.
    void AddScore(const QString& Name, int Score);
    // Writes the whole table to score.dat, atomically. Never throws: on
    // failure it returns false, the table stays in memory for the next save,
    // and ErrorText (when given) holds one sentence to show the player.
    bool SaveScores(QString* ErrorText = nullptr);

    const TScoreTable& Table() const { return FTable; }

    void FormShow();
    void OkButtonClick();

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void FormCreate();
    void CreateControls();
    void RefreshRows();
    void FitListToScreen();

    QLabel* BestLabel = nullptr;
    QTreeWidget* ListView1 = nullptr;
    QPushButton* OkButton = nullptr;
    TScoreTable FTable;
    int FListHeight = 0;
};

extern TLazyForm<TScoreForm> ScoreForm;
