#include "kit/random.h"

#include "platform/random.h"

namespace {

// Never 0: a zero register would answer 0 for ever.
std::uint32_t g_randomBitRegister = 1;

} // namespace

std::int32_t RandomIndex(std::int32_t n) {
    if (n <= 0) {
        return 0;
    }
    constexpr std::int32_t kValues = platform::kRandomMax + 1;
    if (n <= kValues) {
        return platform::Random() % n;
    }
    // One draw covers only the first 32768 indexes; two make 30 bits.
    const std::int32_t wide = platform::Random() * kValues + platform::Random();
    return wide % n;
}

std::int16_t RandomRange(std::int16_t lo, std::int16_t hi) {
    std::int32_t span = std::int32_t{hi} - std::int32_t{lo} + 1;
    return static_cast<std::int16_t>(lo + RandomIndex(span));
}

int RandomBit() {
    constexpr std::uint32_t kTopBit = 1u << 17;
    constexpr std::uint32_t kTaps = 0x13; // x^5 + x^2 + x + 1 below the top bit
    if ((g_randomBitRegister & kTopBit) != 0) {
        g_randomBitRegister = ((g_randomBitRegister ^ kTaps) << 1) | 1u;
        return 1;
    }
    g_randomBitRegister <<= 1;
    if (g_randomBitRegister == 0) {
        g_randomBitRegister = 1;
    }
    return 0;
}

void SeedRandomBit(std::uint32_t ticks) {
    constexpr std::uint32_t kLow31 = 0x7FFFFFFFu;
    std::uint32_t v = ticks & kLow31;
    // Rotating right by 23 within 31 bits is rotating left by 8.
    std::uint32_t rotated = ((v >> 23) | (v << 8)) & kLow31;
    SetRandomBitRegister(rotated);
}

std::uint32_t GetRandomBitRegister() {
    return g_randomBitRegister;
}

void SetRandomBitRegister(std::uint32_t value) {
    g_randomBitRegister = value == 0 ? 1 : value;
}
