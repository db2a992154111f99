// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/DialogSupport.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class TSpinEdit;

// The game speed dialog: seconds per question and questions per level of
// the current player. Shown without being modal; each showing reloads the
// fields and the position, OK stores them, Cancel drops the edits.
class TDifficultyForm : public QDialog {
    Q_OBJECT

public:
    explicit TDifficultyForm(QWidget* Parent = nullptr);

    virtual void FormShow();
    virtual void OkButtonClick();
    void CancelButtonClick();

    QLabel* Label2 = nullptr;
    TSpinEdit* RxSpinEdit1 = nullptr;
    QLabel* Label1 = nullptr;
    TSpinEdit* RxSpinEdit2 = nullptr;
    QFrame* Bevel1 = nullptr;
    QFrame* Bevel2 = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    void showEvent(QShowEvent* Event) override;
    // The fields are read as they would be after leaving them, whatever way
    // OK was reached (mouse, Enter, Space).
    void LeaveFields();
    // The fields in the order Tab reaches them, before OK and Cancel.
    TTabOrder FTabOrder;
};
