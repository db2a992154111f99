// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/uTorvikColorForm.h"

#include "dialogs/DialogSupport.h"
#include "settings/uVeskController.h"
#include "widgets/FilenameEdit.h"
#include "widgets/SpinEdit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

// The one shared environment dialog of the picture quiz.
TLazyForm<TTorvikColorForm> TorvikColorForm;

namespace {
// No starting value is set; FormShow loads the grid size on each showing.
TSpinEdit* MakeGridField(QWidget* Parent, const QString& Name) {
    auto* Edit = new TSpinEdit(Parent);
    Edit->setObjectName(Name);
    Edit->SetMinValue(MinGridSide);
    Edit->SetMaxValue(MaxGridSide);
    return Edit;
}
} // namespace

TTorvikColorForm::TTorvikColorForm(QWidget* Parent) : TColorForm(Parent) {
    setObjectName(QStringLiteral("TorvikColorForm"));

    // Each side's letter stands before its own field: "X [4]  Y [4]".
    xLabel = MakeLabel(Panel2, QStringLiteral("xLabel"), tr("X"));
    XRxSpinEdit = MakeGridField(Panel2, QStringLiteral("XRxSpinEdit"));
    YLabel = MakeLabel(Panel2, QStringLiteral("YLabel"), tr("Y"));
    YRxSpinEdit = MakeGridField(Panel2, QStringLiteral("YRxSpinEdit"));
    xLabel->setBuddy(XRxSpinEdit);
    YLabel->setBuddy(YRxSpinEdit);
    auto* Grid = new QHBoxLayout;
    Grid->addWidget(xLabel);
    Grid->addWidget(XRxSpinEdit);
    // A gap of three layout spacings keeps the X pair apart from the Y pair.
    Grid->addSpacing(Grid->spacing() * 3);
    Grid->addWidget(YLabel);
    Grid->addWidget(YRxSpinEdit);
    Grid->addStretch(1);
    // An empty label puts the row in the field column, below the rows the base dialog already
    // added to FOptions.
    FOptions->addRow(QString(), Grid);

    AllImagesCB = new QCheckBox(tr("All Images"), Panel2);
    AllImagesCB->setObjectName(QStringLiteral("AllImagesCB"));
    FOptions->addRow(QString(), AllImagesCB);

    // Tab then goes sound switch, X, Y, All Images, and only after them OK and Cancel.
    FTabOrder.InsertAfter(SoundCheckBox, {XRxSpinEdit, YRxSpinEdit, AllImagesCB});
}

void TTorvikColorForm::FormShow() {
    // The base reload runs first; without a Controller the grid fields keep their last values.
    TColorForm::FormShow();
    if (!Controller)
        return;
    int X = 0;
    int Y = 0;
    Controller->GetCurrentGridSize(X, Y);
    XRxSpinEdit->SetValue(X);
    YRxSpinEdit->SetValue(Y);
}

void TTorvikColorForm::OkButtonClick() {
    // Bounds are checked before reading, so the controller receives values inside
    // MinGridSide..MaxGridSide.
    XRxSpinEdit->CheckBounds();
    YRxSpinEdit->CheckBounds();
    if (Controller) {
        if (AllImagesCB->isChecked()) {
            // Stored with the interface options below, and only when usable.
            Controller->DefaultGridX = XRxSpinEdit->Value();
            Controller->DefaultGridY = YRxSpinEdit->Value();
        } else {
            // Without All Images the size goes to the current collection only.
            Controller->SetCurrentGridSize(XRxSpinEdit->Value(), YRxSpinEdit->Value());
        }
    }
    // The base OK runs last, so it stores the options together with the default grid set above and
    // then closes the dialog.
    TColorForm::OkButtonClick();
}
