// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Ends the process as soon as its first window has been painted, so a
// launcher can time a start-up as a whole process. The painting of the
// window and all its children finishes before the queued exit runs.

#include <cstdio>
#include <cstdlib>
#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

class TFirstShowQuit : public QObject {
public:
    explicit TFirstShowQuit(QApplication& Application) {
        Application.installEventFilter(this);
        // A start-up that never shows a window must not hang the benchmark.
        QTimer::singleShot(120000, [] { std::_Exit(3); });
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (!FQuitting && Event->type() == QEvent::Paint) {
            auto* Widget = qobject_cast<QWidget*>(Watched);
            if (Widget && Widget->isWindow() && Widget->isVisible()) {
                FQuitting = true;
                QMetaObject::invokeMethod(
                    qApp,
                    [] {
                        std::fflush(stdout);
                        std::_Exit(0);
                    },
                    Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    bool FQuitting = false;
};
