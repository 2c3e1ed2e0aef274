// Texts nested past the JSON nesting limit, and the place a reader must name for them.
#pragma once

#include <algorithm>
#include <string>

#include "platform/core/JsonSupport.h"

namespace kitchen_test {

// Arrays nested `depth` deep: "[[[...]]]".
inline std::string NestedArrays(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Objects nested `depth` deep in their "children": {"name": "N", "children": [ ... ]}.
inline std::string NestedChildren(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += "{\"name\": \"N\", \"children\": [\n";
    s += "{\"name\": \"Leaf\"}";
    for (int i = 0; i < depth; ++i) s += "]}";
    return s;
}

// "<line>:<col>" just after the bracket or brace that opens one level more than the limit
// allows (`text` has none inside its strings).
inline std::string PlaceAfterTooDeep(const std::string& text) {
    int depth = 0;
    size_t i = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c == '[' || c == '{') {
            if (++depth > platform::json::kMaxDepth) break;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return platform::json::LineColumn(text, i + 1);
}

}  // namespace kitchen_test
