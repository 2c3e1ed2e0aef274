// Parsed JSON texts: each text keeps its own values and places, with other texts alive at
// the same time, after a failed parse, and when parsed again.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/JsonSupport.h"
#include "support/DeepJson.h"

using namespace platform;

namespace {

// An object {"name": <name>, "items": [0, 1, ...]} of `count` items, its keys on line 2.
std::string Source(const std::string& name, int count) {
    std::string s = "{\n \"name\": \"" + name + "\", \"items\": [";
    for (int i = 0; i < count; ++i) s += (i ? ", " : "") + std::to_string(i);
    return s + "] }\n";
}

// The text parsed `source` as Source(name, count) wrote it, with the places of its keys.
void ExpectParsed(const json::Text& text, const std::string& name, int count) {
    const auto& root = text.Root();
    ASSERT_TRUE(root.IsObject());
    EXPECT_EQ(json::Str(root["name"]), name);
    ASSERT_EQ(root["items"].Size(), static_cast<rapidjson::SizeType>(count));
    for (int i = 0; i < count; ++i) EXPECT_EQ(root["items"][static_cast<rapidjson::SizeType>(i)].GetInt(), i);
    EXPECT_EQ(text.LineColumn(text.OffsetOf(root.MemberBegin()->name)), "2:2");
    EXPECT_EQ(text.LineColumn(text.OffsetOf(root["name"])), "2:10");
}

TEST(JsonText, TextsAliveAtOnceKeepTheirOwnValuesAndPlaces) {
    std::string a = Source("first", 3), b = Source("second", 2000), c = Source("third", 5);
    std::string error;
    auto first = std::make_unique<json::Text>();
    ASSERT_TRUE(first->Parse(a, error)) << error;
    json::Text second;  // parsed while the first is alive
    ASSERT_TRUE(second.Parse(b, error)) << error;
    ExpectParsed(*first, "first", 3);
    ExpectParsed(second, "second", 2000);
    EXPECT_EQ(second.OffsetOf(first->Root()["name"]), json::kNoPlace);  // not a place of the second text

    first.reset();
    json::Text third;  // parsed after the first is gone, while the second is alive
    ASSERT_TRUE(third.Parse(c, error)) << error;
    ExpectParsed(second, "second", 2000);
    ExpectParsed(third, "third", 5);
}

TEST(JsonText, ParsesAfterAFailedParseAndAfterTextsOfEverySize) {
    // Small and large texts (a few MB of values), in turn.
    struct Case {
        const char* name;
        int count;
    };
    const Case cases[] = {{"small", 4}, {"large", 100000}, {"huge", 800000}, {"again", 7}, {"large2", 120000}};
    std::string error;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            json::Text bad;
            std::string broken = "{\n  \"name\": \"" + std::string(c.name) + "\",\n  \"items\": [1, 2,, 3] }";
            EXPECT_FALSE(bad.Parse(broken, error));
            EXPECT_EQ(error.substr(0, 5), "3:18:");
            EXPECT_TRUE(bad.Root().IsNull() || bad.Root().IsObject());
        }
        std::string source = Source(c.name, c.count);
        json::Text text;
        ASSERT_TRUE(text.Parse(source, error)) << error;
        ExpectParsed(text, c.name, c.count);
        // The same text parsed again gives the new values.
        std::string other = Source("other", 2);
        ASSERT_TRUE(text.Parse(other, error)) << error;
        ExpectParsed(text, "other", 2);
    }
}

// Nesting up to the limit parses; one level more, or the 105,000 levels that overflowed the
// machine stack, stops at the place that went too deep, arrays and objects alike.
TEST(JsonText, NestingPastTheLimitIsRefusedAtItsPlace) {
    std::string objects;
    for (int i = 0; i < 300; ++i) objects += "{\"a\":";
    objects += "1" + std::string(300, '}');
    const struct {
        const char* name;
        std::string text;
        bool parses;
    } cases[] = {
        {"AtTheLimit", kitchen_test::NestedArrays(json::kMaxDepth), true},
        {"OneMore", kitchen_test::NestedArrays(json::kMaxDepth + 1), false},
        {"StackOverflowDepth", "{\n \"x\": " + kitchen_test::NestedArrays(105000) + "}", false},
        {"Objects", objects, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json::Text text;
        std::string error;
        EXPECT_EQ(text.Parse(c.text, error), c.parses) << error;
        if (!c.parses) {
            EXPECT_EQ(error, kitchen_test::PlaceAfterTooDeep(c.text) + ": arrays and objects nested deeper than 256");
        }
    }
}

TEST(JsonText, AnUnparsedTextHasANullRootAndNoPlaces) {
    json::Text text;
    EXPECT_TRUE(text.Root().IsNull());
    rapidjson::Value s("abc");
    EXPECT_EQ(text.OffsetOf(s), json::kNoPlace);
}

}  // namespace
