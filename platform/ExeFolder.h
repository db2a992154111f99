#pragma once

#include <QString>

// The game folder: the executable's folder, ending in "/". Collections,
// sounds, help, lists, score.dat and registry.db all live here.
QString ExeFolder();

// Tests point the game at a temporary folder; an empty path restores the
// executable's folder.
void SetExeFolder(const QString& Folder);
