// The seed of a run's random numbers and unique identifiers: --seed N when given; otherwise
// the window draws a new one from the clock (no two launches pick alike) and the headless
// player keeps a fixed one (scripts replay exactly).
#pragma once

#include <chrono>
#include <cstdint>

#include "frontend/Options.h"

namespace kitchen {

inline constexpr uint64_t kHeadlessSeed = 12345;

enum class Front { Window, Headless };

uint64_t RunSeed(const Options& options, Front front, std::chrono::system_clock::time_point now);

}  // namespace kitchen
