// Camera: an orthographic view of the world. The object's position is the view centre;
// orthographicSize is half the visible height in world units.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class Camera : public Component {
public:
    static void Bind(ClassBuilder<Camera>& b);
    float orthographicSize = 5;
    Color background{0.55f, 0.8f, 0.95f, 1};

    // Screen point (pixels, origin top left) with a depth in front of the camera -> world.
    Vec3 ScreenToWorld(const Vec3& screen) const;
    // World point -> screen pixels (z: depth in front of the camera).
    Vec3 WorldToScreen(const Vec3& world) const;
    // World units per screen pixel.
    float UnitsPerPixel() const;
};

// The camera named "Main Camera", else the first camera, else null.
Camera* MainCamera(const ObjectHost& host);

}  // namespace platform
