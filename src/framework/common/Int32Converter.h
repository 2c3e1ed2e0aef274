// Int32Converter: one 32-bit value read as four bytes, Byte1 the least significant (little-
// endian order). The four bytes are the only storage; Value() and the bytes are views of it
// (a C++ union may not be read through another member than the one last written).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// A colour of four 8-bit channels.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Color32&, const Color32&) = default;
};

class Int32Converter {
public:
    Int32Converter() = default;
    Int32Converter(int32_t value) { SetValue(value); }
    Int32Converter(uint8_t byte1, uint8_t byte2, uint8_t byte3, uint8_t byte4) : _bytes{byte1, byte2, byte3, byte4} {}
    // Red, green, blue and alpha are Byte1 to Byte4.
    Int32Converter(Color32 colour) : _bytes{colour.r, colour.g, colour.b, colour.a} {}

    int32_t Value() const;
    void SetValue(int32_t value);
    uint8_t Byte1() const { return _bytes[0]; }
    uint8_t Byte2() const { return _bytes[1]; }
    uint8_t Byte3() const { return _bytes[2]; }
    uint8_t Byte4() const { return _bytes[3]; }
    void SetByte1(uint8_t b) { _bytes[0] = b; }
    void SetByte2(uint8_t b) { _bytes[1] = b; }
    void SetByte3(uint8_t b) { _bytes[2] = b; }
    void SetByte4(uint8_t b) { _bytes[3] = b; }

    operator int32_t() const { return Value(); }
    operator Color32() const { return {_bytes[0], _bytes[1], _bytes[2], _bytes[3]}; }

private:
    std::array<uint8_t, 4> _bytes{};
};
