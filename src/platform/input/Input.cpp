// Pointer and key input: queued by the front end, delivered at frame step 3 to the topmost
// object under the pointer whose ViewGroup chain blocks the pointer.
#include <cmath>

#include "platform/components/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/components/Image.h"
#include "platform/components/UiRect.h"
#include "platform/components/ViewGroup.h"
#include "platform/components/Widgets.h"

namespace platform {

namespace {

// Measured in screen pixels from the press position. Shorter movement still counts as a click.
constexpr float kDragThresholdPixels = 6;

bool HasHandler(const SceneObject& o) {
    return o.GetComponent<PointerEvents>() || o.GetComponent<Button>() || o.GetComponent<Slider>() ||
           o.GetComponent<Toggle>();
}

// World-space rectangle an object takes pointer input on, if any.
bool HitArea(const SceneObject& o, Vec2& min, Vec2& max) {
    const auto* image = o.GetComponent<Image>();
    const auto* rect = o.GetComponent<UiRect>();
    Vec2 size;
    // An enabled raycast image takes input even without a handler, so it can cover objects beneath
    // it. Otherwise the object needs both a UiRect and a handler.
    if (image != nullptr && image->Enabled() && image->raycastTarget) {
        size = image->Size();
    } else if (rect != nullptr && HasHandler(o)) {
        size = rect->size;
    } else {
        return false;
    }
    Vec2 pivot = rect ? rect->pivot : Vec2{0.5f, 0.5f};
    Vec3 scale = o.LossyScale();
    Vec3 p = o.Position();
    // The absolute scale keeps a mirrored object's rectangle the right way round. With size 2,
    // scale -2, pivot 0.5 and x = 3, w is 4 and the area runs from 1 to 5.
    float w = size.x * std::fabs(scale.x), h = size.y * std::fabs(scale.y);
    min = {p.x - pivot.x * w, p.y - pivot.y * h};
    max = {min.x + w, min.y + h};
    return true;
}

Vec3 ToWorld(const Engine& engine, Vec2 screen) {
    if (const Camera* cam = MainCamera(engine)) return cam->ScreenToWorld({screen.x, screen.y, 0});
    // Without a camera: 5 world units of half height at the origin.
    Vec2 s = const_cast<Engine&>(engine).ScreenSize();
    // The screen height spans 10 units. At 1280x720 the centre (640, 360) maps to (0, 0) and the
    // top edge to y = 5; y is flipped because screen y grows downwards.
    float unit = 10.0f / s.y;
    return {(screen.x - s.x / 2) * unit, (s.y / 2 - screen.y) * unit, 0};
}

// The object itself or its nearest ancestor with a pointer handler.
SceneObject* HandlerOf(SceneObject* o) {
    // Lets a press on a child, such as a button's caption image, reach the handler above it.
    for (; o != nullptr; o = o->Parent())
        if (HasHandler(*o)) return o;
    return nullptr;
}

}  // namespace

void Engine::PointerDown(Vec2 screen) { _pointerQueue.push_back({PointerEvent::Kind::Down, screen}); }
void Engine::PointerMove(Vec2 screen) { _pointerQueue.push_back({PointerEvent::Kind::Move, screen}); }
void Engine::PointerUp(Vec2 screen) { _pointerQueue.push_back({PointerEvent::Kind::Up, screen}); }

// Returns the topmost object with a hit area, whether or not it has a handler; callers pass the
// result through HandlerOf.
SceneObject* Engine::HitTest(Vec2 screen) const {
    Vec3 w = ToWorld(*this, screen);
    SceneObject* top = nullptr;
    // Drawing order is hierarchy order (persistent scene last): the last hit is the topmost.
    ForEachObject([&](SceneObject& o) {
        if (o._destroying || !o.ActiveInHierarchy() || !GroupBlocksPointer(o)) return;
        Vec2 min, max;
        if (HitArea(o, min, max) && w.x >= min.x && w.x <= max.x && w.y >= min.y && w.y <= max.y) top = &o;
    });
    return top;
}

std::optional<Vec2> Engine::ScreenPointOf(const SceneObject& obj) const {
    Vec3 p = obj.Position();
    Vec2 min, max;
    // Aims at the middle of the hit area, since Position() is the pivot and may lie on an edge.
    // Without a hit area the position itself is used.
    if (HitArea(obj, min, max)) p = {(min.x + max.x) / 2, (min.y + max.y) / 2, p.z};
    if (const Camera* cam = MainCamera(*this)) {
        Vec3 s = cam->WorldToScreen(p);
        return Vec2{s.x, s.y};
    }
    // The inverse of the camera-less mapping in ToWorld; both must use the same 10 units.
    float unit = 10.0f / _screenSize.y;
    return Vec2{p.x / unit + _screenSize.x / 2, _screenSize.y / 2 - p.y / unit};
}

void Engine::DeliverInput() {
    // A queued back press is seen for one delivery only, then cleared by the next.
    _backDown = _backQueued;
    _backQueued = false;
    // The queue is moved out first, so events queued by handlers wait for the next delivery
    // instead of changing the list being walked.
    auto events = std::move(_pointerQueue);
    _pointerQueue.clear();
    for (auto& e : events) DeliverPointer(e);
}

void Engine::DeliverPointer(const PointerEvent& e) {
    _pointer = e.position;
    switch (e.kind) {
        case PointerEvent::Kind::Down: {
            // The debug GUI gets each press as well, whatever the scene objects do with it.
            _gui.Click(e.position.x, e.position.y);
            _dragging = false;
            _pressPosition = e.position;
            // Remembers the handler, not the object hit, so later moves and the release go to it
            // even when the pointer has left it.
            _pressed.Reset(HandlerOf(HitTest(e.position)));
            SceneObject* o = _pressed.Get();
            if (o == nullptr) return;
            if (auto* pe = o->GetComponent<PointerEvents>()) pe->onPointerDown.Raise();
            if (auto* slider = o->GetComponent<Slider>(); slider && slider->interactable && GroupInteractable(*o))
                Guard("Slider on '" + o->Name() + "'", [&] { slider->SetFromWorldX(ToWorld(*this, e.position).x); });
            return;
        }
        case PointerEvent::Kind::Move: {
            SceneObject* o = _pressed.Get();
            if (o == nullptr) return;
            auto* pe = o->GetComponent<PointerEvents>();
            if (!_dragging) {
                float dx = e.position.x - _pressPosition.x, dy = e.position.y - _pressPosition.y;
                // A press at (100, 100) moved to (103, 104) is 5 pixels away and is ignored; at
                // (106, 108) it is 10 and the drag begins. That same move raises onBeginDrag and
                // then onDrag.
                if (std::sqrt(dx * dx + dy * dy) < kDragThresholdPixels) return;
                _dragging = true;
                if (pe) pe->onBeginDrag.Raise();
            }
            if (pe) pe->onDrag.Raise();
            // Reached only once dragging, so after the jump on press a slider stays put until the
            // threshold is passed.
            if (auto* slider = o->GetComponent<Slider>(); slider && slider->interactable && GroupInteractable(*o))
                Guard("Slider on '" + o->Name() + "'", [&] { slider->SetFromWorldX(ToWorld(*this, e.position).x); });
            return;
        }
        case PointerEvent::Kind::Up: {
            SceneObject* o = _pressed.Get();
            bool wasDragging = _dragging;
            // The press state is copied and cleared before any callback, so handlers run with no
            // press in progress.
            _pressed.Reset();
            _dragging = false;
            if (o == nullptr) return;
            auto* pe = o->GetComponent<PointerEvents>();
            if (pe) pe->onPointerUp.Raise();
            // A drag ends with onPointerUp and onEndDrag, and does not click.
            if (wasDragging) {
                if (pe) pe->onEndDrag.Raise();
                return;
            }
            // A click needs the release to resolve to the same handler as the press. Releasing
            // over another child of that object still counts.
            if (HandlerOf(HitTest(e.position)) != o) return;
            if (pe) pe->onClick.Raise();
            if (auto* button = o->GetComponent<Button>(); button && button->IsInteractable()) button->Click();
            if (auto* toggle = o->GetComponent<Toggle>(); toggle && toggle->interactable && GroupInteractable(*o))
                Guard("Toggle on '" + o->Name() + "'", [&] { toggle->SetIsOn(!toggle->IsOn()); });
            return;
        }
    }
}

}  // namespace platform
