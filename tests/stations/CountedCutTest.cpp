// The counted cut cycle that CheeseSticks and IceCream share, as a table over the two: cut
// time, cut sound, TotalCut 3 ending on the next button, a drop after the last cut, the
// radius, and bad content.
#include <ostream>

#include "CountedCutKit.h"

using namespace platform;
using knife_test::Counted;
using knife_test::CountedOptions;
using knife_test::ExpectAt;
using knife_test::kKnifeHome;

namespace {

struct StationCase {
    const char* name;
    Counted station;
    float cutSeconds;
    bool dropSound;   // the cut plays the drop sound (else the chop clip once)
    int chopEffects;  // chops heard over the drop sound
};
// GoogleTest finds this overload by argument type and prints the name in failure messages instead
// of raw bytes.
void PrintTo(const StationCase& c, std::ostream* os) { *os << c.name; }

const auto kStations = ::testing::Values(StationCase{"CheeseSticks", Counted::Cheese, 1.5f, true, 1},
                                         StationCase{"IceCream", Counted::Ice, 1.3f, false, 0});
const auto kStationName = [](const auto& info) { return std::string(info.param.name); };

class CountedCycleTest : public knife_test::CountedCutTest, public ::testing::WithParamInterface<StationCase> {
protected:
    // Hides the base Build so that a test cannot forget the station: whatever the options say, the
    // parameter's station replaces it. The options are taken by value for that reason.
    void Build(CountedOptions o = {}) {
        o.station = GetParam().station;
        CountedCutTest::Build(o);
    }
};

TEST_P(CountedCycleTest, EachCutHidesTheKnifeThenSwapsThePieceAndBringsTheKnifeBack) {
    Build();
    ASSERT_NE(hand, nullptr) << LogText();
    EXPECT_TRUE(hand->ActiveSelf());
    DragOnto(*knife, *hit);
    EXPECT_FALSE(knife->ActiveSelf());
    EXPECT_FALSE(hand->ActiveSelf());
    EXPECT_TRUE(anims[0]->ActiveSelf());
    EXPECT_EQ(DropSounds(), GetParam().dropSound ? 1 : 0);
    EXPECT_EQ(CutSounds(), GetParam().dropSound ? 0 : 1);
    EXPECT_EQ(Effects(sound_clip::kChop), GetParam().chopEffects);
    EXPECT_EQ(knife->Parent(), nullptr);
    ExpectAt(*knife, kKnifeHome);

    Run(GetParam().cutSeconds - 0.05f);
    EXPECT_EQ(CutsDone(), 0);
    Run(0.05f + knife_test::kDt);
    EXPECT_EQ(CutsDone(), 1);
    EXPECT_FALSE(anims[0]->ActiveSelf());
    EXPECT_FALSE(before[0]->ActiveSelf());
    EXPECT_TRUE(after[0]->ActiveSelf());
    EXPECT_TRUE(knife->ActiveSelf());
    EXPECT_TRUE(hand->ActiveSelf());
    EXPECT_FALSE(nextBtn->ActiveSelf());
    EXPECT_EQ(ContentErrors(), 0) << LogText();
}

TEST_P(CountedCycleTest, TheThirdOfThreeCutsShowsTheNextButtonAndTheKnifeStaysAway) {
    Build({.totalCut = 3});
    CutOnce();
    CutOnce();
    EXPECT_FALSE(nextBtn->ActiveSelf());
    CutOnce();
    EXPECT_EQ(CutsDone(), 3);
    EXPECT_TRUE(nextBtn->ActiveSelf());
    EXPECT_FALSE(knife->ActiveSelf());
    EXPECT_FALSE(hand->ActiveSelf());
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(after[i]->ActiveSelf()) << i;
    EXPECT_TRUE(LogHas("---------------------Finish--------------------"));
    // Longer than either cut time, so a knife brought back late by a leftover timer would be
    // caught.
    Run(3);
    EXPECT_FALSE(knife->ActiveSelf());
}

TEST_P(CountedCycleTest, AKnifeBroughtBackAfterTheLastCutCutsNothing) {
    // The arrays are exactly TotalCut long: a fourth cut would run outside them.
    Build({.totalCut = 3, .cutArrays = 3});
    for (int i = 0; i < 3; ++i) CutOnce();
    knife->SetActive(true);
    // Taken after the knife is shown again, so that change is not mistaken for an effect of the
    // drop.
    auto before = Take(hand);
    DragOnto(*knife, *hit);
    Run(2);
    EXPECT_EQ(CutsDone(), 3);
    EXPECT_TRUE(Take(hand) == before);
    EXPECT_EQ(ContentErrors(), 0) << LogText();
}

// Exactly 2 units is refused, while (1.4, -1.4) is about 1.98 away and is taken. The refused drop
// comes first because an accepted one hides the knife.
TEST_P(CountedCycleTest, TakesTheKnifeStrictlyInsideTwoUnits) {
    Build();
    DropNear(*knife, *hit, {2, 0});
    EXPECT_TRUE(knife->ActiveSelf());
    EXPECT_FALSE(anims[0]->ActiveSelf());
    DropNear(*knife, *hit, {1.4f, -1.4f});
    EXPECT_FALSE(knife->ActiveSelf());
    EXPECT_TRUE(anims[0]->ActiveSelf());
}

// Bad content: the handler stops with a logged error naming what is missing; nothing changes
// and the knife is back home.
struct CutFault {
    const char* name;
    CountedOptions options;
    // Good cuts made before the faulty drop. ArraysShort needs 2, as indexes 0 and 1 exist and
    // only the third cut reaches AnimArr[2].
    int cutsFirst;
    const char* mentioned;
};
void PrintTo(const CutFault& c, std::ostream* os) { *os << c.name; }

class CountedFaultTest : public knife_test::CountedCutTest,
                         public ::testing::WithParamInterface<std::tuple<StationCase, CutFault>> {};

TEST_P(CountedFaultTest, TheDropStopsBeforeChangingAnything) {
    auto [station, fault] = GetParam();
    CountedOptions o = fault.options;
    o.station = station.station;
    Build(o);
    for (int i = 0; i < fault.cutsFirst; ++i) CutOnce();
    // Proves that setup and the earlier cuts logged nothing, so any error found below comes from
    // this drop.
    ASSERT_EQ(ContentErrors(), 0) << LogText();
    auto snapshot = Take(hand);
    DragOnto(*knife, *hit);
    // Outlasts both cut times, so a cut that had wrongly started would finish and show in the
    // count or the snapshot.
    Run(2);
    // One error; a drag that never began also fails its drag and end events.
    EXPECT_GE(ContentErrors(), 1) << LogText();
    EXPECT_TRUE(LogHasFragment(fault.mentioned)) << LogText();
    EXPECT_EQ(CutsDone(), fault.cutsFirst);
    EXPECT_TRUE(Take(hand) == snapshot);
}

// Combine crosses 2 stations with 4 faults into 8 tests, named by station and fault, such as
// CheeseSticks_NoCuts. Names must be unique and use only characters GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(
    Content, CountedFaultTest,
    ::testing::Combine(
        kStations,
        ::testing::Values(CutFault{"NoCuts", {.totalCut = 0}, 0, "TotalCut is 0; it must be at least 1"},
                          CutFault{
                              "ArraysShort", {.totalCut = 3, .cutArrays = 2}, 2, "AnimArr[2] is outside the array"},
                          CutFault{"NoSoundManager", {.settings = false}, 0, "SettingsManager.Instance"},
                          CutFault{"KnifeNameNotAnId",
                                   {.configure = [](auto& t) { t.knife->SetName("Knife"); }},
                                   0,
                                   "item name 'Knife' is not a decimal index"})),
    [](const auto& info) { return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name; });

INSTANTIATE_TEST_SUITE_P(Stations, CountedCycleTest, kStations, kStationName);

}  // namespace
