// KnifeKit: what the knife stations add to StationKit. TomatoCut and HotDog keep only the
// dragged item and its position (no drag layer), so their end-drag handlers put the item back
// with BackToPos.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"

namespace knife_kit {

// Puts the dragged item back at its position when the end-drag handler leaves, also when it
// stops on a ContentError.
class BackToPos {
public:
    BackToPos(platform::SceneObject& item, platform::Vec3 pos) : _item(item), _pos(pos) {}
    BackToPos(const BackToPos&) = delete;
    BackToPos& operator=(const BackToPos&) = delete;
    ~BackToPos() { _item.SetPosition(_pos); }

private:
    platform::SceneObject& _item;
    platform::Vec3 _pos;
};

}  // namespace knife_kit
