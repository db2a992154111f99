#pragma once

#include <functional>
#include <QString>

enum TMessageBoxButtons { MB_OK = 0, MB_OKCANCEL = 1 };
enum TModalResult { IDOK = 1, IDCANCEL = 2 };

// A message box without owner window: OK alone, or OK and Cancel. Returns
// IDOK or IDCANCEL; closing the box counts as Cancel (or OK when it is the
// only button).
int MessageBox(const QString& Text, const QString& Caption, int Buttons);

// Tests answer boxes without a modal loop: the responder sees every box and
// returns the button pressed. An empty responder brings back the real boxes.
using TMessageBoxResponder =
    std::function<int(const QString& Text, const QString& Caption, int Buttons)>;
void SetMessageBoxResponder(TMessageBoxResponder Responder);
