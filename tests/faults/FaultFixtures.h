#pragma once

// Hostile file contents, the same for every file of the game folder that
// players or other programs may have touched.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <random>

namespace FaultFixtures {

// Bytes of every value, line breaks and NULs among them; the same each run.
inline QByteArray Garbage(int Size, unsigned Seed) {
    std::mt19937 Generator(Seed);
    std::uniform_int_distribution<int> Byte(0, 255);
    QByteArray Bytes(Size, '\0');
    for (char& B : Bytes)
        B = char(Byte(Generator));
    return Bytes;
}

// Garbage without NULs or line breaks: one long line that is no valid UTF-8.
inline QByteArray GarbageLine(int Size, unsigned Seed) {
    QByteArray Bytes = Garbage(Size, Seed);
    for (char& B : Bytes)
        if (B == '\0' || B == '\r' || B == '\n')
            B = '\xFF';
    return Bytes;
}

// Written on Windows in its own code page, not UTF-8.
inline QByteArray Windows1252Lines() {
    return QByteArray("caf\xE9\r\nna\xEFve\r\n\x80uro\r\n");
}
inline QStringList Windows1252Decoded() {
    return {QString::fromUtf8("café"), QString::fromUtf8("naïve"), QString::fromUtf8("€uro")};
}

// A literal with NULs inside, kept whole.
template <int N> QByteArray WithNul(const char (&Text)[N]) {
    return QByteArray(Text, N - 1);
}

constexpr int TenMegabytes = 10 * 1024 * 1024;

inline QByteArray Lines(const QStringList& Lines) {
    QByteArray Bytes;
    for (const QString& Line : Lines)
        Bytes += Line.toUtf8() + "\r\n";
    return Bytes;
}

} // namespace FaultFixtures
