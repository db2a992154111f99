// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The language the interface is shown in, as a two-letter code ("de"), or
// empty when it is the program's own English under a C locale. Set once at
// start-up, where the translation is chosen; collections may carry captions
// in that language (index.de.txt beside index.txt).
QString InterfaceLanguage();
void SetInterfaceLanguage(const QString& Language);
