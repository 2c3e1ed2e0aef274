/*
 * Supplies the random index and the range error behind the collection templates.
 */
#include "framework/common/CollectionExtentions.h"

#include <random>

#include "platform/engine/Engine.h"

namespace Brindle::Common::Extentions::detail {

size_t RandomIndex(size_t count) {
    // Returns before count - 1 can wrap around; GetRandomElement then finds 0 >= 0 and throws.
    if (count == 0) return 0;
    if (auto* engine = platform::Engine::Current())
        return static_cast<size_t>(engine->Rng().Range(0, static_cast<int>(count)));
    // Outside a program run (no engine): a generator of its own.
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    // Both bounds are inclusive here, hence count - 1.
    return std::uniform_int_distribution<size_t>(0, count - 1)(generator);
}

void ThrowIndexOutOfRange() {
    throw std::out_of_range("Index was out of range. Must be non-negative and less than the size of the collection.");
}

}  // namespace Brindle::Common::Extentions::detail
