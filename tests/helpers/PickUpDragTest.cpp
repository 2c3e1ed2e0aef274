// The pick-up drag through the real input path: a small station drags item "0" with the
// helpers (pointer follow, hint hand) and drops it onto a target within a radius.
#include <charconv>
#include <cmath>

#include "HelpersFixture.h"
#include "platform/components/Camera.h"

using namespace platform;
using helpers_test::ExpectVec;

namespace {

// A minimal station following the pick-up drag convention.
class PickUpStation : public Component {
public:
    // Registers the members under string names. SetUp hooks the pointer events up by method name
    // ("OnBeginDrag", "OnDrag", "OnEndDrag"), so renaming a handler means changing both places.
    template <class Self>
    static void Bind(ClassBuilder<Self>& b) {
        b.Field("ParentObj", &PickUpStation::ParentObj);
        b.Field("DropTarget", &PickUpStation::DropTarget);
        b.Field("HandAnim", &PickUpStation::HandAnim);
        b.Field("radius", &PickUpStation::radius);
        b.Method("OnBeginDrag", &PickUpStation::OnBeginDrag);
        b.Method("OnDrag", &PickUpStation::OnDrag);
        b.Method("OnEndDrag", &PickUpStation::OnEndDrag);
    }
    // ParentObj holds the item during a drag, DropTarget is the centre of the accepting circle,
    // and HandAnim is the hint that the first OnDrag hides.
    Ref<SceneObject> ParentObj, DropTarget, HandAnim;
    // World units; the drop test overwrites it before each drag.
    float radius = 3;
    std::vector<int> dropped;  // indices of accepted drops
    // Counted before any check in OnBeginDrag, so a test can tell a drag that never started from
    // one whose drop was refused.
    int begins = 0;

    // Saves where the item came from, then moves it to the drag layer. The parent and sibling
    // index must be read before SetParent, which replaces them.
    void OnBeginDrag(SceneObject* obj) {
        ++begins;
        _current.Reset(Require(obj, "dragged item"));
        const std::string& name = obj->Name();
        // Item "0" gives _index 0. A name that doesn't start with a number throws here, before the
        // item has changed parent.
        if (std::from_chars(name.data(), name.data() + name.size(), _index).ec != std::errc())
            throw ContentError("item name '" + name + "' is not an index");
        _homePosition = ExtensionMethods::GetPosition(obj);
        _homeSibling = obj->SiblingIndex();
        _homeParent.Reset(obj->Parent());
        obj->SetParent(ParentObj.Get(), true);
    }
    // The hand is hidden first, so the hint goes away even when following the pointer fails for
    // lack of a main camera.
    void OnDrag() {
        ExtensionMethods::HideHand(HandAnim);
        ExtensionMethods::getMousePosition(_current);
    }
    // Judges the drop while the item is still at the release point, then sends it home whether or
    // not it was accepted.
    void OnEndDrag() {
        Vec3 item = ExtensionMethods::GetPosition(_current);
        Vec3 target = ExtensionMethods::GetPosition(DropTarget);
        // Strict comparison: an offset of (-3, 4) has length 5 and is refused at radius 5. Depth
        // is left out because the dragged item is at z = 90 and the target at z = 0.
        if (std::hypot(item.x - target.x, item.y - target.y) < radius) dropped.push_back(_index);
        // The parent comes first because a sibling index counts within a parent. The world
        // position comes last, so it holds whatever the reparenting did to it.
        _current->SetParent(_homeParent.Get(), true);
        _current->SetSiblingIndex(_homeSibling);
        ExtensionMethods::SetPosition(_current, _homePosition);
    }

private:
    // State of one drag, written by OnBeginDrag and read by the other two handlers, which get no
    // argument.
    Ref<SceneObject> _current, _homeParent;
    int _index = -1, _homeSibling = 0;
    Vec3 _homePosition;
};

constexpr Vec3 kCameraPos{0, 0, -10};
constexpr Vec3 kHome{-4, -2, 0};  // item "0" under the shelf at (-4, -2)
// 6 units right of and 3 above kHome, about 6.7 away, so an item that never left home is outside
// the default radius of 3.
constexpr Vec3 kTarget{2, 1, 0};

// Builds the camera, station, shelf and hint hand once per test and drives them with pointer input
// only; the handlers are never called directly.
class PickUpDragTest : public helpers_test::HelpersTest {
protected:
    // Looked up by name after Build, since the scene lambda captures nothing.
    SceneObject *item = nullptr, *shelf = nullptr, *layer = nullptr, *hand = nullptr;
    PickUpStation* station = nullptr;
    Camera* camera = nullptr;

    void SetUp() override {
        // 640 pixels for 10 world units: one pixel is exactly 1/64 unit.
        engine.SetScreenSize({1280, 640});
        Build([](Scene& s) {
            auto& cam = s.CreateObject("Main Camera");
            cam.SetPosition(kCameraPos);
            // Half the visible height: 5 gives 10 units over 640 pixels. Steps of 1/64 are exact
            // in binary floating point, which is why positions can be compared with tolerance 0.
            cam.AddComponent<Camera>()->orthographicSize = 5;
            auto& dragLayer = s.CreateObject("DragLayer");
            auto& target = s.CreateObject("Target");
            target.SetPosition(kTarget);
            auto& handStart = s.CreateObject("HandStart");
            auto& handEnd = s.CreateObject("HandEnd");
            handEnd.SetPosition({3, 3, 0});
            auto& handObj = s.CreateObject("Hand");
            auto& stationObj = s.CreateObject("Station");
            auto* st = stationObj.AddComponent<PickUpStation>();
            st->ParentObj = &dragLayer;
            st->DropTarget = &target;
            st->HandAnim = &handObj;
            auto& shelfObj = s.CreateObject("Shelf");
            shelfObj.SetPosition({-4, -2, 0});
            // Takes sibling index 0, so item "0" sits at index 1 with item "1" behind it. A return
            // to the first or last place would therefore be noticed.
            s.CreateObject("Label", &shelfObj);
            auto& item0 = kitchen_test::AddBox(s, "0", kHome, {1, 1}, &shelfObj);
            kitchen_test::AddBox(s, "1", {-2, -2, 0}, {1, 1}, &shelfObj);
            auto* events = item0.AddComponent<PointerEvents>();
            // Only the begin handler is given the item; OnDrag and OnEndDrag rely on the _current
            // it stores.
            events->onBeginDrag.Add(&stationObj, "OnBeginDrag", Value(&item0));
            events->onDrag.Add(&stationObj, "OnDrag");
            events->onEndDrag.Add(&stationObj, "OnEndDrag");
            ExtensionMethods::arrowhandAnim(&handObj, &handStart, &handEnd, 1);
        });
        item = &Obj("0");
        shelf = &Obj("Shelf");
        layer = &Obj("DragLayer");
        hand = &Obj("Hand");
        station = Obj("Station").GetComponent<PickUpStation>();
        camera = Obj("Main Camera").GetComponent<Camera>();
    }

    // Screen pixel over world point (x, y).
    Vec2 ScreenAt(float x, float y) {
        Vec3 s = camera->WorldToScreen({x, y, 0});
        return {s.x, s.y};
    }

    // Parent, order and position must all be restored, the position without tolerance because it
    // is written back from the saved value.
    void ExpectHome() {
        EXPECT_EQ(item->Parent(), shelf);
        EXPECT_EQ(item->SiblingIndex(), 1);
        ExpectVec(item->Position(), kHome, 0);
    }
};

TEST_F(PickUpDragTest, DraggedItemFollowsPointerOnDragLayerInFrontOfCameraAndHandHides) {
    EXPECT_TRUE(hand->ActiveSelf());
    // Press and move are separated by a step, so the input is processed as two frames.
    engine.PointerDown(ScreenOf(*item));
    engine.Step();
    engine.PointerMove(ScreenAt(0, 1));
    engine.Step();
    EXPECT_EQ(item->Parent(), layer);
    ExpectVec(item->Position(), {0, 1, kCameraPos.z + 100}, 0);
    EXPECT_FALSE(hand->ActiveSelf());
    // Hiding alone would not prove that the hint stopped, as tweens also move inactive objects.
    // The second pointer move checks that the hand stays where it was.
    Vec3 handStopped = hand->Position();
    engine.PointerMove(ScreenAt(-1, 0.5f));
    engine.Step();
    ExpectVec(item->Position(), {-1, 0.5f, kCameraPos.z + 100}, 0);
    EXPECT_EQ(hand->Position(), handStopped);
    engine.PointerUp(ScreenAt(-1, 0.5f));
    engine.Step();
    ExpectHome();
    // Released 3 units left of and 0.5 below the target: about 3.04 away, just outside the radius
    // of 3.
    EXPECT_TRUE(station->dropped.empty());
}

struct DropCase {
    const char* name;
    Vec2 offset;  // release point relative to the target, world units
    float radius;
    bool accepted;
};

// Runs the same drag once per DropCase on a freshly built scene.
class PickUpDropTest : public PickUpDragTest, public ::testing::WithParamInterface<DropCase> {};

// The item is released 100 units in front of the camera, the target lies in the z = 0 plane:
// only x and y count.
TEST_P(PickUpDropTest, DropAcceptedStrictlyInsideRadiusAndItemReturnsHome) {
    const DropCase& c = GetParam();
    station->radius = c.radius;
    // The offset is added in world units and then converted to pixels, so each case lands exactly
    // on its intended distance.
    DragTo(*item, ScreenAt(kTarget.x + c.offset.x, kTarget.y + c.offset.y));
    EXPECT_EQ(station->begins, 1);
    EXPECT_EQ(station->dropped, c.accepted ? std::vector<int>{0} : std::vector<int>{});
    ExpectHome();
    EXPECT_TRUE(item->ActiveSelf());
}

// The limit is bracketed by 3 - 1/64 = 2.984375 (accepted) and 3 (refused). The diagonal cases
// show that the straight distance counts: (-1.5, -1.5) is about 2.12 away and accepted.
INSTANTIATE_TEST_SUITE_P(Radius, PickUpDropTest,
                         ::testing::Values(DropCase{"OnTarget", {0, 0}, 3, true},
                                           DropCase{"OnePixelInside", {3 - 1.0f / 64, 0}, 3, true},
                                           DropCase{"ExactlyAtRadius", {3, 0}, 3, false},
                                           DropCase{"DiagonalExactlyAtRadius", {-3, 4}, 5, false},
                                           DropCase{"DiagonalInside", {-1.5f, -1.5f}, 3, true},
                                           DropCase{"Outside", {0, -3.5f}, 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PickUpDragTest, ItemWithBlocksPointerOffCannotStartADrag) {
    ExtensionMethods::EnableDrag(item, false);
    DragOnto(*item, Obj("Target"));
    EXPECT_EQ(station->begins, 0);
    ExpectHome();
    EXPECT_TRUE(hand->ActiveSelf());  // no drag event reached the station

    // The same item can be dragged once the flag is back on, so the refusal above came from the
    // flag and not from the scene.
    ExtensionMethods::EnableDrag(item, true);
    DragTo(*item, ScreenAt(kTarget.x, kTarget.y));
    EXPECT_EQ(station->dropped, std::vector<int>{0});
}

TEST_F(PickUpDragTest, WithoutMainCameraTheDragIsLoggedAndTheItemStays) {
    Obj("Main Camera").SetName("Side Camera");  // input still maps through the only camera
    // OnBeginDrag succeeds, OnDrag fails at the camera lookup, and OnEndDrag still runs. The item
    // is then still at kHome, too far from the target to count as dropped.
    DragTo(*item, ScreenAt(kTarget.x, kTarget.y));
    EXPECT_TRUE(LogHasFragment("PickUpStation.OnDrag on 'Station': getMousePosition: missing object 'Main Camera'"))
        << LogText();
    EXPECT_TRUE(station->dropped.empty());
    ExpectHome();
    engine.Step();  // the frame loop goes on
}

}  // namespace
