// NumberText: floating-point numbers to and from decimal text, exactly.
//
// ShortestText writes the shortest text that reads back as the same value, in the form
// std::to_chars gives without a format (fixed or scientific, whichever is shorter; fixed on a
// tie). ParseFloat reads a whole text in the form std::from_chars accepts (no sign '+', no
// leading space, no hex) and fails on anything left over or out of range. Where the standard
// library has the floating-point <charconv> they are it; elsewhere (the browser build) the
// Printf/Strtod forms below, which give the same results, and which tests check against it.
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::string ShortestText(float value);
std::string ShortestText(double value);
// False, leaving `value` as it is, unless all of `text` is one finite decimal number in range.
bool ParseFloat(std::string_view text, float& value);

namespace detail {
// The portable forms, built everywhere so that they can be checked against <charconv>.
std::string ShortestTextByPrintf(double value, int maxDigits);
bool ParseFloatByStrtod(std::string_view text, float& value);
}  // namespace detail

}  // namespace platform
