#include "platform/TextFile.h"

#include "platform/FileNames.h"

#include <array>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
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

QStringList SplitLines(const QString& Text) {
    QStringList Lines;
    const int End = [&] {
        const int Nul = Text.indexOf(QChar(0));
        return Nul >= 0 ? Nul : int(Text.size());
    }();
    int Start = 0;
    int I = 0;
    while (I < End) {
        const QChar C = Text.at(I);
        if (C == QLatin1Char('\r') || C == QLatin1Char('\n')) {
            Lines.append(Text.mid(Start, I - Start));
            if (C == QLatin1Char('\r') && I + 1 < End && Text.at(I + 1) == QLatin1Char('\n'))
                ++I;
            Start = I + 1;
        }
        ++I;
    }
    if (Start < End)
        Lines.append(Text.mid(Start, End - Start));
    return Lines;
}

QByteArray JoinLines(const QStringList& Lines) {
    QByteArray Bytes;
    for (const QString& Line : Lines) {
        Bytes += Line.toUtf8();
        Bytes += "\r\n";
    }
    return Bytes;
}

bool ReadTextLines(const QString& FileName, QStringList& Lines) {
    // Only a plain file is read: a named pipe would wait for a writer for
    // ever, and a link to a device such as /dev/zero would fill the memory.
    QFile File;
    if (!OpenPlainFile(File, FileName))
        return false;
    Lines = SplitLines(DecodeText(File.readAll()));
    return true;
}

bool WriteFileAtomically(const QString& FileName, const QByteArray& Bytes, QString* Reason) {
    auto Fail = [Reason](const QString& Why) {
        if (Reason)
            *Reason = Why;
        return false;
    };
    // A link in the game folder (put there by another player of a shared
    // installation, or unpacked from an archive) must not make the game
    // overwrite what it points at: the file becomes a plain file of its own.
    if (QFileInfo(FileName).isSymLink() && !QFile::remove(FileName))
        return Fail(QStringLiteral("cannot replace the link %1").arg(FileName));
    QSaveFile File(FileName);
    if (!File.open(QIODevice::WriteOnly))
        return Fail(File.errorString());
    if (File.write(Bytes) != Bytes.size()) {
        const QString Why = File.errorString();
        File.cancelWriting();
        return Fail(Why);
    }
    if (!File.commit())
        return Fail(File.errorString());
    return true;
}

bool WriteTextLines(const QString& FileName, const QStringList& Lines) {
    return WriteFileAtomically(FileName, JoinLines(Lines));
}
