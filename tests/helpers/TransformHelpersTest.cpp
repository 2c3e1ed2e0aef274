// Position, rotation and scale setters under a transformed parent, distances, hit tests,
// child collection and range mapping.
#include <cmath>

#include "HelpersFixture.h"

using namespace platform;
using helpers_test::ExpectVec;

namespace {

// Checks the transform shortcuts on three objects: Obj, a child of a moved, scaled and turned
// Board, and Other, a root with its own position, scale and rotation. Because Obj's local and
// world values differ, a helper that writes the wrong space gives a wrong number. Tests change
// these objects freely, as SetUp builds them anew each time. The range mapping at the end needs no
// scene and runs without the fixture.
class TransformHelpersTest : public helpers_test::HelpersTest {
protected:
    SceneObject *obj = nullptr, *other = nullptr, *board = nullptr;

    void SetUp() override {
        Build([](Scene& s) {
            // Moved, scaled and turned a quarter about z: local and world values all differ.
            auto& b = s.CreateObject("Board");
            b.SetPosition({10, 0, 0});
            b.SetLocalScale({2, 2, 2});
            // FromEuler takes radians, whereas ExtensionMethods::SetRotation below takes degrees.
            b.SetLocalRotation(Quat::FromEuler(0, 0, 1.5707964f));
            s.CreateObject("Obj", &b);
            auto& o = s.CreateObject("Other");
            o.SetPosition({1, 2, 3});
            o.SetLocalScale({3, 4, 5});
            o.SetLocalRotation(Quat::FromEuler(0.3f, 0.2f, 0.1f));
        });
        obj = &Obj("Obj");
        other = &Obj("Other");
        board = &Obj("Board");
    }
};

TEST_F(TransformHelpersTest, PositionSettersWriteWorldOrLocalAsNamed) {
    ExtensionMethods::SetPosition(obj, 4, 5, 6);
    ExpectVec(ExtensionMethods::GetPosition(obj), {4, 5, 6});
    // World to local undoes the board: (4, 5, 6) minus (10, 0, 0) is (-6, 5, 6), turned back a
    // quarter it is (5, 6, 6), and halved (2.5, 3, 3).
    ExpectVec(ExtensionMethods::GetLocalPosition(obj), {2.5f, 3, 3});
    ExtensionMethods::SetPosition(obj, Vec3{10, 2, 0});
    ExpectVec(obj->LocalPosition(), {1, 0, 0});
    ExtensionMethods::SetPosition(obj, other);
    ExpectVec(obj->Position(), {1, 2, 3});
    ExtensionMethods::SetLocalPosition(obj, Vec3{1, 2, 3});
    ExpectVec(obj->LocalPosition(), {1, 2, 3}, 0);
    ExtensionMethods::SetLocalPosition(obj, 0, 1, 0);
    // Local to world goes the other way: (0, 1, 0) doubled is (0, 2, 0), turned a quarter (-2, 0,
    // 0), and moved by 10 it is (8, 0, 0).
    ExpectVec(obj->Position(), {8, 0, 0});
}

// Both flag values are tried, so the second call also has to bring back an object the first one
// deactivated.
TEST_F(TransformHelpersTest, SetPositionAndVisibleMovesThenSetsTheFlag) {
    ExtensionMethods::SetPositionAndVisible(obj, other, false);
    ExpectVec(obj->Position(), {1, 2, 3});
    EXPECT_FALSE(obj->ActiveSelf());
    ExtensionMethods::SetPositionAndVisible(obj, board, true);
    ExpectVec(obj->Position(), {10, 0, 0});
    EXPECT_TRUE(obj->ActiveSelf());
}

TEST_F(TransformHelpersTest, ScaleSettersWriteTheLocalScaleAndArraysSumIt) {
    ExtensionMethods::SetScale(obj, 0.5f);
    ExpectVec(ExtensionMethods::GetScale(obj), {0.5f, 0.5f, 0.5f}, 0);
    ExtensionMethods::SetScale(obj, 1, 2, 3);
    ExpectVec(obj->LocalScale(), {1, 2, 3}, 0);
    ExtensionMethods::SetScale(obj, other);
    ExpectVec(obj->LocalScale(), {3, 4, 5}, 0);  // the local scale, not the world one
    ExtensionMethods::SetScale(other, 1, 0.5f, 2);
    // The sum by axis: (3, 4, 5) + (1, 0.5, 2) + (2, 2, 2). Obj still has the scale it took from
    // Other before Other was changed.
    ExpectVec(ExtensionMethods::GetScale(ObjectArray{obj, other, board}), {6, 6.5f, 9}, 0);
    ExpectVec(ExtensionMethods::GetScale(ObjectArray{}), {0, 0, 0}, 0);
}

TEST_F(TransformHelpersTest, SetRotationWritesTheWorldRotation) {
    ExtensionMethods::SetRotation(obj, 0, 0, 30);
    Vec3 euler = obj->Rotation().ToEulerDegrees();
    EXPECT_NEAR(euler.z, 30, 1e-3f);  // world, although the board is turned by 90
    EXPECT_NEAR(euler.x, 0, 1e-3f);
    ExtensionMethods::SetRotation(obj, other);
    Quat a = obj->Rotation(), b = other->Rotation();
    // q and -q are the same rotation, so the absolute dot product is compared with 1 instead of
    // the components.
    EXPECT_NEAR(std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w), 1, 1e-5f);
}

TEST_F(TransformHelpersTest, DistanceIsThreeDimensional) {
    // Differences of 3, 4 and 12 give a distance of exactly 13; without z it would be 5.
    obj->SetPosition({1, 2, 3 + 12});
    other->SetPosition({1 + 3, 2 + 4, 3});
    EXPECT_FLOAT_EQ(ExtensionMethods::getDistance(obj, other), 13);
}

// One placement and whether it counts as a hit within the limits 1.5 in x and 0.5 in y.
struct HitCase {
    const char* name;
    Vec3 offset;  // target minus obj
    bool hit;
};

class CheckHitTest : public TransformHelpersTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(CheckHitTest, BothOffsetsStrictlyBelowTheirLimits) {
    other->SetPosition({2, 1, 0});
    auto& probe = engine.CreateObject("Probe");
    // Subtracting the offset from the target's position makes target minus probe equal to the
    // offset, sign included.
    probe.SetPosition(Vec3{2, 1, 0} - GetParam().offset);
    EXPECT_EQ(ExtensionMethods::CheckHit(&probe, other, 1.5f, 0.5f), GetParam().hit);
}

// Limits and offsets are exact binary fractions, so the AtLimit cases lie precisely on the edge,
// where a hit is refused on either side. A depth of 40 changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Limits, CheckHitTest,
    ::testing::Values(HitCase{"Same", {0, 0, 0}, true}, HitCase{"InsideNegative", {-1.25f, -0.25f, 0}, true},
                      HitCase{"DepthIgnored", {1, 0.25f, 40}, true}, HitCase{"XAtLimit", {1.5f, 0, 0}, false},
                      HitCase{"XAtLimitNegative", {-1.5f, 0, 0}, false}, HitCase{"YAtLimit", {0, 0.5f, 0}, false},
                      HitCase{"YAtLimitNegative", {0, -0.5f, 0}, false}, HitCase{"BothOutside", {2, 1, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformHelpersTest, ChildrenAreCollectedInSiblingOrderInBothForms) {
    for (const char* name : {"a", "b", "c"}) engine.CreateObject(name, board);
    // Obj from SetUp is the first child, followed by a, b and c.
    EXPECT_EQ(ExtensionMethods::Length(board), 4);
    ObjectArray slots(5);
    // The array and the parent may be passed in either order. One array is longer than the child
    // count and the other fits it exactly.
    ExtensionMethods::getObjectsFromGroup(slots, board);
    ObjectArray slots2(4);
    ExtensionMethods::getObjectsFromGroup(board, slots2);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(slots[static_cast<size_t>(i)].Get(), board->Child(i));
        EXPECT_EQ(slots2[static_cast<size_t>(i)].Get(), board->Child(i));
    }
    EXPECT_FALSE(slots[4]);  // slots beyond the children stay as they were
}

TEST_F(TransformHelpersTest, ShortArrayIsAnErrorAtTheFirstMissingSlotAndKeepsTheFilledOnes) {
    for (const char* name : {"a", "b"}) engine.CreateObject(name, board);
    ObjectArray slots(2);
    try {
        ExtensionMethods::getObjectsFromGroup(slots, board);
        ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
        // Three children, Obj, a and b, meet two slots: the first two are stored, and the third
        // raises the error.
        EXPECT_STREQ(e.what(), "getObjectsFromGroup: obj[2] is outside the array (length 2; 'Board' has 3 children)");
    }
    EXPECT_EQ(slots[0].Get(), obj);
    EXPECT_EQ(slots[1].Get(), board->Child(1));
}

// With mapped false the new range is ignored and the result is a fraction of orgStart..orgEnd.
struct RangeCase {
    float value, orgStart, orgEnd;
    bool mapped;  // onto newStart..newEnd instead of 0..1
    float newStart, newEnd, want;
};

class SetRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(SetRangeTest, MapsUnclamped) {
    const auto& c = GetParam();
    // The first argument is null throughout; the result depends on the numbers alone.
    float got = c.mapped ? ExtensionMethods::SetRange(nullptr, c.value, c.orgStart, c.orgEnd, c.newStart, c.newEnd)
                         : ExtensionMethods::SetRange(nullptr, c.value, c.orgStart, c.orgEnd);
    EXPECT_FLOAT_EQ(got, c.want);
}

// The fraction is (value - orgStart) / (orgEnd - orgStart): 30 in 10..20 gives 2, and onto
// 100..200 that is 100 + 2 * 100 = 300. Reversed ranges work on either side: 15 in 20..10 is -5 /
// -10 = 0.5, and 12 in 10..20 onto 1..-1 is 1 - 0.2 * 2 = 0.6.
INSTANTIATE_TEST_SUITE_P(
    Values, SetRangeTest,
    ::testing::Values(RangeCase{15, 10, 20, false, 0, 0, 0.5f}, RangeCase{25, 10, 20, false, 0, 0, 1.5f},
                      RangeCase{5, 10, 20, false, 0, 0, -0.5f}, RangeCase{15, 20, 10, false, 0, 0, 0.5f},
                      RangeCase{15, 10, 20, true, 100, 200, 150}, RangeCase{30, 10, 20, true, 100, 200, 300},
                      RangeCase{12, 10, 20, true, 1, -1, 0.6f}));

// An empty source range raises no error: 5 / 0 gives infinity and 0 / 0 gives NaN, so a caller
// that may have one must check for it beforehand.
TEST(SetRangeEmptyRange, DividesByZero) {
    EXPECT_TRUE(std::isinf(ExtensionMethods::SetRange(nullptr, 15, 10, 10)));
    EXPECT_TRUE(std::isnan(ExtensionMethods::SetRange(nullptr, 10, 10, 10)));
}

}  // namespace
