// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/HelpFile.h"

#include "app/ApplicationInfo.h"

#include <QFileInfo>

namespace {
THelpFiles HelpNamed(const QString& Base) {
    return {Base + QStringLiteral(".chm"), Base + QStringLiteral(".html")};
}
} // namespace

THelpFiles HelpFilesFor(const QString& Folder, const QString& Language) {
    const QString English = Folder + QString::fromLatin1(ApplicationTitle);
    if (!Language.isEmpty() && Language != QLatin1String("en")) {
        // Either form will do: the one missing is not looked for in English.
        const THelpFiles Translated = HelpNamed(English + QLatin1Char('.') + Language);
        if (QFileInfo::exists(Translated.Chm) || QFileInfo::exists(Translated.Html))
            return Translated;
    }
    return HelpNamed(English);
}
