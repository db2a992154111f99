// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Exceptions.h"

#include "core/MessageBox.h"

#include <QCoreApplication>

// The UTF-8 copy is made once here, so what() can hand out a pointer that lives as long as the
// exception.
Exception::Exception(const QString& Message) : FMessage(Message), FUtf8(Message.toUtf8()) {}

void HandleException(const std::exception& E) {
    const auto* Own = dynamic_cast<const Exception*>(&E);
    // The game's own errors keep their text as given; any other exception's what() is read as
    // local 8-bit text.
    const QString Text = Own ? Own->Message() : QString::fromLocal8Bit(E.what());
    MessageBox(Text, QCoreApplication::applicationName(), MB_OK);
}

void HandleUnknownException() {
    MessageBox(QCoreApplication::translate("Exceptions", "Unknown error"),
               QCoreApplication::applicationName(), MB_OK);
}
