// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Graphics.h"
#include "widgets/AnswerMarks.h"

#include <functional>
#include <QAbstractButton>
#include <QFont>
#include <QString>

class QObject;
class QPainter;

// A button painted as an oval in a face colour of the player's choosing: the
// answer buttons of the quiz and the sample in the options dialog. It takes
// focus like any button and is pressed with the mouse (inside the oval only),
// Space, Enter or Return.
class TOvalButton : public QAbstractButton {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(QObject* Sender)>;

    explicit TOvalButton(QWidget* Parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString& Value);

    // The hint is the tooltip while ShowHint is on. It comes from picture
    // names, so it is always shown as plain text.
    QString Hint() const { return FHint; }
    void SetHint(const QString& Value);
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool Value);

    // Face colour; setting it repaints the button.
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);

    // The caption font and its colour.
    void SetFont(const QFont& Font, TColor FontColor);
    TColor FontColor() const { return FFontColor; }

    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool Value) { setEnabled(Value); }

    // The one answer of its panel the player is looking for. Told to screen
    // readers as checked and selected; shown by colour alone unless the
    // player asked for marks.
    bool Selected() const { return FSelected; }
    void SetSelected(bool Value);
    // A button one of whose group is selected at a time (the answers), not a
    // plain push button (the sample in the options dialog).
    bool Selectable() const { return FSelectable; }
    void SetSelectable(bool Value) { FSelectable = Value; }
    // Marks as well as colours: a selected button gets a thick outline, and
    // a badge tells a right or wrong answer by shape.
    bool ShowMarks() const { return FShowMarks; }
    void SetShowMarks(bool Value);
    TAnswerBadge Badge() const { return FBadge; }
    void SetBadge(TAnswerBadge Value);
    // Where the badge is drawn.
    QRect BadgeRect() const;
    // The key that chooses this button during a level, told to screen
    // readers; empty for none.
    const QString& KeyName() const { return FKeyName; }
    void SetKeyName(const QString& Value) { FKeyName = Value; }

    // Fired with this button as Sender on every activation.
    TNotifyEvent OnClick;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Whether Caption shows whole on a button of Size in Font: broken into
    // lines between words only, every line within the oval. A caption that
    // does not is drawn as far as it goes, its last line ending in "…".
    static bool CaptionFits(const QString& Caption, const QFont& Font, const QSize& Size);
    // The same for this button as it is now.
    bool CaptionShownWhole() const;

protected:
    void paintEvent(QPaintEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    bool hitButton(const QPoint& Pos) const override;
    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;

private:
    void UpdateToolTip();
    void FireClick();
    QRectF OvalRect() const;
    void PaintSelectedOutline(QPainter& Painter, const QRectF& Oval);

    QString FHint;
    bool FShowHint = false;
    TColor FColor = clBtnFace;
    TColor FFontColor = clBlack;
    bool FHovered = false;
    bool FSelected = false;
    bool FSelectable = false;
    bool FShowMarks = false;
    TAnswerBadge FBadge = TAnswerBadge::None;
    QString FKeyName;
};
