// The game's random choices: uniform indexes and ranges from the platform's 15-bit generator,
// and RandomBit, an 18-bit shift register that orders equal keys in CRankedTree.
#pragma once

#include <cstdint>

// An index 0..n-1 from the platform's generator (0 for n <= 0). The generator gives 0..32767, so
// n above 32768 takes two draws.
std::int32_t RandomIndex(std::int32_t n);

// A value lo..hi, both included. The span is taken in 32 bits, so negative and wide ranges work;
// an empty range (hi < lo) gives lo.
std::int16_t RandomRange(std::int16_t lo, std::int16_t hi);

// 0 or 1 from the RandomBit register (a Galois shift register, x^18 + x^5 + x^2 + x + 1).
int RandomBit();

// Seeds the RandomBit register from a tick count: its low 31 bits rotated right by 23 places
// within those 31 bits, or 1 when that gives 0. The engine calls it once at start-up.
void SeedRandomBit(std::uint32_t ticks);

// The register itself, for tests that need a known sequence (0 is stored as 1).
std::uint32_t GetRandomBitRegister();
void SetRandomBitRegister(std::uint32_t value);
