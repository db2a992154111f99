// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Graphics.h"
#include "core/StringList.h"
#include "quiz/AnswerRules.h"

#include <array>
#include <functional>
#include <QWidget>

class TOvalButton;

// The answer buttons of a level: one name per button, drawn at random from a
// pool. One button is selected at a time (the name the player is looking
// for); a right answer retires it and the selection moves on to the next
// button still in play.
//
// Laid in rows (OvalRows, the quiz's layout), every button of the level is
// in sight on the panel and shows its whole name: the rows wrap at the
// panel's width, and where the player's width and font leave no room the
// buttons narrow and the names shrink, all alike, down to a readable size.
// The fixed layouts cut each name to the button's width instead.
class TOvalButtonsPanel : public QWidget {
    Q_OBJECT
public:
    using TAllGuessed = std::function<void()>;

    explicit TOvalButtonsPanel(QWidget* Parent = nullptr);
    ~TOvalButtonsPanel() override;

    // Plain fields: the owner sets them, the next layout or drawing uses them.
    int ButtonWidth = 0;
    TOvalDirection OvalDirection = OvalVertical;
    TColor SelectColor = 0;
    TColor DisableColor = 0;
    bool Disappear = false;

    int NButtons() const { return FNButtons; }
    // Replaces every button by Value new ones (0..50; more are cut to 50).
    void SetNButtons(int Value);

    const TStringList& PossibleValuesList() const { return FPossibleValuesList; }
    // A null Value is ignored.
    void SetPossibleValuesList(const TStringList* Value);

    const TStringList& ValueList() const { return FValueList; }
    void SetValueList(const TStringList& Value);

    TColor FaceColor() const { return FFaceColor; }
    void SetFaceColor(TColor Value);

    // The panel's font is the font of its buttons.
    const TFont& Font() const { return FFont; }
    void SetButtonFont(const TFont& Value);

    // Fired once when the last button in play has been retired.
    TAllGuessed OnAllGuessed;

    void Loaded();
    void Resize();
    void GenerateValues(int Count);
    // Names drawn elsewhere (a practice game's own draw) put on the buttons
    // as GenerateValues puts its own: button 1 selected.
    void SetValues(const TStringList& Values);
    QString GetSelectedValue() const;
    void AcceptSelected();
    void HighlightFirst();
    int ButtonIndex(const QObject* Control) const;
    void ButtonClick(QObject* Sender);

    // The button of place 1..50; nullptr for an empty place.
    TOvalButton* Button(int Place) const;
    TOvalButton* SelectedButton() const { return FSelectedButton; }
    // Buttons still on the panel (retired ones included unless they disappeared).
    int ButtonsOnPanel() const;

    // The place of the Number-th button still in play, counted along the
    // row as the player sees it; 0 when there is none.
    int PlaceOfKeyNumber(int Number) const;
    // A key of the answer keys (1..9, then A..Z) chooses its button in play,
    // as a click on it would. False when the key chooses none.
    bool ChooseByKey(int Key);

    // Marks as well as colours: the selected button's thick outline.
    bool ShowMarks() const { return FShowMarks; }
    void SetShowMarks(bool Value);

protected:
    void resizeEvent(QResizeEvent* Event) override;

private:
    TOvalButton* CreateButton();
    void ShowName(TOvalButton* Button, const QString& Name) const;
    void ApplyFont(TOvalButton* Button) const;
    // The rows layout: how the buttons lie and the size their names take.
    struct TRowsFit {
        TAnswerRows Rows;
        double PointSize = 0;
    };
    void LayOutRows();
    const TRowsFit& RowsFit() const;
    TRowsFit FitRows() const;
    // The names the rows are fitted to: all of the level's, so the buttons
    // keep their size as answers are retired.
    QStringList RowNames() const;
    bool InPlay(int Place) const;
    // Tells each button whether it is the selected one and which key
    // chooses it; after every change of the selection or of the buttons.
    void ShowSelection();

    int FNButtons = 0;
    TStringList FPossibleValuesList;
    TStringList FValueList;
    TColor FFaceColor = 0;
    TFont FFont;
    // Places 1..50; index 0 is unused so places keep their numbers.
    std::array<TOvalButton*, MaxAnswerButtons + 1> FButtons{};
    TOvalButton* FSelectedButton = nullptr;
    bool FShowMarks = false;
    // The last fit of the rows and what it was made for.
    mutable TRowsFit FRowsFit;
    mutable QString FRowsFitFor;
};
