// PointerRouter: the pointer and the back key. The front end (or a test, or the script player)
// queues pointer input in screen pixels; at frame step 3 the router delivers it to the
// topmost object under the pointer that takes input, bubbling up to the nearest object with a
// handler (PointerEvents, Button, Slider, Toggle):
//
//   down        onPointerDown; a slider jumps to the pointer
//   move        past 6 px from the press: onBeginDrag once, then onDrag on every move
//   up          onPointerUp; then onEndDrag after a drag, or else, when the pointer is still
//               over the pressed object: onClick, the Button's onClick (when interactable),
//               the Toggle flips
//
// Objects whose ViewGroup (or an ancestor's) does not block the pointer are skipped, so are
// images with raycastTarget off. Drawing order is hierarchy order, persistent scene last.
#pragma once

#include <optional>
#include <vector>

#include "platform/components/UiRect.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {

class Gui;
class ObjectHost;
class SceneObject;

// The world rectangle on which `obj` takes pointer input: its image's placed rectangle when
// the image is a raycast target, else its UiRect's when the object has a pointer handler.
std::optional<WorldRect> PointerArea(const SceneObject& obj);

class PointerRouter {
public:
    PointerRouter(ObjectHost& host, Gui& gui) : _host(host), _gui(gui) {}

    void PointerDown(Vec2 screen) { _queue.push_back({Kind::Down, screen}); }
    void PointerMove(Vec2 screen) { _queue.push_back({Kind::Move, screen}); }
    void PointerUp(Vec2 screen) { _queue.push_back({Kind::Up, screen}); }
    void PressBack() { _backQueued = true; }
    // True while pointer events or a back key press wait for the next frame, or the back key
    // went down this frame.
    bool HasQueued() const { return !_queue.empty() || _backQueued || _backDown; }

    // Frame step 3: the back key's state for this frame, then the queued pointer events.
    void Deliver();
    // Forgets a pressed object that is gone (the engine calls it after destroying objects).
    void DropDestroyed();

    Vec2 Position() const { return _pointer; }
    // The object (its handler) that the press under way went to, or null.
    SceneObject* Held() const { return _pressed.Get(); }
    // Hands the press under way over to `obj`, for an item that began to take the pointer while
    // a finger already held it: from now on the press is `obj`'s drag, begun at once (its
    // onBeginDrag, then onDrag), and its release ends that drag. False, with nothing changed,
    // when no press is under way.
    bool HandOver(SceneObject& obj);
    bool BackKeyDown() const { return _backDown; }
    // The back key of this frame was taken by something above the game (a full-screen ad).
    void SwallowBack() { _backDown = false; }
    // Topmost object at a screen point that takes pointer input, or null.
    SceneObject* HitTest(Vec2 screen) const;
    // Screen position of the centre of `obj`'s pointer area (or of its position).
    std::optional<Vec2> ScreenPointOf(const SceneObject& obj) const;
    // The world point under a screen point, through the main camera.
    Vec3 ToWorld(Vec2 screen) const;

private:
    enum class Kind { Down, Move, Up };
    struct Event {
        Kind kind;
        Vec2 position;
    };

    void Down(Vec2 at);
    void Move(Vec2 at);
    void Up(Vec2 at);

    ObjectHost& _host;
    Gui& _gui;
    std::vector<Event> _queue;
    Vec2 _pointer;
    bool _backQueued = false;
    bool _backDown = false;
    Ref<SceneObject> _pressed;
    Vec2 _pressPosition;
    bool _dragging = false;
};

}  // namespace platform
