#include "shell/TouchAnswer.h"

#include "audio/AudioManager.h"
#include "helpers/HintReturn.h"
#include "helpers/LockedItem.h"
#include "platform/components/AudioChannel.h"
#include "platform/components/Image.h"
#include "platform/components/ViewGroup.h"
#include "platform/components/Widgets.h"
#include "platform/engine/Engine.h"
#include "platform/input/PointerRouter.h"
#include "shell/LockShake.h"
#include "shell/Wobble.h"

using platform::SceneObject;

platform::RunStatic<platform::Ref<TouchAnswer>> TouchAnswer::Instance;

void PlayEffectClip(const std::string& clip) {
    AudioManager* audio = AudioManager::instance.Get().Get();
    if (audio == nullptr) return;
    platform::AudioChannel* channel = audio->dropSrc.Get();
    const platform::AudioClip* found = audio->GetEngine().GetResources().FindClip(clip);
    if (channel != nullptr && found != nullptr) channel->PlayOneShot(found);
}

void TouchAnswer::OnCreate() {
    Instance = this;
    if (keepAcrossLoads) GetEngine().KeepAcrossLoads(&Object());
}

void TouchAnswer::OnUpdate() {
    if (SceneObject* item = _held.Get()) {
        platform::PointerRouter& input = GetEngine().Input();
        if (input.Held() == nullptr || input.Held() != _root.Get() || !item->ActiveInHierarchy()) {
            _held = nullptr;
        } else if (platform::GroupBlocksPointer(*item) && platform::GroupInteractable(*item)) {
            _held = nullptr;
            input.HandOver(*item);
        }
    }
    const platform::Scene* active = &GetEngine().ActiveScene();
    if (active == _scene && _root.Get() != nullptr) return;
    if (active == _scene) return;  // this screen has no root to listen to
    Detach();
    _scene = active;
    Attach();
}

void TouchAnswer::OnDestroy() { Detach(); }

void TouchAnswer::Attach() {
    SceneObject* root = GetEngine().ActiveScene().FindPath(rootName);
    if (root == nullptr) return;
    auto* events = root->GetComponent<platform::PointerEvents>();
    if (events == nullptr) events = root->AddComponent<platform::PointerEvents>();
    _listener = events->onPointerDown.AddListener([this] { Pressed(); }, this);
    if (SceneObject* background = root->FindChild(backgroundName))
        if (auto* image = background->GetComponent<platform::Image>()) image->raycastTarget = true;
    _root = root;
}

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
        if (!o.ActiveSelf()) return;
        if (const auto* events = o.GetComponent<platform::PointerEvents>();
            events != nullptr && !events->onBeginDrag.Empty() && !platform::GroupBlocksPointer(o)) {
            if (auto area = platform::PointerArea(o); area && area->Contains({w.x, w.y})) top = &o;
        }
        for (int i = 0; i < o.ChildCount(); ++i) self(self, *o.Child(i));
    };
    visit(visit, *root);
    return top;
}

void TouchAnswer::Pressed() {
    SceneObject* wrong = WrongItemAt(GetEngine().PointerPosition());
    if (wrong == nullptr) return;
    HintReturn* hints = HintReturn::Instance.Get().Get();
    if (const LockedItem* lock = LockedItem::On(*wrong)) {
        LockShake::Rattle(*wrong, padlockClip, shakeSeconds);
        if (SceneObject* cover = lock->cover.Get()) Wobble::Start(*cover, Wobble::Kind::Shake, shakeSeconds);
        if (hints != nullptr) hints->Touched();
        return;
    }
    Wobble::Start(*wrong, Wobble::Kind::Wiggle, wiggleSeconds);
    PlayEffectClip(notYetClip);
    _held = wrong;
    if (SceneObject* right = hints != nullptr ? hints->HintedItem() : nullptr; right != nullptr && right != wrong)
        Wobble::Start(*right, Wobble::Kind::Bounce, bounceSeconds);
    if (hints != nullptr) hints->Touched();
}
