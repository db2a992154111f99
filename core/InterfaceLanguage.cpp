// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/InterfaceLanguage.h"

namespace {
// A function-local static, so the code exists from the first call and starts empty.
QString& Language() {
    static QString Current;
    return Current;
}
} // namespace

QString InterfaceLanguage() {
    return Language();
}

void SetInterfaceLanguage(const QString& NewLanguage) {
    Language() = NewLanguage;
}
