#include "platform/core/UniqueIds.h"

namespace platform {

void UniqueIds::Seed(uint64_t seed) {
    // Its own stream: the same seed as the game's generator must not give the same numbers.
    _gen.seed(seed ^ 0x9e3779b97f4a7c15ull);
}

std::string UniqueIds::Next() {
    uint8_t bytes[16];
    for (int half = 0; half < 2; ++half) {
        uint64_t v = _gen();
        for (int i = 0; i < 8; ++i) bytes[half * 8 + i] = static_cast<uint8_t>(v >> (8 * i));
    }
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3f) | 0x80);  // variant 10xx
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    id.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) id += '-';
        id += kHex[bytes[i] >> 4];
        id += kHex[bytes[i] & 0x0f];
    }
    return id;
}

}  // namespace platform
