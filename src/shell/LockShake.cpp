/*
 * Hooks a pointer-down listener onto each button's object at start. A press reaches Pressed, which
 * decides at that moment whether the button is locked, and Rattle then does the shake and the
 * sound.
 */
#include "shell/LockShake.h"

#include "platform/core/SceneObject.h"
#include "shell/MenuManager.h"
#include "shell/TouchAnswer.h"
#include "shell/Wobble.h"

void LockShake::OnStart() {
    // A copy, so falling back to the menu's list leaves the `buttons` field untouched.
    std::vector<platform::Ref<platform::Button>> targets = buttons;
    if (targets.empty())
        if (const auto* menu = Object().GetComponent<MenuManager>()) targets = menu->levelBtns;
    for (auto& ref : targets) {
        platform::Button* button = ref.Get();
        if (button == nullptr) continue;
        platform::SceneObject& obj = button->Object();
        auto* events = obj.GetComponent<platform::PointerEvents>();
        // An existing PointerEvents is reused, so listeners already on it keep working.
        if (events == nullptr) events = obj.AddComponent<platform::PointerEvents>();
        // The listener holds a Ref and tests it at each press instead of relying on a bare
        // pointer.
        platform::Ref<platform::Button> held = button;
        events->onPointerDown.AddListener(
            [this, held] {
                if (platform::Button* b = held.Get()) Pressed(*b);
            },
            this);
    }
}

void LockShake::Pressed(platform::Button& button) {
    // Asked at the press, so a button unlocked after the start no longer rattles.
    if (button.IsInteractable()) return;
    Rattle(button.Object(), padlockClip, shakeSeconds);
}

void LockShake::Rattle(platform::SceneObject& obj, const std::string& clip, float seconds) {
    Wobble::Start(obj, Wobble::Kind::Shake, seconds);
    PlayEffectClip(clip);
}

void LockShake::Bind(platform::ClassBuilder<LockShake>& b) {
    b.Field("buttons", &LockShake::buttons);
    b.Field("padlockClip", &LockShake::padlockClip);
    b.Field("shakeSeconds", &LockShake::shakeSeconds);
}

PLATFORM_COMPILE_CLASS(LockShake);
