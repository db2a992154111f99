// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/uTorvikDifficultyForm.h"

#include "settings/uVeskController.h"
#include "widgets/SpinEdit.h"

// The one shared game speed dialog of the picture quiz.
TLazyForm<TVeskDifficultyForm> VeskDifficultyForm;

TVeskDifficultyForm::TVeskDifficultyForm(QWidget* Parent) : TDifficultyForm(Parent) {
    setObjectName(QStringLiteral("VeskDifficultyForm"));
    setWindowTitle(tr("Game Speed / Difficulty"));
    RxSpinEdit3 = new TSpinEdit(this);
    RxSpinEdit3->setObjectName(QStringLiteral("RxSpinEdit3"));
    RxSpinEdit3->SetMinValue(3);
    RxSpinEdit3->SetMaxValue(50);
    RxSpinEdit3->SetValue(10);
    // Hidden but parented to this form, so the base LeaveFields still checks its bounds.
    RxSpinEdit3->setVisible(false);
}

void TVeskDifficultyForm::FormShow() {
    // NOI is loaded before the base FormShow, whose early return without SettingsReg would
    // otherwise skip it.
    if (Controller)
        RxSpinEdit3->SetValue(Controller->NOI);
    TDifficultyForm::FormShow();
}

void TVeskDifficultyForm::OkButtonClick() {
    LeaveFields();
    // Compared after LeaveFields, on checked values: NOI 5 with 10 questions per level becomes 10.
    if (RxSpinEdit3->Value() < RxSpinEdit2->Value())
        RxSpinEdit3->SetValue(RxSpinEdit2->Value());
    if (Controller)
        Controller->NOI = RxSpinEdit3->Value();
    // The base OK checks the fields again, stores the two visible values and saves.
    TDifficultyForm::OkButtonClick();
}
