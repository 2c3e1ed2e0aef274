// Random permutations drawn without replacement from a pool, with the engine's seeded
// generator, so a run replays exactly.
#include <string>
#include <vector>

#include "helpers/ExtensionMethods.h"
#include "platform/core/ContentError.h"
#include "platform/engine/Engine.h"

namespace {

platform::Random& Rng(const char* op) {
    platform::Engine* engine = platform::Engine::Current();
    if (engine == nullptr) throw platform::ContentError(std::string(op) + ": no engine is running");
    return engine->Rng();
}

// ary[i] := a uniformly drawn element of pool, removed from it, for every element of pool.
void DrawInto(std::vector<int>& ary, std::vector<int> pool, platform::Random& rng, const char* op, int maxN) {
    const size_t n = pool.size();
    for (size_t i = 0; i < n; ++i) {
        if (i >= ary.size())
            throw platform::ContentError(std::string(op) + ": ary[" + std::to_string(i) +
                                         "] is outside the array (length " + std::to_string(ary.size()) + ", maxN " +
                                         std::to_string(maxN) + ")");
        int r = rng.Range(0, static_cast<int>(pool.size()));
        ary[i] = pool[static_cast<size_t>(r)];
        pool.erase(pool.begin() + r);
    }
}

}  // namespace

std::vector<int>& GenerateRandArray(std::vector<int>& ary, int maxN) {
    if (maxN < 0) return ary;  // nothing to draw
    int n = maxN == 0 ? static_cast<int>(ary.size()) : maxN;
    std::vector<int> pool(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) pool[static_cast<size_t>(i)] = i;
    DrawInto(ary, std::move(pool), Rng("GenerateRandArray"), "GenerateRandArray", maxN);
    return ary;
}

std::vector<int>& ShuffleArray(std::vector<int>& ary) {
    DrawInto(ary, ary, Rng("ShuffleArray"), "ShuffleArray", 0);
    return ary;
}
