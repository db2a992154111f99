#pragma once

#include "core/Graphics.h"

#include <functional>
#include <QAbstractButton>
#include <QFont>
#include <QString>

class QObject;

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

    // Fired with this button as Sender on every activation.
    TNotifyEvent OnClick;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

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

    QString FHint;
    bool FShowHint = false;
    TColor FColor = clBtnFace;
    TColor FFontColor = clBlack;
    bool FHovered = false;
};

// Text shown in a tooltip exactly as written: markup characters stay
// characters, line breaks stay line breaks.
QString PlainToolTip(const QString& Text);
