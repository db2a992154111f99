// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What every fuzz target shares: a check that stops the run with a readable
// reason (libFuzzer then keeps the input as a crash file), and cutting the
// input into a few small numbers and the rest.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#define FUZZ_CHECK(Condition)                                                                      \
    do {                                                                                           \
        if (!(Condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: broken: %s\n", __FILE__, __LINE__, #Condition);           \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

// Reads the input front to back; past its end every number is 0.
class TFuzzInput {
public:
    TFuzzInput(const std::uint8_t* Data, std::size_t Size) : FData(Data), FSize(Size) {}

    std::uint8_t Byte() { return FPos < FSize ? FData[FPos++] : 0; }
    int Int32() {
        std::uint32_t Value = 0;
        for (int I = 0; I < 4; ++I)
            Value = (Value << 8) | Byte();
        return static_cast<int>(Value);
    }
    // The text up to the next LF (not included), then the position after it.
    QByteArray Line() {
        std::size_t End = FPos;
        while (End < FSize && FData[End] != '\n')
            ++End;
        QByteArray Result(reinterpret_cast<const char*>(FData + FPos), qsizetype(End - FPos));
        FPos = End < FSize ? End + 1 : End;
        return Result;
    }
    QByteArray Rest() {
        QByteArray Result(reinterpret_cast<const char*>(FData + FPos), qsizetype(FSize - FPos));
        FPos = FSize;
        return Result;
    }

private:
    const std::uint8_t* FData;
    std::size_t FSize;
    std::size_t FPos = 0;
};

// A scratch folder for the targets that must go through a real file; in
// memory where the system offers it, so the disk is not worn by millions of
// writes.
inline const QString& ScratchFolder() {
    static QTemporaryDir Dir(QDir("/dev/shm").exists()
                                 ? QStringLiteral("/dev/shm/tandrel-fuzz-XXXXXX")
                                 : QDir::tempPath() + "/tandrel-fuzz-XXXXXX");
    static const QString Path = Dir.path() + QLatin1Char('/');
    return Path;
}
