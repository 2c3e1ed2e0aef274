#include "platform/core/JsonSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace platform::json {

namespace {

// The parse's stack of open values, taken from the pool once per parse at this size rather
// than grown.
constexpr size_t kParseStack = 16384;

using Pool = rapidjson::MemoryPoolAllocator<>;

// Hands every value on to the document and counts the open arrays and objects: past
// kMaxDepth the parse stops at once, before it recurses any deeper.
class DepthLimit {
public:
    explicit DepthLimit(Document& doc) : _doc(doc) {}
    bool tooDeep = false;

    bool Null() { return _doc.Null(); }
    bool Bool(bool b) { return _doc.Bool(b); }
    bool Int(int i) { return _doc.Int(i); }
    bool Uint(unsigned u) { return _doc.Uint(u); }
    bool Int64(int64_t i) { return _doc.Int64(i); }
    bool Uint64(uint64_t u) { return _doc.Uint64(u); }
    bool Double(double d) { return _doc.Double(d); }
    bool RawNumber(const char* s, rapidjson::SizeType n, bool copy) { return _doc.RawNumber(s, n, copy); }
    bool String(const char* s, rapidjson::SizeType n, bool copy) { return _doc.String(s, n, copy); }
    bool Key(const char* s, rapidjson::SizeType n, bool copy) { return _doc.Key(s, n, copy); }
    bool StartObject() { return Open() && _doc.StartObject(); }
    bool EndObject(rapidjson::SizeType n) { return Close() && _doc.EndObject(n); }
    bool StartArray() { return Open() && _doc.StartArray(); }
    bool EndArray(rapidjson::SizeType n) { return Close() && _doc.EndArray(n); }

private:
    bool Open() {
        tooDeep = ++_depth > kMaxDepth;
        return !tooDeep;
    }
    bool Close() {
        --_depth;
        return true;
    }
    Document& _doc;
    int _depth = 0;
};

// Parses in place into the document (through GenericDocument::Populate, which takes the one
// root value the handler leaves).
struct InPlaceParse {
    char* text;
    Pool* pool;
    rapidjson::ParseResult result;
    bool tooDeep = false;

    bool operator()(Document& doc) {
        DepthLimit limit(doc);
        rapidjson::GenericReader<rapidjson::UTF8<>, rapidjson::UTF8<>, Pool> reader(pool);
        rapidjson::GenericInsituStringStream<rapidjson::UTF8<>> stream(text);
        result = reader.Parse<kParseFlags | rapidjson::kParseInsituFlag>(stream, limit);
        tooDeep = limit.tooDeep;
        return !result.IsError();
    }
};

}  // namespace

const JValue Text::kNullValue;

bool Text::Parse(std::string_view source, std::string& error) {
    _doc.reset();
    _pool.reset();
    _source = source;
    _size = source.size() + 1;
    _copy.reset(new char[_size + kPadding]);  // left unset: every byte is written below
    char* copy = _copy.get();
    _begin = copy;
    std::memcpy(copy, source.data(), source.size());
    std::fill_n(copy + source.size(), 1 + kPadding, '\0');
    // A byte-order mark some editors write: blank it out, which keeps every offset as it is.
    if (source.starts_with("\xEF\xBB\xBF")) std::fill_n(copy, 3, ' ');
    // One chunk for the parse of most texts (its values take up to about twice the text), with the
    // stack and the reader's lists: no trip to the heap every 64 KB.
    _pool.emplace(std::max<size_t>(size_t{64} << 10, 2 * source.size() + kParseStack));
    _doc.emplace(&*_pool, kParseStack, &*_pool);
    InPlaceParse parse{copy, &*_pool, {}};
    _doc->Populate(parse);
    if (!parse.result.IsError()) return true;
    error = LineColumn(parse.result.Offset()) + ": " +
            (parse.tooDeep ? "arrays and objects nested deeper than " + std::to_string(kMaxDepth)
                           : std::string(rapidjson::GetParseError_En(parse.result.Code())));
    _doc.reset();
    return false;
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
