// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/FontDialog.h"

#include "widgets/ColorComboBox.h"
#include "widgets/QtGraphics.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

QString ShownFamily(const QFont& Font) {
    if (QFontDatabase::families().contains(Font.family(), Qt::CaseInsensitive))
        return Font.family();
    return QFontInfo(Font).family();
}

TFontDialog::TFontDialog() : AskFont(AskWithDialog) {}

bool TFontDialog::Execute(QWidget* Parent) {
    return AskFont && AskFont(Parent, Font);
}

bool TFontDialog::AskWithDialog(QWidget* Parent, TFont& Font) {
    QDialog Dialog(Parent);
    Dialog.setWindowTitle(QCoreApplication::translate("TFontDialog", "Font"));
    auto* Layout = new QVBoxLayout(&Dialog);

    // Qt's font chooser without its own buttons, inside a dialog that adds
    // the colour.
    auto* Fonts = new QFontDialog(&Dialog);
    Fonts->setWindowFlags(Qt::Widget);
    Fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    // A stored name may be an alias ("Arial" stands for Liberation Sans here)
    // that the chooser does not list; start it on the typeface really shown.
    const QFont Start = ToQFont(Font);
    const QString Shown = ShownFamily(Start);
    QFont Listed = Start;
    Listed.setFamily(Shown);
    Fonts->setCurrentFont(Listed);
    Layout->addWidget(Fonts);

    auto* ColorRow = new QHBoxLayout;
    auto* ColorLabel = new QLabel(QCoreApplication::translate("TFontDialog", "&Color:"), &Dialog);
    auto* Colors = new TColorComboBox(&Dialog);
    Colors->SetColorValue(Font.Color);
    ColorLabel->setBuddy(Colors);
    ColorRow->addWidget(ColorLabel);
    ColorRow->addWidget(Colors);
    ColorRow->addStretch(1);
    Layout->addLayout(ColorRow);

    auto* Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &Dialog);
    QObject::connect(Buttons, &QDialogButtonBox::accepted, &Dialog, &QDialog::accept);
    QObject::connect(Buttons, &QDialogButtonBox::rejected, &Dialog, &QDialog::reject);
    Layout->addWidget(Buttons);

    if (Dialog.exec() != QDialog::Accepted)
        return false;
    const QString Name = Font.Name;
    Font = FromQFont(Fonts->currentFont(), Colors->ColorValue());
    // An untouched typeface keeps the name it was stored under.
    if (Font.Name == Shown)
        Font.Name = Name;
    return true;
}
