// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ExeFolder.h"

#include "core/OwnFolder.h"
#include "core/PlayerNotice.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <unistd.h>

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

// The executable's path as the system holds it: bytes, not text.
QByteArray NativeExecutablePath() {
    QByteArray Path(4096, '\0');
    const ssize_t Length = ::readlink("/proc/self/exe", Path.data(), std::size_t(Path.size()));
    if (Length <= 0 || Length >= Path.size())
        return QByteArray();
    Path.truncate(Length);
    return Path;
}

bool IsPlainText(const QByteArray& Native) {
    return QFile::encodeName(QFile::decodeName(Native)) == Native;
}

// Qt names files by text, so a folder whose path is not UTF-8 (unpacked from
// an old archive) cannot be opened by its own path. The game then reaches it
// through a link with a text name in the player's private runtime folder;
// the link is the same for every run from that folder.
QString LinkToFolder(const QByteArray& NativeFolder) {
    const QString Runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (Runtime.isEmpty())
        return QString();
    const QString Link =
        Runtime + QStringLiteral("/tandrel-") +
        QString::fromLatin1(
            QCryptographicHash::hash(NativeFolder, QCryptographicHash::Sha1).toHex().left(16));
    const QByteArray NativeLink = QFile::encodeName(Link);
    QByteArray Target(4096, '\0');
    const ssize_t Length =
        ::readlink(NativeLink.constData(), Target.data(), std::size_t(Target.size()));
    if (Length > 0 && Target.left(Length) == NativeFolder)
        return Link;
    // Made under a temporary name and renamed over: a second game starting
    // at the same moment never sees a half-made link.
    const QByteArray Temporary = NativeLink + '.' + QByteArray::number(qint64(::getpid()));
    ::unlink(Temporary.constData());
    if (::symlink(NativeFolder.constData(), Temporary.constData()) != 0)
        return QString();
    if (::rename(Temporary.constData(), NativeLink.constData()) != 0) {
        ::unlink(Temporary.constData());
        return QString();
    }
    return Link;
}

// Read once from the system, never from Qt: the folder must not change
// during a run, and the last steps of a run (recording the player) may come
// when Qt can no longer name it. A folder whose path is not UTF-8 is reached
// through a link with a text name.
QString FindExeFolder() {
    const QByteArray Native = NativeExecutablePath();
    if (Native.isEmpty())
        return WithSlash(QCoreApplication::applicationDirPath());
    const QByteArray NativeFolder = Native.left(Native.lastIndexOf('/'));
    if (IsPlainText(NativeFolder))
        return WithSlash(QFile::decodeName(NativeFolder));
    const QString Link = LinkToFolder(NativeFolder);
    return WithSlash(Link.isEmpty() ? QFile::decodeName(NativeFolder) : Link);
}
} // namespace

QString ExeFolder() {
    if (!Override().isEmpty())
        return Override();
    static const QString Folder = FindExeFolder();
    return Folder;
}

namespace {
// Whether a file can be made in Folder, asked by making one: the access
// rights say yes on a read-only mount, and say yes to root everywhere.
bool TakesNewFiles(const QString& Folder) {
    QTemporaryFile Probe(Folder + QStringLiteral(".tandrel-write-test-XXXXXX"));
    return Probe.open();
}

// The settings store and the journal tell their refused saves under these
// topics; the player told why nothing is kept hears nothing more of them.
void TellOwnFolderRefused(const QString& Folder) {
    TellPlayerOnce({QStringLiteral("own folder refused"), QStringLiteral("settings not kept"),
                    QStringLiteral("journal")},
                   QCoreApplication::translate(
                       "UserFolder",
                       "%1 is not a folder of your own (it is a link, a file, or another "
                       "user's folder), so the game keeps nothing there. It runs on default "
                       "settings, and what you change is not kept. Move it aside, and the "
                       "next start makes a new folder of your own.")
                       .arg(QDir::toNativeSeparators(Folder)));
}

// $XDG_DATA_HOME/tandrel/, made if missing; empty when it cannot be made or
// must not be used. Only its owner may look in: it holds the player's name,
// scores and pictures. One that stands as a link, or as another user's
// folder, would hand all that to someone else: it is refused.
QString MadeOwnFolder() {
    const QString DataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (DataHome.isEmpty() || !QDir().mkpath(DataHome))
        return QString();
    const QString Folder = WithSlash(DataHome) + QStringLiteral("tandrel/");
    switch (MakeOwnFolder(QFile::encodeName(Folder.chopped(1)))) {
    case TOwnFolder::Ready:
        return TakesNewFiles(Folder) ? Folder : QString();
    case TOwnFolder::Refused:
        TellOwnFolderRefused(Folder);
        return QString();
    case TOwnFolder::NotMade:
        break;
    }
    return QString();
}

QString ChooseUserFolder(const QString& GameFolder) {
    if (TakesNewFiles(GameFolder))
        return GameFolder;
    const QString Own = MadeOwnFolder();
    // With nowhere to write, the game folder is named in what the player is
    // told: it is where the game looked first.
    return Own.isEmpty() ? GameFolder : Own;
}

struct TUserFolderChoice {
    QString GameFolder;
    QString Folder;
};

TUserFolderChoice& UserFolderChoice() {
    static TUserFolderChoice Choice;
    return Choice;
}
} // namespace

QString UserFolder() {
    TUserFolderChoice& Choice = UserFolderChoice();
    const QString GameFolder = ExeFolder();
    // Once a run: a folder that turns read-only while the game runs is told
    // of as settings not kept; the player's files do not move mid-game.
    if (Choice.GameFolder != GameFolder) {
        Choice.GameFolder = GameFolder;
        Choice.Folder = ChooseUserFolder(GameFolder);
    }
    return Choice.Folder;
}

bool UsesOwnUserFolder() {
    return UserFolder() != ExeFolder();
}

void SetExeFolder(const QString& Folder) {
    Override() = Folder.isEmpty() ? QString() : WithSlash(Folder);
    UserFolderChoice() = TUserFolderChoice();
    if (!Folder.isEmpty())
        UserFolder();
}

QString ExecutableName() {
    const QByteArray Native = NativeExecutablePath();
    return QFileInfo(Native.isEmpty() ? QCoreApplication::applicationFilePath()
                                      : QFile::decodeName(Native))
        .fileName();
}
