// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/DialogSupport.h"
#include "widgets/LazyForm.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

// The user name dialog: the player picks a known name or types a new one;
// OK makes it the current user (created when new) with its own settings
// and play lists. Shown without being modal; the switch happens only on OK.
// Whoever must follow a switch (the browse panel's check boxes) listens to
// the dialog's accepted() signal.
class TUserForm : public QDialog {
    Q_OBJECT

public:
    explicit TUserForm(QWidget* Parent = nullptr);

    void FormShow();
    void OKButtonClick();
    void CancelButtonClick();
    // Asks, then removes the named player's games and answers from the
    // journal; the name need not be a player any more.
    void ForgetButtonClick();

    QLabel* Label1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* ForgetButton = nullptr;

protected:
    void showEvent(QShowEvent* Event) override;
    // The name field, before the buttons: OK, Cancel, Forget History.
    TTabOrder FTabOrder;
};

// Created once at start-up; lives until the program ends.
extern TLazyForm<TUserForm> UserForm;
