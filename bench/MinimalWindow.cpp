// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for start-up: the least a Qt Widgets program does to show
// one window.

#include "bench/FirstShowQuit.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication Application(argc, argv);
    TFirstShowQuit Quit(Application);
    QWidget Window;
    Window.resize(800, 600);
    Window.show();
    return Application.exec();
}
