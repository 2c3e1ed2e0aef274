// HotDog: one knife cut through the bun, then the hot-dog machine. The knife dropped within 2
// of Hit plays the chop loop while the cut animation runs; 2.5 s later the cut bun shows, the
// knife comes back for good (no longer draggable) and NextBtn shows. The on control starts the
// machine: the hot dog's picture changes, the cooked one fades in and the marker moves from
// LoaderStartPos to LoaderEndPos in 5 s; then Arrow shows and the off control takes taps.
//
// The knife cuts once and the machine starts once. Handlers resolve everything first: a
// missing object or sprite is a ContentError before anything changes.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "stations/StationKit.h"

class HotDog : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<HotDog>& b);

    static constexpr float kDropRadius = 2;
    static constexpr float kCutSeconds = 2.5f;
    static constexpr float kMachineSeconds = 5;
    static constexpr int kCutClip = 3;

    // --- Configuration (scene) ---------------------------------------------------------------
    platform::Ref<platform::SceneObject> HandAnim;        // hint hand
    platform::Ref<platform::SceneObject> ParentObj;       // not used
    platform::Ref<platform::SceneObject> KnifeAnim;       // the cutting animation
    platform::Ref<platform::SceneObject> Knife;           // the knife
    platform::Ref<platform::SceneObject> Hit;             // its drop target
    platform::Ref<platform::SceneObject> Top;             // the bun before the cut
    platform::Ref<platform::SceneObject> FinalTop;        // the bun after the cut
    platform::Ref<platform::SceneObject> NextBtn;         // shown after the cut
    platform::Ref<platform::SceneObject> OnBtn;           // the machine's on control
    platform::Ref<platform::SceneObject> OffBtn;          // its off control, live once done
    platform::Ref<platform::SceneObject> Loader;          // the machine's progress marker
    platform::Ref<platform::SceneObject> LoaderStartPos;  // where the marker starts
    platform::Ref<platform::SceneObject> LoaderEndPos;    // where it ends
    platform::Ref<platform::SceneObject> HotDogObj;       // the hot dog in the machine (image)
    platform::Ref<platform::SceneObject> FinalHotDog;     // cooked hot dog, faded in
    platform::Ref<platform::SceneObject> Arrow;           // shown when the machine is done
    std::vector<const platform::Sprite*> HotDogSpr;       // [0]: the hot dog in the running machine

private:
    [[maybe_unused]] int currid = 0;  // not used

public:
    // --- Operations ----------------------------------------------------------------------------
    // Scene start: hint from the knife to Hit.
    void OnStart() override;
    // Hides the hint; remembers the knife and its world position.
    void OnBeginDrag(platform::SceneObject* Obj);
    // The knife follows the pointer.
    void OnDrag();
    // Within 2 of Hit: the cut starts (StopKnifeAnim in 2.5 s). Always: back to its position.
    void OnEndDrag();
    // Ends the cut: cut bun, knife back (inert), NextBtn.
    void StopKnifeAnim();
    // The on control: machine runs for 5 s (OnCompleteFry).
    void MachineOnFun();
    // Machine done: Arrow, off control live.
    void OnCompleteFry();
    // The chop loop stops with the scene if the cut is still running.
    void OnDestroy() override;

    bool Cut() const { return _cut; }
    bool MachineStarted() const { return _machineStarted; }

private:
    platform::Ref<platform::SceneObject> Currobj;  // the item being dragged
    platform::Vec3 pos;                            // its world position when picked up
    bool _cut = false;                             // the knife has been dropped on the bun
    bool _machineStarted = false;
    station_kit::StationLoop _loop;  // the chop loop, then the machine's sizzle
};

PLATFORM_EXTERN_CLASS(HotDog);
