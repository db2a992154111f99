// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/OvalButtonsPanel.h"

#include "core/Exceptions.h"
#include "core/Random.h"
#include "core/ShownText.h"
#include "widgets/OvalButton.h"
#include "widgets/QtGraphics.h"

#include <algorithm>

TOvalButtonsPanel::TOvalButtonsPanel(QWidget* Parent) : QWidget(Parent) {
    Resize();
}

TOvalButtonsPanel::~TOvalButtonsPanel() = default;

TOvalButton* TOvalButtonsPanel::CreateButton() {
    auto* Button = new TOvalButton(this);
    Button->OnClick = [this](QObject* Sender) { ButtonClick(Sender); };
    Button->SetColor(FFaceColor);
    Button->SetSelectable(true);
    Button->SetShowMarks(FShowMarks);
    ApplyFont(Button);
    Button->show();
    return Button;
}

void TOvalButtonsPanel::ApplyFont(TOvalButton* Button) const {
    Button->SetFont(ToQFont(FFont), FFont.Color);
}

void TOvalButtonsPanel::ShowName(TOvalButton* Button, const QString& Name) const {
    // The hint keeps the whole name: it is the answer the clicks are judged by.
    Button->SetCaption(ShownText(ButtonCaption(Name, ButtonWidth, FFont.Size)));
    Button->SetHint(Name);
    Button->SetShowHint(true);
}

TOvalButton* TOvalButtonsPanel::Button(int Place) const {
    if (Place < 1 || Place > MaxAnswerButtons)
        return nullptr;
    return FButtons[std::size_t(Place)];
}

int TOvalButtonsPanel::ButtonsOnPanel() const {
    return int(std::count_if(FButtons.begin() + 1, FButtons.end(),
                             [](const TOvalButton* B) { return B != nullptr; }));
}

bool TOvalButtonsPanel::InPlay(int Place) const {
    const TOvalButton* B = Button(Place);
    return B && B->Enabled();
}

void TOvalButtonsPanel::SetNButtons(int Value) {
    Value = std::clamp(Value, 0, MaxAnswerButtons);
    for (int Place = 1; Place <= MaxAnswerButtons; ++Place) {
        delete FButtons[std::size_t(Place)];
        FButtons[std::size_t(Place)] = nullptr;
    }
    FSelectedButton = nullptr;
    for (int Place = 1; Place <= Value; ++Place)
        FButtons[std::size_t(Place)] = CreateButton();
    FNButtons = Value;
    ShowSelection();
}

void TOvalButtonsPanel::SetPossibleValuesList(const TStringList* Value) {
    if (Value)
        FPossibleValuesList.Assign(*Value);
}

void TOvalButtonsPanel::SetValueList(const TStringList& Value) {
    FValueList.Assign(Value);
    for (int Place = 1; Place <= FNButtons && Place <= Value.Count(); ++Place)
        if (TOvalButton* B = Button(Place))
            ShowName(B, Value[Place - 1]);
}

void TOvalButtonsPanel::SetFaceColor(TColor Value) {
    for (int Place = 1; Place <= FNButtons; ++Place)
        if (InPlay(Place))
            Button(Place)->SetColor(Value);
    FFaceColor = Value;
}

void TOvalButtonsPanel::SetButtonFont(const TFont& Value) {
    FFont = Value;
    for (int Place = 1; Place <= FNButtons; ++Place)
        if (TOvalButton* B = Button(Place))
            ApplyFont(B);
}

void TOvalButtonsPanel::Loaded() {
    if (FValueList.Count() < FNButtons)
        return;
    for (int Place = 1; Place <= FNButtons; ++Place) {
        // A button that disappeared in the last level comes back for the new names.
        TOvalButton*& B = FButtons[std::size_t(Place)];
        if (!B)
            B = CreateButton();
        ShowName(B, FValueList[Place - 1]);
        B->SetColor(FFaceColor);
        B->SetEnabled(true);
        ApplyFont(B);
    }
    FSelectedButton = Button(1);
    ShowSelection();
    Resize();
}

void TOvalButtonsPanel::GenerateValues(int Count) {
    FValueList.Clear();
    Randomize();
    SetValues(DrawDistinctNames(FPossibleValuesList, Count, RandomGenerator()));
}

void TOvalButtonsPanel::SetValues(const TStringList& Values) {
    FValueList = Values;
    Loaded();
    if (TOvalButton* First = Button(1)) {
        ButtonClick(First);
        First->SetColor(SelectColor);
        FSelectedButton = First;
    }
    ShowSelection();
}

QString TOvalButtonsPanel::GetSelectedValue() const {
    return FSelectedButton ? FSelectedButton->Hint() : QString();
}

void TOvalButtonsPanel::AcceptSelected() {
    if (!FSelectedButton)
        return;
    const int K = ButtonIndex(FSelectedButton);
    const int Next = NextEnabledPlace(K, FNButtons, [this](int Place) { return InPlay(Place); });

    FSelectedButton->SetEnabled(false);
    if (Disappear) {
        delete FSelectedButton;
        if (K > 0)
            FButtons[std::size_t(K)] = nullptr;
    } else {
        FSelectedButton->SetColor(DisableColor);
    }
    FSelectedButton = nullptr;

    if (Next == 0) {
        ShowSelection();
        if (OnAllGuessed)
            OnAllGuessed();
        return;
    }
    FSelectedButton = Button(Next);
    FSelectedButton->SetColor(SelectColor);
    ShowSelection();
    Resize();
}

void TOvalButtonsPanel::HighlightFirst() {
    if (TOvalButton* First = Button(1))
        First->SetColor(SelectColor);
}

int TOvalButtonsPanel::ButtonIndex(const QObject* Control) const {
    if (!Control)
        return 0;
    for (int Place = 1; Place <= FNButtons; ++Place)
        if (FButtons[std::size_t(Place)] == Control)
            return Place;
    return 0;
}

void TOvalButtonsPanel::ButtonClick(QObject* Sender) {
    const int Place = ButtonIndex(Sender);
    if (Place == 0)
        return;
    if (FSelectedButton)
        FSelectedButton->SetColor(FFaceColor);
    FSelectedButton = Button(Place);
    FSelectedButton->SetColor(SelectColor);
    ShowSelection();
}

void TOvalButtonsPanel::ShowSelection() {
    int Number = 0;
    for (int Place = 1; Place <= MaxAnswerButtons; ++Place) {
        TOvalButton* B = Button(Place);
        if (!B)
            continue;
        B->SetSelected(B == FSelectedButton);
        // A mark of a wrong try belongs to the name that was looked for then.
        if (B != FSelectedButton)
            B->SetBadge(TAnswerBadge::None);
        const bool Keyed = InPlay(Place) && !B->isHidden();
        B->SetKeyName(Keyed ? AnswerKeyName(++Number) : QString());
    }
}

int TOvalButtonsPanel::PlaceOfKeyNumber(int Number) const {
    if (Number < 1)
        return 0;
    int Seen = 0;
    for (int Place = 1; Place <= FNButtons; ++Place)
        if (InPlay(Place) && !Button(Place)->isHidden() && ++Seen == Number)
            return Place;
    return 0;
}

bool TOvalButtonsPanel::ChooseByKey(int Key) {
    const int Place = PlaceOfKeyNumber(AnswerKeyNumber(Key));
    if (Place == 0)
        return false;
    Button(Place)->click();
    return true;
}

void TOvalButtonsPanel::SetShowMarks(bool Value) {
    FShowMarks = Value;
    for (int Place = 1; Place <= MaxAnswerButtons; ++Place)
        if (TOvalButton* B = Button(Place))
            B->SetShowMarks(Value);
}

void TOvalButtonsPanel::Resize() {
    int N = 0;
    for (int Place = 1; Place <= MaxAnswerButtons; ++Place) {
        TOvalButton* B = Button(Place);
        if (!B)
            continue;
        ++N;
        B->setGeometry(
            AnswerButtonRect(OvalDirection, N, width(), height(), FNButtons, ButtonWidth));
    }
    if (OvalDirection != OvalVertical)
        resize(AnswerRowWidth(ButtonWidth, N), height());
}

void TOvalButtonsPanel::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    Guarded([&] { Resize(); });
}
