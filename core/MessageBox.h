// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <QString>

enum TMessageBoxButtons { MB_OK = 0, MB_OKCANCEL = 1 };
enum TModalResult { IDOK = 1, IDCANCEL = 2 };

// A message box without owner window: OK alone, or OK and Cancel. Returns
// IDOK or IDCANCEL; closing the box counts as Cancel (or OK when it is the
// only button).
int MessageBox(const QString& Text, const QString& Caption, int Buttons);

// Who shows the box. The logic layers only ask; the program installs the
// windowed presenter at start-up (InstallQtMessageBoxes in widgets/).
// Without one, the text goes to the log and the answer is the one that does
// nothing: OK for a notice, Cancel for a question.
using TMessageBoxPresenter =
    std::function<int(const QString& Text, const QString& Caption, int Buttons)>;
void SetMessageBoxPresenter(TMessageBoxPresenter Presenter);

// Tests answer boxes without a modal loop: the responder sees every box and
// returns the button pressed; it goes before the presenter. An empty
// responder brings back the presenter.
using TMessageBoxResponder = TMessageBoxPresenter;
void SetMessageBoxResponder(TMessageBoxResponder Responder);
