// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/TextDecoding.h"

#include <QStringDecoder>

QString DecodeWindows1252(const QByteArray& Bytes) {
    // Qt reaches this code page through ICU, which Debian's Qt is built
    // with; it leaves the five bytes Windows does not define as the
    // characters of the same number, as Windows itself does.
    QStringDecoder Windows1252("windows-1252", QStringDecoder::Flag::Stateless);
    return Windows1252.decode(Bytes);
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
