// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Random.h"

#include <chrono>
#include <optional>

namespace {
// Empty until SetRandomSeed; ClearRandomSeed empties it again without reseeding the generator.
std::optional<std::uint32_t>& FixedSeed() {
    static std::optional<std::uint32_t> Seed;
    return Seed;
}
} // namespace

std::mt19937& RandomGenerator() {
    // Seeded once from std::random_device on first use, so a run that never calls Randomize still
    // varies.
    static std::mt19937 Generator{std::random_device{}()};
    return Generator;
}

int Random(std::mt19937& Generator, int N) {
    if (N <= 0)
        return 0;
    // N = 6 gives a uniform draw in 0..5, both ends included.
    return std::uniform_int_distribution<int>(0, N - 1)(Generator);
}

int Random(int N) {
    return Random(RandomGenerator(), N);
}

void Randomize() {
    if (FixedSeed()) {
        RandomGenerator().seed(*FixedSeed());
        return;
    }
    // The 64-bit tick count is split into its low and high halves, which seed_seq mixes with a
    // device draw.
    const auto Ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    std::seed_seq Seq{static_cast<std::uint32_t>(Ticks), static_cast<std::uint32_t>(Ticks >> 32),
                      std::random_device{}()};
    RandomGenerator().seed(Seq);
}

void SetRandomSeed(std::uint32_t Seed) {
    FixedSeed() = Seed;
    RandomGenerator().seed(Seed);
}

void ClearRandomSeed() {
    FixedSeed().reset();
}
