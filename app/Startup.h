// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/ApplicationInfo.h"

class QApplication;

// The program body: settings store and controller, title, the forms (each
// once), the message loop. Returns the exit code.
int RunTandrel(QApplication& Application);
