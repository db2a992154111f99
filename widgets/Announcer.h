// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>

// Tells a screen reader what happened where nothing takes the focus: a right
// or wrong answer, time running out, the end of a game. It takes no room
// and shows nothing; each announcement becomes its accessible name, and it
// appears anew as a notification, which screen readers speak at once
// whatever has the focus.
class TAnnouncer : public QWidget {
    Q_OBJECT

public:
    explicit TAnnouncer(QWidget* Parent = nullptr);

    void Announce(const QString& Text);
    // The last announcement.
    const QString& Text() const { return FText; }

    QSize sizeHint() const override { return QSize(0, 0); }

private:
    QString FText;
};
