// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/uDifficultyForm.h"
#include "widgets/LazyForm.h"

// The game speed dialog of the picture quiz. It also keeps the third
// difficulty value, NOI, in a field the player never sees, so that it never
// falls below the questions per level.
class TVeskDifficultyForm : public TDifficultyForm {
    Q_OBJECT

public:
    explicit TVeskDifficultyForm(QWidget* Parent = nullptr);

    void FormShow() override;
    void OkButtonClick() override;

    TSpinEdit* RxSpinEdit3 = nullptr;
};

// Created once at start-up; lives until the program ends.
extern TLazyForm<TVeskDifficultyForm> VeskDifficultyForm;
