// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/PlainFile.h"

#include "core/FileNames.h"

#include <cerrno>
#include <fcntl.h>
#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

int OpenPlainFileHandle(const QByteArray& Path, TLinks Links, struct stat* Info) {
    const bool Follow = Links == TLinks::Follow;
    // Asked first by name, so that no device is ever opened.
    struct stat Named;
    // stat or lstat as Links asks: with Refuse, a link at the name is not a regular file under
    // lstat and is turned away here.
    if ((Follow ? ::stat(Path.constData(), &Named) : ::lstat(Path.constData(), &Named)) != 0 ||
        !S_ISREG(Named.st_mode))
        return -1;
    // Without waiting: what stands there now may have become a pipe.
    const int Flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (Follow ? 0 : O_NOFOLLOW);
    // The open is retried while a signal interrupts it; any other failure gives -1.
    int Handle = -1;
    do
        Handle = ::open(Path.constData(), Flags);
    while (Handle < 0 && errno == EINTR);
    if (Handle < 0)
        return -1;
    // With no Info from the caller, fstat still needs somewhere to write.
    struct stat Opened;
    struct stat& Checked = Info ? *Info : Opened;
    // The second check is on the handle itself. Only a plain file has its flags read, and
    // O_NONBLOCK is then cleared so reads block as usual.
    const int Status =
        ::fstat(Handle, &Checked) == 0 && S_ISREG(Checked.st_mode) ? ::fcntl(Handle, F_GETFL) : -1;
    if (Status < 0 || ::fcntl(Handle, F_SETFL, Status & ~O_NONBLOCK) != 0) {
        ::close(Handle);
        return -1;
    }
    return Handle;
}

bool OpenPlainFile(QFile& File, const QString& Path, TLinks Links) {
    const int Handle = OpenPlainFileHandle(NativePath(Path), Links);
    if (Handle < 0)
        return false;
    // Only a successful open hands the handle to QFile to close later; after a failure it is still
    // ours, so it is closed here.
    if (!File.open(Handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(Handle);
        return false;
    }
    return true;
}

bool IsPlainFile(const QString& Path, TLinks Links) {
    // Opening is the check; the handle is closed at once and only the answer is kept.
    const int Handle = OpenPlainFileHandle(NativePath(Path), Links);
    if (Handle < 0)
        return false;
    ::close(Handle);
    return true;
}
