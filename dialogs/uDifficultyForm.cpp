// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/uDifficultyForm.h"

#include "core/Exceptions.h"
#include "dialogs/DialogSupport.h"
#include "settings/KelmReg.h"
#include "settings/uVeskController.h"
#include "widgets/SpinEdit.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {
// Its position in "Forms": "DifficultyLeft", "DifficultyTop".
const QString PositionPrefix = QStringLiteral("Difficulty");

// Builds a named spin field with its range and a starting value; each caller here passes a value
// inside its range (12 in 2..30, 10 in 3..50).
TSpinEdit* MakeSpinEdit(QWidget* Parent, const QString& Name, int MinValue, int MaxValue,
                        int Value) {
    auto* Edit = new TSpinEdit(Parent);
    Edit->setObjectName(Name);
    Edit->SetMinValue(MinValue);
    Edit->SetMaxValue(MaxValue);
    Edit->SetValue(Value);
    return Edit;
}
} // namespace

TDifficultyForm::TDifficultyForm(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("DifficultyForm"));
    setWindowTitle(tr("Game Speed"));
    setFont(DialogFont());

    // The two values in a framed form, their labels in the text's own font
    // beside fields wide enough for any value the field takes.
    Bevel1 = MakeGroupFrame(this, QStringLiteral("Bevel1"));
    Label2 = MakeLabel(Bevel1, QStringLiteral("Label2"), tr("Seconds Per Question"));
    // These starting values show only until FormShow loads the controller's values; with no
    // Controller or SettingsReg they stay as the fields' values.
    RxSpinEdit1 = MakeSpinEdit(Bevel1, QStringLiteral("RxSpinEdit1"), 2, 30, 12);
    Label1 = MakeLabel(Bevel1, QStringLiteral("Label1"), tr("Questions per Level"));
    RxSpinEdit2 = MakeSpinEdit(Bevel1, QStringLiteral("RxSpinEdit2"), 3, 50, 10);
    Label2->setBuddy(RxSpinEdit1);
    Label1->setBuddy(RxSpinEdit2);
    auto* Fields = new QFormLayout(Bevel1);
    // Fields keep their own width instead of stretching to the form's width.
    Fields->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    Fields->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Fields->addRow(Label2, RxSpinEdit1);
    Fields->addRow(Label1, RxSpinEdit2);

    // A rule between the values and the buttons.
    Bevel2 = new QFrame(this);
    Bevel2->setObjectName(QStringLiteral("Bevel2"));
    Bevel2->setFrameShape(QFrame::HLine);
    Bevel2->setFrameShadow(QFrame::Sunken);

    OkButton = MakeButton(this, QStringLiteral("OkButton"), tr("OK"), TGlyph::Ok);
    // As the default button, Enter in either field presses OK.
    OkButton->setDefault(true);
    CancelButton =
        MakeButton(this, QStringLiteral("CancelButton"), tr("Cancel"), TGlyph::Cancel);
    QDialogButtonBox* Buttons = MakeOkCancelBox(this, OkButton, CancelButton);

    auto* Layout = new QVBoxLayout(this);
    Layout->addWidget(Bevel1);
    Layout->addWidget(Bevel2);
    Layout->addWidget(Buttons);
    SetFixedDialogFrame(this, Layout);

    // FormCreate: OK runs the overridable handler, so a derived dialog's
    // version is the one that runs.
    connect(OkButton, &QPushButton::clicked, this, [this] { Guarded([&] { OkButtonClick(); }); });
    connect(CancelButton, &QPushButton::clicked, this,
            [this] { Guarded([&] { CancelButtonClick(); }); });

    // Only the two fields are listed; Apply in showEvent sets the order on each showing.
    FTabOrder = {RxSpinEdit1, RxSpinEdit2};
}

void TDifficultyForm::showEvent(QShowEvent* Event) {
    // Only a show the program asks for reloads the fields; a spontaneous one, sent by the window
    // system (such as on restoring a minimised window), keeps the player's unsaved edits.
    if (!Event->spontaneous()) {
        Guarded([&] { FormShow(); });
        FTabOrder.Apply(this);
        // Focus and selection come after the reload, so typing replaces the loaded seconds value
        // at once.
        RxSpinEdit1->setFocus();
        RxSpinEdit1->selectAll();
    }
    QDialog::showEvent(Event);
}

void TDifficultyForm::FormShow() {
    // Without Controller or SettingsReg the fields keep whatever they last held and no position is
    // restored.
    if (!Controller || !SettingsReg)
        return;
    RxSpinEdit1->SetValue(Controller->SPQ);
    RxSpinEdit2->SetValue(Controller->QPL);
    RestoreFormPosition(this, PositionPrefix);
}

void TDifficultyForm::LeaveFields() {
    // findChildren searches the whole child tree, so this also reaches fields a derived dialog
    // parents to this form, even hidden ones.
    for (TSpinEdit* Field : findChildren<TSpinEdit*>())
        Field->CheckBounds();
}

void TDifficultyForm::OkButtonClick() {
    LeaveFields();
    // Without Controller or SettingsReg the dialog still closes accepted, but nothing is stored.
    if (!Controller || !SettingsReg) {
        accept();
        return;
    }
    // The values go into the controller before SaveDifficulty runs, so the save sees them; a
    // derived OkButtonClick that sets its own values before calling this has them saved here too.
    Controller->SPQ = RxSpinEdit1->Value();
    Controller->QPL = RxSpinEdit2->Value();
    SaveFormPosition(this, PositionPrefix);
    Controller->SaveDifficulty();
    accept();
}

void TDifficultyForm::CancelButtonClick() {
    // Nothing is written; the next showing reloads the fields from the controller anyway.
    reject();
}
