// HotDogLevel3: the hot dog put together on its plate, part by part.
//
// The hint hand stays invisible at the scene start (its group alpha is 0) and any part may go
// first; once the child has not touched the screen for the hint watcher's idle time
// (HintReturn), the hand shows the next part in the order of the hot dog (bottom bun, lettuce,
// sausage, top bun) onto the plate, or, with all four there, the plate to DoneBtn; it hides
// when a drag begins and comes back after the next idle time. A part dragged
// (drawn on top of its siblings) and released within 2 of the plate bursts 50 particles at
// the plate with the drop sound, shows its picture on the plate (b11 -> B1, b22 -> B2,
// leaf1 -> Leaf, roll1 -> Roll) and hides; the fourth distinct part shows DoneBtn. Any other
// object released there gets the burst and the sound and hides, and counts nothing. Every
// release puts the dragged object back at its position.
//
// Handlers resolve everything first: a missing object or a DropPart without a particle
// emitter is a ContentError before anything changes.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class HotDogLevel3 : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<HotDogLevel3>& b);

    static constexpr float kDropRadius = 2;
    static constexpr int kBurst = 50;
    static constexpr int kParts = 4;

    // --- Configuration (scene) ---------------------------------------------------------------
    platform::Ref<platform::SceneObject> DropPart;  // particle emitter of the burst on the plate
    platform::Ref<platform::SceneObject> Hand;      // hint hand (with a ViewGroup), kept invisible
    platform::Ref<platform::SceneObject> DoneBtn;   // shown when all four parts are on the plate
    platform::Ref<platform::SceneObject> plate;     // drop target
    platform::Ref<platform::SceneObject> b11;       // the four draggable parts
    platform::Ref<platform::SceneObject> b22;
    platform::Ref<platform::SceneObject> leaf1;
    platform::Ref<platform::SceneObject> roll1;
    platform::Ref<platform::SceneObject> B1;  // the same parts shown on the plate
    platform::Ref<platform::SceneObject> B2;
    platform::Ref<platform::SceneObject> Leaf;
    platform::Ref<platform::SceneObject> Roll;

private:
    platform::Ref<platform::SceneObject> TempParent;  // not used
    [[maybe_unused]] int CurrId = 0;                  // not used
    [[maybe_unused]] int TempIndex = 0;               // not used
    int a = 0;                                        // parts placed

public:
    // --- Operations ----------------------------------------------------------------------------
    // Scene start: the hand's group alpha := 0.
    void OnStart() override;
    // The idle hint (see above).
    void OnUpdate() override;
    // Remembers the part and its world position; draws it last among its siblings.
    void OnBeginDrag(platform::SceneObject* obj);
    void OnDrag();
    // Within 2 of the plate: burst, sound, the matching picture; always back to its position.
    void OnEndDrag();

    int Placed() const { return a; }
    // Where the idle hint starts: the next part in the order of the hot dog that is not on the
    // plate yet and still there; the plate once all four are on it; null otherwise.
    platform::SceneObject* NextHint() const;

private:
    platform::Ref<platform::SceneObject> CurrObj;  // the part being dragged
    platform::Vec3 Pos;                            // its world position when picked up
    bool _done[kParts] = {};                       // parts already on the plate
};

PLATFORM_EXTERN_CLASS(HotDogLevel3);
