// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;

// Shows the interface in the system's language when the game ships it
// (tandrel_<lang>.qm, built into the program), with Qt's own texts
// (standard dialogs) in the same language when those are installed. Under an
// English or C locale nothing is loaded and every text is the program's own.
// Sets InterfaceLanguage() for captions in that language.
void InstallTranslation(QCoreApplication& Application);
