// SPDX-License-Identifier: GPL-3.0-or-later
// The reading of every text file of a game folder: index.txt, desc.txt, the
// play lists and score.dat all go through DecodeText and SplitLines, and the
// lists are written back with JoinLines. Whatever the bytes, reading must
// end, give lines without breaks or NULs, and a list read and written again
// must read back the same.

#include "core/TextFile.h"
#include "FuzzSupport.h"

#include <QStringDecoder>

namespace {
bool HasBreakOrNul(const QString& Line) {
    return Line.contains(QLatin1Char('\r')) || Line.contains(QLatin1Char('\n')) ||
           Line.contains(QChar(0));
}

bool IsValidUtf8(const QByteArray& Bytes) {
    QStringDecoder Utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoding is lazy: only the conversion to a string runs it.
    const QString Decoded = Utf8.decode(Bytes);
    return !Utf8.hasError();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const QByteArray Bytes(reinterpret_cast<const char*>(Data), qsizetype(Size));
    const QString Text = DecodeText(Bytes);

    // Everything from a NUL on is ignored, and a leading byte-order mark.
    QByteArray Body = Bytes.left(Bytes.indexOf('\0') < 0 ? Bytes.size() : Bytes.indexOf('\0'));
    if (Body.startsWith("\xEF\xBB\xBF"))
        Body.remove(0, 3);
    FUZZ_CHECK(!Text.contains(QChar(0)));
    if (IsValidUtf8(Body))
        FUZZ_CHECK(Text == QString::fromUtf8(Body));
    else // one character per byte: nothing of an old Windows file is dropped
        FUZZ_CHECK(Text.size() == Body.size());

    const QStringList Lines = SplitLines(Text);
    qsizetype Characters = 0;
    for (const QString& Line : Lines) {
        FUZZ_CHECK(!HasBreakOrNul(Line));
        Characters += Line.size();
    }
    FUZZ_CHECK(Characters <= Text.size());
    FUZZ_CHECK(Lines.size() <= Text.size());

    // A list written back reads the same. The one exception is a zero-width
    // no-break space at the very start (left by a doubled byte-order mark):
    // written out it becomes the mark that reading drops.
    if (!Lines.isEmpty() && Lines.first().startsWith(QChar(0xFEFF)))
        return 0;
    const QByteArray Written = JoinLines(Lines);
    FUZZ_CHECK(IsValidUtf8(Written));
    FUZZ_CHECK(SplitLines(DecodeText(Written)) == Lines);
    return 0;
}
