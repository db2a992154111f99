// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/OvalButtonsPanel.h"

#include "core/Exceptions.h"
#include "core/Random.h"
#include "core/ShownText.h"
#include "widgets/OvalButton.h"
#include "widgets/QtGraphics.h"

#include <algorithm>
#include <cmath>
#include <QFontInfo>
#include <QFontMetricsF>

// Sizes the panel for its current, still empty, set of buttons.
TOvalButtonsPanel::TOvalButtonsPanel(QWidget* Parent) : QWidget(Parent) {
    Resize();
}

TOvalButtonsPanel::~TOvalButtonsPanel() = default;

// Every new button takes the panel's current face colour, marks setting and font, and reports
// clicks to ButtonClick, which finds its place by pointer.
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

// In rows the font is shrunk to fit instead, so the name is not cut; the other layouts cut it to
// ButtonCaption's length.
void TOvalButtonsPanel::ShowName(TOvalButton* Button, const QString& Name) const {
    // The hint keeps the whole name: it is the answer the clicks are judged by.
    Button->SetCaption(
        ShownText(OvalDirection == OvalRows ? Name : ButtonCaption(Name, ButtonWidth, FFont.Size)));
    Button->SetHint(Name);
    Button->SetShowHint(true);
}

// FButtons is indexed by place, slot 0 is never used, and a place out of range gives null rather
// than reading past the array.
TOvalButton* TOvalButtonsPanel::Button(int Place) const {
    if (Place < 1 || Place > MaxAnswerButtons)
        return nullptr;
    return FButtons[std::size_t(Place)];
}

// Counts the buttons that still exist, which is fewer than FNButtons once Disappear has deleted
// some.
int TOvalButtonsPanel::ButtonsOnPanel() const {
    return int(std::count_if(FButtons.begin() + 1, FButtons.end(),
                             [](const TOvalButton* B) { return B != nullptr; }));
}

bool TOvalButtonsPanel::InPlay(int Place) const {
    const TOvalButton* B = Button(Place);
    return B && B->Enabled();
}

// Every old button is deleted, not reused, and the selection is dropped with them so it points at
// none; the new buttons have no names until values are set.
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

// A null list leaves the previous possible values as they were.
void TOvalButtonsPanel::SetPossibleValuesList(const TStringList* Value) {
    if (Value)
        FPossibleValuesList.Assign(*Value);
}

// Names only the buttons that still exist; a deleted one comes back only through Loaded.
void TOvalButtonsPanel::SetValueList(const TStringList& Value) {
    FValueList.Assign(Value);
    for (int Place = 1; Place <= FNButtons && Place <= Value.Count(); ++Place)
        if (TOvalButton* B = Button(Place))
            ShowName(B, Value[Place - 1]);
}

// Retired buttons are skipped, so they keep DisableColor.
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
    // In rows the names take the size that fits them.
    if (OvalDirection == OvalRows)
        LayOutRows();
}

// Does nothing while there are fewer names than buttons; otherwise every place gets an enabled,
// named button again and place 1 is selected.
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

// DrawDistinctNames raises ENoValues when the possible values hold fewer distinct names than
// Count, and the value list is then left empty.
void TOvalButtonsPanel::GenerateValues(int Count) {
    FValueList.Clear();
    Randomize();
    SetValues(DrawDistinctNames(FPossibleValuesList, Count, RandomGenerator()));
}

// When Values is shorter than the button count, Loaded leaves the buttons as they were and only
// the selection moves to place 1.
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
    // K is looked up while the button is still in FButtons, before Disappear deletes it.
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

    // No button is left in play: the names are all guessed, and the panel is not laid out again.
    if (Next == 0) {
        ShowSelection();
        if (OnAllGuessed)
            OnAllGuessed();
        return;
    }
    FSelectedButton = Button(Next);
    FSelectedButton->SetColor(SelectColor);
    ShowSelection();
    // Lays out again so the remaining buttons close up over the place a deleted one left.
    Resize();
}

void TOvalButtonsPanel::HighlightFirst() {
    if (TOvalButton* First = Button(1))
        First->SetColor(SelectColor);
}

// A linear search over places 1..FNButtons; null or any other object gives 0.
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
    // The previous selection goes back to the face colour, even when the click is on the same
    // button.
    if (FSelectedButton)
        FSelectedButton->SetColor(FFaceColor);
    FSelectedButton = Button(Place);
    FSelectedButton->SetColor(SelectColor);
    ShowSelection();
}

// Numbers only enabled, visible buttons in place order, so keys shift as buttons retire: with
// place 2 retired, place 3 gets key 2. PlaceOfKeyNumber has to count the same way.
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

// Mirrors ShowSelection's numbering, so the key shown on a button is the one that chooses it.
int TOvalButtonsPanel::PlaceOfKeyNumber(int Number) const {
    if (Number < 1)
        return 0;
    int Seen = 0;
    for (int Place = 1; Place <= FNButtons; ++Place)
        if (InPlay(Place) && !Button(Place)->isHidden() && ++Seen == Number)
            return Place;
    return 0;
}

// A key with no button in play behind it clicks nothing and returns false.
bool TOvalButtonsPanel::ChooseByKey(int Key) {
    const int Place = PlaceOfKeyNumber(AnswerKeyNumber(Key));
    if (Place == 0)
        return false;
    Button(Place)->click();
    return true;
}

// Stored as well, so that buttons created later take it.
void TOvalButtonsPanel::SetShowMarks(bool Value) {
    FShowMarks = Value;
    for (int Place = 1; Place <= MaxAnswerButtons; ++Place)
        if (TOvalButton* B = Button(Place))
            B->SetShowMarks(Value);
}

void TOvalButtonsPanel::Resize() {
    if (OvalDirection == OvalRows) {
        LayOutRows();
        return;
    }
    // N counts only existing buttons, so a deleted button's space goes to the next one.
    int N = 0;
    for (int Place = 1; Place <= MaxAnswerButtons; ++Place) {
        TOvalButton* B = Button(Place);
        if (!B)
            continue;
        ++N;
        B->setGeometry(
            AnswerButtonRect(OvalDirection, N, width(), height(), FNButtons, ButtonWidth));
    }
    // Outside the vertical layout the panel takes the row's width, twice ButtonWidth per button:
    // three buttons 100 wide make it 600.
    if (OvalDirection != OvalVertical)
        resize(AnswerRowWidth(ButtonWidth, N), height());
}

void TOvalButtonsPanel::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    Guarded([&] { Resize(); });
}

// ---------------------------------------------------------------- rows

QStringList TOvalButtonsPanel::RowNames() const {
    QStringList Names;
    // With a name for every button the value list is used, so the fit is made for the new names;
    // otherwise for the captions the remaining buttons show.
    if (FValueList.Count() >= FNButtons) {
        for (int I = 0; I < FNButtons; ++I)
            Names.append(ShownText(FValueList[I]));
    } else {
        for (int Place = 1; Place <= FNButtons; ++Place)
            if (const TOvalButton* B = Button(Place))
                Names.append(B->Caption());
    }
    // The longest first: the first that does not fit ends a try.
    std::stable_sort(Names.begin(), Names.end(),
                     [](const QString& A, const QString& B) { return A.size() > B.size(); });
    return Names;
}

TOvalButtonsPanel::TRowsFit TOvalButtonsPanel::FitRows() const {
    const QFont Full = ToQFont(FFont);
    // A font set in pixels has no point size, so QFontInfo gives the size it resolves to.
    const double FullSize =
        Full.pointSizeF() > 0 ? Full.pointSizeF() : QFontInfo(Full).pointSizeF();
    // The lower bound is never above the player's own size.
    const double Smallest = std::min(FullSize, MinAnswerPointSize);
    // Room for two lines of the player's font in an oval.
    const int MaxHeight = int(std::ceil(3 * QFontMetricsF(Full).lineSpacing())) + 8;
    const std::vector<TAnswerRows> Choices =
        AnswerRowChoices(FNButtons, size(), ButtonWidth, MaxHeight);
    const QStringList Names = RowNames();
    const auto FontOfSize = [&](double Size) {
        QFont Font = Full;
        Font.setPointSizeF(Size);
        return Font;
    };
    const auto WholeNames = [&](const QSize& Button, double Size, bool All) {
        const QFont Font = FontOfSize(Size);
        int Whole = 0;
        for (const QString& Name : Names) {
            if (TOvalButton::CaptionFits(Name, Font, Button))
                ++Whole;
            else if (All)
                break;
        }
        return Whole;
    };

    // The largest size at which every name shows whole; of the choices
    // giving it, the widest buttons.
    TRowsFit Best;
    bool Found = false;
    for (const TAnswerRows& Choice : Choices) {
        // Sizes go down in half points from the full size. Once a fit is found, later and narrower
        // choices are tried only at sizes above it, and a fit at full size ends the search.
        for (double Size = FullSize; Size >= Smallest - 0.01; Size -= 0.5) {
            if (Found && Size <= Best.PointSize)
                break;
            if (WholeNames(Choice.Button, Size, true) == Names.size()) {
                Best = {Choice, Size};
                Found = true;
                break;
            }
        }
        if (Found && Best.PointSize >= FullSize)
            break;
    }
    // With no choice at all, Best keeps zero columns, so AnswerRowsRect gives every button an
    // empty rectangle.
    if (Found || Choices.empty()) {
        if (!Found)
            Best.PointSize = FullSize;
        return Best;
    }
    // Not even the smallest readable size shows every name whole: the choice
    // that shows the most, the others cut alike.
    int MostWhole = -1;
    for (const TAnswerRows& Choice : Choices) {
        const int Whole = WholeNames(Choice.Button, Smallest, false);
        // Strict > keeps the earlier, wider choice on a tie.
        if (Whole > MostWhole) {
            MostWhole = Whole;
            Best = {Choice, Smallest};
        }
    }
    return Best;
}

const TOvalButtonsPanel::TRowsFit& TOvalButtonsPanel::RowsFit() const {
    // Fitting measures every name at several sizes: once for each change of
    // what it depends on, not at every layout.
    const QString For = QStringLiteral("%1x%2/%3/%4/%5/%6")
                            .arg(width())
                            .arg(height())
                            .arg(FNButtons)
                            .arg(ButtonWidth)
                            .arg(ToQFont(FFont).toString(), RowNames().join(QChar(0x1F)));
    if (For != FRowsFitFor) {
        FRowsFit = FitRows();
        FRowsFitFor = For;
    }
    return FRowsFit;
}

void TOvalButtonsPanel::LayOutRows() {
    const TRowsFit& Fit = RowsFit();
    QFont Font = ToQFont(FFont);
    Font.setPointSizeF(Fit.PointSize);
    // Shown counts existing buttons, so deleted ones leave no gap in the rows.
    const int Shown = ButtonsOnPanel();
    int N = 0;
    for (int Place = 1; Place <= MaxAnswerButtons; ++Place) {
        TOvalButton* B = Button(Place);
        if (!B)
            continue;
        ++N;
        B->setGeometry(AnswerRowsRect(Fit.Rows, N, Shown, size()));
        // The font is set only when it changed, so a repeated layout does not apply it to every
        // button again.
        if (B->font() != Font || B->FontColor() != FFont.Color)
            B->SetFont(Font, FFont.Color);
    }
}
