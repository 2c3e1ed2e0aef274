// Lookups that name a station's field through its bind table: the message carries the name the
// table binds (not the C++ member's), a slot is "Field[i]", and an inherited field is found on
// the subclass.
#include <functional>
#include <string>

#include "platform/core/ContentError.h"
#include "stations/StationKit.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class Station : public Component {
public:
    static void Bind(ClassBuilder<Station>& b) {
        b.Field("HandAnim", &Station::hand);  // bound under another name than the member's
        b.Field("TableItems", &Station::items);
    }
    Ref<SceneObject> hand;
    ObjectArray items;
    Ref<SceneObject> unbound;
};

class SubStation : public Station {
public:
    static void Bind(ClassBuilder<SubStation>& b) {
        b.Inherit<Station>();
        b.Field("Door", &SubStation::door);
    }
    Ref<SceneObject> door;
};

class FieldLookupTest : public kitchen_test::EngineFixture {
protected:
    SubStation& Make() { return *engine.ActiveScene().CreateObject("Station").AddComponent<SubStation>(); }
};

// The message of the ContentError `lookup` throws.
std::string ErrorOf(const std::function<void(SubStation&)>& lookup, SubStation& s) {
    try {
        lookup(s);
    } catch (const ContentError& e) {
        return e.what();
    }
    return "no error";
}

TEST_F(FieldLookupTest, NamesEachMissingFieldAsTheTableBindsIt) {
    SubStation& s = Make();
    SceneObject& a = engine.ActiveScene().CreateObject("a");
    s.items = {&a, nullptr};
    const struct {
        std::function<void(SubStation&)> lookup;
        std::string message;
    } cases[] = {
        {[](SubStation& s) { station_kit::Need(s, s.hand); }, "missing HandAnim"},
        {[](SubStation& s) { station_kit::Need(s, s.door); }, "missing Door"},
        {[](SubStation& s) { station_kit::NeedAt(s, s.items, 1); }, "missing TableItems[1]"},
        {[](SubStation& s) { station_kit::NeedAt(s, s.items, 2); }, "TableItems[2] is outside the array (length 2)"},
        {[](SubStation& s) { station_kit::OptionalAt(s, s.items, -1); },
         "TableItems[-1] is outside the array (length 2)"},
        {[](SubStation& s) { station_kit::Need(s, s.unbound); }, "missing a field SubStation does not bind"},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.lookup, s), c.message);
}

TEST_F(FieldLookupTest, ReturnsWhatIsSet) {
    SubStation& s = Make();
    SceneObject& a = engine.ActiveScene().CreateObject("a");
    s.hand = &a;
    s.items = {nullptr, &a};
    EXPECT_EQ(&station_kit::Need(s, s.hand), &a);
    EXPECT_EQ(&station_kit::NeedAt(s, s.items, 1), &a);
    EXPECT_EQ(station_kit::OptionalAt(s, s.items, 0), nullptr);
}

}  // namespace
