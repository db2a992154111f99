#include "dialogs/uUserForm.h"

#include "core/Exceptions.h"
#include "core/StringList.h"
#include "dialogs/DialogSupport.h"
#include "settings/uVeskController.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

TUserForm* UserForm = nullptr;

TUserForm::TUserForm(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("UserForm"));
    setWindowTitle(QStringLiteral("User Name"));
    setFont(DialogFont());
    SetFixedDialogFrame(this, 386, 120);
    move(128, 152);

    Label1 = MakeLabel(this, QStringLiteral("Label1"), QStringLiteral("Enter Your Name"),
                       QRect(24, 8, 146, 24));
    Label1->setFont(PixelFont(font(), 19));

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    // A typed name is taken as it is; it never becomes a list entry before OK.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setGeometry(32, 48, 321, 21);
    Label1->setBuddy(ComboBox1);

    OKButton =
        MakeButton(this, QStringLiteral("OKButton"), QStringLiteral("OK"), QRect(48, 80, 75, 25));
    OKButton->setDefault(true);
    CancelButton = MakeButton(this, QStringLiteral("CancelButton"), QStringLiteral("Cancel"),
                              QRect(264, 80, 75, 25));
    connect(OKButton, &QPushButton::clicked, this, [this] { Guarded([&] { OKButtonClick(); }); });
    connect(CancelButton, &QPushButton::clicked, this,
            [this] { Guarded([&] { CancelButtonClick(); }); });

    setTabOrder(ComboBox1, OKButton);
    setTabOrder(OKButton, CancelButton);
}

void TUserForm::showEvent(QShowEvent* Event) {
    if (!Event->spontaneous()) {
        Guarded([&] { FormShow(); });
        ComboBox1->setFocus();
        ComboBox1->lineEdit()->selectAll();
    }
    QDialog::showEvent(Event);
}

void TUserForm::FormShow() {
    ComboBox1->clear();
    if (!Controller)
        return;
    const QStringList Users = Controller->ListUsers().ToStringList();
    ComboBox1->addItems(Users);
    int Current = -1;
    for (int I = 0; I < Users.size() && Current < 0; ++I)
        if (SameText(Users.at(I), Controller->UserName))
            Current = I;
    ComboBox1->setCurrentIndex(Current);
    if (Current < 0)
        ComboBox1->setEditText(QString());
}

void TUserForm::OKButtonClick() {
    if (Controller)
        Controller->SelectUser(ComboBox1->currentText());
    accept();
}

void TUserForm::CancelButtonClick() {
    reject();
}
