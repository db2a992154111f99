#pragma once

// Shows the game's message boxes as Qt dialogs from now on.
void InstallQtMessageBoxes();
