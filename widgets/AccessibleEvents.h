// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QAccessibleEvent;

// Tells the desktop's accessibility bridge of Event. Qt passes events on
// only while a screen reader listens; a watcher set here sees every one, so
// tests can hear what a screen reader would.
void TellAccessibility(QAccessibleEvent& Event);
using TAccessibilityWatcher = std::function<void(QAccessibleEvent& Event)>;
void SetAccessibilityWatcher(TAccessibilityWatcher Watcher);
