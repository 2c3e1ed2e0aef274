// The browser's pointer filter: the first finger (or mouse) is the pointer until it lifts;
// further fingers and a palm-wide contact never move it, and a cancelled touch ends where it
// was last seen.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/web/PointerFilter.h"

namespace {

using platform::Vec2;
using platform::web::PointerFilter;
using Kind = PointerFilter::Kind;

struct Touch {
    Kind kind;
    int id;
    Vec2 at;
    float width = 2;
};

struct Case {
    const char* what;
    std::vector<Touch> touches;
    Vec2 pointer;  // where the engine's pointer is after them
    bool down;     // whether the pointer is still down
};

class PointerFilterTest : public ::testing::TestWithParam<Case> {};

TEST_P(PointerFilterTest, OnlyTheFirstFingerIsThePointer) {
    const Case& c = GetParam();
    platform::Engine engine;
    engine.SetScreenSize({1280, 720});
    PointerFilter filter(engine);
    for (const Touch& t : c.touches) {
        filter.Handle({t.kind, t.id, t.at, t.width, t.width});
        engine.Step();  // each event in a frame of its own, as touches arrive
    }
    EXPECT_EQ(engine.PointerPosition(), c.pointer) << c.what;
    EXPECT_EQ(filter.Down(), c.down) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Touches, PointerFilterTest,
    ::testing::Values(Case{"a second finger lands and moves during a drag",
                           {{Kind::Down, 1, {100, 100}},
                            {Kind::Move, 1, {200, 150}},
                            {Kind::Down, 2, {900, 600}},
                            {Kind::Move, 2, {800, 500}},
                            {Kind::Move, 1, {300, 200}},
                            {Kind::Up, 2, {800, 500}}},
                           {300, 200},
                           true},
                      Case{"the first finger lifts: a finger still down does not take over",
                           {{Kind::Down, 1, {100, 100}},
                            {Kind::Down, 2, {900, 600}},
                            {Kind::Up, 1, {120, 110}},
                            {Kind::Move, 2, {700, 400}}},
                           {120, 110},
                           false},
                      Case{"a resting palm never becomes the pointer; the finger after it does",
                           {{Kind::Down, 1, {50, 600}, 90},
                            {Kind::Move, 1, {60, 610}, 90},
                            {Kind::Down, 2, {400, 300}},
                            {Kind::Move, 2, {450, 320}}},
                           {450, 320},
                           true},
                      Case{"a cancelled touch ends where it was last seen",
                           {{Kind::Down, 1, {100, 100}}, {Kind::Move, 1, {140, 120}}, {Kind::Cancel, 1, {0, 0}}},
                           {140, 120},
                           false}));

}  // namespace
