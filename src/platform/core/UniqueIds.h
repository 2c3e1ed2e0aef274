// UniqueIds: standard 36-character UUID version 4 strings ("3f2a...-4...-[89ab]..."), drawn
// from a generator of its own, so taking an identifier never changes the game's random picks.
// Seeded with the run: tests and headless scripts get the same identifiers every run.
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace platform {

class UniqueIds {
public:
    explicit UniqueIds(uint64_t seed = 0) { Seed(seed); }
    void Seed(uint64_t seed);
    // Lower-case hexadecimal in groups 8-4-4-4-12, version 4, variant 10xx.
    std::string Next();

private:
    std::mt19937_64 _gen;
};

}  // namespace platform
