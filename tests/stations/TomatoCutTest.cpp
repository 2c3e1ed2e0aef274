// TomatoCut through the real pointer path: the hint to each next slice while the drop target
// stays Hit (radius 4), the cut cycle, the end after five cuts, and bad content.
#include <ostream>

#include "KnifeKit.h"
#include "stations/TomatoCut.h"

using namespace platform;
using knife_test::ExpectAt;
using knife_test::kKnifeHandlers;

namespace {

constexpr Vec3 kHit{0, 0, 0};
constexpr Vec3 kKnifeHome{-7, -3, 0};
// Slices to the right of Hit: the last ones are farther than 4 from it.
constexpr Vec3 kFirstSlice{3, 0, 0};

struct TomatoOptions {
    int cutAnims = 5;  // length of CutAnim
    int slices = 5;    // length of TomatoCutArr
    bool arrow = true;
    bool settings = true;
};

class TomatoCutTest : public knife_test::KnifeTest {
protected:
    TomatoCut* cut = nullptr;
    SceneObject *hand = nullptr, *hit = nullptr, *knife = nullptr, *arrow = nullptr;
    std::vector<SceneObject*> uncut, pieces, anims;

    void Build(const TomatoOptions& o = {}) {
        BuildScene(
            [this, o](Scene& s) {
                cut = stationObj->AddComponent<TomatoCut>();
                hit = &s.CreateObject("Hit");
                hit->SetPosition(kHit);
                uncut = Row(s, "Slice", o.slices, kFirstSlice, true);
                pieces = Row(s, "Piece", 5, kFirstSlice + Vec3{0, -1, 0}, false);
                anims = Row(s, "CutAnim", o.cutAnims, {0, 2, 0}, false);
                arrow = o.arrow ? &Box(s, "Arrow", {8, -4, 0}, false) : nullptr;
                knife = &Item(s, "Knife", kKnifeHome, kKnifeHandlers);
                hand = &Box(s, "Hand", {0, 0, 0}, false);
                cut->HandAnim = hand;
                cut->Hit = hit;
                cut->Knife = knife;
                cut->Arrow = arrow;
                cut->TomatoCutArr = Refs(uncut);
                cut->TomatoFinalArr = Refs(pieces);
                cut->CutAnim = Refs(anims);
            },
            o.settings);
    }
    // One whole cut: the knife onto Hit, then the 1.2 s of the cut.
    void CutOnce() {
        DragOnto(*knife, *hit);
        Run(TomatoCut::kCutSeconds);
    }
};

TEST_F(TomatoCutTest, StartsWithTheHintFromTheKnifeToHit) {
    Build();
    EXPECT_TRUE(hand->ActiveSelf());
    Run(0.5f);
    ExpectAt(*hand, Lerp(kKnifeHome, kHit, 0.5f + knife_test::kDt), 0.05f);
    EXPECT_EQ(cut->CutCount, 0);
}

TEST_F(TomatoCutTest, ACutHidesTheKnifeThenShowsTheCutPieceAndBringsTheKnifeBack) {
    Build();
    DragOnto(*knife, *hit);
    EXPECT_EQ(DropSounds(), 1);
    EXPECT_EQ(Effects(sound_clip::kChop), 1) << "the knife chops";
    EXPECT_FALSE(knife->ActiveSelf());
    EXPECT_FALSE(Draggable(*knife));
    EXPECT_TRUE(anims[0]->ActiveSelf());
    EXPECT_FALSE(hand->ActiveSelf());
    ExpectAt(*knife, kKnifeHome);

    Run(TomatoCut::kCutSeconds - 0.05f);
    EXPECT_TRUE(anims[0]->ActiveSelf());
    EXPECT_EQ(cut->CutCount, 0);
    Run(0.05f);
    EXPECT_FALSE(anims[0]->ActiveSelf());
    EXPECT_FALSE(uncut[0]->ActiveSelf());
    EXPECT_TRUE(pieces[0]->ActiveSelf());
    EXPECT_EQ(cut->CutCount, 1);
    EXPECT_TRUE(LogHas("--------------------count--------:1"));
    EXPECT_TRUE(knife->ActiveSelf());
    EXPECT_TRUE(Draggable(*knife));
    // The first cut piece fades away in a second; later ones stay.
    Run(0.5f);
    EXPECT_NEAR(pieces[0]->GetComponent<Image>()->DisplayAlpha(), 0.5f, 0.05f);
    Run(0.6f);
    EXPECT_FLOAT_EQ(pieces[0]->GetComponent<Image>()->DisplayAlpha(), 0);
    CutOnce();
    Run(1);
    EXPECT_FLOAT_EQ(pieces[1]->GetComponent<Image>()->DisplayAlpha(), 1);
    EXPECT_EQ(ContentErrors(), 0) << LogText();
}

// Before cut c the hint ends at slice c, but the knife is still taken only near Hit.
class TomatoHintTest : public TomatoCutTest, public ::testing::WithParamInterface<int> {};

TEST_P(TomatoHintTest, HintEndsAtTheNextSliceWhileTheTargetStaysHit) {
    const int c = GetParam();
    Build();
    for (int i = 0; i < c; ++i) CutOnce();
    ASSERT_EQ(cut->CutCount, c);
    Vec3 slice = uncut[static_cast<size_t>(c)]->Position();
    Run(0.5f);
    ExpectAt(*hand, Lerp(kKnifeHome, slice, 0.5f), 0.25f);  // within two frames of the sweep

    // Released on the slice (farther than 4 from Hit for the last slices) or on Hit.
    DragOnto(*knife, *uncut[static_cast<size_t>(c)]);
    const bool nearHit = (slice - kHit).Length() < TomatoCut::kDropRadius;
    EXPECT_EQ(anims[static_cast<size_t>(c)]->ActiveSelf(), nearHit);
    if (!nearHit) {
        DragOnto(*knife, *hit);
        EXPECT_TRUE(anims[static_cast<size_t>(c)]->ActiveSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(Cuts, TomatoHintTest, ::testing::Values(1, 2, 3, 4));

TEST_F(TomatoCutTest, AfterFiveCutsOnlyTheArrowShowsAndTheKnifeStaysAway) {
    Build();
    for (int i = 0; i < TomatoCut::kCuts; ++i) CutOnce();
    EXPECT_EQ(cut->CutCount, 5);
    EXPECT_TRUE(arrow->ActiveSelf());
    EXPECT_FALSE(knife->ActiveSelf());
    EXPECT_FALSE(hand->ActiveSelf());
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_FALSE(uncut[i]->ActiveSelf()) << i;
        EXPECT_TRUE(pieces[i]->ActiveSelf()) << i;
        EXPECT_FALSE(anims[i]->ActiveSelf()) << i;
    }
    EXPECT_TRUE(LogHas("--------------------count--------:5"));
    Run(3);
    EXPECT_FALSE(knife->ActiveSelf());
}

TEST_F(TomatoCutTest, AKnifeBroughtBackAfterTheLastCutCutsNothing) {
    Build();
    for (int i = 0; i < TomatoCut::kCuts; ++i) CutOnce();
    // The scene shows the knife again (an animation, say) and the child drops it once more.
    knife->SetActive(true);
    ExtensionMethods::EnableDrag(*knife, true);
    const int drops = DropSounds();
    DragOnto(*knife, *hit);
    Run(2);
    EXPECT_EQ(cut->CutCount, 5);
    EXPECT_EQ(DropSounds(), drops);
    EXPECT_TRUE(knife->ActiveSelf());
    ExpectAt(*knife, kKnifeHome);
    EXPECT_EQ(ContentErrors(), 0) << LogText();
}

struct RadiusCase {
    const char* name;
    Vec2 offset;
    bool accepted;
};
void PrintTo(const RadiusCase& c, std::ostream* os) { *os << c.name; }

class TomatoRadiusTest : public TomatoCutTest, public ::testing::WithParamInterface<RadiusCase> {};

TEST_P(TomatoRadiusTest, TakesTheKnifeStrictlyInsideFourUnits) {
    Build();
    DropNear(*knife, *hit, GetParam().offset);
    EXPECT_EQ(anims[0]->ActiveSelf(), GetParam().accepted);
    EXPECT_EQ(knife->ActiveSelf(), !GetParam().accepted);
    ExpectAt(*knife, kKnifeHome);
}

INSTANTIATE_TEST_SUITE_P(Radius, TomatoRadiusTest,
                         ::testing::Values(RadiusCase{"ExactlyFour", {4, 0}, false},
                                           RadiusCase{"JustInside", {0, -3.98f}, true},
                                           RadiusCase{"Diagonal", {2.8f, 2.8f}, true},
                                           RadiusCase{"DiagonalOutside", {2.85f, 2.85f}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Bad content stops the handler with a logged error naming what is missing; nothing changes.
struct TomatoFault {
    const char* name;
    TomatoOptions options;
    int cutsFirst;          // whole cuts made before the faulty step
    bool faultAtDrop;       // the drop itself fails (else the step 1.2 s later)
    const char* mentioned;  // part of the error line
};
void PrintTo(const TomatoFault& c, std::ostream* os) { *os << c.name; }

class TomatoFaultTest : public TomatoCutTest, public ::testing::WithParamInterface<TomatoFault> {};

TEST_P(TomatoFaultTest, StopsBeforeChangingAnything) {
    const TomatoFault& f = GetParam();
    Build(f.options);
    for (int i = 0; i < f.cutsFirst; ++i) CutOnce();
    ASSERT_EQ(ContentErrors(), 0) << LogText();
    if (!f.faultAtDrop) {
        DragOnto(*knife, *hit);
        Run(TomatoCut::kCutSeconds - 0.1f);
    }
    const int count = cut->CutCount;
    auto before = Take(hand);
    if (f.faultAtDrop)
        DragOnto(*knife, *hit);
    else
        Run(0.2f);
    EXPECT_EQ(ContentErrors(), 1) << LogText();
    EXPECT_TRUE(LogHasFragment(f.mentioned)) << LogText();
    EXPECT_EQ(cut->CutCount, count);
    EXPECT_TRUE(Take(hand) == before);
}

INSTANTIATE_TEST_SUITE_P(
    Content, TomatoFaultTest,
    ::testing::Values(TomatoFault{"CutAnimShort", {.cutAnims = 2}, 2, true, "CutAnim[2] is outside the array"},
                      TomatoFault{"NextSliceMissing", {.slices = 3}, 2, false, "TomatoCutArr[3] is outside the array"},
                      TomatoFault{"NoArrow", {.arrow = false}, 4, false, "missing Arrow"},
                      TomatoFault{"NoSoundManager", {.settings = false}, 0, true, "SettingsManager.Instance"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
