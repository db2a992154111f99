#pragma once

#include "platform/Graphics.h"

#include <functional>
#include <QString>

// S becomes Count blanks; empty for Count <= 0.
void BlankString(int Count, QString& S);

int Min(int A, int B);
int Max(int A, int B);

// bold 1, italic 2, underline 4, strike-out 8; other bits are ignored.
int FontStyleToInt(TFontStyles Style);
TFontStyles IntToFontStyle(int Value);

// Opens a file or address with the desktop's default action. False when the
// desktop has no program for it, so the caller can tell the player where to
// look instead.
bool ShellOpen(const QString& Target);

// Plays a WAV file and returns at once; a new sound cuts off the one still
// playing, a missing file beeps.
void PlaySoundAsync(const QString& FileName);

// Tests watch what would be opened or played instead of opening it.
// The shell hook answers whether the target opened.
using TShellOpenHook = std::function<bool(const QString& Target)>;
void SetShellOpenHook(TShellOpenHook Hook);
using TPlaySoundHook = std::function<void(const QString& FileName)>;
void SetPlaySoundHook(TPlaySoundHook Hook);
