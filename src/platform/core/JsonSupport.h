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

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform::json {

using JValue = rapidjson::Value;

constexpr size_t kNoPlace = static_cast<size_t>(-1);

// One parsed JSON text (comments and trailing commas allowed).
class Text {
public:
    // Parses `source`, which must outlive this object. False with `error` set to
    // "<line>:<col>: <what>" on a syntax error.
    bool Parse(std::string_view source, std::string& error);
    const JValue& Root() const { return _doc; }

    // Byte offset in the source of a string value or key; kNoPlace for other values.
    size_t OffsetOf(const JValue& v) const {
        if (!v.IsString()) return kNoPlace;
        const char* p = v.GetString();
        const char* begin = _buffer.data();
        if (p <= begin || p >= begin + _buffer.size()) return kNoPlace;
        return static_cast<size_t>(p - begin) - 1;  // the opening quote
    }
    // Best offset for any value: a string's own place, the first key of an object, the first
    // placed element of an array; else `fallback`.
    size_t PlaceOf(const JValue& v, size_t fallback) const;
    // "<line>:<col>" of a byte offset (1-based, the column counts characters); "1:1" when unknown.
    std::string LineColumn(size_t offset) const;

private:
    std::string_view _source;
    std::vector<char> _buffer;
    rapidjson::Document _doc;
};

// "<line>:<col>" of a byte offset in `source` (1-based, the column counts characters).
std::string LineColumn(std::string_view source, size_t offset);

// The text of a string value (which must be a string).
inline std::string_view Str(const JValue& v) { return {v.GetString(), v.GetStringLength()}; }

// Short description of a value for messages: "the string \"abc\"", "the number 2.5", "an array".
std::string Describe(const JValue& v);

// Reads an array of `minCount`..`maxCount` numbers into `out`; the number read, or -1.
int ReadNumbers(const JValue& v, float* out, int minCount, int maxCount);
// Reads [x, y]; false on another shape.
bool ReadVec2(const JValue& v, Vec2& out);
// Reads [x, y, z] or [x, y] (z = 0); false on another shape.
bool ReadVec3(const JValue& v, Vec3& out);
// Reads [r, g, b], [r, g, b, a] (0..1) or "#rrggbb" / "#rrggbbaa". False with `why` set.
bool ReadColor(const JValue& v, Color& out, std::string& why);

// Finds the first key that appears twice in an object; null when every key is unique.
const JValue* DuplicateKey(const JValue& object);

}  // namespace platform::json
