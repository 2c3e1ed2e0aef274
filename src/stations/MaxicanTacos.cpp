// MaxicanTacos: sections: drag; steps.
#include "stations/MaxicanTacos.h"

#include "audio/SettingsManager.h"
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
    ReturnAndHide(SceneObject& item, SceneObject* parent, platform::Vec3 pos, int index,
                  station_kit::ProxyCarrier& proxy)
        : _item(item), _parent(parent), _pos(pos), _index(index), _proxy(proxy) {}
    ReturnAndHide(const ReturnAndHide&) = delete;
    ReturnAndHide& operator=(const ReturnAndHide&) = delete;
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
    ExtensionMethods::arrowhandAnim(Need(HandAnim, "HandAnim"), NeedAt(TableItems, kLayerId, "TableItems"),
                                    Need(MainObj, "MainObj"), kHandSweepSeconds);
}

void MaxicanTacos::OnBeginDrag(SceneObject* Obj) {
    SceneObject& item = *platform::Require(Obj, "dragged item");
    const int id = station_kit::ParseId(item.Name());
    SceneObject& layer = Need(ParentObj, "ParentObj");
    SceneObject& hand = Need(HandAnim, "HandAnim");
    if (id == kLayerId) Need(RunObj, "RunObj");

    ExtensionMethods::HideHand(hand);
    CurrObj = &item;
    currId = id;
    pos = item.Position();
    TempIndex = item.SiblingIndex();
    TempParent = item.Parent();
    // Item 0 stays where it is: its proxy is carried instead.
    if (!proxy.Begin(id, RunObj)) item.SetParent(&layer, true);
}

void MaxicanTacos::OnDrag() {
    SceneObject* item = CurrObj.Get();
    if (item == nullptr) return;  // no drag began
    proxy.Follow(*item);
    if (currId == kRubId) Rub(*item);
}

void MaxicanTacos::Rub(SceneObject& item) {
    SceneObject& layer = Need(MainObj, "MainObj");
    if (!layer.ActiveSelf() || !station_kit::WithinRadius(item.Position(), layer.Position(), kDropRadius)) return;
    platform::Require(layer.GetComponent<platform::ViewGroup>(), "ViewGroup on MainObj '" + layer.Name() + "'");
    SceneObject& result = Need(MainObj1, "MainObj1");
    SceneObject& fork = NeedAt(TableItems, kForkId, "TableItems");
    SceneObject& hand = Need(HandAnim, "HandAnim");

    AlphaVal += kRubStep;
    ScaleVal += kRubStep;
    ExtensionMethods::setAlpha(layer, 1 - AlphaVal);
    if (AlphaVal < kRubbedAt) {
        ExtensionMethods::SetScale(result, AlphaVal, AlphaVal, AlphaVal);
        return;
    }
    ExtensionMethods::EnableDrag(item, false);
    ExtensionMethods::EnableDrag(fork, true);
    ExtensionMethods::arrowhandAnim(hand, fork, layer, kHandSweepSeconds);
}

void MaxicanTacos::OnEndDrag() {
    SceneObject* dragged = CurrObj.Get();
    if (dragged == nullptr) return;  // no drag began
    SceneObject& item = *dragged;
    CurrObj = nullptr;
    ReturnAndHide back(item, TempParent.Get(), pos, TempIndex, proxy);
    const platform::Vec3 at = proxy.Moved(item).Position();
    auto near = [&](const SceneObject& target) {
        return station_kit::WithinRadius(at, target.Position(), kDropRadius);
    };

    if (currId == kLayerId && !_layerShown && near(Need(Table, "Table"))) {
        SceneObject& layer = Need(MainObj, "MainObj");
        SceneObject& rub = NeedAt(TableItems, kRubId, "TableItems");
        SceneObject& hand = Need(HandAnim, "HandAnim");
        SettingsManager& sounds = station_kit::Sounds();

        _layerShown = true;
        sounds.DropSnd();
        ExtensionMethods::EnableDrag(item, false);
        layer.SetActive(true);
        ExtensionMethods::rubHandAnim(hand, rub, layer, kHandSweepSeconds);
    } else if (currId == kForkId && !_forked && AlphaVal >= kRubbedAt && near(Need(Table, "Table"))) {
        SceneObject& fork = Need(ForkAnim, "ForkAnim");
        SceneObject& taco = Need(FinalObj, "FinalObj");
        SettingsManager& sounds = station_kit::Sounds();

        _forked = true;
        sounds.DropSnd();
        fork.SetActive(true);
        item.SetActive(false);
        ExtensionMethods::FadeTo(taco, 0, 1, kForkSeconds);
        for (const auto& away : FoldAway)
            if (SceneObject* o = away.Get(); o != nullptr && o->GetComponent<platform::Image>() != nullptr)
                ExtensionMethods::FadeTo(*o, 1, 0, kForkSeconds);
        InvokeLater("NextStep", kForkSeconds);
    } else if (currId == kTacoId && _ready && !_served && near(Need(plate, "plate"))) {
        SceneObject& dish = Need(plate, "plate");
        SceneObject& onPlate = *platform::Require(dish.ChildCount() > 0 ? dish.Child(0) : nullptr,
                                                  "first child of plate '" + dish.Name() + "'");
        SceneObject& next = Need(NextBtn, "NextBtn");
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
    SceneObject& fork = Need(ForkAnim, "ForkAnim");
    SceneObject& result = Need(MainObj1, "MainObj1");
    SceneObject& taco = Need(FinalObj, "FinalObj");
    SceneObject& hand = Need(HandAnim, "HandAnim");
    SceneObject& dish = Need(plate, "plate");

    fork.SetActive(false);
    result.SetActive(false);
    for (const auto& away : FoldAway)
        if (SceneObject* o = away.Get()) o->SetActive(false);
    ExtensionMethods::EnableDrag(taco, true);
    ExtensionMethods::arrowhandAnim(hand, taco, dish, kHandSweepSeconds);
    _ready = true;
}
