// SPDX-License-Identifier: GPL-3.0-or-later
// File and folder names on disk are bytes from whatever system made the
// collection. Each name must decode to text that leads back to exactly those
// bytes, alone and as the folder of another name, or its pictures cannot be
// opened.

#include "core/FileNames.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const QByteArray Name(reinterpret_cast<const char*>(Data), qsizetype(Size));
    // What a folder listing can hold.
    if (Name.isEmpty() || Name.contains('/') || Name.contains('\0'))
        return 0;
    const QString Dir = QStringLiteral("/games/Caf\u00E9/");
    const QByteArray NativeDir = QByteArray("/games/Caf\xC3\xA9/");

    bool Remember = false;
    const QString Text = DecodeFileName(Name, Remember);
    FUZZ_CHECK(!Text.isEmpty());
    FUZZ_CHECK(!Text.contains(QLatin1Char('/')));
    if (!Remember) {
        FUZZ_CHECK(Text.toUtf8() == Name);
        FUZZ_CHECK(NativePath(Dir + Text) == NativeDir + Name);
        return 0;
    }
    FUZZ_CHECK(Text.size() == Name.size()); // one character per byte
    RememberNativePath(Dir + Text, NativeDir + Name);
    FUZZ_CHECK(NativePath(Dir + Text) == NativeDir + Name);
    FUZZ_CHECK(NativePath(Dir + Text + QLatin1Char('/')) == NativeDir + Name + '/');
    FUZZ_CHECK(NativePath(Dir + Text + QStringLiteral("/x.jpg")) == NativeDir + Name + "/x.jpg");
    FUZZ_CHECK(NeedsNativePath(Dir + Text));
    FUZZ_CHECK(NativePath(Dir) == NativeDir);
    ForgetNativePath(Dir + Text);
    FUZZ_CHECK(NativePath(Dir + Text) == (Dir + Text).toUtf8());
    return 0;
}
