/*
 * Turns queued pointer input into calls on scene objects. Down picks the target by hit test and
 * keeps it in _pressed; Move and Up then act on that object wherever the pointer has gone.
 * _dragging decides whether a release ends a drag or may count as a click. Both last across
 * frames, so a press can span many Deliver calls.
 */
#include "platform/input/PointerRouter.h"

#include <cmath>

#include "platform/components/Camera.h"
#include "platform/components/Image.h"
#include "platform/components/ViewGroup.h"
#include "platform/components/Widgets.h"
#include "platform/core/ObjectHost.h"
#include "platform/core/SceneObject.h"
#include "platform/gui/Gui.h"

namespace platform {

namespace {

constexpr float kDragThresholdPixels = 6;

bool HasHandler(const SceneObject& o) {
    return o.GetComponent<PointerEvents>() || o.GetComponent<Button>() || o.GetComponent<Slider>() ||
           o.GetComponent<Toggle>();
}

// The object itself or its nearest ancestor with a pointer handler.
SceneObject* HandlerOf(SceneObject* o) {
    // Starts with the object itself, so a press on a plain image inside a button reaches the
    // button.
    for (; o != nullptr; o = o->Parent())
        if (HasHandler(*o)) return o;
    return nullptr;
}

}  // namespace

std::optional<WorldRect> PointerArea(const SceneObject& o) {
    const auto* image = o.GetComponent<Image>();
    // A disabled image, or one with raycastTarget off, falls through to the UiRect, so an object
    // with its own handler can still be hit.
    if (image != nullptr && image->Enabled() && image->raycastTarget) return PlacedRect(o, image->Size());
    if (const auto* rect = o.GetComponent<UiRect>(); rect != nullptr && HasHandler(o)) return PlacedRect(o, rect->size);
    return std::nullopt;
}

Vec3 PointerRouter::ToWorld(Vec2 screen) const {
    if (const Camera* cam = MainCamera(_host)) return cam->ScreenToWorld({screen.x, screen.y, 0});
    // Without a camera: 5 world units of half height at the origin.
    Vec2 s = _host.ScreenSize();
    float unit = 10.0f / s.y;
    // Screen y grows downwards and world y upwards, hence the swapped subtraction. At 1280x720,
    // pixel (640, 0) becomes (0, 5).
    return {(screen.x - s.x / 2) * unit, (s.y / 2 - screen.y) * unit, 0};
}

SceneObject* PointerRouter::HitTest(Vec2 screen) const {
    Vec3 w = ToWorld(screen);
    SceneObject* top = nullptr;
    // Drawing order is hierarchy order (persistent scene last): the last hit is the topmost.
    _host.VisitObjects([&](SceneObject& o) {
        if (o.IsDestroying() || !o.ActiveInHierarchy() || !GroupBlocksPointer(o)) return;
        // An image without a handler can win here too. It then covers what lies behind it, and
        // Down looks for a handler only among its ancestors.
        if (auto area = PointerArea(o); area && area->Contains({w.x, w.y})) top = &o;
    });
    return top;
}

std::optional<Vec2> PointerRouter::ScreenPointOf(const SceneObject& obj) const {
    Vec3 p = obj.Position();
    if (auto area = PointerArea(obj)) p = {(area->min.x + area->max.x) / 2, (area->min.y + area->max.y) / 2, p.z};
    if (const Camera* cam = MainCamera(_host)) {
        Vec3 s = cam->WorldToScreen(p);
        return Vec2{s.x, s.y};
    }
    Vec2 size = _host.ScreenSize();
    float unit = 10.0f / size.y;
    return Vec2{p.x / unit + size.x / 2, size.y / 2 - p.y / unit};
}

void PointerRouter::Deliver() {
    // The back key reads as down from this Deliver to the next, unless swallowed; several presses
    // queued in between count as one.
    _backDown = _backQueued;
    _backQueued = false;
    // Handlers may queue more input while the loop runs. It goes into the emptied _queue and waits
    // for the next Deliver, leaving this iteration undisturbed.
    auto events = std::move(_queue);
    _queue.clear();
    for (auto& e : events) {
        _pointer = e.position;
        switch (e.kind) {
            case Kind::Down:
                Down(e.position);
                break;
            case Kind::Move:
                Move(e.position);
                break;
            case Kind::Up:
                Up(e.position);
                break;
        }
    }
}

void PointerRouter::DropDestroyed() {
    if (_pressed.Get() == nullptr) _dragging = false;
}

void PointerRouter::Down(Vec2 at) {
    _gui.Click(at.x, at.y);
    _dragging = false;
    _pressPosition = at;
    _pressed.Reset(HandlerOf(HitTest(at)));
    SceneObject* o = _pressed.Get();
    if (o == nullptr) return;
    // Raised whether or not the object is interactable; only the slider below checks that.
    if (auto* pe = o->GetComponent<PointerEvents>()) pe->onPointerDown.Raise();
    if (auto* slider = o->GetComponent<Slider>(); slider && slider->interactable && GroupInteractable(*o))
        _host.Guard("Slider on '" + o->Name() + "'", [&] { slider->SetFromWorldX(ToWorld(at).x); });
}

void PointerRouter::Move(Vec2 at) {
    SceneObject* o = _pressed.Get();
    if (o == nullptr) return;
    auto* pe = o->GetComponent<PointerEvents>();
    if (!_dragging) {
        float dx = at.x - _pressPosition.x, dy = at.y - _pressPosition.y;
        // A move of (3, 4) is 5 pixels and stays a press; (6, 0) starts a drag. Once begun, the
        // drag holds even if the pointer returns to the start, so that release is no click.
        if (std::sqrt(dx * dx + dy * dy) < kDragThresholdPixels) return;
        _dragging = true;
        if (pe) pe->onBeginDrag.Raise();
    }
    if (pe) pe->onDrag.Raise();
    if (auto* slider = o->GetComponent<Slider>(); slider && slider->interactable && GroupInteractable(*o))
        _host.Guard("Slider on '" + o->Name() + "'", [&] { slider->SetFromWorldX(ToWorld(at).x); });
}

bool PointerRouter::HandOver(SceneObject& obj) {
    if (_pressed.Get() == nullptr) return false;
    // The previous holder gets no onPointerUp or onEndDrag for this press.
    _pressed.Reset(&obj);
    // Lets Move skip the threshold and makes Up end a drag instead of clicking.
    _dragging = true;
    if (auto* pe = obj.GetComponent<PointerEvents>()) {
        pe->onBeginDrag.Raise();
        pe->onDrag.Raise();
    }
    return true;
}

void PointerRouter::Up(Vec2 at) {
    SceneObject* o = _pressed.Get();
    bool wasDragging = _dragging;
    // Cleared before any handler runs: inside them Held() is null and HandOver returns false. The
    // locals keep what the rest needs.
    _pressed.Reset();
    _dragging = false;
    if (o == nullptr) return;
    auto* pe = o->GetComponent<PointerEvents>();
    if (pe) pe->onPointerUp.Raise();
    if (wasDragging) {
        if (pe) pe->onEndDrag.Raise();
        return;
    }
    // Compares handlers, not the objects hit: pressing a button's label and releasing on its icon
    // still clicks.
    if (HandlerOf(HitTest(at)) != o) return;
    if (pe) pe->onClick.Raise();
    if (auto* button = o->GetComponent<Button>(); button && button->IsInteractable()) button->Click();
    if (auto* toggle = o->GetComponent<Toggle>(); toggle && toggle->interactable && GroupInteractable(*o))
        _host.Guard("Toggle on '" + o->Name() + "'", [&] { toggle->SetIsOn(!toggle->IsOn()); });
}

}  // namespace platform
