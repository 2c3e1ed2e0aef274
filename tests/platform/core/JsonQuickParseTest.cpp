// The quick in-place parse builds exactly the values RapidJSON's in-place parse builds (the
// same kinds of number, the same doubles, the same strings in the same places), and gives
// up on what it leaves to RapidJSON, whose result a text then has.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/JsonQuickParse.h"

using namespace platform;

namespace {

// Equal values: the same type and number kind, bit-equal doubles, equal strings, members
// and elements in order. `where` names the first difference.
bool Same(const json::JValue& a, const json::JValue& b, std::string& where) {
    if (a.GetType() != b.GetType()) return where = "type", false;
    if (a.IsNumber()) {
        if (a.IsInt() != b.IsInt() || a.IsUint() != b.IsUint() || a.IsInt64() != b.IsInt64() ||
            a.IsUint64() != b.IsUint64() || a.IsDouble() != b.IsDouble())
            return where = "number kind", false;
        if (a.IsDouble()) {
            double x = a.GetDouble(), y = b.GetDouble();
            if (std::memcmp(&x, &y, sizeof x) != 0) return where = "double " + std::to_string(x), false;
        } else if (a.IsInt64() ? a.GetInt64() != b.GetInt64() : a.GetUint64() != b.GetUint64()) {
            return where = "integer", false;
        }
    }
    if (a.IsString() && json::Str(a) != json::Str(b)) return where = "string " + std::string(json::Str(b)), false;
    if (a.IsArray()) {
        if (a.Size() != b.Size()) return where = "array size", false;
        for (rapidjson::SizeType i = 0; i < a.Size(); ++i)
            if (!Same(a[i], b[i], where)) return where = "[" + std::to_string(i) + "]" + where, false;
    }
    if (a.IsObject()) {
        if (a.MemberCount() != b.MemberCount()) return where = "member count", false;
        for (auto m = a.MemberBegin(), n = b.MemberBegin(); m != a.MemberEnd(); ++m, ++n) {
            if (json::Str(m->name) != json::Str(n->name))
                return where = "key " + std::string(json::Str(n->name)), false;
            if (!Same(m->value, n->value, where)) return where = "." + std::string(json::Str(m->name)) + where, false;
        }
    }
    return true;
}

// Parses `text` both ways; the quick parse's result (false when it gave up).
bool ExpectSameAsRapidJson(const std::string& text) {
    std::vector<char> quickCopy(text.begin(), text.end()), fullCopy(text.begin(), text.end());
    quickCopy.push_back('\0');
    fullCopy.push_back('\0');
    json::Document quick, full;
    bool done = json::QuickParseInsitu(quickCopy.data(), quick);
    full.ParseInsitu<rapidjson::kParseCommentsFlag | rapidjson::kParseTrailingCommasFlag>(fullCopy.data());
    if (!done) return false;
    EXPECT_FALSE(full.HasParseError()) << "quick parse accepted what RapidJSON rejects: " << text;
    std::string where;
    EXPECT_TRUE(Same(quick, full, where)) << "differs at " << where << " in " << text;
    // Strings sit where RapidJSON puts them (their places in the file are read from there).
    EXPECT_EQ(std::string(quickCopy.begin(), quickCopy.end()), std::string(fullCopy.begin(), fullCopy.end()));
    return true;
}

TEST(JsonQuickParse, BuildsWhatRapidJsonBuilds) {
    const char* texts[] = {
        "{}",
        "[]",
        " \t\r\n{ } ",
        R"({"a": 1, "b": -1, "c": 0, "d": -0, "e": 4294967295, "f": 2147483647, "g": -2147483648})",
        R"([123456789, -123456789, 999999999, 0.5, -0.0, 1.25, 0.1, 0.2, 0.30000000000000004, 3.14159265358979])",
        R"([1e3, 1E3, 1e+3, 1e-3, 2.5e-7, 1.5E10, 0e0, 7e300, 1e-300, 123456.789e-2, 0.000000000000000000001])",
        R"([1.0, 10.0, 100.00, 4.0e0, 0.8, 0.9, 0.25, 9007199254740991, 900719925474099.1])",
        R"(["", "plain", "tab\tand\nnewline", "quote \" and \\ and \/", "\b\f\r", "caf\u00e9 x"])",
        R"(["é ü 日本", "a\"b", "\\\\"])",
        R"({"nested": {"deeper": [[], [{}], [1, [2, [3]]]]}, "t": true, "f": false, "n": null})",
        "{\"a\": 1, \"b\": [1, 2, ], }",
        "// a comment\n{ /* here */ \"a\" /* and here */ : /**/ 1 // to the end\n, \"b\": 2 /* ** */ }",
        "{\"a\": 1}\n// ends with a comment",
        "{\"a\": 1} /* ends with a block */",
        "\"just a string\"",
        "42",
        "-7.5",
        "true",
        "null",
        R"({"same": 1, "same": 2})",
    };
    int quick = 0;
    for (const char* t : texts) quick += ExpectSameAsRapidJson(t) ? 1 : 0;
    EXPECT_EQ(quick, 17);  // all but the \u escape and the two arrays with numbers of 10 or more digits
}

TEST(JsonQuickParse, GivesUpOnWhatItLeavesToRapidJson) {
    const char* texts[] = {
        // Errors: RapidJSON names them.
        "",
        "   ",
        "{",
        "[1, 2",
        "{\"a\" 1}",
        "{\"a\": }",
        "[1 2]",
        "{,}",
        "[,]",
        "[1,,2]",
        "{\"a\": 1,,}",
        "{\"a\": tru}",
        "{\"a\": nul}",
        "[01]",
        "[1.]",
        "[.5]",
        "[1e]",
        "[-]",
        "[+1]",
        "\"open",
        "\"a\nb\"",
        "{\"a\": 1} x",
        "{} {}",
        "/* open",
        "/ x",
        "{\"a\": \"\\x\"}",
        "[NaN]",
        "[Infinity]",
        "{1: 2}",
        // Forms the quick parse does not read itself.
        "[\"\\u00e9\"]",
        "[1234567890]",
        "[-2147483649]",
        "[18446744073709551616]",
        "[1e1000]",
        "[1e-1000]",
        "[1.2345678901234567890123]",
    };
    for (const char* t : texts) EXPECT_FALSE(ExpectSameAsRapidJson(t)) << t;
}

TEST(JsonQuickParse, TextsGiveRapidJsonsValuesAndErrorsWhereTheQuickParseGivesUp) {
    std::string error;
    json::Text text;
    std::string escaped = "{\n  \"name\": \"caf\\u00e9\", \"big\": 12345678901234 }";
    ASSERT_TRUE(text.Parse(escaped, error)) << error;
    EXPECT_EQ(json::Str(text.Root()["name"]), "caf\xC3\xA9");
    EXPECT_EQ(text.Root()["big"].GetInt64(), 12345678901234);
    EXPECT_EQ(text.LineColumn(text.OffsetOf(text.Root()["name"])), "2:11");
    EXPECT_FALSE(text.Parse("{\n  \"a\": [1, 2,, 3] }", error));
    EXPECT_EQ(error, "2:14: Invalid value.");
}

TEST(JsonQuickParse, ContentFilesParseAsRapidJsonParsesThem) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(KITCHEN_SOURCE_DIR "/content")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        SCOPED_TRACE(entry.path().string());
        EXPECT_TRUE(ExpectSameAsRapidJson(s.str()));  // content is written in the forms it reads itself
        ++files;
    }
    EXPECT_GT(files, 10);
}

}  // namespace
