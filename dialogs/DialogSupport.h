#pragma once

#include "widgets/QtGraphics.h"

#include <QFont>
#include <QRect>
#include <QString>

class QDialog;
class QLabel;
class QPushButton;
class QWidget;

// Shared look of the game's dialogs: they are laid out in pixels for an
// 8-point Arial, keep a fixed frame, and show their buttons with glyphs.

// The font the dialogs are laid out for.
QFont DialogFont();

// A dialog frame that cannot be resized, with the given client size.
void SetFixedDialogFrame(QDialog* Dialog, int ClientWidth, int ClientHeight);

// Moves a top-level window so that it lies on the screen it is on (or the
// primary screen), as far as it fits. A stored position from a screen that
// is gone, or a designed one partly off the screen, would hide its controls.
void KeepOnScreen(QWidget* Window);

// A dialog's position as the player left it, kept per player in the section
// "Forms" as Prefix + "Left" and Prefix + "Top" ("ColorLeft", "ColorTop");
// restoring keeps the dialog on the screen.
void RestoreFormPosition(QWidget* Window, const QString& Prefix);
void SaveFormPosition(const QWidget* Window, const QString& Prefix);

QLabel* MakeLabel(QWidget* Parent, const QString& Name, const QString& Text, const QRect& Bounds);

enum class TGlyph { None, Ok, Cancel, Close };
QPushButton* MakeButton(QWidget* Parent, const QString& Name, const QString& Text,
                        const QRect& Bounds, TGlyph Glyph = TGlyph::None);

// Shows a dialog without making it modal; when it is already open it comes
// to the front instead, so there is only ever the one.
void ShowModeless(QWidget* Dialog);
