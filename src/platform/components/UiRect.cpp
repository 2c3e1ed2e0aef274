/*
 * Works out where a picture lies in the world and binds the rectangle's fields.
 */
#include "platform/components/UiRect.h"

#include <cmath>

namespace platform {

WorldRect PlacedRect(const SceneObject& obj, Vec2 size) {
    const auto* rect = obj.GetComponent<UiRect>();
    Vec2 pivot = rect ? rect->pivot : Vec2{0.5f, 0.5f};
    Vec3 scale = obj.LossyScale();
    Vec3 p = obj.Position();
    // Absolute scale keeps min below max on a mirrored object: size 2 at scale -1.5 gives width 3.
    float w = size.x * std::fabs(scale.x), h = size.y * std::fabs(scale.y);
    Vec2 min{p.x - pivot.x * w, p.y - pivot.y * h};
    return {min, {min.x + w, min.y + h}};
}

}  // namespace platform

void platform::UiRect::Bind(platform::ClassBuilder<UiRect>& b) {
    b.Field("size", &UiRect::size);
    b.Field("pivot", &UiRect::pivot);
}
