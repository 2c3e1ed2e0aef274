// PointerFilter: the browser's pointer events (mouse, pen, every finger) made into the
// engine's one pointer. The first pointer down drags; further fingers and a resting palm are
// ignored while it is down, and a palm (a contact wider than kPalmWidth) never becomes the
// pointer. A full-screen ad takes every press it covers. Plain C++: no browser call, so it is
// tested natively.
#pragma once

#include "platform/core/Math.h"

namespace platform {
class Engine;
}

namespace platform::web {

class PointerFilter {
public:
    // A contact this wide (CSS pixels) or wider is a palm, not a fingertip.
    static constexpr float kPalmWidth = 60;

    enum class Kind { Down, Move, Up, Cancel };
    struct Event {
        Kind kind = Kind::Down;
        int id = 0;       // the browser's pointerId
        Vec2 at;          // logical pixels (the engine's screen)
        float width = 1;  // contact size in CSS pixels (1 for a mouse)
        float height = 1;
    };

    explicit PointerFilter(Engine& engine) : _engine(engine) {}

    // Hands `e` to the engine when it belongs to the pointer; true when it did.
    bool Handle(const Event& e);
    bool Down() const { return _down; }

private:
    Engine& _engine;
    bool _down = false;
    int _id = 0;
    Vec2 _last;
};

}  // namespace platform::web
