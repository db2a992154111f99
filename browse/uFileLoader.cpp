// SPDX-License-Identifier: GPL-3.0-or-later
#include "browse/uFileLoader.h"

#include "core/ExeFolder.h"
#include "core/FileNames.h"

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <QFile>
#include <QFileInfo>
#include <set>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

struct TEntry {
    QString Name;
    QString SortKey;
    QByteArray Native;
    bool Remember = false;
    bool IsFolder = false;
    // A folder's device and inode, for the cycle guard of a recursive walk.
    bool Identified = false;
    dev_t Device = 0;
    ino_t Inode = 0;
};

bool IsDotEntry(const char* Name) {
    return Name[0] == '.' && (Name[1] == 0 || (Name[1] == '.' && Name[2] == 0));
}

// Most names on disk are plain ASCII, which reads the same in every
// encoding; only the others go through the decoder.
QString DecodeEntryName(const char* Name, bool& Remember) {
    const qsizetype Size = qsizetype(std::strlen(Name));
    const bool Ascii = std::all_of(Name, Name + Size, [](char C) { return uchar(C) < 0x80; });
    if (Ascii) {
        Remember = false;
        return QString::fromLatin1(Name, Size);
    }
    return DecodeFileName(QByteArray::fromRawData(Name, Size), Remember);
}

// Looked up beside the open folder handle: links are followed, as opening
// the entry would, and the folder's path is not walked again for each one.
bool StatEntry(DIR* Handle, const char* Name, struct stat& Info) {
    return ::fstatat(::dirfd(Handle), Name, &Info, 0) == 0;
}

// Names that are not UTF-8 are remembered with their bytes so they can be
// opened; one that reads the same as a UTF-8 sibling is left out, or both
// would lead to the same file.
void RememberNativeNames(const QString& Dir, const QByteArray& NativeDir,
                         std::vector<TEntry>& Entries) {
    const bool AnyNative =
        std::any_of(Entries.begin(), Entries.end(), [](const TEntry& E) { return E.Remember; });
    std::set<QString> Plain;
    // One path, refilled for every entry: a folder of thousands of pictures
    // asks without building a new string for each.
    QString Path = Dir;
    for (const TEntry& Entry : Entries)
        if (!Entry.Remember) {
            Path.truncate(Dir.size());
            Path += Entry.Name;
            ForgetNativePath(Path);
            if (AnyNative)
                Plain.insert(Entry.Name);
        }
    if (!AnyNative)
        return;
    std::erase_if(Entries, [&](const TEntry& E) { return E.Remember && Plain.count(E.Name); });
    for (const TEntry& Entry : Entries)
        if (Entry.Remember)
            RememberNativePath(Dir + Entry.Name, NativeDir + Entry.Native);
}

// The folder's entries, read whole before any event fires: the folder handle
// is closed again before a handler can raise, and a deep walk never holds
// more than one handle open.
// With Identify, each folder also carries its device and inode.
std::vector<TEntry> ReadEntries(const QString& Dir, bool Identify) {
    std::vector<TEntry> Entries;
    const QByteArray Native = NativePath(Dir);
    DIR* Handle = ::opendir(Native.constData());
    if (!Handle)
        return Entries;
    while (const dirent* Item = ::readdir(Handle)) {
        if (IsDotEntry(Item->d_name))
            continue;
        TEntry Entry;
        Entry.Name = DecodeEntryName(Item->d_name, Entry.Remember);
        if (Entry.Remember)
            Entry.Native = QByteArray(Item->d_name);
        Entry.SortKey = Entry.Name.toCaseFolded();
        // The kind the folder listing already knows saves a status call per
        // file; only links and file systems that do not tell need one.
        const bool KindUnknown = Item->d_type == DT_LNK || Item->d_type == DT_UNKNOWN;
        if (KindUnknown || (Identify && Item->d_type == DT_DIR)) {
            struct stat Info;
            if (StatEntry(Handle, Item->d_name, Info)) {
                Entry.IsFolder = S_ISDIR(Info.st_mode);
                Entry.Identified = true;
                Entry.Device = Info.st_dev;
                Entry.Inode = Info.st_ino;
            } else {
                Entry.IsFolder = Item->d_type == DT_DIR;
            }
        } else {
            Entry.IsFolder = Item->d_type == DT_DIR;
        }
        Entries.push_back(std::move(Entry));
    }
    ::closedir(Handle);
    RememberNativeNames(Dir, Native, Entries);
    // The listing comes in whatever order the file system keeps; players
    // expect their collections and pictures in name order.
    std::sort(Entries.begin(), Entries.end(), [](const TEntry& A, const TEntry& B) {
        const int Order = QString::compare(A.SortKey, B.SortKey);
        return Order != 0 ? Order < 0 : A.Name < B.Name;
    });
    return Entries;
}

} // namespace

// The folders entered by one recursive walk, by device and inode, so a link
// back up the tree cannot send the walk round in circles.
struct TFileLoader::TVisited {
    std::set<std::pair<dev_t, ino_t>> Folders;

    // True when Dir had not been entered yet (and records it).
    bool Enter(const QString& Dir) {
        struct stat Info;
        if (::stat(NativePath(Dir).constData(), &Info) != 0)
            return true;
        return Folders.insert({Info.st_dev, Info.st_ino}).second;
    }
    // The same for a subfolder identified when its parent was listed.
    bool Enter(const TEntry& Folder) {
        return !Folder.Identified || Folders.insert({Folder.Device, Folder.Inode}).second;
    }
};

void TFileLoader::LoadDirectory(const QString& DirPath) {
    TVisited Visited;
    if (Recursive)
        Visited.Enter(DirPath);
    Walk(DirPath, Visited);
}

void TFileLoader::Walk(const QString& Dir, TVisited& Visited) {
    for (const TEntry& Entry : ReadEntries(Dir, Recursive)) {
        if (Entry.IsFolder) {
            if (Entry.Name.startsWith(QLatin1String(CopyInProgressPrefix)))
                continue;
            if (Recursive && !Visited.Enter(Entry))
                continue;
            const QString SubDir = Dir + Entry.Name + QLatin1Char('/');
            if (OnDirectoryFound)
                OnDirectoryFound(SubDir);
            if (Recursive)
                Walk(SubDir, Visited);
        } else if (OnFileFound && IsListedFileName(Entry.Name)) {
            OnFileFound(Dir, Entry.Name);
        }
    }
    if (OnDirectoryDone)
        OnDirectoryDone(Dir);
}

bool TFileLoader::HasListedExtension(const QString& Path) const {
    return IsListedFileName(QFileInfo(Path).fileName());
}

bool TFileLoader::IsListedFileName(QStringView FileName) const {
    if (!Extensions)
        return false;
    if (ExtensionRule == TExtensionRule::LastDotAnyCase) {
        // A hidden file is no picture of the collection ("._cat.jpg" is
        // what a Mac leaves beside a copied "cat.jpg"); a name that is only
        // an extension (".jpg") was always listed, and still is, so every
        // file the old rule lists this one lists too.
        const qsizetype Dot = FileName.lastIndexOf(QLatin1Char('.'));
        if (Dot < 0 || (Dot > 0 && FileName.startsWith(QLatin1Char('.'))))
            return false;
        const QStringView Extension = FileName.mid(Dot);
        for (int I = 0; I < Extensions->Count(); ++I)
            if (Extension.compare(Extensions->Strings(I), Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }
    const qsizetype Dot = FileName.indexOf(QLatin1Char('.'));
    const QStringView Extension = Dot < 0 ? FileName : FileName.mid(Dot);
    for (int I = 0; I < Extensions->Count(); ++I)
        if (Extensions->Strings(I) == Extension)
            return true;
    return false;
}

QString TFileLoader::LastPathPart(const QString& Path) {
    QString Result = Path;
    for (;;) {
        const int Slash = Result.indexOf(QLatin1Char('/'));
        if (Slash < 0 || Slash + 1 >= Result.size())
            return Result;
        Result = Result.mid(Slash + 1);
    }
}

bool IsGameOwnFolder(const QString& DirPath) {
    const QString GameFolder = ExeFolder();
    if (GameFolder.isEmpty() || !DirPath.startsWith(GameFolder))
        return false;
    const QStringList Parts =
        DirPath.mid(GameFolder.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return std::any_of(Parts.begin(), Parts.end(), [](const QString& Part) {
        return Part.contains(QLatin1String("Sound")) || Part.contains(QLatin1String("Drivers"));
    });
}
