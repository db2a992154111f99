// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/uUserForm.h"

#include "core/Exceptions.h"
#include "core/MessageBox.h"
#include "core/ShownText.h"
#include "core/StringList.h"
#include "dialogs/DialogSupport.h"
#include "journal/JournalService.h"
#include "settings/uVeskController.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

// The one shared user name dialog.
TLazyForm<TUserForm> UserForm;

TUserForm::TUserForm(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("UserForm"));
    setWindowTitle(tr("User Name"));
    setFont(DialogFont());

    Label1 = MakeLabel(this, QStringLiteral("Label1"), tr("Enter Your Name"));
    // The prompt is a quarter larger than the dialog's font.
    Label1->setFont(ScaledFont(font(), 1.25));

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    // A typed name is taken as it is; it never becomes a list entry before OK.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    // Room for a full name without the field growing with the longest one.
    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Thirty characters of room, however short or long the listed names are.
    ComboBox1->setMinimumContentsLength(30);
    Label1->setBuddy(ComboBox1);

    OKButton = MakeButton(this, QStringLiteral("OKButton"), tr("OK"));
    OKButton->setDefault(true);
    CancelButton = MakeButton(this, QStringLiteral("CancelButton"), tr("Cancel"));
    QDialogButtonBox* Buttons = MakeOkCancelBox(this, OKButton, CancelButton);
    ForgetButton = MakeButton(this, QStringLiteral("ForgetButton"), tr("&Forget History..."));
    ForgetButton->setToolTip(tr("Forget this player's history: the games and answers the "
                                "learning journal keeps"));
    ForgetButton->setAutoDefault(false);
    // In ResetRole the button neither accepts nor rejects, so the dialog stays open after
    // forgetting; without auto-default it does not take Enter when it has focus.
    Buttons->addButton(ForgetButton, QDialogButtonBox::ResetRole);
    connect(ForgetButton, &QPushButton::clicked, this,
            [this] { Guarded([&] { ForgetButtonClick(); }); });
    connect(OKButton, &QPushButton::clicked, this, [this] { Guarded([&] { OKButtonClick(); }); });
    connect(CancelButton, &QPushButton::clicked, this,
            [this] { Guarded([&] { CancelButtonClick(); }); });

    auto* Layout = new QVBoxLayout(this);
    Layout->addWidget(Label1);
    Layout->addWidget(ComboBox1);
    Layout->addSpacing(Layout->spacing());
    Layout->addWidget(Buttons);
    SetFixedDialogFrame(this, Layout);

    // Only the name field is listed; the buttons follow it.
    FTabOrder = {ComboBox1};
}

void TUserForm::showEvent(QShowEvent* Event) {
    // Only a show the program asks for reloads the names; a spontaneous one from the window system
    // keeps what the player typed.
    if (!Event->spontaneous()) {
        Guarded([&] { FormShow(); });
        FTabOrder.Apply(this);
        // It keeps no place of its own: over the main window each time.
        CentreOnMainWindow(this);
        ComboBox1->setFocus();
        // The whole name is selected, so typing replaces it at once.
        ComboBox1->lineEdit()->selectAll();
    }
    QDialog::showEvent(Event);
}

void TUserForm::FormShow() {
    // Cleared on every showing, so the list shows the users the controller has now; without a
    // Controller it stays empty.
    ComboBox1->clear();
    if (!Controller)
        return;
    const QStringList Users = Controller->ListUsers().ToStringList();
    ComboBox1->addItems(Users);
    int Current = -1;
    // The first listed name that SameText matches with the current user name is selected; the loop
    // stops there.
    for (int I = 0; I < Users.size() && Current < 0; ++I)
        if (SameText(Users.at(I), Controller->UserName))
            Current = I;
    ComboBox1->setCurrentIndex(Current);
    // With no match the field starts blank rather than showing the first name.
    if (Current < 0)
        ComboBox1->setEditText(QString());
}

void TUserForm::OKButtonClick() {
    if (Controller)
        Controller->SelectUser(ComboBox1->currentText());
    accept();
}

void TUserForm::ForgetButtonClick() {
    const QString Name = ComboBox1->currentText();
    // An empty field asks nothing and removes nothing.
    if (Name.isEmpty())
        return;
    // Only the journal: the player's settings and high scores stay.
    if (MessageBox(tr("Forget this player's history?\r\nEvery game and answer the learning "
                      "journal keeps of %1 is removed. Settings and high scores stay.")
                       .arg(ShownText(Name)),
                   tr("Forget History"), MB_OKCANCEL) != IDOK)
        return;
    // The lambda holds its own copy of the name, so the job does not depend on the field after
    // this returns.
    Journal().Post([Name](TJournal& Kept) { Kept.ForgetPlayer(Name); });
}

void TUserForm::CancelButtonClick() {
    // No user switch happens; the next showing reloads the list anyway.
    reject();
}
