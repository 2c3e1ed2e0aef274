// UiRect: the user-interface rectangle of an object: size and pivot in world units; its
// anchored position is the object's local x and y.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"

namespace platform {

class UiRect : public Component {
public:
    template <class Self>
    static void Bind(ClassBuilder<Self>& b) {
        b.Field("size", &UiRect::size);
        b.Field("pivot", &UiRect::pivot);
    }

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

}  // namespace platform
