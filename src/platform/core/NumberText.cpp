#include "platform/core/NumberText.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <version>

namespace platform {

namespace detail {

// Finds the fewest significant digits that read back as `value` ("%.*e"), then lays them out
// as std::to_chars does: fixed when that is no longer than scientific.
std::string ShortestTextByPrintf(double value, int maxDigits) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    bool single = maxDigits <= 9;
    char sci[40];
    for (int digits = 1; digits <= maxDigits; ++digits) {
        std::snprintf(sci, sizeof sci, "%.*e", digits - 1, value);
        double back = single ? static_cast<double>(std::strtof(sci, nullptr)) : std::strtod(sci, nullptr);
        if (back == value) break;
    }
    // sci: [-]d[.ddd]e(+|-)XX
    std::string text(sci);
    std::string sign = text[0] == '-' ? "-" : "";
    size_t e = text.find('e');
    std::string mantissa = text.substr(sign.size(), e - sign.size());
    int exponent = std::atoi(text.c_str() + e + 1);
    std::string digits;
    for (char c : mantissa)
        if (c != '.') digits += c;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    if (value == 0) return sign + "0";

    std::string scientific = sign + digits.substr(0, 1);
    if (digits.size() > 1) scientific += "." + digits.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    scientific += exp;

    std::string fixed = sign;
    int n = static_cast<int>(digits.size());
    if (exponent < 0) {
        fixed += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else if (exponent + 1 >= n) {
        // A whole number: its exact digits, as many as the shortest digits and their zeros.
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(value));
        fixed += whole;
    } else {
        fixed += digits.substr(0, static_cast<size_t>(exponent + 1)) + "." +
                 digits.substr(static_cast<size_t>(exponent + 1));
    }
    return fixed.size() <= scientific.size() ? fixed : scientific;
}

bool ParseFloatByStrtod(std::string_view text, float& value) {
    // What std::from_chars takes: [-] then digits with an optional point and exponent.
    size_t i = text.starts_with('-') ? 1 : 0;
    if (i >= text.size() || !(std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.')) return false;
    for (size_t j = i; j < text.size(); ++j) {
        char c = text[j];
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-'))
            return false;
    }
    std::string copy(text);
    char* end = nullptr;
    errno = 0;
    float read = std::strtof(copy.c_str(), &end);
    // Out of range is an overflow or an underflow to zero; a subnormal result is a number.
    bool range = errno == ERANGE && (read == 0 || !std::isfinite(read));
    if (end != copy.c_str() + copy.size() || range || !std::isfinite(read)) return false;
    value = read;
    return true;
}

}  // namespace detail

#if defined(__cpp_lib_to_chars)

namespace {
template <class F>
std::string ToChars(F value) {
    char text[40];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}
}  // namespace

std::string ShortestText(float value) { return ToChars(value); }
std::string ShortestText(double value) { return ToChars(value); }

bool ParseFloat(std::string_view text, float& value) {
    float read = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), read);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(read)) return false;
    value = read;
    return true;
}

#else

std::string ShortestText(float value) { return detail::ShortestTextByPrintf(value, 9); }
std::string ShortestText(double value) { return detail::ShortestTextByPrintf(value, 17); }
bool ParseFloat(std::string_view text, float& value) { return detail::ParseFloatByStrtod(text, value); }

#endif

}  // namespace platform
