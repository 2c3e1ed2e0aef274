// StationKit: what every cooking station has in common. The mixing station and the step
// controllers (ovens, plating, cutting, frying) are built from these pieces:
//
//   lookups        Need / NeedAt / OptionalAt / NeedImage / NeedAnimator / Sounds: fetch what
//                  a handler needs or throw a ContentError naming the field (and the slot);
//                  given the station, they name a field as its bind table does.
//   ParseId        an item's id from its name ("0", "1", ...), whole name, decimal.
//   GrabItem       the begin-drag preamble: the dragged item (none given is a ContentError),
//   BeginDrag      its id from its name (optionally within a range); then the drag layer and
//                  the hint hand resolved, the hand hidden and the pick-up drag begun.
//   PickUpDrag     the pick-up drag state (CurrObj, CurrId, TempParent, TempIndex, Pos):
//                  pick an item up under the drag layer, follow the pointer, test the drop
//                  against a target (x and y only, strictly inside the radius), put it back.
//   StartLoaderBar show the loader frame and fill the bar to (1, 1, 1), optionally from
//                  (0, 1, 1), with a completion method called by name on the station.
//   OvenCycle      the phases of one bake, so that a tap or drop outside its phase changes
//                  nothing: a second tap never restarts the bar, a dish never leaves early.
//                  OvenFlow.h runs an oven's steps over them.
//   StationLoop    a loop sound the station started; stopped by the station, or when its
//                  scene ends if it is still playing then.
//
// The rule every handler follows: resolve everything first (objects, array slots, parsed id,
// images, the sound manager), then change the scene. A ContentError thrown while resolving
// therefore leaves the station and its scene exactly as they were.
//
// Example, a drop handler:
//     SceneObject& item = drag.Item();                     // throws when nothing is dragged
//     SceneObject& door = station_kit::Need(*this, CloseDoor);     // "missing CloseDoor"
//     SettingsManager& sounds = station_kit::Sounds();
//     if (oven.Is(OvenCycle::Phase::Open) && drag.CurrId == 0 && drag.Within(door, 3)) { ... }
//     drag.ReturnHome();
#pragma once

#include <cstdint>
#include <string>

#include "helpers/ExtensionMethods.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class AudioManager;
class SettingsManager;
namespace platform {
class Animator;
struct AudioClip;
class Component;
class Image;
}  // namespace platform

namespace station_kit {

// --- Lookups: each returns what it found or throws a ContentError naming it ------------------
// "Field[i]", the name of an array slot in messages.
std::string Slot(const char* field, std::int64_t i);
// The name `owner`'s bind table gives the field at `field` (a member of owner), so a lookup
// names the field without its name written again: Need(*this, HandAnim) is "missing HandAnim".
std::string FieldName(const platform::Component& owner, const void* field);
// The lookups below, naming a bound field of `owner` by FieldName.
platform::SceneObject& Need(const platform::Component& owner, const platform::Ref<platform::SceneObject>& field);
platform::SceneObject& NeedAt(const platform::Component& owner, const ObjectArray& arr, std::int64_t i);
platform::SceneObject* OptionalAt(const platform::Component& owner, const ObjectArray& arr, std::int64_t i);
// The object a reference field holds.
platform::SceneObject& Need(const platform::Ref<platform::SceneObject>& ref, const char* field);
// Element i, which must exist and be set.
platform::SceneObject& NeedAt(const ObjectArray& arr, std::int64_t i, const char* field);
// Element i of an array with optional elements: null when empty; the index must exist.
platform::SceneObject* OptionalAt(const ObjectArray& arr, std::int64_t i, const char* field);
// The image / animator on obj; `what` names obj in the message ("MainContent[2]").
platform::Image& NeedImage(const platform::SceneObject& obj, const std::string& what);
platform::Animator& NeedAnimator(const platform::SceneObject& obj, const std::string& what);
// The scene's sound manager (SettingsManager::Instance).
SettingsManager& Sounds();

// An item's id: its whole name as a decimal integer ("item name 'x' is not a decimal index").
int ParseId(const std::string& name);

// True when a and b are strictly closer than `radius` in x and y; z does not count.
bool WithinRadius(platform::Vec3 a, platform::Vec3 b, float radius);

// --- Pick-up drag -----------------------------------------------------------------------------
// The drag state of a station; the field names are the stations' own working state.
struct PickUpDrag {
    PickUpDrag() = default;
    // `what` names the dragged thing in Item()'s message ("item" unless given).
    explicit PickUpDrag(const char* what) : _what(what) {}

    platform::Ref<platform::SceneObject> CurrObj;     // item being dragged (last picked up)
    std::int64_t CurrId = 0;                          // its id, parsed from its name
    platform::Ref<platform::SceneObject> TempParent;  // its parent before the drag
    int TempIndex = 0;                                // its sibling index before the drag
    platform::Vec3 Pos;                               // its world position before the drag

    // Remembers where `item` is, then re-parents it under `layer` keeping its world position.
    void Begin(platform::SceneObject& item, std::int64_t id, platform::SceneObject& layer);
    // True from Begin until ReturnHome: a drag is in progress. Drag and drop handlers of a
    // drag whose begin stopped on a content error return quietly when this is false.
    bool Dragging() const { return _dragging && CurrObj; }
    // The item being dragged, or a ContentError when no drag began.
    platform::SceneObject& Item() const;
    // Moves the item to the pointer.
    void Follow() const;
    // Whether the item is strictly within `radius` of target (x and y only).
    bool Within(const platform::SceneObject& target, float radius) const;
    // Puts the item back under TempParent, at TempIndex and Pos (also after an accepted drop).
    void ReturnHome() const;

    // Returns the dragged item home when it goes out of scope, also when the drop handler
    // stops on a ContentError: `auto home = drag.HomeOnExit();` first in an end-drag handler.
    class HomeGuard {
    public:
        explicit HomeGuard(const PickUpDrag& drag) : _drag(drag) {}
        HomeGuard(const HomeGuard&) = delete;
        HomeGuard& operator=(const HomeGuard&) = delete;
        ~HomeGuard() {
            if (_drag.Dragging()) _drag.ReturnHome();
        }

    private:
        const PickUpDrag& _drag;
    };
    [[nodiscard]] HomeGuard HomeOnExit() const { return HomeGuard(*this); }

private:
    mutable bool _dragging = false;
    const char* _what = "item";
};

// --- Begin drag -------------------------------------------------------------------------------
// The item a begin-drag binding passed and its id.
struct Grab {
    platform::SceneObject& item;
    int id;
};
// The item a begin-drag binding passed: "missing dragged item" when it passed none.
platform::SceneObject& DraggedItem(platform::SceneObject* obj);
// The item and its id parsed from its name (ParseId).
Grab GrabItem(platform::SceneObject* obj);
// As above; an id outside 0 .. ids-1 is "item 'N' is not an item id of <of>", where `of` names
// the station and its ids ("Pumpkin (0 or 1)").
Grab GrabItem(platform::SceneObject* obj, int ids, const std::string& of);
// The rest of a begin: the drag layer and, when given, the hint hand resolved (named through
// station's bind table), the hand hidden, then drag.Begin(grab.item, grab.id, layer).
void BeginDrag(const platform::Component& station, PickUpDrag& drag, const Grab& grab,
               const platform::Ref<platform::SceneObject>& layer, const platform::Ref<platform::SceneObject>* hand);

// --- Loader bar -----------------------------------------------------------------------------
// Shows `loader`; when fromEmpty, bar scale := (0, 1, 1) first; then bar scales linearly to
// (1, 1, 1) over `seconds` and calls `onFull` by name on `station`'s object.
void StartLoaderBar(platform::SceneObject& loader, platform::SceneObject& bar, bool fromEmpty, float seconds,
                    const platform::Component& station, const std::string& onFull);

// --- Oven cycle -------------------------------------------------------------------------------
// One bake, phase by phase. A handler acts only in its phase and moves the cycle on after it
// changed the scene; in any other phase it leaves everything as it is.
class OvenCycle {
public:
    enum class Phase {
        Waiting,  // the oven is not offered yet (a step before it runs)
        Closed,   // door closed, waiting for the tap
        Open,     // door open, the dish may go in
        Baking,   // dish inside, the bar fills
        Baked,    // bar full, door open, the cooked dish may come out
        Served,   // the cooked dish is at its place; the cycle is over
    };
    explicit OvenCycle(Phase start = Phase::Closed) : _phase(start) {}
    Phase Current() const { return _phase; }
    bool Is(Phase p) const { return _phase == p; }
    void MoveTo(Phase p) { _phase = p; }

private:
    Phase _phase;
};

// --- Loop sound -------------------------------------------------------------------------------
// Plays loop clips through the scene's sound manager and remembers the audio manager and
// clip, so the station can stop its own loop when its scene ends (the audio manager outlives
// scenes; a loop left playing would go on over the next screen).
class StationLoop {
public:
    void Play(SettingsManager& sounds, int clip);
    // The clip of that name (sound_clip); nothing when the content has none.
    void Play(SettingsManager& sounds, const char* clip);
    void Stop(SettingsManager& sounds);
    // From the station's OnDestroy: stops the loop channel if it still plays the clip this
    // station started; a loop started by someone else since then is left alone.
    void StopIfStillPlaying();

private:
    platform::Ref<AudioManager> _audio;
    const platform::AudioClip* _clip = nullptr;
};

}  // namespace station_kit
