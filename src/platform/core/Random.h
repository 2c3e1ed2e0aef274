// Seeded pseudo-random numbers; one generator per program run, so runs replay exactly.
#pragma once

#include <cstdint>
#include <random>

namespace platform {

class Random {
public:
    explicit Random(uint64_t seed = 12345) : _gen(seed) {}
    void Seed(uint64_t seed) { _gen.seed(seed); }
    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive for an empty range.
    int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }
    uint64_t Next() { return _gen(); }

private:
    std::mt19937_64 _gen;
};

}  // namespace platform
