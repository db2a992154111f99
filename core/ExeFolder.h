#pragma once

#include <QString>

// The game folder: the executable's folder, ending in "/". Collections,
// sounds, help, lists, score.dat and registry.db all live here. A folder
// whose path is not UTF-8 is given as a link to it with a UTF-8 name.
QString ExeFolder();

// The executable's file name, also when its folder's path is not UTF-8.
QString ExecutableName();

// Tests point the game at a temporary folder; an empty path restores the
// executable's folder.
void SetExeFolder(const QString& Folder);
