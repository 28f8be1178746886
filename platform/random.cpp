/*
 * Forwards seeding and draws to the current backend's generator, so callers share one sequence.
 */
#include "platform/random.h"

#include "platform/backend.h"

namespace platform {

void SeedRandom(std::uint32_t seed) {
    CurrentBackend().random().seed(seed);
}

int Random() {
    return CurrentBackend().random().next();
}

} // namespace platform
