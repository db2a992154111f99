// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/MessageBox.h"

#include <QDebug>

namespace {
// Each holder is a function-local static, so a setter called during start-up finds it built; an
// empty std::function tests false below, which is how clearing one hands boxes on.
TMessageBoxResponder& Responder() {
    static TMessageBoxResponder Instance;
    return Instance;
}

TMessageBoxPresenter& Presenter() {
    static TMessageBoxPresenter Instance;
    return Instance;
}
} // namespace

void SetMessageBoxResponder(TMessageBoxResponder NewResponder) {
    Responder() = std::move(NewResponder);
}

void SetMessageBoxPresenter(TMessageBoxPresenter NewPresenter) {
    Presenter() = std::move(NewPresenter);
}

int MessageBox(const QString& Text, const QString& Caption, int Buttons) {
    if (Responder())
        return Responder()(Text, Caption, Buttons);
    if (Presenter())
        return Presenter()(Text, Caption, Buttons);
    qWarning().noquote() << Caption + QStringLiteral(": ") + Text;
    // Any Buttons value other than MB_OKCANCEL, MB_OK (0) or an unknown 5 alike, is answered IDOK.
    return Buttons == MB_OKCANCEL ? IDCANCEL : IDOK;
}
