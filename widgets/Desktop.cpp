// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/Desktop.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace {
// Empty until SetShellOpenHook is called; while empty, ShellOpen goes to the desktop.
TShellOpenHook& ShellHook() {
    static TShellOpenHook Hook;
    return Hook;
}

// An absolute path becomes a file URL; anything else, relative paths too, is parsed as a URL in
// tolerant mode.
QUrl TargetUrl(const QString& Target) {
    if (QFileInfo(Target).isAbsolute())
        return QUrl::fromLocalFile(Target);
    return QUrl(Target, QUrl::TolerantMode);
}
} // namespace

void SetShellOpenHook(TShellOpenHook Hook) {
    ShellHook() = std::move(Hook);
}

// A hook that is set replaces opening entirely and its answer is returned.
bool ShellOpen(const QString& Target) {
    if (ShellHook())
        return ShellHook()(Target);
    return QDesktopServices::openUrl(TargetUrl(Target));
}
