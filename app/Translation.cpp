// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Translation.h"

#include "core/InterfaceLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void InstallTranslation(QCoreApplication& Application) {
    const QLocale System = QLocale::system();
    if (System.language() == QLocale::C) {
        SetInterfaceLanguage(QString());
        return;
    }
    Q_INIT_RESOURCE(translations);
    auto* Game = new QTranslator(&Application);
    if (!Game->load(System, QStringLiteral("tandrel"), QStringLiteral("_"),
                    QStringLiteral(":/translations"))) {
        delete Game;
        SetInterfaceLanguage(QStringLiteral("en"));
        return;
    }
    QCoreApplication::installTranslator(Game);
    const QString Language = Game->language().section(QLatin1Char('_'), 0, 0);
    SetInterfaceLanguage(Language);
    // The buttons and captions Qt draws itself; absent unless the system has
    // Qt's translations installed, and then the game's own texts still show.
    auto* Qt = new QTranslator(&Application);
    if (Qt->load(QLocale(Language), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(Qt);
    else
        delete Qt;
}
