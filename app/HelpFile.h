// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The help that Help › Contents opens: the compiled help and the same pages
// joined into one HTML file, for desktops without a viewer of compiled help.
struct THelpFiles {
    QString Chm;
    QString Html;
};

// The help in the interface language ("de": Tandrel.de.chm and
// Tandrel.de.html) when Folder holds it, else the English help
// (Tandrel.chm, Tandrel.html). Folder ends in "/".
THelpFiles HelpFilesFor(const QString& Folder, const QString& Language);
