// OvenFlow: the oven (or freezer) of a baking station, step by step over OvenCycle's phases:
//
//   Tap      Closed -> Open     the door opens (unless the station keeps its pictures), the dish
//                               becomes draggable, the hint hand shows the way
//   DishIn   Open -> Baking     the dish dropped on the closed door: the door shuts, the inside
//                               shows, the cooked picture fades in, the loader bar fills and calls
//                               the station's onFull method by name; its baking loop plays
//   BarFull  Baking -> Baked    the bar is full: the loop stops, the ding, loader hidden, door
//                               open, the hint to the place
//   DishOut  Baked -> Served    the baked dish dropped on its place: the served pictures show
//
// A station describes its oven once (OvenParts: its fields, sounds and timings) and its handlers
// call the step they stand for. The rule every step follows is StationKit's: it acts only in its
// phase, resolves everything it needs first (fields named through the station's bind table),
// then changes the scene and moves the cycle on; a ContentError leaves the scene as it was.
//
// Example, the end-drag handler of an oven:
//     auto home = _drag.HomeOnExit();
//     OvenFlow oven(*this, _oven, Oven());
//     if (_drag.CurrId == 0) oven.DishIn(_drag); else oven.DishOut(_drag);
#pragma once

#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "stations/StationKit.h"

namespace platform {
class Component;
struct Sprite;
}  // namespace platform

namespace station_kit {

// A field of the station holding a scene object; null where a step has none.
using Part = const platform::Ref<platform::SceneObject>*;

enum class StepSound { None, Click, Drop };

struct OvenParts {
    Part hand = nullptr;    // the hint hand
    Part closed = nullptr;  // closed-door picture: the drop target of the dish
    Part open = nullptr;    // open-door picture
    Part loader = nullptr;  // loader frame
    Part bar = nullptr;     // its bar
    float dropRadius = 0;
    float hintSeconds = 1;

    // Tap.
    StepSound tapSound = StepSound::Click;
    const char* tapClip = nullptr;  // clip played over it as the door opens (sound_clip::kOvenDoor)
    bool tapOpensDoor = true;       // false: the door pictures stay as they are
    bool tapUndragsClosed = false;  // the closed door stops being draggable
    std::vector<Part> hideOnTap;    // hidden by the tap
    Part offered = nullptr;         // made draggable by the tap
    Part tapHintFrom = nullptr, tapHintTo = nullptr;

    // Dish in.
    StepSound inSound = StepSound::Drop;
    std::vector<Part> showInside;  // shown when the dish goes in
    Part cooked = nullptr;         // image faded in from 0 to 1 while it bakes
    float cookedFadeSeconds = 0;
    bool barFromEmpty = false;
    float bakeSeconds = 0;
    const char* onFull = "";           // the station's method the full bar calls
    const char* bakingLoop = nullptr;  // clip looping while it bakes (sound_clip)
    StationLoop* loop = nullptr;       // the station's loop that plays it (stopped when the station goes)

    // Bar full.
    const char* doneClip = nullptr;  // clip played once when the bar is full (sound_clip::kOvenDing)
    std::vector<Part> hideWhenBaked;
    Part bakedDraggable = nullptr;  // made draggable once baked
    Part bakedHintFrom = nullptr, bakedHintTo = nullptr;

    // Dish out.
    Part place = nullptr;  // the drop target of the baked dish
    StepSound outSound = StepSound::Drop;
    const char* outClip = nullptr;  // clip played over it as the dish is set down (sound_clip::kPlateDown)
    const std::vector<const platform::Sprite*>* placeSprites = nullptr;  // [0] goes on place's image
    bool placeDraggable = false;
    std::vector<Part> showServed;  // shown when the dish is served
};

// The parts every oven has; the station then sets its steps' own.
OvenParts OvenFrame(Part hand, Part closed, Part open, Part loader, Part bar, float dropRadius, float hintSeconds);

class OvenFlow {
public:
    OvenFlow(const platform::Component& station, OvenCycle& cycle, OvenParts parts)
        : _station(station), _cycle(cycle), _parts(std::move(parts)) {}

    // The tap on the closed oven; a second tap, or one in another phase, changes nothing.
    void Tap();
    // The dragged item dropped for the oven: false unless the oven is open and the item is
    // strictly within dropRadius of the closed door.
    bool DishIn(const PickUpDrag& drag);
    // The loader bar's completion.
    void BarFull();
    // The dragged item dropped for its place: false unless baked and within dropRadius of place.
    bool DishOut(const PickUpDrag& drag);

private:
    platform::SceneObject& Get(Part part) const;

    const platform::Component& _station;
    OvenCycle& _cycle;
    OvenParts _parts;
};

}  // namespace station_kit
