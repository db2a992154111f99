#include "dialogs/uColorForm.h"

#include "core/Exceptions.h"
#include "dialogs/DialogSupport.h"
#include "settings/KelmReg.h"
#include "settings/uVeskController.h"
#include "widgets/ColorComboBox.h"
#include "widgets/FilenameEdit.h"
#include "widgets/LinkLabel.h"
#include "widgets/OvalButton.h"
#include "widgets/QtGraphics.h"
#include "widgets/SpinEdit.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

namespace {
// Its position in "Forms": "ColorLeft", "ColorTop".
const QString PositionPrefix = QStringLiteral("Color");

constexpr TColor clTeal = 0x808000;

QFrame* MakePanel(QWidget* Parent, const QString& Name, const QRect& Bounds) {
    auto* Panel = new QFrame(Parent);
    Panel->setObjectName(Name);
    Panel->setFrameShape(QFrame::Panel);
    Panel->setFrameShadow(QFrame::Raised);
    Panel->setGeometry(Bounds);
    return Panel;
}

QCheckBox* MakeCheckBox(QWidget* Parent, const QString& Name, const QString& Text,
                        const QRect& Bounds) {
    auto* Box = new QCheckBox(Text, Parent);
    Box->setObjectName(Name);
    Box->setGeometry(Bounds);
    return Box;
}

// The font link shows the button font itself, underlined and blue like a link.
QFont LinkFont(const TFont& Font) {
    TFont Link = Font;
    Link.Style |= fsUnderline;
    return ToQFont(Link);
}
} // namespace

TColorForm::TColorForm(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("ColorForm"));
    setWindowTitle(QStringLiteral("Environment Options"));
    setFont(DialogFont());
    SetFixedDialogFrame(this, 555, 265);
    move(119, 190);

    Panel1 = MakePanel(this, QStringLiteral("Panel1"), QRect(0, 0, 289, 273));
    Label1 = MakeLabel(Panel1, QStringLiteral("Label1"), QStringLiteral("Button Width"),
                       QRect(8, 16, 62, 13));
    RxSpinEdit1 = new TSpinEdit(Panel1);
    RxSpinEdit1->setObjectName(QStringLiteral("RxSpinEdit1"));
    RxSpinEdit1->setGeometry(88, 16, 145, 21);
    RxSpinEdit1->SetIncrement(5);
    RxSpinEdit1->SetMinValue(MinButtonWidth);
    RxSpinEdit1->SetMaxValue(MaxButtonWidth);
    Label2 = MakeLabel(Panel1, QStringLiteral("Label2"), QStringLiteral("Color when not\nselected"),
                       QRect(8, 56, 71, 26));
    ColorComboBox1 = new TColorComboBox(Panel1);
    ColorComboBox1->setObjectName(QStringLiteral("ColorComboBox1"));
    ColorComboBox1->setGeometry(88, 56, 145, 22);
    Label3 = MakeLabel(Panel1, QStringLiteral("Label3"), QStringLiteral("Color when\nselected"),
                       QRect(8, 104, 53, 26));
    ColorComboBox2 = new TColorComboBox(Panel1);
    ColorComboBox2->setObjectName(QStringLiteral("ColorComboBox2"));
    ColorComboBox2->setGeometry(88, 104, 145, 22);

    Label4 = new TLinkLabel(QStringLiteral("Font"), Panel1);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setGeometry(16, 152, 33, 20);
    QFont Link = PixelFont(font(), 16);
    Link.setUnderline(true);
    Label4->setFont(Link);
    Label4->SetTextColor(ToQColor(clTeal));

    OvalButton1 = new TOvalButton(Panel1);
    OvalButton1->setObjectName(QStringLiteral("OvalButton1"));
    OvalButton1->setGeometry(16, 200, 193, 50);
    // Only a sample: it is looked at, not pressed.
    OvalButton1->setFocusPolicy(Qt::NoFocus);
    RxLabel1 = MakeLabel(Panel1, QStringLiteral("RxLabel1"), QString(), QRect(40, 16, 5, 13));

    Panel2 = MakePanel(this, QStringLiteral("Panel2"), QRect(288, 0, 265, 265));
    Label5 = MakeLabel(Panel2, QStringLiteral("Label5"), QStringLiteral("Music  Filename"),
                       QRect(8, 24, 76, 13));
    FilenameEdit1 = new TFilenameEdit(Panel2);
    FilenameEdit1->setObjectName(QStringLiteral("FilenameEdit1"));
    FilenameEdit1->setGeometry(96, 16, 145, 21);
    FilenameEdit1->SetFilter(QStringLiteral("Midi files (*.mid)|*.mid|All files (*.*)|*.*"));
    CheckBox1 = MakeCheckBox(Panel2, QStringLiteral("CheckBox1"), QStringLiteral("Music On"),
                             QRect(120, 56, 97, 17));
    SoundCheckBox = MakeCheckBox(Panel2, QStringLiteral("SoundCheckBox"),
                                 QStringLiteral("Sound On"), QRect(120, 88, 97, 17));

    const QFont ButtonFont = PixelFont(font(), 19, true);
    OkButton = MakeButton(Panel2, QStringLiteral("OkButton"), QStringLiteral("Ok"),
                          QRect(32, 208, 97, 41), TGlyph::Ok);
    OkButton->setFont(ButtonFont);
    OkButton->setDefault(true);
    CancelButton = MakeButton(Panel2, QStringLiteral("CancelButton"), QStringLiteral("Cancel"),
                              QRect(152, 208, 97, 41), TGlyph::Cancel);
    CancelButton->setFont(ButtonFont);

    RxSpinEdit1->OnChange = [this](QObject*) { RxSpinEdit1Change(); };
    ColorComboBox1->OnChange = [this](QObject*) { ColorComboBox1Change(); };
    Label4->OnClick = [this](QObject*) { Label4Click(); };
    // FormCreate: OK runs the overridable handler, so a derived dialog's
    // version is the one that runs.
    connect(OkButton, &QPushButton::clicked, this, [this] { Guarded([&] { OkButtonClick(); }); });
    connect(CancelButton, &QPushButton::clicked, this,
            [this] { Guarded([&] { CancelButtonClick(); }); });

    setTabOrder(RxSpinEdit1, ColorComboBox1);
    setTabOrder(ColorComboBox1, ColorComboBox2);
    setTabOrder(ColorComboBox2, Label4);
    setTabOrder(Label4, FilenameEdit1);
    setTabOrder(FilenameEdit1, CheckBox1);
    setTabOrder(CheckBox1, SoundCheckBox);
    setTabOrder(SoundCheckBox, OkButton);
    setTabOrder(OkButton, CancelButton);
}

void TColorForm::showEvent(QShowEvent* Event) {
    if (!Event->spontaneous()) {
        Guarded([&] { FormShow(); });
        RxSpinEdit1->setFocus();
        RxSpinEdit1->selectAll();
    }
    QDialog::showEvent(Event);
}

void TColorForm::SetSampleFont(const TFont& Font) {
    FSampleFont = Font;
    OvalButton1->SetFont(ToQFont(Font), Font.Color);
    Label4->setFont(LinkFont(Font));
    Label4->SetTextColor(ToQColor(clBlue));
    // The link grows and shrinks with the font, like a label sized to its text.
    Label4->adjustSize();
}

void TColorForm::FormShow() {
    if (!Controller || !SettingsReg)
        return;
    RestoreFormPosition(this, PositionPrefix);

    OvalButton1->SetCaption(Controller->UserName);
    OvalButton1->SetColor(Controller->FaceColor);
    OvalButton1->resize(Controller->ButtonWidth, OvalButton1->height());
    SetSampleFont(Controller->ButtonFont);

    RxSpinEdit1->SetValue(Controller->ButtonWidth);
    ColorComboBox1->SetColorValue(OvalButton1->Color());
    ColorComboBox2->SetColorValue(Controller->SelColor);

    FilenameEdit1->SetText(Controller->MusicFileName);
    CheckBox1->setChecked(Controller->MusicOn);
    SoundCheckBox->setChecked(Controller->SoundOn);
}

void TColorForm::RxSpinEdit1Change() {
    OvalButton1->resize(RxSpinEdit1->Value(), OvalButton1->height());
}

void TColorForm::ColorComboBox1Change() {
    OvalButton1->SetColor(ColorComboBox1->ColorValue());
}

void TColorForm::Label4Click() {
    FontDialog1.Font = FSampleFont;
    if (FontDialog1.Execute(this))
        SetSampleFont(FontDialog1.Font);
    OvalButton1->SetColor(ColorComboBox1->ColorValue());
}

void TColorForm::OkButtonClick() {
    RxSpinEdit1->CheckBounds();
    if (!Controller || !SettingsReg) {
        accept();
        return;
    }
    SaveFormPosition(this, PositionPrefix);

    Controller->ButtonWidth = RxSpinEdit1->Value();
    Controller->FaceColor = OvalButton1->Color();
    Controller->SelColor = ColorComboBox2->ColorValue();
    Controller->ButtonFont = FSampleFont;
    Controller->MusicFileName = FilenameEdit1->Text();
    Controller->MusicOn = CheckBox1->isChecked();
    Controller->SoundOn = SoundCheckBox->isChecked();

    Controller->SaveButtonOptions();
    Controller->SaveInterfaceOptions();
    accept();
}

void TColorForm::CancelButtonClick() {
    reject();
}
