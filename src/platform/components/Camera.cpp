/*
 * Converts between screen pixels and world units from the object's position and the host's current
 * screen size. The two conversions mirror each other and must change together; neither uses the
 * object's rotation.
 */
#include "platform/components/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ObjectHost.h"
#include "platform/core/SceneObject.h"

namespace platform {

float Camera::UnitsPerPixel() const { return 2 * orthographicSize / Host().ScreenSize().y; }

Vec3 Camera::ScreenToWorld(const Vec3& screen) const {
    Vec2 s = Host().ScreenSize();
    float unit = UnitsPerPixel();
    Vec3 c = Object().Position();
    // Screen y grows downwards, hence the flip: at 0.01 units per pixel, y 250 on a
    // 1000-pixel-high screen lies 2.5 units above the centre.
    return {c.x + (screen.x - s.x / 2) * unit, c.y + (s.y / 2 - screen.y) * unit, c.z + screen.z};
}

Vec3 Camera::WorldToScreen(const Vec3& world) const {
    Vec2 s = Host().ScreenSize();
    float unit = UnitsPerPixel();
    Vec3 c = Object().Position();
    return {(world.x - c.x) / unit + s.x / 2, s.y / 2 - (world.y - c.y) / unit, world.z - c.z};
}

Camera* MainCamera(const ObjectHost& host) {
    // A camera found by name is returned without the enabled and active checks the fallback makes.
    if (auto* o = host.Find("Main Camera"))
        if (auto* cam = o->GetComponent<Camera>()) return cam;
    Camera* found = nullptr;
    host.VisitObjects([&](SceneObject& o) {
        if (found == nullptr && o.ActiveInHierarchy())
            if (auto* cam = o.GetComponent<Camera>(); cam != nullptr && cam->Enabled()) found = cam;
    });
    return found;
}

}  // namespace platform

void platform::Camera::Bind(platform::ClassBuilder<Camera>& b) {
    b.Field("orthographicSize", &Camera::orthographicSize);
    b.Field("background", &Camera::background);
}
