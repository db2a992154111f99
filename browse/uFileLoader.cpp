#include "browse/uFileLoader.h"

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
};

bool IsDotEntry(const char* Name) {
    return Name[0] == '.' && (Name[1] == 0 || (Name[1] == '.' && Name[2] == 0));
}

bool IsFolderPath(const QByteArray& Path) {
    struct stat Info;
    return ::stat(Path.constData(), &Info) == 0 && S_ISDIR(Info.st_mode);
}

// Names that are not UTF-8 are remembered with their bytes so they can be
// opened; one that reads the same as a UTF-8 sibling is left out, or both
// would lead to the same file.
void RememberNativeNames(const QString& Dir, const QByteArray& NativeDir,
                         std::vector<TEntry>& Entries) {
    const bool AnyNative =
        std::any_of(Entries.begin(), Entries.end(), [](const TEntry& E) { return E.Remember; });
    std::set<QString> Plain;
    for (const TEntry& Entry : Entries)
        if (!Entry.Remember) {
            ForgetNativePath(Dir + Entry.Name);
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
std::vector<TEntry> ReadEntries(const QString& Dir) {
    std::vector<TEntry> Entries;
    const QByteArray Native = NativePath(Dir);
    DIR* Handle = ::opendir(Native.constData());
    if (!Handle)
        return Entries;
    while (const dirent* Item = ::readdir(Handle)) {
        if (IsDotEntry(Item->d_name))
            continue;
        TEntry Entry;
        const QByteArray Raw =
            QByteArray::fromRawData(Item->d_name, qsizetype(std::strlen(Item->d_name)));
        Entry.Name = DecodeFileName(Raw, Entry.Remember);
        if (Entry.Remember)
            Entry.Native = QByteArray(Item->d_name);
        Entry.SortKey = Entry.Name.toCaseFolded();
        // The kind the folder listing already knows saves a status call per
        // file; only links and file systems that do not tell need one.
        if (Item->d_type == DT_DIR)
            Entry.IsFolder = true;
        else if (Item->d_type == DT_LNK || Item->d_type == DT_UNKNOWN)
            Entry.IsFolder = IsFolderPath(Native + Item->d_name);
        Entries.push_back(std::move(Entry));
    }
    ::closedir(Handle);
    RememberNativeNames(Dir, Native, Entries);
    // The listing comes in whatever order the file system keeps; players
    // expect their collections and pictures in name order.
    std::sort(Entries.begin(), Entries.end(), [](const TEntry& A, const TEntry& B) {
        return A.SortKey != B.SortKey ? A.SortKey < B.SortKey : A.Name < B.Name;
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
};

void TFileLoader::LoadDirectory(const QString& DirPath) {
    TVisited Visited;
    if (Recursive)
        Visited.Enter(DirPath);
    Walk(DirPath, Visited);
}

void TFileLoader::Walk(const QString& Dir, TVisited& Visited) {
    for (const TEntry& Entry : ReadEntries(Dir)) {
        if (Entry.IsFolder) {
            const QString SubDir = Dir + Entry.Name + QLatin1Char('/');
            if (Recursive && !Visited.Enter(SubDir))
                continue;
            if (OnDirectoryFound)
                OnDirectoryFound(SubDir);
            if (Recursive)
                Walk(SubDir, Visited);
        } else if (OnFileFound && HasListedExtension(Dir + Entry.Name)) {
            OnFileFound(Dir, Entry.Name);
        }
    }
    if (OnDirectoryDone)
        OnDirectoryDone(Dir);
}

bool TFileLoader::HasListedExtension(const QString& Path) const {
    const QString FileName = QFileInfo(Path).fileName();
    const int Dot = FileName.indexOf(QLatin1Char('.'));
    const QString Extension = Dot < 0 ? FileName : FileName.mid(Dot);
    if (!Extensions)
        return false;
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
