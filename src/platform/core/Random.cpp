/*
 * Draws from the shared `_gen`, so results depend on the order of calls; an empty range draws
 * nothing.
 */
#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace platform {

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Both ends count here, hence the -1: `Range(0, 3)` gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(_gen);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    std::uniform_real_distribution<float> d(minInclusive, maxInclusive);
    return std::min(d(_gen), maxInclusive);
}

}  // namespace platform
