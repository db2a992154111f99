// SPDX-License-Identifier: GPL-3.0-or-later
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
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

namespace {
// Its position in "Forms": "ColorLeft", "ColorTop".
const QString PositionPrefix = QStringLiteral("Color");

// Colour of the Font link until SetSampleFont sets a sample font, which turns it clBlue.
constexpr TColor clTeal = 0x808000;

QCheckBox* MakeCheckBox(QWidget* Parent, const QString& Name, const QString& Text) {
    auto* Box = new QCheckBox(Text, Parent);
    Box->setObjectName(Name);
    return Box;
}

// The font link shows the button font itself, underlined and blue like a link.
QFont LinkFont(const TFont& Font) {
    TFont Link = Font;
    // A copy, so the stored font keeps its own style; |= adds underline to whatever styles it had.
    Link.Style |= fsUnderline;
    return ToQFont(Link);
}
} // namespace

TColorForm::TColorForm(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("ColorForm"));
    setWindowTitle(tr("Environment Options"));
    setFont(DialogFont());

    // Left: the look of the answer buttons, with the sample below.
    Panel1 = MakeGroupFrame(this, QStringLiteral("Panel1"));
    Label1 = MakeLabel(Panel1, QStringLiteral("Label1"), tr("Button Width"));
    RxSpinEdit1 = new TSpinEdit(Panel1);
    RxSpinEdit1->setObjectName(QStringLiteral("RxSpinEdit1"));
    // Steps of 5 between MinButtonWidth and MaxButtonWidth.
    RxSpinEdit1->SetIncrement(5);
    RxSpinEdit1->SetMinValue(MinButtonWidth);
    RxSpinEdit1->SetMaxValue(MaxButtonWidth);
    Label2 = MakeLabel(Panel1, QStringLiteral("Label2"), tr("Color when not\nselected"));
    ColorComboBox1 = new TColorComboBox(Panel1);
    ColorComboBox1->setObjectName(QStringLiteral("ColorComboBox1"));
    Label3 = MakeLabel(Panel1, QStringLiteral("Label3"), tr("Color when\nselected"));
    ColorComboBox2 = new TColorComboBox(Panel1);
    ColorComboBox2->setObjectName(QStringLiteral("ColorComboBox2"));
    MarksCheckBox =
        MakeCheckBox(Panel1, QStringLiteral("MarksCheckBox"), tr("Marks as well as colours"));
    Label1->setBuddy(RxSpinEdit1);
    Label2->setBuddy(ColorComboBox1);
    Label3->setBuddy(ColorComboBox2);

    // Starts in the dialog's font, underlined; FormShow replaces it with the button font through
    // SetSampleFont.
    Label4 = new TLinkLabel(tr("Font"), Panel1);
    Label4->setObjectName(QStringLiteral("Label4"));
    QFont Link = font();
    Link.setUnderline(true);
    Label4->setFont(Link);
    Label4->SetTextColor(ToQColor(clTeal));

    OvalButton1 = new TOvalButton(Panel1);
    OvalButton1->setObjectName(QStringLiteral("OvalButton1"));
    // Only a sample: it is looked at, not pressed.
    OvalButton1->setFocusPolicy(Qt::NoFocus);
    // An empty label of the original form with no role; kept out of sight.
    RxLabel1 = MakeLabel(Panel1, QStringLiteral("RxLabel1"), QString());
    RxLabel1->setVisible(false);

    FButtonLook = new QFormLayout(Panel1);
    // Fields keep their size hint instead of stretching to the panel's width.
    FButtonLook->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    FButtonLook->addRow(Label1, RxSpinEdit1);
    FButtonLook->addRow(Label2, ColorComboBox1);
    FButtonLook->addRow(Label3, ColorComboBox2);
    // An empty label puts the check box in the field column, in line with the controls above.
    FButtonLook->addRow(QString(), MarksCheckBox);
    // Rows of one widget span both columns: the link and the sample go across the panel.
    FButtonLook->addRow(Label4);
    FButtonLook->addRow(OvalButton1);

    // Right: music, sound and, in the game's own dialog, the grid.
    Panel2 = MakeGroupFrame(this, QStringLiteral("Panel2"));
    Label5 = MakeLabel(Panel2, QStringLiteral("Label5"), tr("Music  Filename"));
    FilenameEdit1 = new TFilenameEdit(Panel2);
    FilenameEdit1->setObjectName(QStringLiteral("FilenameEdit1"));
    FilenameEdit1->SetFilter(tr("Midi files (*.mid)|*.mid|All files (*.*)|*.*"));
    // Wide enough for about 24 average characters of a file name in its own font.
    FilenameEdit1->setMinimumWidth(FilenameEdit1->fontMetrics().averageCharWidth() * 24);
    Label5->setBuddy(FilenameEdit1);
    CheckBox1 = MakeCheckBox(Panel2, QStringLiteral("CheckBox1"), tr("Music On"));
    SoundCheckBox = MakeCheckBox(Panel2, QStringLiteral("SoundCheckBox"), tr("Sound On"));

    FOptions = new QFormLayout(Panel2);
    FOptions->addRow(Label5, FilenameEdit1);
    FOptions->addRow(QString(), CheckBox1);
    FOptions->addRow(QString(), SoundCheckBox);

    // Below both: what the game does with the player's misses.
    LearningPanel = MakeGroupFrame(this, QStringLiteral("LearningPanel"));
    auto* LearningTitle = MakeLabel(LearningPanel, QStringLiteral("LearningLabel"), tr("Learning"));
    QFont Title = LearningTitle->font();
    Title.setBold(true);
    LearningTitle->setFont(Title);
    MissesCheckBox = MakeCheckBox(LearningPanel, QStringLiteral("MissesCheckBox"),
                                  tr("Show my &misses after the game"));
    PractiseCheckBox = MakeCheckBox(LearningPanel, QStringLiteral("PractiseCheckBox"),
                                    tr("&Practise what I miss"));
    PractiseCheckBox->setToolTip(tr("Pictures you missed come up more often; pictures you know "
                                    "well come up less"));
    RelaxedCheckBox = MakeCheckBox(LearningPanel, QStringLiteral("RelaxedCheckBox"),
                                   tr("&Relaxed play: no clock, no high scores"));
    // Title across the top, the two miss options side by side, relaxed play across the bottom row.
    auto* Learning = new QGridLayout(LearningPanel);
    Learning->addWidget(LearningTitle, 0, 0, 1, 2);
    Learning->addWidget(MissesCheckBox, 1, 0);
    Learning->addWidget(PractiseCheckBox, 1, 1);
    Learning->addWidget(RelaxedCheckBox, 2, 0, 1, 2);

    OkButton = MakeButton(this, QStringLiteral("OkButton"), tr("Ok"), TGlyph::Ok);
    // Default button: Enter in any control runs OK.
    OkButton->setDefault(true);
    CancelButton = MakeButton(this, QStringLiteral("CancelButton"), tr("Cancel"), TGlyph::Cancel);
    QDialogButtonBox* Buttons = MakeOkCancelBox(this, OkButton, CancelButton);

    auto* Layout = new QGridLayout(this);
    Layout->addWidget(Panel1, 0, 0);
    Layout->addWidget(Panel2, 0, 1);
    Layout->addWidget(LearningPanel, 1, 0, 1, 2);
    Layout->addWidget(Buttons, 2, 0, 1, 2);
    SetFixedDialogFrame(this, Layout);

    // Changes of width or face colour update the sample at once; the link opens the font dialog.
    RxSpinEdit1->OnChange = [this](QObject*) { RxSpinEdit1Change(); };
    ColorComboBox1->OnChange = [this](QObject*) { ColorComboBox1Change(); };
    Label4->OnClick = [this](QObject*) { Label4Click(); };
    // clicked comes only from the player, not from setChecked, so loading the box in FormShow
    // converts no colours.
    connect(MarksCheckBox, &QCheckBox::clicked, this,
            [this] { Guarded([&] { MarksCheckBoxClick(); }); });
    // FormCreate: OK runs the overridable handler, so a derived dialog's
    // version is the one that runs.
    connect(OkButton, &QPushButton::clicked, this, [this] { Guarded([&] { OkButtonClick(); }); });
    connect(CancelButton, &QPushButton::clicked, this,
            [this] { Guarded([&] { CancelButtonClick(); }); });

    // The buttons are left out because Order appends them last; the sample takes no focus and the
    // empty label is hidden.
    FTabOrder = {RxSpinEdit1,    ColorComboBox1,   ColorComboBox2, MarksCheckBox,
                 Label4,         FilenameEdit1,    CheckBox1,      SoundCheckBox,
                 MissesCheckBox, PractiseCheckBox, RelaxedCheckBox};
}

void TColorForm::showEvent(QShowEvent* Event) {
    // Only a show the program asked for loads the controls; a spontaneous one, sent by the window
    // system as on restoring from minimised, keeps what the player has changed.
    if (!Event->spontaneous()) {
        Guarded([&] { FormShow(); });
        // Applied after FormShow and once the constructors have run, so every control a derived
        // dialog added is in the list.
        FTabOrder.Apply(this);
        RxSpinEdit1->setFocus();
        // Focus starts in the width with its text selected, so typing replaces it.
        RxSpinEdit1->selectAll();
    }
    QDialog::showEvent(Event);
}

void TColorForm::SetSampleFont(const TFont& Font) {
    FSampleFont = Font;
    // The sample draws its caption in this font and colour.
    OvalButton1->SetFont(ToQFont(Font), Font.Color);
    Label4->setFont(LinkFont(Font));
    Label4->SetTextColor(ToQColor(clBlue));
    // Run again at the current width, as the sample's height depends on the font.
    SetSampleWidth(OvalButton1->width());
}

void TColorForm::SetSampleWidth(int Width) {
    // The sample shows the width the answer buttons will have; it is at
    // least as high as the answer buttons and high enough for its font.
    const int Height = qMax(50, QFontMetrics(OvalButton1->font()).height() * 2);
    // A width below 1 becomes 1, so the sample never collapses to nothing.
    OvalButton1->setFixedSize(qMax(1, Width), Height);
}

void TColorForm::FormShow() {
    // Without a controller or settings nothing is loaded and the dialog is not placed.
    if (!Controller || !SettingsReg)
        return;
    OvalButton1->SetCaption(Controller->UserName);
    OvalButton1->SetColor(Controller->FaceColor);
    // Width first, then the font, whose sizing reads back the width just set.
    SetSampleWidth(Controller->ButtonWidth);
    SetSampleFont(Controller->ButtonFont);

    RxSpinEdit1->SetValue(Controller->ButtonWidth);
    MarksCheckBox->setChecked(Controller->MarksAsWellAsColours);
    // Colour-blind mode is set before the colours are given to the boxes.
    ColorComboBox1->SetColorBlindSafe(Controller->MarksAsWellAsColours);
    ColorComboBox2->SetColorBlindSafe(Controller->MarksAsWellAsColours);
    // Face colour read back from the sample, which was given the controller's colour just above.
    ColorComboBox1->SetColorValue(OvalButton1->Color());
    ColorComboBox2->SetColorValue(Controller->SelColor);

    FilenameEdit1->SetText(Controller->MusicFileName);
    CheckBox1->setChecked(Controller->MusicOn);
    SoundCheckBox->setChecked(Controller->SoundOn);
    MissesCheckBox->setChecked(Controller->ShowMissesAfterGame);
    PractiseCheckBox->setChecked(Controller->PractiseWhatIMiss);
    RelaxedCheckBox->setChecked(Controller->RelaxedPlay);
    // Placed once its controls are loaded: the sample's font and width
    // decide the dialog's size.
    RestoreFormPosition(this, PositionPrefix);
}

void TColorForm::RxSpinEdit1Change() {
    // Typed widths reach the sample at once; the controller changes only on OK.
    SetSampleWidth(RxSpinEdit1->Value());
}

void TColorForm::ColorComboBox1Change() {
    // The sample carries the face colour that OK stores.
    OvalButton1->SetColor(ColorComboBox1->ColorValue());
}

void TColorForm::Label4Click() {
    // Starts from the sample's font, so a font picked earlier in this session, not yet saved by
    // OK, is the starting point.
    FontDialog1.Font = FSampleFont;
    // Cancelled, the sample keeps its font.
    if (FontDialog1.Execute(this))
        SetSampleFont(FontDialog1.Font);
    // Face colour set again from the colour box, whether or not a font was chosen.
    OvalButton1->SetColor(ColorComboBox1->ColorValue());
}

void TColorForm::MarksCheckBoxClick() {
    const bool Marks = MarksCheckBox->isChecked();
    ColorComboBox1->SetColorBlindSafe(Marks);
    ColorComboBox2->SetColorBlindSafe(Marks);
    // Unchecking leaves both chosen colours as they are.
    if (!Marks)
        return;
    // Each chosen colour becomes its counterpart among the colour-blind-safe ones.
    ColorComboBox1->SetColorValue(
        TColorComboBox::ColorBlindSafeCounterpart(ColorComboBox1->ColorValue()));
    ColorComboBox2->SetColorValue(
        TColorComboBox::ColorBlindSafeCounterpart(ColorComboBox2->ColorValue()));
    // Called directly so the sample takes the converted face colour.
    ColorComboBox1Change();
}

void TColorForm::OkButtonClick() {
    // The width is checked against its bounds before Value is read.
    RxSpinEdit1->CheckBounds();
    // Without a controller or settings OK just closes, saving nothing, not even the position.
    if (!Controller || !SettingsReg) {
        accept();
        return;
    }
    // Saved first, so the next opening finds the dialog where it was left.
    SaveFormPosition(this, PositionPrefix);

    Controller->ButtonWidth = RxSpinEdit1->Value();
    // The face colour comes from the sample, which the colour box and the font dialog keep up to
    // date.
    Controller->FaceColor = OvalButton1->Color();
    Controller->SelColor = ColorComboBox2->ColorValue();
    // FSampleFont holds the last confirmed choice of the font dialog, or the controller's font
    // when there was none.
    Controller->ButtonFont = FSampleFont;
    Controller->MusicFileName = FilenameEdit1->Text();
    Controller->MusicOn = CheckBox1->isChecked();
    Controller->SoundOn = SoundCheckBox->isChecked();
    Controller->MarksAsWellAsColours = MarksCheckBox->isChecked();
    Controller->ShowMissesAfterGame = MissesCheckBox->isChecked();
    Controller->PractiseWhatIMiss = PractiseCheckBox->isChecked();
    Controller->RelaxedPlay = RelaxedCheckBox->isChecked();

    Controller->SaveButtonOptions();
    Controller->SaveInterfaceOptions();
    accept();
}

void TColorForm::CancelButtonClick() {
    // Cancel writes nothing: the controller and the stored position are left as they were.
    reject();
}
