// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/OwnFolder.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
bool IsOwnedFolder(const struct stat& Info) {
    return S_ISDIR(Info.st_mode) && Info.st_uid == ::geteuid();
}

// Through a handle on the very folder that was checked: a name swapped for
// a link in between does not lead the change elsewhere.
bool KeepToOwner(int Folder, mode_t Mode) {
    const int Handle = ::openat(Folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (Handle < 0)
        return false;
    const bool Done = ::fchmod(Handle, Mode & S_IRWXU) == 0;
    ::close(Handle);
    return Done;
}
} // namespace

TOwnFolder MakeOwnFolder(const QByteArray& Folder) {
    if (::mkdir(Folder.constData(), 0700) != 0 && errno != EEXIST)
        return TOwnFolder::NotMade;
    // O_PATH: a folder without read rights for its owner is still looked at.
    const int Handle = ::open(Folder.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (Handle < 0)
        return errno == ENOENT ? TOwnFolder::NotMade : TOwnFolder::Refused;
    struct stat Info;
    TOwnFolder Result = TOwnFolder::Refused;
    if (::fstat(Handle, &Info) == 0 && IsOwnedFolder(Info) &&
        ((Info.st_mode & (S_IRWXG | S_IRWXO)) == 0 || KeepToOwner(Handle, Info.st_mode)))
        Result = TOwnFolder::Ready;
    ::close(Handle);
    return Result;
}

bool IsOwnFolder(const QByteArray& Folder) {
    struct stat Info;
    return ::lstat(Folder.constData(), &Info) == 0 && IsOwnedFolder(Info) &&
           (Info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}
