// JSON helpers shared by the content readers (scene files, manifests, the preference file).
// Text parses in place, so every string value and every key keeps a pointer into the parsed
// buffer: that gives each of them its place in the file for error messages at no extra cost.
// Internal to the engine layer (includes RapidJSON).
#pragma once

// Every engine-layer file that uses RapidJSON includes it through this header. (Its SSE2
// scanning was measured slower on scene files: their whitespace runs and strings are short.)
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform::json {

using JValue = rapidjson::Value;
// A parsed text: its values and the parse's own stack both in one pool.
using Document =
    rapidjson::GenericDocument<rapidjson::UTF8<>, rapidjson::MemoryPoolAllocator<>, rapidjson::MemoryPoolAllocator<>>;

constexpr size_t kNoPlace = static_cast<size_t>(-1);
// Deepest nesting of arrays and objects a text may have. Shipped files nest at most about 20
// deep; a deeper text is refused at the place it goes past this, so neither the parse nor a
// reader walking the values recurses far on the machine stack.
constexpr int kMaxDepth = 256;
// The parse's flags: a content text may hold comments and trailing commas.
constexpr unsigned kParseFlags = rapidjson::kParseCommentsFlag | rapidjson::kParseTrailingCommasFlag;

// One parsed JSON text (comments and trailing commas allowed).
class Text {
public:
    Text() = default;
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;

    // Zero bytes after the copy of the text: a string of the text may be read in whole 8-byte
    // words (SameText) without leaving the copy.
    static constexpr size_t kPadding = 8;

    // Parses `source`, which must outlive this object. False with `error` set to
    // "<line>:<col>: <what>" on a syntax error or nesting deeper than kMaxDepth.
    bool Parse(std::string_view source, std::string& error);
    // The parsed root (null before a parse).
    const JValue& Root() const { return _doc ? *_doc : kNullValue; }

    // Byte offset in the source of a string value or key; kNoPlace for other values.
    size_t OffsetOf(const JValue& v) const {
        if (!v.IsString()) return kNoPlace;
        const char* p = v.GetString();
        if (p <= _begin || p >= _begin + _size) return kNoPlace;
        return static_cast<size_t>(p - _begin) - 1;  // the opening quote
    }
    // Best offset for any value: a string's own place, the first key of an object, the first
    // placed element of an array; else `fallback`.
    size_t PlaceOf(const JValue& v, size_t fallback) const;
    // "<line>:<col>" of a byte offset (1-based, the column counts characters); "1:1" when unknown.
    std::string LineColumn(size_t offset) const;
    // `size` bytes that last as long as the parsed values, for a reader's own strings (after
    // a successful parse).
    char* Allocate(size_t size) { return static_cast<char*>(_pool->Malloc(size)); }

private:
    using Pool = rapidjson::MemoryPoolAllocator<>;
    static const JValue kNullValue;

    std::string_view _source;
    std::unique_ptr<char[]> _copy;  // the text parsed in place, with its terminating zero and padding
    const char* _begin = nullptr;
    size_t _size = 0;           // of the text and its terminating zero
    std::optional<Pool> _pool;  // declared before _doc: the values are gone before their memory
    std::optional<Document> _doc;
};

// Whether two strings of one parsed text (string values or keys, never other strings) are
// equal: compared a word at a time, which the text's padding allows, without a library call.
inline bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    if constexpr (std::endian::native != std::endian::little) return a == b;
    const char *p = a.data(), *q = b.data();
    size_t n = a.size();
    uint64_t x, y;
    for (; n >= 8; n -= 8, p += 8, q += 8) {
        std::memcpy(&x, p, 8);
        std::memcpy(&y, q, 8);
        if (x != y) return false;
    }
    if (n == 0) return true;
    std::memcpy(&x, p, 8);  // past the end of a and b: the rest of the text or its padding
    std::memcpy(&y, q, 8);
    return ((x ^ y) & ((uint64_t{1} << (8 * n)) - 1)) == 0;
}

// "<line>:<col>" of a byte offset in `source` (1-based, the column counts characters).
std::string LineColumn(std::string_view source, size_t offset);

// The text of a string value (which must be a string).
inline std::string_view Str(const JValue& v) { return {v.GetString(), v.GetStringLength()}; }

// Short description of a value for messages: "the string \"abc\"", "the number 2.5", "an array".
std::string Describe(const JValue& v);

// Reads an array of `minCount`..`maxCount` numbers into `out`; the number read, or -1.
// Inline with the two below: a scene reads one for nearly every object and component.
inline int ReadNumbers(const JValue& v, float* out, int minCount, int maxCount) {
    if (!v.IsArray()) return -1;
    int n = static_cast<int>(v.Size());
    if (n < minCount || n > maxCount) return -1;
    const JValue* e = v.Begin();
    for (int i = 0; i < n; ++i) {
        if (!e[i].IsNumber()) return -1;
        out[i] = static_cast<float>(e[i].GetDouble());
    }
    return n;
}
// Reads [x, y]; false on another shape.
inline bool ReadVec2(const JValue& v, Vec2& out) {
    float f[2];
    if (ReadNumbers(v, f, 2, 2) < 0) return false;
    out = {f[0], f[1]};
    return true;
}
// Reads [x, y, z] or [x, y] (z = 0); false on another shape.
inline bool ReadVec3(const JValue& v, Vec3& out) {
    float f[3] = {0, 0, 0};
    if (ReadNumbers(v, f, 2, 3) < 0) return false;
    out = {f[0], f[1], f[2]};
    return true;
}
// Reads [r, g, b], [r, g, b, a] (0..1) or "#rrggbb" / "#rrggbbaa". False with `why` set.
bool ReadColor(const JValue& v, Color& out, std::string& why);

// Finds the first key that appears twice in an object; null when every key is unique.
const JValue* DuplicateKey(const JValue& object);

}  // namespace platform::json
