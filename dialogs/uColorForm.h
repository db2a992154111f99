// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Graphics.h"
#include "dialogs/DialogSupport.h"
#include "dialogs/FontDialog.h"

#include <QDialog>

class QCheckBox;
class QFormLayout;
class QFrame;
class QLabel;
class QPushButton;
class TColorComboBox;
class TFilenameEdit;
class TLinkLabel;
class TOvalButton;
class TSpinEdit;

// The environment options dialog: the look of the answer buttons (width,
// colours, font) with a sample button that follows every edit, the music
// file and switch, and the sound switch. Each showing reloads everything
// from the controller; OK stores, Cancel drops the edits.
class TColorForm : public QDialog {
    Q_OBJECT

public:
    explicit TColorForm(QWidget* Parent = nullptr);

    virtual void FormShow();
    virtual void OkButtonClick();
    void CancelButtonClick();

    // Keep the sample button in step with the edits.
    void RxSpinEdit1Change();
    void ColorComboBox1Change();
    void Label4Click();
    // Marks as well as colours ticked or cleared: the colour lists offer the
    // colour-blind-safe set, and a red or green chosen becomes its orange or
    // blue.
    void MarksCheckBoxClick();

    // The font the sample shows; OK makes the controller's font a copy.
    const TFont& SampleFont() const { return FSampleFont; }

    QFrame* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    TSpinEdit* RxSpinEdit1 = nullptr;
    QLabel* Label2 = nullptr;
    TColorComboBox* ColorComboBox1 = nullptr;
    QLabel* Label3 = nullptr;
    TColorComboBox* ColorComboBox2 = nullptr;
    TLinkLabel* Label4 = nullptr;
    TOvalButton* OvalButton1 = nullptr;
    QLabel* RxLabel1 = nullptr;
    QFrame* Panel2 = nullptr;
    QLabel* Label5 = nullptr;
    TFilenameEdit* FilenameEdit1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* SoundCheckBox = nullptr;
    QCheckBox* MarksCheckBox = nullptr;
    // Learning: all off by default, the game then plays as it always has.
    QFrame* LearningPanel = nullptr;
    QCheckBox* MissesCheckBox = nullptr;
    QCheckBox* PractiseCheckBox = nullptr;
    QCheckBox* RelaxedCheckBox = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;
    TFontDialog FontDialog1;

protected:
    void showEvent(QShowEvent* Event) override;
    void SetSampleFont(const TFont& Font);
    void SetSampleWidth(int Width);

    // The rows of the two halves; the game's own dialog adds the grid below
    // the sound switch.
    QFormLayout* FButtonLook = nullptr;
    QFormLayout* FOptions = nullptr;
    // The controls in the order Tab reaches them, before OK and Cancel; the
    // game's own dialog puts its grid in.
    TTabOrder FTabOrder;

private:
    TFont FSampleFont;
};
