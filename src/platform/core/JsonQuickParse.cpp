/*
 * Reads a zero-terminated JSON text in one pass by recursive descent and feeds the RapidJSON
 * document through its handler calls. `Value` picks a reader by the first character, and objects
 * and arrays call back into it for their contents. The readers share `_p` and leave it just past
 * what they took. A failure goes straight up to `QuickParseInsitu` with no attempt to recover.
 * Strings stay in the text, so it must outlive the document's values.
 */
#include "platform/core/JsonQuickParse.h"

#include <cstdint>

namespace platform::json {
namespace {

using rapidjson::SizeType;

bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Containers nested deeper than this are left to the full parser.
constexpr int kDeepest = 256;

// One parse: `_p` moves over the text, each value goes to the document as it is read.
class Quick {
public:
    Quick(char* text, Document& doc) : _p(text), _doc(doc) {}

    // The whole text has to be one value: an empty text, or more than space and comments after the
    // value, fails.
    bool Root() {
        if (!Skip() || *_p == '\0') return false;
        return Value(0) && Skip() && *_p == '\0';
    }

private:
    // Passes white space and comments; false on a comment that does not end.
    bool Skip() {
        for (;;) {
            while (IsSpace(*_p)) ++_p;
            if (*_p != '/') return true;
            if (_p[1] == '*') {
                _p += 2;
                while (!(_p[0] == '*' && _p[1] == '/')) {
                    if (*_p == '\0') return false;
                    ++_p;
                }
                _p += 2;
            } else if (_p[1] == '/') {
                _p += 2;
                while (*_p != '\0' && *_p++ != '\n') {
                }
            } else {
                return false;
            }
        }
    }

    bool Value(int depth) {
        switch (*_p) {
            case '{':
                return Object(depth);
            case '[':
                return Array(depth);
            case '"': {
                SizeType n = 0;
                char* s = String(n);
                return s != nullptr && _doc.String(s, n, false);
            }
            case 't':
                return Word("true") && _doc.Bool(true);
            case 'f':
                return Word("false") && _doc.Bool(false);
            case 'n':
                return Word("null") && _doc.Null();
            default:
                // Any other character, the terminating zero included, is refused there as neither
                // a minus nor a digit.
                return Number();
        }
    }

    // Moves `_p` only on a full match. What follows is left to the caller: in `trueX` it meets the
    // `X` and gives up.
    bool Word(const char* word) {
        char* p = _p;
        for (; *word != '\0'; ++word, ++p)
            if (*p != *word) return false;  // the text's terminating zero stops this too
        _p = p;
        return true;
    }

    bool Object(int depth) {
        // The root container has depth 0, so recursion stops at 257 open containers.
        if (depth > kDeepest) return false;
        ++_p;
        _doc.StartObject();
        if (!Skip()) return false;
        SizeType count = 0;
        if (*_p != '}') {
            for (;;) {
                if (*_p != '"') return false;
                SizeType n = 0;
                char* key = String(n);
                if (key == nullptr) return false;
                // `false` means no copy: the document keeps this pointer into the text. The key
                // goes in before its value because `EndObject` collects pairs in that order.
                _doc.Key(key, n, false);
                if (!Skip() || *_p != ':') return false;
                ++_p;
                if (!Skip() || !Value(depth + 1) || !Skip()) return false;
                ++count;
                if (*_p == ',') {
                    ++_p;
                    if (!Skip()) return false;
                    if (*_p == '}') break;  // a trailing comma
                } else if (*_p == '}') {
                    break;
                } else {
                    return false;
                }
            }
        }
        ++_p;
        // Takes `count` pairs off the document's stack, so the count must match what was added; a
        // trailing comma adds nothing to it.
        return _doc.EndObject(count);
    }

    bool Array(int depth) {
        if (depth > kDeepest) return false;
        ++_p;
        _doc.StartArray();
        if (!Skip()) return false;
        SizeType count = 0;
        if (*_p != ']') {
            for (;;) {
                // The empty slot in `[1,,2]` reaches `Value` at the comma and fails there.
                if (!Value(depth + 1) || !Skip()) return false;
                ++count;
                if (*_p == ',') {
                    ++_p;
                    if (!Skip()) return false;
                    if (*_p == ']') break;  // a trailing comma
                } else if (*_p == ']') {
                    break;
                } else {
                    return false;
                }
            }
        }
        ++_p;
        return _doc.EndArray(count);
    }

    // The string whose opening quote is at `_p`, decoded in place and zero-terminated (where
    // its closing quote was, or earlier after an escape); null when it gives up.
    char* String(SizeType& length) {
        char* start = ++_p;
        char* in = start;
        // Nothing moves before the first escape.
        for (;;) {
            // Unsigned, or UTF-8 bytes from 0x80 up could compare as negative and be taken for
            // control characters below.
            auto c = static_cast<unsigned char>(*in);
            if (c == '"') {
                *in = '\0';
                _p = in + 1;
                length = static_cast<SizeType>(in - start);
                return start;
            }
            if (c == '\\') break;
            if (c < 0x20) return nullptr;  // a control character, or the end of the text
            ++in;
        }
        // From here `out` trails `in`, as each escape turns two characters into one, so writes
        // never land on unread text. With `a\nb"`, `in` stops at 4 and `out` at 3: the zero goes
        // to 3, the length is 3 and `_p` moves to 5.
        char* out = in;
        for (;;) {
            auto c = static_cast<unsigned char>(*in);
            if (c == '"') {
                *out = '\0';
                _p = in + 1;
                length = static_cast<SizeType>(out - start);
                return start;
            }
            if (c < 0x20) return nullptr;
            if (c != '\\') {
                *out++ = *in++;
                continue;
            }
            switch (in[1]) {
                case '"':
                case '\\':
                case '/':
                    *out++ = in[1];
                    break;
                case 'b':
                    *out++ = '\b';
                    break;
                case 'f':
                    *out++ = '\f';
                    break;
                case 'n':
                    *out++ = '\n';
                    break;
                case 'r':
                    *out++ = '\r';
                    break;
                case 't':
                    *out++ = '\t';
                    break;
                default:
                    return nullptr;  // \u and anything else
            }
            in += 2;
        }
    }

    // A number of up to 9 digits before the point and a significand below 2^53, with an
    // exponent of up to 3 digits: read as RapidJSON reads it (the same integer kind, the
    // same double).
    bool Number() {
        bool minus = *_p == '-';
        if (minus) ++_p;
        if (!IsDigit(*_p)) return false;
        uint64_t significand = 0;
        if (*_p == '0') {
            // A leading zero stands alone: of `012` only the `0` is taken, and the caller gives up
            // at the `1`.
            ++_p;
        } else {
            for (int digits = 0; IsDigit(*_p); ++_p) {
                // Nine digits, at most 999999999, fit `int32_t` as well as `unsigned`, which the
                // casts at the end rely on.
                if (++digits > 9) return false;
                significand = significand * 10 + static_cast<unsigned>(*_p - '0');
            }
        }
        bool isDouble = false;
        int fraction = 0;
        if (*_p == '.') {
            ++_p;
            if (!IsDigit(*_p)) return false;
            for (; IsDigit(*_p); ++_p) {
                if (significand > (uint64_t{1} << 53) - 1) return false;
                significand = significand * 10 + static_cast<unsigned>(*_p - '0');
                --fraction;
            }
            isDouble = true;
        }
        int exponent = 0;
        if (*_p == 'e' || *_p == 'E') {
            ++_p;
            isDouble = true;
            bool negative = *_p == '-';
            if (*_p == '+' || *_p == '-') ++_p;
            if (!IsDigit(*_p)) return false;
            for (int digits = 0; IsDigit(*_p); ++_p) {
                if (++digits > 3) return false;
                exponent = exponent * 10 + (*_p - '0');
            }
            if (!negative && exponent > 300) return false;
            if (negative) exponent = -exponent;
        }
        if (isDouble) {
            // `12.5e1` arrives as significand 125, fraction -1 and exponent 1, so 125 is scaled by
            // 10 to the power 0.
            double d =
                rapidjson::internal::StrtodNormalPrecision(static_cast<double>(significand), exponent + fraction);
            return _doc.Double(minus ? -d : d);
        }
        auto i = static_cast<unsigned>(significand);
        // Negates in unsigned arithmetic: for 5, `~i + 1` is 4294967291, which as `int32_t` is -5.
        return minus ? _doc.Int(static_cast<int32_t>(~i + 1)) : _doc.Uint(i);
    }

    char* _p;
    Document& _doc;
};

}  // namespace

bool QuickParseInsitu(char* text, Document& doc) {
    bool done = false;
    // `Populate` takes the root off the document's stack only when this returns true, and clears
    // whatever a failed parse left there. It returns the document, so `done` carries the result
    // out.
    auto parse = [&](Document& d) { return done = Quick(text, d).Root(); };
    doc.Populate(parse);
    return done;
}

}  // namespace platform::json
