// The begin-drag preamble the stations share: the item and its id, an id outside the station's
// range, and a begin whose layer or hand is missing, which changes nothing (the hand stays, the
// item stays where it was, no drag is in progress).
#include <functional>
#include <string>

#include "platform/core/ContentError.h"
#include "stations/StationKit.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Calls GrabItem and BeginDrag directly on a minimal component, with no pointer events. The
// fixture puts the item on a table and sets a hand and a layer in the component's bound fields.
// The tests pass those fields and the drag state to the kit, then check parents, active flags and
// Dragging. The fault cases null a field on the station, so the loop rebuilds the fixture for each
// case.
class Station : public Component {
public:
    static void Bind(ClassBuilder<Station>& b) {
        // A null field is reported under the name bound here, so the fault messages below depend
        // on these strings.
        b.Field("HandAnim", &Station::HandAnim);
        b.Field("ParentObj", &Station::ParentObj);
    }
    Ref<SceneObject> HandAnim;
    Ref<SceneObject> ParentObj;
    station_kit::PickUpDrag drag;
};

class BeginDragTest : public kitchen_test::EngineFixture {
protected:
    void SetUp() override {
        Scene& scene = engine.ActiveScene();
        station = scene.CreateObject("Station").AddComponent<Station>();
        table = &scene.CreateObject("Table");
        // The name supplies the id, "1" giving 1, and the table is the parent that a failed begin
        // must leave in place.
        item = &scene.CreateObject("1", table);
        hand = &scene.CreateObject("Hand");
        layer = &scene.CreateObject("Layer");
        station->HandAnim = hand;
        station->ParentObj = layer;
    }

public:
    Station* station = nullptr;
    SceneObject* table = nullptr;
    SceneObject* item = nullptr;
    SceneObject* hand = nullptr;
    SceneObject* layer = nullptr;
};

TEST_F(BeginDragTest, PicksTheItemUpUnderTheLayerAndHidesTheHand) {
    // The second argument is a count of ids: 2 allows 0 and 1, so item "1" passes, while the fault
    // case passes 1 and the same item is refused.
    const auto grab = station_kit::GrabItem(item, 2, "Station (0 or 1)");
    EXPECT_EQ(&grab.item, item);
    EXPECT_EQ(grab.id, 1);
    station_kit::BeginDrag(*station, station->drag, grab, station->ParentObj, &station->HandAnim);
    EXPECT_TRUE(station->drag.Dragging());
    EXPECT_EQ(item->Parent(), layer);
    // The old parent is kept in the drag state while the item hangs under the layer.
    EXPECT_EQ(station->drag.TempParent.Get(), table);
    EXPECT_FALSE(hand->ActiveSelf());
}

TEST_F(BeginDragTest, AFaultStopsTheBeginBeforeAnythingChanges) {
    const struct {
        const char* what;
        std::function<void(BeginDragTest&)> begin;
        std::string message;
    } cases[] = {
        {"no item", [](BeginDragTest& t) { station_kit::GrabItem(nullptr); }, "missing dragged item"},
        {"id out of range", [](BeginDragTest& t) { station_kit::GrabItem(t.item, 1, "Station (0 only)"); },
         "item '1' is not an item id of Station (0 only)"},
        {"no layer",
         [](BeginDragTest& t) {
             t.station->ParentObj = nullptr;
             station_kit::BeginDrag(*t.station, t.station->drag, station_kit::GrabItem(t.item), t.station->ParentObj,
                                    &t.station->HandAnim);
         },
         "missing ParentObj"},
        {"no hand",
         [](BeginDragTest& t) {
             t.station->HandAnim = nullptr;
             station_kit::BeginDrag(*t.station, t.station->drag, station_kit::GrabItem(t.item), t.station->ParentObj,
                                    &t.station->HandAnim);
         },
         "missing HandAnim"},
    };
    for (const auto& c : cases) {
        // GoogleTest has already run SetUp once; running it again gives fresh objects, so a field
        // nulled by one case cannot reach the next.
        SetUp();
        try {
            c.begin(*this);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.what;
        }
        EXPECT_FALSE(station->drag.Dragging()) << c.what;
        EXPECT_EQ(item->Parent(), table) << c.what;
        EXPECT_TRUE(hand->ActiveSelf()) << c.what;
    }
}

}  // namespace
