// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Startup.h"

#include <QApplication>

#if defined(__SANITIZE_ADDRESS__)
// The menu bar asks the session bus for a global menu; Qt's bus thread
// leaves libdbus's read buffer of a message in flight when the process ends.
// That block is libdbus's, not the game's: the leak check of a sanitizer
// build passes over it and still reports every other.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
#endif

int main(int argc, char* argv[]) {
    QApplication Application(argc, argv);
    return RunTandrel(Application);
}
