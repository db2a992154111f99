// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/AccessibleEvents.h"

#include <QAccessible>

namespace {
// Kept as a function-local static, so the watcher exists on first use whatever order other files
// build their statics in.
TAccessibilityWatcher& Watcher() {
    static TAccessibilityWatcher Installed;
    return Installed;
}
} // namespace

// The watcher, when set, hears Event before Qt passes it on as usual.
void TellAccessibility(QAccessibleEvent& Event) {
    if (Watcher())
        Watcher()(Event);
    QAccessible::updateAccessibility(&Event);
}

void SetAccessibilityWatcher(TAccessibilityWatcher Value) {
    Watcher() = std::move(Value);
}
