// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/LazyForm.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class TLinkLabel;

// Where the about box sends the player: our web page and our mail address.
// The link labels show exactly these.
extern const char* const AboutWebAddress;
extern const char* const AboutMailAddress;

// The about box: product name, by-line, picture and the two links. Shown
// without being modal; Enter, Escape and Close close it.
class TTandrelAboutBox : public QDialog {
    Q_OBJECT

public:
    explicit TTandrelAboutBox(QWidget* Parent = nullptr);

    void Label1Click();
    void Label2Click();
    void BitBtn1Click();
    void OKButtonClick();

    QFrame* Panel1 = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* ByLine = nullptr;
    QLabel* Image1 = nullptr;
    TLinkLabel* Label1 = nullptr;
    TLinkLabel* Label2 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* OKButton = nullptr;

protected:
    void showEvent(QShowEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    void PlaceHiddenOkButton();
};

// Created once at start-up; lives until the program ends.
extern TLazyForm<TTandrelAboutBox> TandrelAboutBox;
