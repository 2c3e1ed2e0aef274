/*
 * Lower-cases A to Z by hand, independent of the locale; other bytes pass through unchanged.
 */
#include "framework/common/TypeNames.h"

namespace Brindle::Common::Api {

std::string ToLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

}  // namespace Brindle::Common::Api
