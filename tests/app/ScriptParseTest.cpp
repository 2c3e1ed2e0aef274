// Script text: every action with its arguments, quoting and comments; a bad line is refused
// with the script's name, the line number and what is wrong.
#include <gtest/gtest.h>

#include "headless/Script.h"

using kitchen::ParseScript;
using kitchen::Script;
using kitchen::ScriptStep;
using Kind = ScriptStep::Kind;

namespace {

// One row of the accepted table. The text is parsed as a whole script, and kind, args and seconds
// are what its single step must hold. Keywords such as via, to, steps and within are not kept in
// args.
struct GoodLine {
    const char* text;
    Kind kind;
    std::vector<std::string> args;
    float seconds;
};

class GoodLines : public ::testing::TestWithParam<GoodLine> {};

// Runs once per row of the table below. The parser's error text is attached to the first
// assertion, so a row refused by mistake says why.
TEST_P(GoodLines, ParseToTheirAction) {
    const GoodLine& c = GetParam();
    Script script;
    std::string error;
    ASSERT_TRUE(ParseScript(c.text, "t.txt", script, error)) << error;
    // The count is asserted, not just expected, because the lines after it index steps[0], which
    // would be out of range on an empty result.
    ASSERT_EQ(script.steps.size(), 1u);
    EXPECT_EQ(script.steps[0].kind, c.kind);
    EXPECT_EQ(script.steps[0].args, c.args);
    EXPECT_FLOAT_EQ(script.steps[0].seconds, c.seconds);
}

// In these rows seconds carries two meanings: how long a wait or hold lasts, and the limit after
// within for an expectation; it is 0 where the line gives neither. A drag with via puts the
// passing point in the middle, so "drag Knife via Tomato to Bowl" gives Knife, Tomato, Bowl and
// the target stays last. A # inside quotes is text, while outside them it starts a comment. The
// carriage return after stop is dropped.
INSTANTIATE_TEST_SUITE_P(
    Script, GoodLines,
    ::testing::Values(
        GoodLine{"wait 1.5", Kind::Wait, {}, 1.5f}, GoodLine{"wait 0", Kind::Wait, {}, 0},
        GoodLine{"tap Play", Kind::Tap, {"Play"}, 0}, GoodLine{"tap \"Main Camera\"", Kind::Tap, {"Main Camera"}, 0},
        GoodLine{"tap Canvas/Table/0", Kind::Tap, {"Canvas/Table/0"}, 0},
        GoodLine{"  drag Egg   Bowl  # onto the bowl", Kind::Drag, {"Egg", "Bowl"}, 0},
        GoodLine{"back", Kind::Back, {}, 0},
        GoodLine{"expect-log \"Loading \\\"Home\\\" # now\"", Kind::ExpectLog, {"Loading \"Home\" # now"}, 0},
        GoodLine{"expect-log done within 2", Kind::ExpectLog, {"done"}, 2},
        GoodLine{"expect-active Panel within 0.25", Kind::ExpectActive, {"Panel"}, 0.25f},
        GoodLine{"expect-inactive Panel", Kind::ExpectInactive, {"Panel"}, 0},
        GoodLine{"screenshot home.png", Kind::Screenshot, {"home.png"}, 0}, GoodLine{"stop\r", Kind::Stop, {}, 0},
        GoodLine{"allow-error \"no lid\"", Kind::AllowError, {"no lid"}, 0},
        GoodLine{"ads rewarded close-early", Kind::Ads, {"rewarded", "close-early"}, 0},
        GoodLine{"ads banner fail", Kind::Ads, {"banner", "fail"}, 0},
        GoodLine{"drag Knife via Tomato to Bowl", Kind::Drag, {"Knife", "Tomato", "Bowl"}, 0},
        GoodLine{"drag Cloth Tortilla steps 40", Kind::Drag, {"Cloth", "Tortilla"}, 0},
        GoodLine{"hold Oven 2.5", Kind::Hold, {"Oven"}, 2.5f}, GoodLine{"answer-gate", Kind::AnswerGate, {}, 0},
        GoodLine{"expect-pref Level_2 1 within 3", Kind::ExpectPref, {"Level_2", "1"}, 3},
        GoodLine{"expect-pref Row \"\"", Kind::ExpectPref, {"Row", ""}, 0},
        GoodLine{"expect-text Score \"3 / 5\"", Kind::ExpectText, {"Score", "3 / 5"}, 0},
        GoodLine{"expect-state Canvas/Bear FriendEat within 2", Kind::ExpectState, {"Canvas/Bear", "FriendEat"}, 2},
        GoodLine{"expect-scene Level1_Mix within 3", Kind::ExpectScene, {"Level1_Mix"}, 3},
        GoodLine{"open Level1_Done", Kind::Open, {"Level1_Done"}, 0}));

// The step count has its own field, dragSteps, so the table above, which compares only kind, args
// and seconds, cannot see it.
TEST(Script, DragStepsAreKeptForThePlayer) {
    Script script;
    std::string error;
    ASSERT_TRUE(ParseScript("drag A B steps 40\ndrag A B\n", "t.txt", script, error)) << error;
    EXPECT_EQ(script.steps[0].dragSteps, 40);
    // Zero means the line gave no count. It cannot be mistaken for a request, since "steps 0" is
    // refused in the table of bad lines.
    EXPECT_EQ(script.steps[1].dragSteps, 0);
}

TEST(Script, KeepsLineNumbersAndSourceAcrossCommentsAndBlankLines) {
    Script script;
    std::string error;
    ASSERT_TRUE(ParseScript("# start\n\n  tap Play   # go\n\t\nwait 1\n", "t.txt", script, error)) << error;
    ASSERT_EQ(script.steps.size(), 2u);
    EXPECT_EQ(script.steps[0].line, 3);
    // The source is kept without the leading blanks and the trailing comment. The player quotes
    // this text in its failure messages.
    EXPECT_EQ(script.steps[0].source, "tap Play");
    EXPECT_EQ(script.steps[1].line, 5);
}

// One row of the refused table: a single bad line and a fragment that its message must contain.
struct BadLine {
    const char* text;
    const char* error;  // the whole message starts with "bad.txt:<line>: "
};

class BadLines : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadLines, AreRefusedNamingTheLine) {
    const BadLine& c = GetParam();
    Script script;
    std::string error;
    // The bad line stands between two good ones, so the number expected in the message is 2. A
    // parser that reported a fixed line, or the last one, would fail here.
    std::string text = std::string("wait 1\n") + c.text + "\ntap Later\n";
    EXPECT_FALSE(ParseScript(text, "bad.txt", script, error));
    // Searching backwards from position 0 can only match at the very start, so this checks a
    // prefix. The next check accepts its fragment anywhere in the message.
    EXPECT_EQ(error.rfind("bad.txt:2: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
}

// Columns count from 1: in expect-log "open the verb and its blank take 11 characters, so the
// unclosed quote is at column 12. Numbers must be whole words, which is why "1s" is refused, and
// wait and open take no within. A carriage return inside a line is refused as a control byte
// (0x0d), although one at the end of a line is accepted.
INSTANTIATE_TEST_SUITE_P(
    Script, BadLines,
    ::testing::Values(
        BadLine{"tapp Play", "unknown action \"tapp\""}, BadLine{"wait", "usage: wait SECONDS"},
        BadLine{"wait soon", "\"soon\" is not a number"}, BadLine{"wait -1", "\"-1\" is not a number"},
        BadLine{"wait 1s", "\"1s\" is not a number"}, BadLine{"tap", "usage: tap OBJECT"},
        BadLine{"tap A B", "usage: tap OBJECT"}, BadLine{"tap \"\"", "an empty argument"},
        BadLine{"drag Egg", "usage: drag OBJECT TARGET"}, BadLine{"back now", "usage: back"},
        BadLine{"ads rewarded", "usage: ads "}, BadLine{"ads video fill", "\"video fill\" is not an ads outcome"},
        BadLine{"ads rewarded skip", "\"rewarded skip\" is not an ads outcome"},
        BadLine{"ads banner watch", "\"banner watch\" is not an ads outcome"},
        BadLine{"expect-log \"open", "quote at column 12 is not closed"},
        BadLine{"expect-log x within", "usage: expect-log"},
        BadLine{"expect-active X within later", "\"later\" is not a number"},
        BadLine{"screenshot", "usage: screenshot NAME.png"}, BadLine{"wait 1 within 2", "usage: wait SECONDS"},
        BadLine{"drag A via B", "usage: drag OBJECT TARGET"},
        BadLine{"drag A via B onto C", "usage: drag OBJECT TARGET"},
        BadLine{"drag A B steps 0", "\"0\" is not a number of steps"},
        BadLine{"drag A B steps many", "\"many\" is not a number of steps"},
        BadLine{"hold Oven", "usage: hold OBJECT SECONDS"}, BadLine{"answer-gate now", "usage: answer-gate"},
        BadLine{"hold Oven -2", "\"-2\" is not a number"},
        BadLine{"expect-pref Level_2", "usage: expect-pref KEY VALUE"},
        BadLine{"expect-text Score", "usage: expect-text OBJECT"},
        BadLine{"expect-state Bear", "usage: expect-state OBJECT STATE"},
        BadLine{"expect-scene", "usage: expect-scene SCENE"}, BadLine{"open", "usage: open SCENE"},
        BadLine{"open A within 2", "usage: open SCENE"},
        // Times past one simulated day, up to ones no float or int frame count holds.
        BadLine{"wait 86401", "\"86401\" seconds is more than one simulated day (86400)"},
        BadLine{"wait 1e300", "\"1e300\" seconds is more than one simulated day"},
        BadLine{"wait 1e39", "\"1e39\" seconds is more than one simulated day"},
        BadLine{"expect-log x within 4e10", "\"4e10\" seconds is more than one simulated day"},
        BadLine{"hold Oven 1e20", "\"1e20\" seconds is more than one simulated day"},
        // Control bytes are named by their code, never echoed.
        BadLine{"tap \x01Play", "a control byte (0x01) at column 5; a script is plain text"},
        BadLine{"wait 1\x1b[2J", "a control byte (0x1b) at column 7"},
        BadLine{"tap Pl\x7f", "a control byte (0x7f) at column 7"},
        BadLine{"tap \"A\rB\"", "a control byte (0x0d) at column 7"}));

// The limit of a day is inclusive: 86400 passes here, 86401 is refused above. A tab inside quotes
// is accepted although it is a control character, and both lines end in a carriage return and
// newline.
TEST(Script, TakesTimesUpToOneSimulatedDayAndCarriageReturns) {
    Script script;
    std::string error;
    ASSERT_TRUE(ParseScript("wait 86400\r\nexpect-log \"a\tb\" within 86400\r\n", "t.txt", script, error)) << error;
    ASSERT_EQ(script.steps.size(), 2u);
    // Exact comparison is fine here, because a float holds the whole number 86400 without
    // rounding.
    EXPECT_EQ(script.steps[0].seconds, 86400.0f);
    EXPECT_EQ(script.steps[1].seconds, 86400.0f);
}

// The message is compared whole, which shows that only the first control byte is reported and that
// nothing after it is copied in.
TEST(Script, NoControlByteReachesTheMessage) {
    Script script;
    std::string error;
    // The text has a zero byte inside it. Its length is therefore passed on explicitly, as a
    // string built from the bare pointer would end after "tap A"; the 1 taken off is the literal's
    // own terminator. The zero byte follows five characters, hence column 6.
    static constexpr char kText[] = "tap A\0\x1b]0;title\x07\n";
    ASSERT_FALSE(ParseScript(std::string(kText, sizeof kText - 1), "t.txt", script, error));
    EXPECT_EQ(error, "t.txt:1: a control byte (0x00) at column 6; a script is plain text");
}

TEST(Script, MoreThanOneMegabyteIsRefusedWithoutEchoingIt) {
    Script script;
    std::string error;
    // One comment line that fills the limit exactly, with the newline as its last byte. It must
    // still parse, so the limit is inclusive.
    std::string text(kitchen::kMaxScriptBytes, '#');
    text.back() = '\n';
    EXPECT_TRUE(ParseScript(text, "big.txt", script, error)) << error.substr(0, 200);
    // One byte more makes 1048577. The refusal concerns the script as a whole, so its message
    // carries the name but no line number.
    text += "#";
    ASSERT_FALSE(ParseScript(text, "big.txt", script, error));
    EXPECT_EQ(error, "big.txt: the script is 1048577 bytes, more than the 1048576 a script may have");
}

}  // namespace
