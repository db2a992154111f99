#include "dialogs/uTorvikColorForm.h"

#include "dialogs/DialogSupport.h"
#include "settings/uVeskController.h"
#include "widgets/FilenameEdit.h"
#include "widgets/SpinEdit.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

TTorvikColorForm* TorvikColorForm = nullptr;

namespace {
TSpinEdit* MakeGridField(QWidget* Parent, const QString& Name, const QRect& Bounds) {
    auto* Edit = new TSpinEdit(Parent);
    Edit->setObjectName(Name);
    Edit->setGeometry(Bounds);
    Edit->SetMinValue(MinGridSide);
    Edit->SetMaxValue(MaxGridSide);
    return Edit;
}
} // namespace

TTorvikColorForm::TTorvikColorForm(QWidget* Parent) : TColorForm(Parent) {
    setObjectName(QStringLiteral("TorvikColorForm"));
    SetFixedDialogFrame(this, 555, 273);
    move(-44, 180);

    QFont Axis = font();
    Axis.setPointSize(10);
    XRxSpinEdit = MakeGridField(Panel2, QStringLiteral("XRxSpinEdit"), QRect(32, 136, 73, 21));
    YLabel =
        MakeLabel(Panel2, QStringLiteral("YLabel"), QStringLiteral("Y"), QRect(112, 144, 9, 16));
    YLabel->setFont(Axis);
    YRxSpinEdit = MakeGridField(Panel2, QStringLiteral("YRxSpinEdit"), QRect(144, 136, 65, 21));
    xLabel =
        MakeLabel(Panel2, QStringLiteral("xLabel"), QStringLiteral("X"), QRect(224, 144, 8, 16));
    xLabel->setFont(Axis);
    AllImagesCB = new QCheckBox(QStringLiteral("All Images"), Panel2);
    AllImagesCB->setObjectName(QStringLiteral("AllImagesCB"));
    AllImagesCB->setGeometry(96, 176, 97, 17);

    setTabOrder(SoundCheckBox, XRxSpinEdit);
    setTabOrder(XRxSpinEdit, YRxSpinEdit);
    setTabOrder(YRxSpinEdit, AllImagesCB);
    setTabOrder(AllImagesCB, OkButton);
    setTabOrder(OkButton, CancelButton);
}

void TTorvikColorForm::FormShow() {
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
    XRxSpinEdit->CheckBounds();
    YRxSpinEdit->CheckBounds();
    if (Controller) {
        if (AllImagesCB->isChecked()) {
            // Stored with the interface options below, and only when usable.
            Controller->DefaultGridX = XRxSpinEdit->Value();
            Controller->DefaultGridY = YRxSpinEdit->Value();
        } else {
            Controller->SetCurrentGridSize(XRxSpinEdit->Value(), YRxSpinEdit->Value());
        }
    }
    TColorForm::OkButtonClick();
}
