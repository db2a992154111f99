/*
 * Answers the game folder, always ending in "/": a test override when one is set, otherwise the
 * executable's folder; both paths go through WithSlash.
 */
#include "platform/ExeFolder.h"

#include <QCoreApplication>

namespace {
QString& Override() {
    static QString Folder;
    return Folder;
}

QString WithSlash(QString Folder) {
    if (!Folder.endsWith(QLatin1Char('/')))
        Folder += QLatin1Char('/');
    return Folder;
}
} // namespace

QString ExeFolder() {
    if (!Override().isEmpty())
        return Override();
    return WithSlash(QCoreApplication::applicationDirPath());
}

void SetExeFolder(const QString& Folder) {
    Override() = Folder.isEmpty() ? QString() : WithSlash(Folder);
}
