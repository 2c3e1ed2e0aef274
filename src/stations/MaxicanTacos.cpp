// MaxicanTacos: sections: drag; steps.
#include "stations/MaxicanTacos.h"

#include "audio/SettingsManager.h"
#include "audio/SoundClips.h"
#include "platform/components/Image.h"
#include "platform/components/ViewGroup.h"
#include "platform/core/ContentError.h"
#include "stations/StationKit.h"

using platform::SceneObject;
using station_kit::Need;
using station_kit::NeedAt;

namespace {
constexpr float kHandSweepSeconds = 1;

// Puts the dragged item back (parent, position, sibling index) and hides the proxy when the
// end-drag handler leaves, also when it stops on a ContentError.
class ReturnAndHide {
public:
    // Keeps references to the item and the proxy, so both must outlive this object; the parent is
    // a pointer and may be null.
    ReturnAndHide(SceneObject& item, SceneObject* parent, platform::Vec3 pos, int index,
                  station_kit::ProxyCarrier& proxy)
        : _item(item), _parent(parent), _pos(pos), _index(index), _proxy(proxy) {}
    ReturnAndHide(const ReturnAndHide&) = delete;
    ReturnAndHide& operator=(const ReturnAndHide&) = delete;
    // The parent goes first because the sibling index counts among that parent's children. The
    // proxy ends last, after the item is back in its place.
    ~ReturnAndHide() {
        _item.SetParent(_parent, true);
        _item.SetPosition(_pos);
        _item.SetSiblingIndex(_index);
        _proxy.End();
    }

private:
    SceneObject& _item;
    SceneObject* _parent;
    platform::Vec3 _pos;
    int _index;
    station_kit::ProxyCarrier& _proxy;
};
}  // namespace

// [SECTION] Drag -----------------------------------------------------------------------------

void MaxicanTacos::ArrowFun() {
    // Need and NeedAt run while the arguments are built, so a missing object throws before the
    // hand starts to move.
    ExtensionMethods::arrowhandAnim(Need(*this, HandAnim), NeedAt(*this, TableItems, kLayerId), Need(*this, MainObj),
                                    kHandSweepSeconds);
}

void MaxicanTacos::OnBeginDrag(SceneObject* Obj) {
    const auto [item, id] = station_kit::GrabItem(Obj);
    SceneObject& layer = Need(*this, ParentObj);
    SceneObject& hand = Need(*this, HandAnim);
    // Only item 0 is carried by RunObj, so a missing RunObj stops that drag alone, and does so
    // before the hint is hidden.
    if (id == kLayerId) Need(*this, RunObj);

    ExtensionMethods::HideHand(hand);
    CurrObj = &item;
    currId = id;
    // Position, sibling index and parent must be read before the item moves under the drag layer,
    // since OnEndDrag restores exactly these values.
    pos = item.Position();
    TempIndex = item.SiblingIndex();
    TempParent = item.Parent();
    // Item 0 stays where it is: its proxy is carried instead.
    if (!proxy.Begin(id, RunObj)) item.SetParent(&layer, true);
}

void MaxicanTacos::OnDrag() {
    SceneObject* item = CurrObj.Get();
    if (item == nullptr) return;  // no drag began
    // The follow comes before Rub, so that the distance test in Rub sees the position of this move
    // and not of the previous one.
    proxy.Follow(*item);
    if (currId == kRubId) Rub(*item);
}

void MaxicanTacos::Rub(SceneObject& item) {
    SceneObject& layer = Need(*this, MainObj);
    // The layer stays out of play until item 0 has been dropped on the table, so item 1 moved
    // about earlier adds nothing to AlphaVal.
    if (!layer.ActiveSelf() || !station_kit::WithinRadius(item.Position(), layer.Position(), kDropRadius)) return;
    // The result is not kept: the call is here for its ContentError, which must come before
    // AlphaVal advances.
    platform::Require(layer.GetComponent<platform::ViewGroup>(), "ViewGroup on MainObj '" + layer.Name() + "'");
    SceneObject& result = Need(*this, MainObj1);
    SceneObject& fork = NeedAt(*this, TableItems, kForkId);
    SceneObject& hand = Need(*this, HandAnim);

    AlphaVal += kRubStep;
    ScaleVal += kRubStep;
    // With AlphaVal at 0.25 the layer has alpha 0.75 and the result below is scaled to 0.25, so
    // one fades as the other grows.
    ExtensionMethods::setAlpha(layer, 1 - AlphaVal);
    if (AlphaVal < kRubbedAt) {
        ExtensionMethods::SetScale(result, AlphaVal, AlphaVal, AlphaVal);
        // The spatula scrapes while it spreads.
        if (!_scraping)
            if (SettingsManager* sounds = SettingsManager::Instance.Get().Get()) {
                // The flag keeps later moves from restarting the loop. It is set only once a
                // SettingsManager was found; without one the rubbing goes on silently and the next
                // move looks again.
                _loop.Play(*sounds, sound_clip::kScrape);
                _scraping = true;
            }
        return;
    }
    // The move that reaches kRubbedAt skips SetScale, so the result keeps the scale of the move
    // before, just under 1.09.
    StopScraping();
    ExtensionMethods::EnableDrag(item, false);
    ExtensionMethods::EnableDrag(fork, true);
    ExtensionMethods::arrowhandAnim(hand, fork, layer, kHandSweepSeconds);
}

// Rub, OnEndDrag and OnDestroy may each call this for the same scrape; the flag makes the second
// call do nothing.
void MaxicanTacos::StopScraping() {
    if (_scraping) _loop.StopIfStillPlaying();
    _scraping = false;
}

void MaxicanTacos::OnDestroy() { StopScraping(); }

void MaxicanTacos::OnEndDrag() {
    SceneObject* dragged = CurrObj.Get();
    if (dragged == nullptr) return;  // no drag began
    // Comes before the lookups below, so that a ContentError in a drop test cannot leave the
    // scrape playing.
    StopScraping();
    SceneObject& item = *dragged;
    // Once cleared, a second OnEndDrag or a late OnDrag finds no item and returns.
    CurrObj = nullptr;
    ReturnAndHide back(item, TempParent.Get(), pos, TempIndex, proxy);
    // Copied while the item or its proxy is still where the pointer left it; the return home
    // happens only when this method leaves.
    const platform::Vec3 at = proxy.Moved(item).Position();
    auto near = [&](const SceneObject& target) {
        return station_kit::WithinRadius(at, target.Position(), kDropRadius);
    };

    // The id and the flag are tested before Need, so a missing Table matters only to a drop that
    // could count.
    if (currId == kLayerId && !_layerShown && near(Need(*this, Table))) {
        SceneObject& layer = Need(*this, MainObj);
        SceneObject& rub = NeedAt(*this, TableItems, kRubId);
        SceneObject& hand = Need(*this, HandAnim);
        SettingsManager& sounds = station_kit::Sounds();

        // Set after all lookups: if one of them throws, the flag stays false and the same drop can
        // be tried again.
        _layerShown = true;
        sounds.DropSnd();
        ExtensionMethods::EnableDrag(item, false);
        layer.SetActive(true);
        ExtensionMethods::rubHandAnim(hand, rub, layer, kHandSweepSeconds);
    } else if (currId == kForkId && !_forked && AlphaVal >= kRubbedAt && near(Need(*this, Table))) {
        // Reached only when the rubbing is complete: with AlphaVal at 1.05, for example, item 2
        // merely goes back.
        SceneObject& fork = Need(*this, ForkAnim);
        SceneObject& taco = Need(*this, FinalObj);
        SettingsManager& sounds = station_kit::Sounds();

        _forked = true;
        sounds.DropSnd();
        fork.SetActive(true);
        item.SetActive(false);
        ExtensionMethods::FadeTo(taco, 0, 1, kForkSeconds);
        // Empty elements and objects without an Image are passed over here; NextStep later
        // switches off those without an Image too.
        for (const auto& away : FoldAway)
            if (SceneObject* o = away.Get(); o != nullptr && o->GetComponent<platform::Image>() != nullptr)
                ExtensionMethods::FadeTo(*o, 1, 0, kForkSeconds);
        // The delay equals the fade time, so the objects are switched off when their fades are due
        // to end.
        InvokeLater("NextStep", kForkSeconds);
    } else if (currId == kTacoId && _ready && !_served && near(Need(*this, plate))) {
        SceneObject& dish = Need(*this, plate);
        // The child count is tested first, so a plate without children gives a ContentError
        // instead of a call to Child(0).
        SceneObject& onPlate = *platform::Require(dish.ChildCount() > 0 ? dish.Child(0) : nullptr,
                                                  "first child of plate '" + dish.Name() + "'");
        SceneObject& next = Need(*this, NextBtn);
        SettingsManager& sounds = station_kit::Sounds();

        _served = true;
        sounds.DropSnd();
        item.SetActive(false);
        onPlate.SetActive(true);
        next.SetActive(true);
    }
}

// [SECTION] Steps ----------------------------------------------------------------------------

void MaxicanTacos::NextStep() {
    SceneObject& fork = Need(*this, ForkAnim);
    SceneObject& result = Need(*this, MainObj1);
    SceneObject& taco = Need(*this, FinalObj);
    SceneObject& hand = Need(*this, HandAnim);
    SceneObject& dish = Need(*this, plate);

    fork.SetActive(false);
    result.SetActive(false);
    for (const auto& away : FoldAway)
        if (SceneObject* o = away.Get()) o->SetActive(false);
    // The taco becomes draggable only now that it has faded in and the fork is gone.
    ExtensionMethods::EnableDrag(taco, true);
    ExtensionMethods::arrowhandAnim(hand, taco, dish, kHandSweepSeconds);
    // Set last; until then OnEndDrag only sends a dropped taco back.
    _ready = true;
}

void MaxicanTacos::Bind(platform::ClassBuilder<MaxicanTacos>& b) {
    b.Field("ParentObj", &MaxicanTacos::ParentObj);
    b.Field("HandAnim", &MaxicanTacos::HandAnim);
    b.Field("Table", &MaxicanTacos::Table);
    b.Field("MainObj", &MaxicanTacos::MainObj);
    b.Field("MainObj1", &MaxicanTacos::MainObj1);
    b.Field("RunObj", &MaxicanTacos::RunObj);
    b.Field("FinalObj", &MaxicanTacos::FinalObj);
    b.Field("plate", &MaxicanTacos::plate);
    b.Field("NextBtn", &MaxicanTacos::NextBtn);
    b.Field("ForkAnim", &MaxicanTacos::ForkAnim);
    b.Field("TableItems", &MaxicanTacos::TableItems);
    b.Field("FoldAway", &MaxicanTacos::FoldAway);
    b.Method("OnBeginDrag", &MaxicanTacos::OnBeginDrag);
    b.Method("OnDrag", &MaxicanTacos::OnDrag);
    b.Method("OnEndDrag", &MaxicanTacos::OnEndDrag);
    b.Method("ArrowFun", &MaxicanTacos::ArrowFun);
    // InvokeLater in OnEndDrag asks for this method by its string, so a new name has to be changed
    // in both places.
    b.Method("NextStep", &MaxicanTacos::NextStep);
}

PLATFORM_COMPILE_CLASS(MaxicanTacos);
