// UiRect: the user-interface rectangle of an object: size and pivot in world units; its
// anchored position is the object's local x and y.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"

namespace platform {

class UiRect : public Component {
public:
    static void Bind(ClassBuilder<UiRect>& b);

    Vec2 size{1, 1};
    Vec2 pivot{0.5f, 0.5f};

    Vec2 AnchoredPosition() const {
        auto p = Object().LocalPosition();
        return {p.x, p.y};
    }
    void SetAnchoredPosition(Vec2 p) {
        auto l = Object().LocalPosition();
        Object().SetLocalPosition({p.x, p.y, l.z});
    }
};

// An axis-aligned rectangle in world units.
struct WorldRect {
    Vec2 min, max;
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// Where a picture of `size` (world units, unscaled) lies when drawn on `obj`: scaled by the
// object's lossy scale and placed by its UiRect's pivot (the centre without one); rotation
// is not applied. Drawing, pointer hit tests and the tests that check layouts all use this.
WorldRect PlacedRect(const SceneObject& obj, Vec2 size);

}  // namespace platform
