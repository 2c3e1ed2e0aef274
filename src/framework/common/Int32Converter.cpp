/*
 * Shifts, not memory layout, fix the byte order, so it is the same on every machine.
 */
#include "framework/common/Int32Converter.h"

int32_t Int32Converter::Value() const {
    const uint32_t bits = static_cast<uint32_t>(_bytes[0]) | (static_cast<uint32_t>(_bytes[1]) << 8) |
                          (static_cast<uint32_t>(_bytes[2]) << 16) | (static_cast<uint32_t>(_bytes[3]) << 24);
    return static_cast<int32_t>(bits);
}

void Int32Converter::SetValue(int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    // The cast keeps the low eight bits: 258 is stored as 2, 1, 0, 0.
    for (std::size_t i = 0; i < _bytes.size(); ++i) _bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
}
