// ChickenPotPie and HotDogLevel3 through the real pointer path: the proxy of item 0, the
// ingredients placed once, the counted pieces locked after the third; the hot-dog parts on
// the plate, a foreign object counted as nothing. Then, for the four frying, topping and
// plating controllers: their bind tables and bad content that changes nothing.
#include <functional>
#include <string>

#include "FryingKit.h"
#include "platform/components/ParticleEmitter.h"
#include "platform/components/ViewGroup.h"
#include "stations/ChickenPotPie.h"
#include "stations/HotDogLevel3.h"

using namespace platform;
using knife_test::ExpectAt;
using knife_test::kKnifeHandlers;
using namespace frying_test;

namespace {

TEST_F(ChickenPotPieTest, TheProxyShowsAtThePointerAndHidesAfterEveryReleaseOfItemZero) {
    Build();
    // Starting far from the bowl means the position checked below can only come from the drag.
    run->SetPosition({9, 4, 0});  // where it was last hidden
    Vec2 from = ScreenOf(*items[0]);
    engine.PointerDown(from);
    engine.Step();
    // In this view 64 pixels are one world unit, so the proxy is expected at the bowl's home plus
    // 1 in x while item 0 itself stays put.
    engine.PointerMove({from.x + 64, from.y});
    engine.Step();
    EXPECT_TRUE(run->ActiveSelf());
    ExpectAt(*run, kBowlHome + Vec3{1, 0, 0});
    ExpectBowlUnmoved();
    // One unit from the start is still off the dish, so this release counts as a miss.
    engine.PointerUp({from.x + 64, from.y});
    engine.Step();
    EXPECT_FALSE(run->ActiveSelf());  // a miss
    EXPECT_FALSE(left[0]->ActiveSelf());
    ExpectBowlUnmoved();

    // Unlike the other ingredients, item 0 stays visible after a hit; it only loses its drag.
    DragOnto(*items[0], *dish);  // a hit
    EXPECT_FALSE(run->ActiveSelf());
    EXPECT_TRUE(items[0]->ActiveSelf());
    EXPECT_TRUE(left[0]->ActiveSelf());
    EXPECT_FALSE(Draggable(*items[0]));
    EXPECT_TRUE(hand->ActiveSelf());
    EXPECT_EQ(DropSounds(), 1);
    ExpectBowlUnmoved();
}

TEST_F(ChickenPotPieTest, AnIngredientIsPlacedOnce) {
    Build();
    DragOnto(*items[1], *dish);
    EXPECT_FALSE(items[1]->ActiveSelf());
    EXPECT_TRUE(left[1]->ActiveSelf());
    // A placed item is hidden, so it has to be shown again before a second drag can reach it. That
    // drag must leave it visible and make no sound.
    items[1]->SetActive(true);
    DragOnto(*items[1], *dish);
    EXPECT_TRUE(items[1]->ActiveSelf());
    EXPECT_EQ(DropSounds(), 1);
}

// An ingredient with a place clip plays it over the drop sound (the glaze's brush); the others
// drop alone.
TEST_F(ChickenPotPieTest, AnIngredientsPlaceClipPlaysOverTheDropSound) {
    Build();
    pie->PlaceClips = {"", sound_clip::kBrush};
    DragOnto(*items[1], *dish);
    EXPECT_EQ(DropSounds(), 1);
    EXPECT_EQ(Effects(sound_clip::kBrush), 1);
    DragOnto(*items[2], *dish);
    EXPECT_EQ(DropSounds(), 2);
    EXPECT_EQ(Effects(sound_clip::kBrush), 1) << "no clip given for item 2";
    EXPECT_EQ(ContentErrors(), 0) << LogText();
}

TEST_F(ChickenPotPieTest, AfterTheThirdPieceTheRestAreLockedAndAFourthIsOnlyReturned) {
    Build();
    // Called directly to enter the counted part without placing the earlier ingredients first.
    pie->MixHandFun();
    EXPECT_TRUE(hand->ActiveSelf());
    // Piece i fills slot i - 3: items 3, 4 and 5 show placed[0], placed[1] and placed[2].
    for (int i = 3; i <= 5; ++i) {
        DragOnto(*items[static_cast<size_t>(i)], *dish);
        EXPECT_FALSE(items[static_cast<size_t>(i)]->ActiveSelf()) << i;
        EXPECT_TRUE(placed[static_cast<size_t>(i - 3)]->ActiveSelf()) << i;
        EXPECT_EQ(next->ActiveSelf(), i == 5) << i;
        // Item 6 must remain draggable after the first and second piece; the lock comes only with
        // the third.
        EXPECT_TRUE(i == 5 || Draggable(*items[6])) << i;
    }
    EXPECT_EQ(pie->Count(), 3);
    EXPECT_TRUE(LogHas("-------------------Finish--------------"));
    EXPECT_FALSE(Draggable(*items[6]));
    // Calling the handlers directly goes round the drag lock, so the controller has to refuse the
    // fourth piece by itself.
    pie->OnMixBeginDrag(items[6]);  // a binding that reaches it anyway
    pie->OnMixEndDrag();
    DragOnto(*items[6], *dish);
    EXPECT_EQ(pie->Count(), 3);
    EXPECT_TRUE(items[6]->ActiveSelf());
    EXPECT_EQ(DropSounds(), 3);
    EXPECT_EQ(ContentErrors(), 0);
}

// --- HotDogLevel3 ------------------------------------------------------------------------------

TEST_F(HotDogLevel3Test, TheHandIsInvisibleAndTheFourthDistinctPartShowsDone) {
    Build();
    // The hand is hidden through the alpha of its group, so its active flag would not tell.
    EXPECT_FLOAT_EQ(hand->GetComponent<ViewGroup>()->alpha, 0);
    // A shuffled order proves that the shown part follows the object and not the drop count: the
    // first drop is part 2 and must reveal shown[2].
    const int order[] = {2, 0, 3, 1};
    for (int k = 0; k < 4; ++k) {
        const int i = order[k];
        SceneObject& part = *parts[static_cast<size_t>(i)];
        const Vec3 home = part.Position();
        DragOnto(part, *plate);
        EXPECT_FALSE(part.ActiveSelf()) << part.Name();
        // The part returns home even though it is hidden, so showing it again finds it at its
        // start.
        ExpectAt(part, home);
        EXPECT_TRUE(shown[static_cast<size_t>(i)]->ActiveSelf()) << part.Name();
        EXPECT_EQ(dog->Placed(), k + 1);
        EXPECT_EQ(done->ActiveSelf(), k == 3) << part.Name();
        // A part placed before cannot count again.
        if (k == 1) {
            // At k == 1 part 2 is dropped again. The count stays at 2, so the next new part still
            // makes it 3.
            parts[static_cast<size_t>(order[0])]->SetActive(true);
            DragOnto(*parts[static_cast<size_t>(order[0])], *plate);
            EXPECT_EQ(dog->Placed(), 2);
        }
    }
    // Five drops reached the plate, four distinct parts and one repeat; a repeat bursts too
    // although it is not counted.
    EXPECT_EQ(Bursts(), 5 * HotDogLevel3::kBurst);
    ExpectAt(*burstObj, kPlate);
}

TEST_F(HotDogLevel3Test, AForeignObjectBurstsAndHidesButCountsNothing) {
    Build();
    // The stranger is none of the four parts, yet the plate accepts it with burst and sound.
    DragOnto(*stranger, *plate);
    EXPECT_EQ(Bursts(), HotDogLevel3::kBurst);
    EXPECT_EQ(DropSounds(), 1);
    EXPECT_FALSE(stranger->ActiveSelf());
    EXPECT_EQ(dog->Placed(), 0);
    for (auto* s : shown) EXPECT_FALSE(s->ActiveSelf());
}

TEST_F(HotDogLevel3Test, AMissIsOnlyReturnedAndTheDraggedPartIsDrawnOnTop) {
    Build();
    SceneObject& part = *parts[0];
    Vec2 from = ScreenOf(part);
    engine.PointerDown(from);
    engine.Step();
    engine.PointerMove({from.x + 30, from.y + 30});
    engine.Step();
    // The last sibling is drawn over the others, so the dragged part must hold the highest index
    // during the drag.
    EXPECT_EQ(part.SiblingIndex(), part.Parent()->ChildCount() - 1);
    engine.PointerUp({from.x + 30, from.y + 30});
    engine.Step();
    // The home position of part 0, written out.
    ExpectAt(part, {-8, 3, 0});
    EXPECT_TRUE(part.ActiveSelf());
    EXPECT_EQ(Bursts(), 0);
    EXPECT_EQ(DropSounds(), 0);
}

}  // namespace
