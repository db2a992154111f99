// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/PlayerNotice.h"

#include "core/MessageBox.h"

#include <QCoreApplication>
#include <QSet>

namespace {
QSet<QString>& Told() {
    static QSet<QString> Topics;
    return Topics;
}
} // namespace

void TellPlayerOnce(const QString& Topic, const QString& Text) {
    // "journal: held" belongs to "journal": a player told that nothing of
    // theirs is kept hears no more of the journal's own troubles.
    const QString Family = Topic.section(QLatin1Char(':'), 0, 0);
    if (Told().contains(Topic) || Told().contains(Family))
        return;
    // Marked first: the box runs a nested event loop, and whatever runs in
    // it must not show the same message again.
    Told().insert(Topic);
    MessageBox(Text, QCoreApplication::applicationName(), MB_OK);
}

void TellPlayerOnce(const QStringList& Topics, const QString& Text) {
    if (Topics.isEmpty() || Told().contains(Topics.first()))
        return;
    for (const QString& Topic : Topics)
        Told().insert(Topic);
    MessageBox(Text, QCoreApplication::applicationName(), MB_OK);
}

void ForgetToldTopics() {
    Told().clear();
}
