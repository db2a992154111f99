#include "widgets/QtMessageBox.h"

#include "core/MessageBox.h"

#include <QMessageBox>

namespace {
int ShowQtMessageBox(const QString& Text, const QString& Caption, int Buttons) {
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
    return Box.exec() == QMessageBox::Ok ? IDOK : IDCANCEL;
}
} // namespace

void InstallQtMessageBoxes() {
    SetMessageBoxPresenter(ShowQtMessageBox);
}
