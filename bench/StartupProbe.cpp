// SPDX-License-Identifier: GPL-3.0-or-later
// The game's own start-up, ended right after the main window is first
// painted; lives beside the game so it runs on the same game folder.

#include "app/Startup.h"
#include "bench/FirstShowQuit.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication Application(argc, argv);
    TFirstShowQuit Quit(Application);
    return RunTandrel(Application);
}
