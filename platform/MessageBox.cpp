/*
 * Shows a modal message box, or hands it to a test responder kept in a function-local static;
 * while a responder is set it answers every box and no dialog opens.
 */
#include "platform/MessageBox.h"

#include <QMessageBox>

namespace {
TMessageBoxResponder& Responder() {
    static TMessageBoxResponder Instance;
    return Instance;
}
} // namespace

void SetMessageBoxResponder(TMessageBoxResponder NewResponder) {
    Responder() = std::move(NewResponder);
}

int MessageBox(const QString& Text, const QString& Caption, int Buttons) {
    if (Responder())
        return Responder()(Text, Caption, Buttons);

    QMessageBox Box;
    Box.setWindowTitle(Caption);
    // Texts can carry player names and file contents: never rich text.
    Box.setTextFormat(Qt::PlainText);
    Box.setText(Text);
    if (Buttons == MB_OKCANCEL) {
        Box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        Box.setDefaultButton(QMessageBox::Ok);
        Box.setEscapeButton(QMessageBox::Cancel);
    } else {
        Box.setStandardButtons(QMessageBox::Ok);
        Box.setEscapeButton(QMessageBox::Ok);
    }
    // Closing the box fires the escape button, so it gives IDCANCEL with two buttons and IDOK with
    // OK alone; any Buttons value other than MB_OKCANCEL gets OK alone.
    return Box.exec() == QMessageBox::Ok ? IDOK : IDCANCEL;
}
