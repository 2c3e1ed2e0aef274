// LockShake: a locked button answers a press. When one of `buttons` is pressed while it is
// not interactable (a locked level, a locked topping), it shakes and the padlock sound
// plays; an interactable one is left to its own click. With `buttons` empty it answers for
// the level buttons of the MenuManager on its own object, so buttons added to the menu are
// covered without a second list.
#pragma once

#include <string>
#include <vector>

#include "platform/components/Widgets.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class LockShake : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<LockShake>& b);

    std::vector<platform::Ref<platform::Button>> buttons;
    std::string padlockClip = "padlock";
    float shakeSeconds = 0.4f;

    // A press on `button`: shakes it with the padlock sound when it is locked.
    void Pressed(platform::Button& button);
    // The answer to a press on anything locked: `obj` shakes for `seconds` and `clip` plays
    // on the effect channel.
    static void Rattle(platform::SceneObject& obj, const std::string& clip, float seconds);

    void OnStart() override;
};

PLATFORM_EXTERN_CLASS(LockShake);
