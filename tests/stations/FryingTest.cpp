// BananaFritters and MaxicanTacos through the real pointer path: the pictures and the knife,
// the knife's sound under the effects switch, the oil, the bowl that takes only the pieces,
// the dipped piece counted from anywhere, the frying bar; the proxy of item 0, the rubbing
// in 32-bit floats, the fork and the plate, steps out of turn.
#include <string>

#include "FryingKit.h"
#include "platform/components/Image.h"
#include "platform/components/ViewGroup.h"
#include "stations/BananaFritters.h"
#include "stations/MaxicanTacos.h"

using namespace platform;
using knife_test::ExpectAt;
using knife_test::kKnifeHandlers;
using namespace frying_test;

namespace {

// Plays two frying stations with pointer drags and timed runs, checking pictures, sounds, fades
// and counts along the way. The banana tests go from choosing a picture and cutting to pouring the
// oil, dipping three pieces, frying and, when its fields are set, serving. The taco tests go from
// item 0 and its proxy to rubbing, the fork and the plate. Each test calls Build and then brings
// the station to the step it needs, with helpers such as PourOil and LayOut or by forcing a state.
// Waits are mostly built from the stations' own time constants.
struct PictureCase {
    int n;
    // Covers both the knife's drag and the hint hand, which are expected to switch together.
    bool offersKnife;
};

class BananaClickTest : public BananaFrittersTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(BananaClickTest, ShowsOnlyThatPictureAndOnlyTheBoardPictureOffersTheKnife) {
    Build();
    fry->BananaClick(GetParam().n);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(pictures[static_cast<size_t>(i)]->ActiveSelf(), i == GetParam().n) << i;
    EXPECT_EQ(ClickSounds(), 1);
    EXPECT_EQ(Draggable(*knife), GetParam().offersKnife);
    EXPECT_EQ(hand->ActiveSelf(), GetParam().offersKnife);
}

INSTANTIATE_TEST_SUITE_P(Pictures, BananaClickTest,
                         ::testing::Values(PictureCase{0, false}, PictureCase{1, false}, PictureCase{2, false},
                                           PictureCase{3, true}));

TEST_F(BananaFrittersTest, APictureIndexOutsideTheArrayChangesNothing) {
    Build();
    // The nearest indexes outside the four pictures: one below the first and one past the last.
    for (int n : {-1, 4}) {
        auto before = Take();
        // The index has to be checked before any picture is hidden, or the snapshots would differ
        // after the throw.
        EXPECT_THROW(fry->BananaClick(n), ContentError) << n;
        EXPECT_EQ(Take(), before) << n;
        EXPECT_FALSE(Draggable(*knife));
    }
}

TEST_F(BananaFrittersTest, TheKnifeCutsOnceWithItsOwnSoundThenTheCutBananaAndNext) {
    Build();
    fry->BananaClick(3);
    DragOnto(*knife, *table);
    EXPECT_EQ(cutSound->PlaySerial(), 1);
    EXPECT_FLOAT_EQ(cutSound->volume, 1);
    EXPECT_FALSE(knife->ActiveSelf());
    EXPECT_TRUE(knifeAnim->ActiveSelf());
    // The knife is already back home while hidden, with the animation running in its place.
    ExpectAt(*knife, {-8, -3, 0});
    // Stops 0.1 s short of the end of the cut; the next run of 0.2 s ends 0.1 s past it.
    Run(BananaFritters::kCutSeconds - 0.1f);
    EXPECT_FALSE(nextBtn->ActiveSelf());
    Run(0.2f);
    EXPECT_FALSE(piece1->ActiveSelf());
    EXPECT_TRUE(piece2->ActiveSelf());
    EXPECT_FALSE(knifeAnim->ActiveSelf());
    EXPECT_TRUE(nextBtn->ActiveSelf());
}

class KnifeSoundTest : public BananaFrittersTest, public ::testing::WithParamInterface<bool> {};

TEST_P(KnifeSoundTest, TheKnifeSoundFollowsTheEffectsSwitch) {
    const bool effectsOn = GetParam();
    Build();
    SettingsManager& settings = *SettingsManager::Instance.Get();
    // Full volume is stored and applied before the button is pressed, so the press takes the
    // effects from 1 to 0 whatever was saved earlier.
    engine.Prefs().SetFloat("SoundVolume", 1);
    settings.VolumeControl();
    if (!effectsOn) settings.SoundVolumeControl();  // the effects button
    ASSERT_FLOAT_EQ(audio->soundVolume, effectsOn ? 1 : 0);
    fry->BananaClick(3);
    DragOnto(*knife, *table);
    // The clip is started even with the effects off; its volume of 0 is what silences it.
    EXPECT_EQ(cutSound->PlaySerial(), 1);
    EXPECT_FLOAT_EQ(cutSound->volume, effectsOn ? 1 : 0);
    EXPECT_EQ(cutSound->IsAudible(), effectsOn);
    EXPECT_EQ(audio->dropSrc->volume, cutSound->volume);
}

INSTANTIATE_TEST_SUITE_P(EffectsSwitch, KnifeSoundTest, ::testing::Bool());

TEST_F(BananaFrittersTest, TheBowlTakesOnlyThePiecesNeverTheOil) {
    Build();
    fry->ArrowFun();
    // Item 0 is the oil and items 1 to 3 are the pieces, an order the later tests rely on too.
    DragOnto(*items[0], *bowl);
    EXPECT_TRUE(items[0]->ActiveSelf());
    EXPECT_FALSE(dipped->ActiveSelf());
    EXPECT_EQ(DropSounds(), 0);
    ExpectAt(*items[0], {-8, 0, 0});
}

TEST_F(BananaFrittersTest, TheOilPoursOnceThenThePiecesMayBeDipped) {
    Build();
    fry->ArrowFun();
    DragOnto(*items[0], *pan);
    EXPECT_EQ(LoopPlaying(), "loop0");
    EXPECT_TRUE(smoke->ActiveSelf());
    EXPECT_TRUE(oilAnim->ActiveSelf());
    EXPECT_FALSE(items[0]->ActiveSelf());
    // While the oil pours, neither it nor a piece may be dragged, so no dip can start before the
    // pan is ready.
    EXPECT_FALSE(Draggable(*items[0]));
    EXPECT_FALSE(Draggable(*items[1]));
    Run(BananaFritters::kPourSeconds + 0.1f);
    EXPECT_EQ(LoopPlaying(), "");
    EXPECT_TRUE(items[0]->ActiveSelf());
    EXPECT_FALSE(oilAnim->ActiveSelf());
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(Draggable(*items[static_cast<size_t>(i)])) << i;
    EXPECT_FLOAT_EQ(oilInPan->GetComponent<Image>()->DisplayAlpha(), 1);
}

TEST_F(BananaFrittersTest, ADippedPieceReleasedFarFromThePanCountsAndTheThirdStartsTheFrying) {
    Build();
    PourOil();
    DipAndRelease(1, {-9, -4, 0});  // far from the pan
    EXPECT_EQ(fry->PiecesInPan(), 1);
    EXPECT_TRUE(inPan[0]->ActiveSelf());
    EXPECT_FALSE(dipped->ActiveSelf());
    DipAndRelease(2, kPan);
    DipAndRelease(3, {0, 0, 0});
    EXPECT_EQ(fry->PiecesInPan(), 3);
    // Each piece is dropped twice, into the bowl and then out of it, so three pieces give 3 * 2 =
    // 6.
    EXPECT_EQ(DropSounds(), 6);
    EXPECT_EQ(Effects(sound_clip::kDip), 3) << "each piece is dipped with its sound";
    EXPECT_TRUE(loader->ActiveSelf());
    Run(BananaFritters::kFadeSeconds + 0.05f);
    for (auto* piece : friedPieces) EXPECT_FLOAT_EQ(piece->GetComponent<Image>()->DisplayAlpha(), 1);
    EXPECT_FALSE(fried->ActiveSelf());
    // Together with the run above this comes to the frying time plus 0.05 s, just past the end.
    Run(BananaFritters::kFrySeconds - BananaFritters::kFadeSeconds);
    EXPECT_FALSE(loader->ActiveSelf());
    EXPECT_TRUE(fried->ActiveSelf());
    EXPECT_NEAR(bar->LocalScale().x, 1, 1e-4f);
}

TEST_F(BananaFrittersTest, WithFrittersTheFriedPiecesAreServedOnThePlateBeforeNext) {
    Build();
    Scene& s = engine.ActiveScene();
    SceneObject& fritters = Item(s, "Fritters", kPan, kBananaHandlers);
    // Starts locked, so the drags below work only if the station frees the fritters once the
    // frying ends.
    ExtensionMethods::EnableDrag(fritters, false);
    SceneObject& saucer = Box(s, "Saucer", {-5, -3, 0});
    SceneObject& served = Box(s, "Served", {-5, -3, 0}, false);
    // These three fields are optional: in the test above, which leaves them unset, the fried
    // picture shows as soon as the bar is full.
    fry->Fritters = &fritters;
    fry->ServePlate = &saucer;
    fry->Served = &served;
    PourOil();
    for (int i = 1; i <= 3; ++i) DipAndRelease(i, kPan);
    Run(BananaFritters::kFrySeconds + 0.05f);
    EXPECT_FALSE(loader->ActiveSelf());
    EXPECT_FALSE(fried->ActiveSelf()) << "Next waits for the fritters to be served";
    EXPECT_TRUE(hand->ActiveSelf());
    auto& far = Box(s, "Far", {8, 3, 0});
    DragOnto(fritters, far);
    EXPECT_FALSE(fry->ServedOnPlate());
    EXPECT_TRUE(fritters.ActiveSelf()) << "a miss only returns them";
    DragOnto(fritters, saucer);
    EXPECT_TRUE(fry->ServedOnPlate());
    EXPECT_TRUE(served.ActiveSelf());
    EXPECT_FALSE(fritters.ActiveSelf());
    for (auto* piece : inPan) EXPECT_FALSE(piece->ActiveSelf());
    EXPECT_TRUE(fried->ActiveSelf());
    EXPECT_EQ(ContentErrors(), 0) << LogText();
}

TEST_F(BananaFrittersTest, TheBowlWaitsWhileADippedPieceShowsAndAFourthDippedPieceIsOnlyReturned) {
    Build();
    PourOil();
    DragOnto(*items[1], *bowl);
    DragOnto(*items[2], *bowl);  // a dipped piece still shows: refused
    EXPECT_TRUE(items[2]->ActiveSelf());
    for (int i = 0; i < 3; ++i) {
        // Shows the dipped piece without going through the bowl, so the count in the pan is
        // exercised on its own.
        dipped->SetActive(true);
        DragOnto(*dipped, *pan);
    }
    ASSERT_EQ(fry->PiecesInPan(), 3);
    dipped->SetActive(true);
    DragOnto(*dipped, *pan);
    EXPECT_EQ(fry->PiecesInPan(), 3);
    EXPECT_TRUE(dipped->ActiveSelf());
    // A counted piece is hidden, but the refused fourth stays visible and goes back to its place
    // at the bowl.
    ExpectAt(*dipped, kBowl);
}

// --- MaxicanTacos ------------------------------------------------------------------------------

TEST_F(MaxicanTacosTest, ItemZeroStaysWhileItsProxyShowsAtThePointerAndHidesAfterTheRelease) {
    Build();
    Vec2 from = ScreenOf(*items[0]);
    engine.PointerDown(from);
    // A step after each pointer event lets the engine handle press, move and release in separate
    // frames.
    engine.Step();
    engine.PointerMove({from.x + 40, from.y});
    engine.Step();
    EXPECT_TRUE(run->ActiveSelf());
    // The pointer moved 40 pixels along x, so the proxy sits that distance, turned into world
    // units, to the right of the item, which itself has not moved.
    ExpectAt(*run, items[0]->Position() + Vec3{40 * knife_test::kUnitsPerPixel, 0, 0});
    ExpectAt(*items[0], {-8, 3, 0});
    engine.PointerUp({from.x + 40, from.y});
    engine.Step();
    EXPECT_FALSE(run->ActiveSelf());
    EXPECT_FALSE(mainObj->ActiveSelf());
    LayOut();
    EXPECT_FALSE(run->ActiveSelf());
    EXPECT_FALSE(Draggable(*items[0]));
    ExpectAt(*items[0], {-8, 3, 0});
    EXPECT_EQ(DropSounds(), 1);
}

TEST_F(MaxicanTacosTest, RubbingInFloatsOffersTheForkOnTheHundredAndTenthMove) {
    // The move on which a 32-bit sum of 0.01 steps is first not below 1.09.
    int expected = 0;
    // In exact arithmetic 109 steps of 0.01 make 1.09, but the rounded float sum is still just
    // below it there, so one more step is needed. Doubles or a multiplication could give a
    // different count.
    for (float a = 0; a < MaxicanTacos::kRubbedAt; a += MaxicanTacos::kRubStep) ++expected;
    ASSERT_EQ(expected, 110);
    Build();
    LayOut();
    int offeredAt = 0;
    // The callback gets the number of the move and returns whether to go on; this one runs three
    // moves past the expected one, up to 113.
    Rub([&](int n) {
        const float a = tacos->Alpha();
        EXPECT_FLOAT_EQ(LayerAlpha(*mainObj), 1 - a) << n;
        if (n == 100) {
            EXPECT_NEAR(LayerAlpha(*mainObj), 0, 1e-4f);
        }
        // Zero means not offered yet, so the first move that frees the fork is kept and later ones
        // do not overwrite it.
        if (offeredAt == 0 && Draggable(*items[2])) offeredAt = n;
        if (n < expected) {
            EXPECT_LT(a, MaxicanTacos::kRubbedAt) << n;
            EXPECT_FLOAT_EQ(result->LocalScale().x, a) << n;
            EXPECT_TRUE(Draggable(*items[1])) << n;
        }
        return n < expected + 3;
    });
    EXPECT_EQ(offeredAt, expected);
    EXPECT_FALSE(Draggable(*items[1]));
    EXPECT_TRUE(hand->ActiveSelf());
    EXPECT_LT(LayerAlpha(*mainObj), 0);  // stored below 0; drawn as 0
    // The move that reaches the limit frees the fork but does not write its value to the scale,
    // which therefore stays below the limit.
    EXPECT_LT(result->LocalScale().x, MaxicanTacos::kRubbedAt);
    ExpectAt(*items[1], {-8, 0, 0});
}

TEST_F(MaxicanTacosTest, TheForkThenTheTacoOntoThePlate) {
    Build();
    LayOut();
    // Ends on move 110, the first that offers the fork.
    Rub([](int n) { return n < 110; });
    DragOnto(*items[2], *table);
    EXPECT_TRUE(fork->ActiveSelf());
    EXPECT_FALSE(items[2]->ActiveSelf());
    Run(MaxicanTacos::kForkSeconds + 0.1f);
    EXPECT_FALSE(fork->ActiveSelf());
    EXPECT_FALSE(result->ActiveSelf());
    EXPECT_FLOAT_EQ(taco->GetComponent<Image>()->DisplayAlpha(), 1);
    EXPECT_TRUE(Draggable(*taco));
    DragOnto(*taco, *plate);
    EXPECT_FALSE(taco->ActiveSelf());
    EXPECT_TRUE(onPlate->ActiveSelf());
    EXPECT_TRUE(nextBtn->ActiveSelf());
}

TEST_F(MaxicanTacosTest, TheForkBeforeTheLayerIsRubbedAwayIsOnlyReturned) {
    Build();
    LayOut();
    // Freed by hand so that the drop reaches the station; the refusal then comes from the
    // unfinished rubbing and not from the drag lock.
    ExtensionMethods::EnableDrag(*items[2], true);
    const int drops = DropSounds();
    DragOnto(*items[2], *table);
    EXPECT_TRUE(items[2]->ActiveSelf());
    EXPECT_FALSE(fork->ActiveSelf());
    EXPECT_EQ(DropSounds(), drops);
    ExpectAt(*items[2], {-8, -3, 0});
    // The fork had no parent before the drag, so a full return leaves it at the root again.
    EXPECT_EQ(items[2]->Parent(), nullptr);
}

}  // namespace
