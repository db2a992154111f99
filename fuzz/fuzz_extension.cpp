// SPDX-License-Identifier: GPL-3.0-or-later
// File and folder names in a collection are whatever the player copied in.
// The extension test decides what the game tries to open as a picture: only
// names whose text from the first dot is exactly ".jpg", ".bmp" or ".gif".
// A folder's caption is its last path component with its slash.

#include "browse/uFileLoader.h"
#include "core/TextFile.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    static TStringList Extensions = [] {
        TStringList List;
        List.Add(QStringLiteral(".jpg"));
        List.Add(QStringLiteral(".bmp"));
        List.Add(QStringLiteral(".gif"));
        return List;
    }();
    TFileLoader Loader;
    Loader.Extensions = &Extensions;

    const QString Path =
        DecodeText(QByteArray(reinterpret_cast<const char*>(Data), qsizetype(Size)));
    const QString FileName = Path.section(QLatin1Char('/'), -1);
    const bool Listed = Loader.HasListedExtension(Path);
    const qsizetype Dot = FileName.indexOf(QLatin1Char('.'));
    const QString Tail = Dot < 0 ? FileName : FileName.mid(Dot);
    FUZZ_CHECK(Listed == (Tail == QLatin1String(".jpg") || Tail == QLatin1String(".bmp") ||
                          Tail == QLatin1String(".gif")));

    const QString Folder = Path.endsWith(QLatin1Char('/')) ? Path : Path + QLatin1Char('/');
    const QString Part = TFileLoader::LastPathPart(Folder);
    FUZZ_CHECK(Folder.endsWith(Part));
    FUZZ_CHECK(Part.endsWith(QLatin1Char('/')));
    FUZZ_CHECK(Part.indexOf(QLatin1Char('/')) == Part.size() - 1);
    return 0;
}
