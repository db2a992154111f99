// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <QLabel>

// A label that works as a link: a hand cursor over it, a click runs OnClick.
// It also takes the keyboard focus (Tab) and runs OnClick on Space or Enter,
// so a dialog whose link opens something stays usable without a mouse. Its
// text is always plain text.
class TLinkLabel : public QLabel {
    Q_OBJECT

public:
    explicit TLinkLabel(const QString& Text, QWidget* Parent = nullptr);

    std::function<void(QObject* Sender)> OnClick;

    // The label's text colour.
    void SetTextColor(const QColor& Color);

protected:
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;

private:
    void Click();
};
