// TouchAnswer: every touch on a play screen gets an answer. It listens to presses that reach
// the screen's root object (`rootName`, "Canvas"): the presses no button or draggable item
// takes. A press on an item that may not be dragged now (an object with a drag binding whose
// view group does not take the pointer) wiggles that item with the "not yet" sound and
// bounces the item the hint hand points at, if it is still there and draggable. An item
// marked locked (an enabled LockedItem: a topping behind a video) shakes instead, with its
// lock, and the padlock sound plays. A press on a prop of the screen (an object marked with a
// TapProp, such as the chef or the cupcake of Home, or a spot of the kitchen backdrop painted
// with the window, the clock or the jars) bounces the prop, or bursts sparkles on the spot, with
// the prop sound. A press on an empty place does nothing and writes nothing.
// When the wiggled item begins to take the pointer while the finger still holds the press
// (the pour before it has ended), the press becomes that item's drag, so that its release
// over the target counts.
//
// One lives in the first scene and survives scene loads; it attaches itself to each screen
// the first frame that screen is active. Without one (or with `enabled` off) such presses
// are not answered, as before.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ProgramStatic.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneEvent.h"
#include "platform/core/SceneObject.h"

namespace platform {
class Scene;
}

// TapProp: marks a picture of a screen as a prop that answers a press (see TouchAnswer).
class TapProp : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<TapProp>& b);
};

class TouchAnswer : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<TouchAnswer>& b);

    static platform::RunStatic<platform::Ref<TouchAnswer>> Instance;

    std::string rootName = "Canvas";
    // The screen-filling picture under the root ("Background"): it is made a pointer target
    // so that a press where no button or item takes it (an item that may not be dragged does
    // not take the pointer) still reaches the root.
    std::string backgroundName = "Background";
    std::string notYetClip = "not_yet";
    float wiggleSeconds = 0.45f;
    float bounceSeconds = 0.4f;
    std::string padlockClip = "padlock";  // a locked item's answer, as a locked level button's
    float shakeSeconds = 0.4f;
    bool keepAcrossLoads = true;
    std::string propClip = "boing";
    float propSeconds = 0.4f;
    // The backdrop picture (the background's sprite) whose painted props answer, and their
    // spots: four numbers each, left, top, right and bottom, as fractions of the picture from
    // its top-left corner.
    std::string backdropSprite;
    std::vector<float> backdropSpots;
    const platform::Sprite* sparkle = nullptr;  // the picture of a spot's sparkles
    static constexpr int kSparkles = 14;

    // A press at a screen point that reached the root: answered as above.
    void Pressed();
    // The object whose presses it listens to on the current screen (it takes no press of its
    // own: it has no pointer area), or null.
    const platform::SceneObject* Root() const { return _root.Get(); }
    // The item a press at this screen point would wiggle, or null.
    platform::SceneObject* WrongItemAt(platform::Vec2 screen) const;
    // The prop object a press at this screen point would bounce, or null.
    platform::SceneObject* PropAt(platform::Vec2 screen) const;
    // The index of the backdrop spot under this screen point, or -1.
    int SpotAt(platform::Vec2 screen) const;
    // Where a spot's sparkles burst from (tests).
    const platform::SceneObject* Sparkles() const { return _sparkles.Get(); }

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void Attach();
    void Detach();

    const platform::Scene* _scene = nullptr;
    platform::Ref<platform::SceneObject> _root;
    platform::SceneEvent::ListenerId _listener = 0;
    platform::Ref<platform::SceneObject> _held;  // the wiggled item while its press lasts
    platform::Ref<platform::SceneObject> _sparkles;
    void Sparkle(platform::Vec3 at);
};

// Plays a clip by name once on the audio manager's effect channel (silent when the effects
// are off, when there is no audio manager or no such clip).
void PlayEffectClip(const std::string& clip);

PLATFORM_EXTERN_CLASS(TapProp);
PLATFORM_EXTERN_CLASS(TouchAnswer);
