// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/StringList.h"

#include <functional>
#include <QString>
#include <QStringView>

// Walks one collection folder and reports what it holds: every subfolder,
// and every file whose extension is one of Extensions. With Recursive set,
// each subfolder is walked right after it is reported, so its whole subtree
// follows its own report.
class TFileLoader {
public:
    using TFileFoundEvent = std::function<void(const QString& Dir, const QString& FileName)>;
    using TDirectoryEvent = std::function<void(const QString& DirPath)>;

    TFileLoader() = default;
    TFileLoader(const TFileLoader&) = delete;
    TFileLoader& operator=(const TFileLoader&) = delete;

    TFileFoundEvent OnFileFound;
    TDirectoryEvent OnDirectoryFound;
    TDirectoryEvent OnDirectoryDone;
    bool Recursive = false;
    // Not owned: the browse panels hand every loader one shared list.
    TStringList* Extensions = &FOwnExtensions;
    // How a file name's extension is compared with Extensions.
    enum class TExtensionRule {
        // The text from the first dot, exactly as listed: "a.jpg" is found,
        // "A.JPG" and "a.b.jpg" are not. The rule of old.
        FromFirstDotExact,
        // The text from the last dot, in any letter case: "IMG_1.JPG" and
        // "photo.2024.jpeg" are found.
        LastDotAnyCase,
    };
    TExtensionRule ExtensionRule = TExtensionRule::FromFirstDotExact;

    // Dir ends in "/". Everything arrives through the events before this
    // returns; an unreadable or missing folder reports nothing but "done".
    void LoadDirectory(const QString& DirPath);

    bool HasListedExtension(const QString& Path) const;

    // The start of the name of a folder a new collection is being copied
    // into: never walked, so half a collection is never listed.
    static constexpr const char* CopyInProgressPrefix = ".tandrel-new-";

    // "/games/Animals/Birds/" gives "Birds/".
    static QString LastPathPart(const QString& Path);

private:
    struct TVisited;
    // FileName is one entry's name, without its folder.
    bool IsListedFileName(QStringView FileName) const;
    void Walk(const QString& Dir, TVisited& Visited);

    TStringList FOwnExtensions;
};

// The game's own folders in the game folder: its sounds and any folder of
// drivers (a folder whose name holds "Sound" or "Drivers", letter case
// counting, and every folder inside one). They are no collections: neither
// browse mode nor the quiz lists them or plays their pictures. The player's
// own folder holds only collections.
bool IsGameOwnFolder(const QString& DirPath);
