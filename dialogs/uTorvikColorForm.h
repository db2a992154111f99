// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/uColorForm.h"
#include "widgets/LazyForm.h"

// The environment dialog of the picture quiz: adds the grid size, either of
// the collection selected in browse mode or, with "All Images", the default
// grid of every collection that has no size of its own.
class TTorvikColorForm : public TColorForm {
    Q_OBJECT

public:
    explicit TTorvikColorForm(QWidget* Parent = nullptr);

    void FormShow() override;
    void OkButtonClick() override;

    TSpinEdit* XRxSpinEdit = nullptr;
    QLabel* YLabel = nullptr;
    TSpinEdit* YRxSpinEdit = nullptr;
    QLabel* xLabel = nullptr;
    QCheckBox* AllImagesCB = nullptr;
};

// Created once at start-up; lives until the program ends.
extern TLazyForm<TTorvikColorForm> TorvikColorForm;
