#include "core/TextDecoding.h"

#include <array>
#include <QStringDecoder>

namespace {
// The 0x80..0x9F block of Windows-1252; the rest of the code page is Latin-1.
// The five undefined bytes map to themselves, as Windows does.
constexpr std::array<char16_t, 32> Cp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
} // namespace

QString DecodeWindows1252(const QByteArray& Bytes) {
    QString Text;
    Text.resize(Bytes.size());
    QChar* Out = Text.data();
    for (const char C : Bytes) {
        const auto B = static_cast<unsigned char>(C);
        *Out++ = (B >= 0x80 && B < 0xA0) ? QChar(Cp1252High[B - 0x80]) : QChar(B);
    }
    return Text;
}

QString DecodeText(const QByteArray& Bytes) {
    QByteArray Body = Bytes;
    const int Nul = Body.indexOf('\0');
    if (Nul >= 0)
        Body.truncate(Nul);
    if (Body.startsWith("\xEF\xBB\xBF"))
        Body.remove(0, 3);

    QStringDecoder Utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString Text = Utf8.decode(Body);
    if (!Utf8.hasError())
        return Text;
    return DecodeWindows1252(Body);
}
