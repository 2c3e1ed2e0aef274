#include "platform/core/JsonSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/core/JsonQuickParse.h"

#if defined(__SANITIZE_ADDRESS__)
#define PLATFORM_POISON_KEPT 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLATFORM_POISON_KEPT 1
#endif
#endif
#ifdef PLATFORM_POISON_KEPT
#include <sanitizer/asan_interface.h>
#endif

namespace platform::json {

namespace {

// What a thread keeps of its parse memory between texts: enough for a large scene, not so
// much that one huge file stays in memory for good.
constexpr size_t kKeepAtMost = size_t{4} << 20;
// The parse's stack of open values, taken from the pool once per parse at this size rather
// than grown.
constexpr size_t kParseStack = 16384;
// Room for the pool's own header and a slightly larger file next time.
size_t PoolRoomFor(size_t used) { return (used + used / 8 + 256 + 4095) & ~size_t{4095}; }

// Kept memory is out of bounds for the address sanitizer while no text holds it.
#ifdef PLATFORM_POISON_KEPT
void Poison(const char* p, size_t n, bool poison) {
    if (p == nullptr) return;
    if (poison)
        ASAN_POISON_MEMORY_REGION(p, n);
    else
        ASAN_UNPOISON_MEMORY_REGION(p, n);
}
#else
void Poison(const char*, size_t, bool) {}
#endif

}  // namespace

struct Text::Kept {
    std::unique_ptr<char[]> copy;  // the copy of the text
    size_t copyRoom = 0;
    std::unique_ptr<char[]> pool;  // the first (and mostly only) chunk of the parsed values
    size_t poolRoom = 0;
    bool taken = false;

    void Hide(bool hide) const {
        Poison(copy.get(), copyRoom, hide);
        Poison(pool.get(), poolRoom, hide);
    }
    ~Kept() { Hide(false); }
};

const JValue Text::kNullValue;

Text::Kept& Text::ThisThread() {
    thread_local Kept kept;
    return kept;
}

Text::~Text() { Release(); }

bool Text::Parse(std::string_view source, std::string& error) {
    Release();
    _source = source;
    _size = source.size() + 1;  // with the terminating zero
    char* copy;
    Kept& kept = ThisThread();
    if (!kept.taken) {
        kept.taken = true;
        _kept = &kept;
        kept.Hide(false);
        if (kept.copyRoom < _size + kPadding) {
            kept.copy.reset();  // no copy of the old contents
            kept.copy = std::make_unique_for_overwrite<char[]>(_size + kPadding);
            kept.copyRoom = _size + kPadding;
        }
        copy = kept.copy.get();
        if (kept.poolRoom > 0)
            _pool.emplace(kept.pool.get(), kept.poolRoom);
        else
            _pool.emplace();
    } else {
        _ownCopy = std::make_unique_for_overwrite<char[]>(_size + kPadding);
        copy = _ownCopy.get();
        _pool.emplace();
    }
    auto fill = [&] {
        std::memcpy(copy, source.data(), source.size());
        std::fill_n(copy + source.size(), 1 + kPadding, '\0');
        // A byte-order mark some editors write: blank it out, which keeps every offset as it is.
        if (source.starts_with("\xEF\xBB\xBF")) std::fill_n(copy, 3, ' ');
    };
    fill();
    _begin = copy;
    _doc.emplace(&*_pool, kParseStack, &*_pool);
    if (QuickParseInsitu(copy, *_doc)) return true;
    // The full parse, on a fresh copy, names the error (or reads what the quick one left to it).
    fill();
    constexpr unsigned kFlags = rapidjson::kParseCommentsFlag | rapidjson::kParseTrailingCommasFlag;
    _doc->ParseInsitu<kFlags>(copy);
    if (!_doc->HasParseError()) return true;
    error = LineColumn(_doc->GetErrorOffset()) + ": " + rapidjson::GetParseError_En(_doc->GetParseError());
    return false;
}

void Text::Release() {
    size_t used = _pool ? _pool->Size() : 0;
    _doc.reset();
    _pool.reset();
    _begin = nullptr;
    _size = 0;
    if (_kept == nullptr) return;
    Kept& kept = *_kept;
    _kept = nullptr;
    // Next time the values fit in one chunk; a text too large to keep gives its copy back.
    if (size_t room = PoolRoomFor(used); room > kept.poolRoom && room <= kKeepAtMost) {
        kept.pool.reset();
        kept.pool = std::make_unique_for_overwrite<char[]>(room);
        kept.poolRoom = room;
    }
    if (kept.copyRoom > kKeepAtMost) {
        kept.copy.reset();
        kept.copyRoom = 0;
    }
    kept.Hide(true);
    kept.taken = false;
}

size_t Text::PlaceOf(const JValue& v, size_t fallback) const {
    if (v.IsString()) return OffsetOf(v);
    if (v.IsObject() && v.MemberCount() > 0) return OffsetOf(v.MemberBegin()->name);
    if (v.IsArray())
        for (const auto& e : v.GetArray())
            if (size_t at = PlaceOf(e, kNoPlace); at != kNoPlace) return at;
    return fallback;
}

std::string Text::LineColumn(size_t offset) const { return json::LineColumn(_source, offset); }

std::string LineColumn(std::string_view source, size_t offset) {
    if (offset == kNoPlace) return "1:1";
    offset = std::min(offset, source.size());
    int line = 1, column = 1;
    size_t start = source.starts_with("\xEF\xBB\xBF") && offset >= 3 ? 3 : 0;  // an editor shows no mark
    for (size_t i = start; i < offset; ++i) {
        char c = source[i];
        if (c == '\n') {
            ++line;
            column = 1;
        } else if (c != '\r' && (static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++column;  // UTF-8 continuation bytes do not start a character
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}

std::string Describe(const JValue& v) {
    switch (v.GetType()) {
        case rapidjson::kNullType:
            return "null";
        case rapidjson::kFalseType:
            return "false";
        case rapidjson::kTrueType:
            return "true";
        case rapidjson::kObjectType:
            return "an object";
        case rapidjson::kArrayType:
            return "an array";
        case rapidjson::kStringType: {
            std::string_view s = Str(v);
            if (s.size() > 40) return "the string \"" + std::string(s.substr(0, 37)) + "...\"";
            return "the string \"" + std::string(s) + "\"";
        }
        case rapidjson::kNumberType: {
            if (v.IsInt64()) return "the number " + std::to_string(v.GetInt64());
            // A whole number written with a fraction ("3.0") reads as such, not as "3".
            char buf[32];
            double d = v.GetDouble();
            std::snprintf(buf, sizeof buf, std::trunc(d) == d && std::fabs(d) < 1e15 ? "%.1f" : "%g", d);
            return std::string("the number ") + buf;
        }
    }
    return "a value";
}

int ReadNumbers(const JValue& v, float* out, int minCount, int maxCount) {
    if (!v.IsArray()) return -1;
    int n = static_cast<int>(v.Size());
    if (n < minCount || n > maxCount) return -1;
    for (int i = 0; i < n; ++i) {
        const JValue& e = v[static_cast<rapidjson::SizeType>(i)];
        if (!e.IsNumber()) return -1;
        out[i] = static_cast<float>(e.GetDouble());
    }
    return n;
}

bool ReadVec2(const JValue& v, Vec2& out) {
    float f[2];
    if (ReadNumbers(v, f, 2, 2) < 0) return false;
    out = {f[0], f[1]};
    return true;
}

bool ReadVec3(const JValue& v, Vec3& out) {
    float f[3] = {0, 0, 0};
    if (ReadNumbers(v, f, 2, 3) < 0) return false;
    out = {f[0], f[1], f[2]};
    return true;
}

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool ReadColor(const JValue& v, Color& out, std::string& why) {
    if (v.IsString()) {
        std::string_view s = Str(v);
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') {
            why = "a colour string is \"#rrggbb\" or \"#rrggbbaa\", not \"" + std::string(s) + "\"";
            return false;
        }
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
            int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
            if (hi < 0 || lo < 0) {
                why = "\"" + std::string(s) + "\" has a character that is not a hex digit";
                return false;
            }
            c[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    float c[4] = {1, 1, 1, 1};
    if (ReadNumbers(v, c, 3, 4) < 0) {
        why = "expected a colour ([r, g, b], [r, g, b, a] or \"#rrggbb\"), got " + Describe(v);
        return false;
    }
    for (float x : c)
        if (!(x >= 0 && x <= 1)) {
            why = "colour components go from 0 to 1";
            return false;
        }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

const JValue* DuplicateKey(const JValue& object) {
    for (auto a = object.MemberBegin(); a != object.MemberEnd(); ++a)
        for (auto b = object.MemberBegin(); b != a; ++b)
            if (Str(a->name) == Str(b->name)) return &a->name;
    return nullptr;
}

}  // namespace platform::json
