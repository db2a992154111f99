// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <random>

// The game's one pseudo-random generator. Drawing code takes the generator as
// an argument; the program passes this one, tests seed it to pin a level.
std::mt19937& RandomGenerator();

// Uniform in 0..N-1; 0 when N <= 0.
int Random(int N);
int Random(std::mt19937& Generator, int N);

// Reseeds from the clock, unless a test fixed the seed with SetRandomSeed.
void Randomize();

// Fixes the seed; later Randomize calls restart from this same seed, so a
// level drawn after a reseed is still the same in a test.
void SetRandomSeed(std::uint32_t Seed);
// Back to seeding from the clock.
void ClearRandomSeed();
