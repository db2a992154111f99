#include "dialogs/uDifficultyForm.h"

#include "core/Exceptions.h"
#include "dialogs/DialogSupport.h"
#include "settings/KelmReg.h"
#include "settings/uVeskController.h"
#include "widgets/SpinEdit.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

namespace {
// Its position in "Forms": "DifficultyLeft", "DifficultyTop".
const QString PositionPrefix = QStringLiteral("Difficulty");

TSpinEdit* MakeSpinEdit(QWidget* Parent, const QString& Name, const QRect& Bounds, int MinValue,
                        int MaxValue, int Value) {
    auto* Edit = new TSpinEdit(Parent);
    Edit->setObjectName(Name);
    Edit->setGeometry(Bounds);
    Edit->SetMinValue(MinValue);
    Edit->SetMaxValue(MaxValue);
    Edit->SetValue(Value);
    return Edit;
}

QFrame* MakeBevel(QWidget* Parent, const QString& Name, const QRect& Bounds) {
    auto* Bevel = new QFrame(Parent);
    Bevel->setObjectName(Name);
    Bevel->setFrameShape(QFrame::Box);
    Bevel->setFrameShadow(QFrame::Sunken);
    Bevel->setGeometry(Bounds);
    Bevel->lower();
    return Bevel;
}
} // namespace

TDifficultyForm::TDifficultyForm(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("DifficultyForm"));
    setWindowTitle(QStringLiteral("Game Speed"));
    setFont(DialogFont());
    SetFixedDialogFrame(this, 536, 348);
    move(179, 82);

    const QFont Heading = PixelFont(font(), 19, true);
    Label2 = MakeLabel(this, QStringLiteral("Label2"), QStringLiteral("Seconds Per Question"),
                       QRect(32, 32, 211, 24));
    Label2->setFont(Heading);
    RxSpinEdit1 =
        MakeSpinEdit(this, QStringLiteral("RxSpinEdit1"), QRect(128, 80, 121, 21), 2, 30, 12);
    Label1 = MakeLabel(this, QStringLiteral("Label1"), QStringLiteral("Questions per Level"),
                       QRect(32, 128, 188, 24));
    Label1->setFont(Heading);
    RxSpinEdit2 =
        MakeSpinEdit(this, QStringLiteral("RxSpinEdit2"), QRect(128, 176, 121, 21), 3, 50, 10);
    Bevel1 = MakeBevel(this, QStringLiteral("Bevel1"), QRect(8, 8, 497, 209));
    Bevel2 = MakeBevel(this, QStringLiteral("Bevel2"), QRect(16, 240, 497, 49));

    OkButton = MakeButton(this, QStringLiteral("OkButton"), QStringLiteral("OK"),
                          QRect(80, 248, 89, 33), TGlyph::Ok);
    OkButton->setDefault(true);
    CancelButton = MakeButton(this, QStringLiteral("CancelButton"), QStringLiteral("Cancel"),
                              QRect(352, 248, 89, 33), TGlyph::Cancel);

    // FormCreate: OK runs the overridable handler, so a derived dialog's
    // version is the one that runs.
    connect(OkButton, &QPushButton::clicked, this, [this] { Guarded([&] { OkButtonClick(); }); });
    connect(CancelButton, &QPushButton::clicked, this,
            [this] { Guarded([&] { CancelButtonClick(); }); });

    setTabOrder(RxSpinEdit1, RxSpinEdit2);
    setTabOrder(RxSpinEdit2, OkButton);
    setTabOrder(OkButton, CancelButton);
}

void TDifficultyForm::showEvent(QShowEvent* Event) {
    if (!Event->spontaneous()) {
        Guarded([&] { FormShow(); });
        RxSpinEdit1->setFocus();
        RxSpinEdit1->selectAll();
    }
    QDialog::showEvent(Event);
}

void TDifficultyForm::FormShow() {
    if (!Controller || !SettingsReg)
        return;
    RxSpinEdit1->SetValue(Controller->SPQ);
    RxSpinEdit2->SetValue(Controller->QPL);
    RestoreFormPosition(this, PositionPrefix);
}

void TDifficultyForm::LeaveFields() {
    for (TSpinEdit* Field : findChildren<TSpinEdit*>())
        Field->CheckBounds();
}

void TDifficultyForm::OkButtonClick() {
    LeaveFields();
    if (!Controller || !SettingsReg) {
        accept();
        return;
    }
    Controller->SPQ = RxSpinEdit1->Value();
    Controller->QPL = RxSpinEdit2->Value();
    SaveFormPosition(this, PositionPrefix);
    Controller->SaveDifficulty();
    accept();
}

void TDifficultyForm::CancelButtonClick() {
    reject();
}
