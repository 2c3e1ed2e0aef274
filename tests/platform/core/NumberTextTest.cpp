// Number text: the shortest text of a float or double reads back exactly, and the portable
// forms (the browser build's) write and read exactly what <charconv> does.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "platform/core/NumberText.h"

namespace {

// Gives the reference text the portable forms are held to: std::to_chars without a precision
// writes the shortest text that reads back to the same value. The tests compare printf-style
// writing with it over fixed and random values, then compare strtod-style reading with the
// library's ParseFloat on accepted and refused texts.
template <class F>
std::string ToChars(F value) {
    char text[64];
    // to_chars writes no terminating null, so the returned end pointer sets the length. 64
    // characters are ample for the shortest form of a double.
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// Covers both zeros, values on either side of the switch to exponent form, 2^24, and the edges of
// the normal range; -1e-38f lies just below it, among the subnormals.
const float kFloats[] = {0.0f,          -0.0f,      1.0f,  10.0f,       0.5f,    0.1f,    2.5f,
                         1000.0f,       123456.0f,  1e7f,  1e10f,       1.5e-5f, 1e-4f,   0.001f,
                         -3.75f,        3.1415927f, 0.3f,  16777216.0f, 1e38f,   -1e-38f, 1.17549435e-38f,
                         3.4028235e38f, 0.7f,       100.0f};

TEST(NumberTextTest, PortableFormsMatchCharconvOnATableAndRandomBits) {
    // The fixed seed gives the same values on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::vector<float> floats(std::begin(kFloats), std::end(kFloats));
    for (int i = 0; i < 20000; ++i) {
        // Random bits spread over all exponents, unlike random values in a range. An exponent of
        // all ones means infinity or NaN, and those are dropped.
        float f = std::bit_cast<float>(static_cast<uint32_t>(random()));
        if (std::isfinite(f)) floats.push_back(f);
    }
    for (float f : floats) {
        // Nine significant digits are enough to identify any float, and 17 any double.
        std::string text = platform::detail::ShortestTextByPrintf(f, 9);
        ASSERT_EQ(text, ToChars(f)) << "bits " << std::bit_cast<uint32_t>(f);
        float back = 0;
        ASSERT_TRUE(platform::detail::ParseFloatByStrtod(text, back)) << text;
        // Bits are compared because -0.0f == 0.0f would hide a lost sign.
        EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(f)) << text;
        EXPECT_EQ(platform::ShortestText(f), text);
    }
    for (int i = 0; i < 20000; ++i) {
        double d = std::bit_cast<double>((static_cast<uint64_t>(random()) << 32) | random());
        if (!std::isfinite(d)) continue;
        ASSERT_EQ(platform::detail::ShortestTextByPrintf(d, 17), ToChars(d)) << d;
    }
    for (double d : {10.0, 2.5, 0.1, 1e21, 1e-7, 123.456, -0.0})
        EXPECT_EQ(platform::detail::ShortestTextByPrintf(d, 17), ToChars(d));
}

// What the preference file and scene numbers may hold: read alike by both forms, and nothing
// but a whole finite number in range is taken.
TEST(NumberTextTest, ParseTakesWholeNumbersInRangeLikeFromChars) {
    struct Case {
        const char* text;
        bool ok;
    };
    // strtod itself takes a leading plus or space, hex, inf and nan, so the portable form must
    // refuse them separately. 1e50 is above the float range, and 1e-50 is below the smallest
    // subnormal, about 1.4e-45.
    const Case cases[] = {{"0.5", true},  {"-2", true},    {"1e3", true},    {"1E-3", true},  {".5", true},
                          {"3.", true},   {"0.1", true},   {"+1", false},    {" 1", false},   {"1 ", false},
                          {"1x", false},  {"", false},     {"-", false},     {"0x10", false}, {"inf", false},
                          {"nan", false}, {"1e50", false}, {"1e-50", false}, {"e5", false},   {"--1", false}};
    for (const auto& c : cases) {
        // Both outputs start at 42, so the bit comparison also holds for refused texts, where
        // neither may be written.
        float portable = 42, standard = 42;
        bool p = platform::detail::ParseFloatByStrtod(c.text, portable);
        bool s = platform::ParseFloat(c.text, standard);
        EXPECT_EQ(p, c.ok) << c.text;
        EXPECT_EQ(s, c.ok) << c.text;
        EXPECT_EQ(std::bit_cast<uint32_t>(portable), std::bit_cast<uint32_t>(standard)) << c.text;
        if (!c.ok) {
            EXPECT_EQ(portable, 42) << "left as it was: " << c.text;
        }
    }
}

}  // namespace
