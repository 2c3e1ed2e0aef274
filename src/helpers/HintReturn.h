// HintReturn: the hint hand comes back. arrowhandAnim tells it each hint (hand, item, target,
// time) and HideHand when the hand goes; while the hand is hidden it replays the last hint
//   - `idleSeconds` after the last touch (the pointer last moved, pressed or let go) or the
//     hand went, and
//   - `missSeconds` after the item came back home from a drag that did not take it,
// as long as the item is still there (alive, active) and draggable (its view group takes the
// pointer). Never while the item is away from home (a drag is under way).
//
// With `arcOverItems` on, every sweep of the hand (arrowhandAnim) arcs over the items the child
// can press that lie across its straight way (HintPath), so that it never points through one.
//
// One lives in the first scene and survives scene loads; without one (or with `enabled` off)
// a hidden hand stays hidden until a station starts the next hint.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/ProgramStatic.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class HintReturn : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<HintReturn>& b);

    // The watcher of this run: the latest one created.
    static platform::RunStatic<platform::Ref<HintReturn>> Instance;

    float idleSeconds = 4;
    float missSeconds = 1;
    bool keepAcrossLoads = true;
    bool arcOverItems = false;

    // Whether the watcher of this run asks for arcs (see above).
    static bool ArcsOverItems();

    // The kind of sweep a hint replays.
    enum class Sweep { Straight, Rub };

    // From arrowhandAnim, rubHandAnim and HideHand.
    static void NoteHint(platform::SceneObject& hand, platform::SceneObject& item, platform::SceneObject& target,
                         float time, Sweep sweep);
    static void NoteHidden(const platform::SceneObject& hand);

    // The item of the last hint while it is still there and draggable, else null.
    platform::SceneObject* HintedItem() const;
    // The hint the hand shows now: where its sweep starts and where it goes. False while no
    // hand shows.
    bool ShownHint(platform::SceneObject*& from, platform::SceneObject*& to) const;
    // Counts as a touch: the idle time starts again.
    void Touched();
    // Seconds since the last touch or the last hand hidden.
    double QuietSeconds() const;

    void OnCreate() override;
    void OnUpdate() override;

private:
    bool ItemAtHome(const platform::SceneObject& item) const;
    void Replay();

    platform::Ref<platform::SceneObject> _hand, _item, _target;
    float _time = 1;
    Sweep _sweep = Sweep::Straight;
    platform::Vec3 _home;
    platform::Ref<platform::SceneObject> _homeParent;
    double _quietSince = 0;  // last touch or hide
    double _missAt = -1;     // when the item came back from a drag that missed
    bool _away = false;      // the item left home since it was hinted
    platform::Vec2 _pointer;
    bool _replaying = false;
};

PLATFORM_EXTERN_CLASS(HintReturn);
