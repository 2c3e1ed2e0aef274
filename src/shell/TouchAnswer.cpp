/*
 * Answers presses that reach the root object of the active scene with a motion and a sound.
 * OnUpdate keeps one listener on the current scene's root, and each press there runs Pressed,
 * which looks for an undraggable item first, then a prop, then a backdrop spot. The searches turn
 * the screen point into world coordinates and keep the last hit they meet. A wiggled item stays in
 * _held, and OnUpdate checks it every frame until the press ends or the item can take the pointer
 * over.
 */
#include "shell/TouchAnswer.h"

#include "audio/AudioManager.h"
#include "helpers/HintReturn.h"
#include "helpers/LockedItem.h"
#include "platform/components/AudioChannel.h"
#include "platform/components/Image.h"
#include "platform/components/ParticleEmitter.h"
#include "platform/components/UiRect.h"
#include "platform/components/ViewGroup.h"
#include "platform/components/Widgets.h"
#include "platform/engine/Engine.h"
#include "platform/input/PointerRouter.h"
#include "shell/LockShake.h"
#include "shell/Wobble.h"

using platform::SceneObject;

platform::RunStatic<platform::Ref<TouchAnswer>> TouchAnswer::Instance;

void PlayEffectClip(const std::string& clip) { AudioManager::PlayEffect(clip); }

void TouchAnswer::OnCreate() {
    Instance = this;
    if (keepAcrossLoads) GetEngine().KeepAcrossLoads(&Object());
}

void TouchAnswer::OnUpdate() {
    if (SceneObject* item = _held.Get()) {
        platform::PointerRouter& input = GetEngine().Input();
        // The null test is needed on its own: with the root gone as well, both sides of the second
        // test would be null and compare equal, and the item would stay held with no press behind
        // it.
        if (input.Held() == nullptr || input.Held() != _root.Get() || !item->ActiveInHierarchy()) {
            _held = nullptr;
        } else if (platform::GroupBlocksPointer(*item) && platform::GroupInteractable(*item)) {
            // Cleared before the hand-over, so one press is handed to the item at most once.
            _held = nullptr;
            input.HandOver(*item);
        }
    }
    const platform::Scene* active = &GetEngine().ActiveScene();
    if (active == _scene && _root.Get() != nullptr) return;
    if (active == _scene) return;  // this screen has no root to listen to
    // The old listener is removed first, because Detach finds it through _root and _listener,
    // which Attach overwrites.
    Detach();
    // Recorded even when Attach then finds no root, so a scene without one is searched once and
    // not on every frame.
    _scene = active;
    Attach();
}

// The listener captures this, so it must not stay on a root that outlives this component.
void TouchAnswer::OnDestroy() { Detach(); }

void TouchAnswer::Attach() {
    SceneObject* root = GetEngine().ActiveScene().FindPath(rootName);
    if (root == nullptr) return;
    auto* events = root->GetComponent<platform::PointerEvents>();
    if (events == nullptr) events = root->AddComponent<platform::PointerEvents>();
    _listener = events->onPointerDown.AddListener([this] { Pressed(); }, this);
    if (SceneObject* background = root->FindChild(backgroundName))
        if (auto* image = background->GetComponent<platform::Image>()) image->raycastTarget = true;
    // Set last: after the early return above, _root stays null and the three searches report no
    // hit.
    _root = root;
}

// May run with nothing attached, as before the first Attach: a null _root skips the removal and
// the fields are simply reset.
void TouchAnswer::Detach() {
    if (SceneObject* root = _root.Get())
        if (auto* events = root->GetComponent<platform::PointerEvents>())
            events->onPointerDown.RemoveListener(_listener);
    _root = nullptr;
    _listener = 0;
}

SceneObject* TouchAnswer::WrongItemAt(platform::Vec2 screen) const {
    SceneObject* root = _root.Get();
    if (root == nullptr) return nullptr;
    const platform::Vec3 w = GetEngine().Input().ToWorld(screen);
    SceneObject* top = nullptr;
    // Hierarchy order is drawing order: the last one hit is the topmost.
    auto visit = [&](auto& self, SceneObject& o) -> void {
        // Leaves the whole branch: the children of an inactive object are not visited.
        if (!o.ActiveSelf()) return;
        // Candidates have a drag listener but sit in a group that does not block the pointer now.
        // An item that can be dragged fails the last test and is not reported.
        if (const auto* events = o.GetComponent<platform::PointerEvents>();
            events != nullptr && !events->onBeginDrag.Empty() && !platform::GroupBlocksPointer(o)) {
            if (auto area = platform::PointerArea(o); area && area->Contains({w.x, w.y})) top = &o;
        }
        for (int i = 0; i < o.ChildCount(); ++i) self(self, *o.Child(i));
    };
    visit(visit, *root);
    return top;
}

SceneObject* TouchAnswer::PropAt(platform::Vec2 screen) const {
    SceneObject* root = _root.Get();
    if (root == nullptr) return nullptr;
    const platform::Vec3 w = GetEngine().Input().ToWorld(screen);
    SceneObject* top = nullptr;
    root->Walk([&](SceneObject& o) {
        // Props are hit by the placed rectangle of their Image, so they need no pointer events,
        // but a TapProp without an Image is passed over.
        if (!o.ActiveInHierarchy() || o.GetComponent<TapProp>() == nullptr) return;
        const auto* image = o.GetComponent<platform::Image>();
        if (image != nullptr && platform::PlacedRect(o, image->Size()).Contains({w.x, w.y})) top = &o;
    });
    return top;
}

int TouchAnswer::SpotAt(platform::Vec2 screen) const {
    SceneObject* root = _root.Get();
    SceneObject* backdrop = root != nullptr ? root->FindChild(backgroundName) : nullptr;
    const auto* image = backdrop != nullptr ? backdrop->GetComponent<platform::Image>() : nullptr;
    // The spots were measured on one picture, so with another sprite, or none, no spot matches.
    if (image == nullptr || image->sprite == nullptr || image->sprite->name != backdropSprite) return -1;
    const platform::WorldRect r = platform::PlacedRect(*backdrop, image->Size());
    const platform::Vec3 w = GetEngine().Input().ToWorld(screen);
    // The y fraction is turned over, as world y grows upward and the spots count from the top.
    // With a picture from (-8, -5) to (8, 5), a press at (4, 2.5) gives fx = 12/16 = 0.75 and fy =
    // 2.5/10 = 0.25.
    const float fx = (w.x - r.min.x) / r.Width(), fy = (r.max.y - w.y) / r.Height();
    // An incomplete last group is ignored: 9 numbers make two spots. Edges count as inside, and
    // where spots overlap the first one listed wins.
    for (size_t i = 0; i + 3 < backdropSpots.size(); i += 4)
        if (fx >= backdropSpots[i] && fy >= backdropSpots[i + 1] && fx <= backdropSpots[i + 2] &&
            fy <= backdropSpots[i + 3])
            return static_cast<int>(i / 4);
    return -1;
}

void TouchAnswer::Sparkle(platform::Vec3 at) {
    // The emitter is built at the first burst and then reused; later bursts only move it and emit
    // again.
    if (_sparkles.Get() == nullptr) {
        SceneObject& burst = GetEngine().CreateObject("PropSparkles", &Object());
        auto* emitter = burst.AddComponent<platform::ParticleEmitter>();
        emitter->sprite = sparkle;
        emitter->lifetime = 0.7f;
        emitter->speed = 3;
        emitter->size = 0.35f;
        emitter->gravity = -2;
        _sparkles = &burst;
    }
    _sparkles->SetPosition(at);
    _sparkles->GetComponent<platform::ParticleEmitter>()->Emit(kSparkles);
}

void TouchAnswer::Pressed() {
    const platform::Vec2 at = GetEngine().PointerPosition();
    SceneObject* wrong = WrongItemAt(at);
    HintReturn* hints = HintReturn::Instance.Get().Get();
    if (wrong == nullptr) {
        if (SceneObject* prop = PropAt(at)) {
            Wobble::Start(*prop, Wobble::Kind::Bounce, propSeconds);
            PlayEffectClip(propClip);
        } else if (SpotAt(at) >= 0) {
            Sparkle(GetEngine().Input().ToWorld(at));
            PlayEffectClip(propClip);
        }
        return;
    }
    // Tested before the wiggle and left by return, so a locked item never becomes _held and is not
    // handed the press later.
    if (const LockedItem* lock = LockedItem::On(*wrong)) {
        LockShake::Rattle(*wrong, padlockClip, shakeSeconds);
        if (SceneObject* cover = lock->cover.Get()) Wobble::Start(*cover, Wobble::Kind::Shake, shakeSeconds);
        if (hints != nullptr) hints->Touched();
        return;
    }
    Wobble::Start(*wrong, Wobble::Kind::Wiggle, wiggleSeconds);
    PlayEffectClip(notYetClip);
    _held = wrong;
    // The wiggled item is left out because an object has one Wobble: a bounce started on it would
    // end its wiggle at once.
    if (SceneObject* right = hints != nullptr ? hints->HintedItem() : nullptr; right != nullptr && right != wrong)
        Wobble::Start(*right, Wobble::Kind::Bounce, bounceSeconds);
    if (hints != nullptr) hints->Touched();
}

// Nothing to register: PropAt only asks whether the component is present.
void TapProp::Bind(platform::ClassBuilder<TapProp>&) {}

PLATFORM_COMPILE_CLASS(TapProp);

void TouchAnswer::Bind(platform::ClassBuilder<TouchAnswer>& b) {
    b.Field("rootName", &TouchAnswer::rootName);
    b.Field("backgroundName", &TouchAnswer::backgroundName);
    b.Field("notYetClip", &TouchAnswer::notYetClip);
    b.Field("wiggleSeconds", &TouchAnswer::wiggleSeconds);
    b.Field("bounceSeconds", &TouchAnswer::bounceSeconds);
    b.Field("padlockClip", &TouchAnswer::padlockClip);
    b.Field("shakeSeconds", &TouchAnswer::shakeSeconds);
    b.Field("keepAcrossLoads", &TouchAnswer::keepAcrossLoads);
    b.Field("propSeconds", &TouchAnswer::propSeconds);
    b.Field("propClip", &TouchAnswer::propClip);
    b.Field("backdropSprite", &TouchAnswer::backdropSprite);
    b.Field("backdropSpots", &TouchAnswer::backdropSpots);
    b.Field("sparkle", &TouchAnswer::sparkle);
}

PLATFORM_COMPILE_CLASS(TouchAnswer);
