#include "frontend/RunSeed.h"

namespace kitchen {

namespace {
// Spreads nearby clock readings over the whole range (splitmix64's finaliser).
uint64_t Mix(uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}
}  // namespace

uint64_t RunSeed(const Options& options, Front front, std::chrono::system_clock::time_point now) {
    if (options.seed) return *options.seed;
    if (front == Front::Headless) return kHeadlessSeed;
    auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
    return Mix(static_cast<uint64_t>(ticks));
}

}  // namespace kitchen
