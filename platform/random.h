// The program's random numbers: the classic 15-bit generator (0..32767) of the C library, seeded
// as the caller says, so a run is repeatable whatever the host's own rand() does.
#pragma once

#include <cstdint>

namespace platform {

inline constexpr int kRandomMax = 32767;

class Random15 {
public:
    void seed(std::uint32_t seed) { m_state = seed; }
    // Next value in 0..kRandomMax.
    int next() {
        m_state = m_state * 1103515245u + 12345u;
        return static_cast<int>((m_state / 65536u) % 32768u);
    }

private:
    std::uint32_t m_state{1};
};

// Seeds and draws from the installed platform's generator (seed 1 until seeded).
void SeedRandom(std::uint32_t seed);
int Random();

} // namespace platform
