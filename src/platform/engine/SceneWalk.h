// SceneWalk: what every drawing front end shares: the view through the main camera and the walk
// over what is drawn, in drawing order (the loaded scenes' roots in hierarchy order, the
// persistent scene last), with the view groups' fading applied on the way down.
#pragma once

#include "platform/core/Math.h"

namespace platform {

class Camera;
class Engine;
class Image;
class ParticleEmitter;
class SceneObject;
class Text;

// World -> logical pixels through the main camera (or the engine's default view).
struct DrawView {
    Vec3 centre;
    float unitsPerPixel = 1;
    Vec2 screen;
    Vec2 ToScreen(const Vec3& w) const {
        return {(w.x - centre.x) / unitsPerPixel + screen.x / 2, screen.y / 2 - (w.y - centre.y) / unitsPerPixel};
    }
};

// Sets `view` up for `engine`'s screen and main camera (a walk over every object, so once a
// frame); returns the camera, or null when there is none.
const Camera* SetUpDrawView(const Engine& engine, DrawView& view);

// Receives each enabled image, text and particle emitter of an active object, with the alpha
// of the view groups above it (never 0: a transparent group hides its whole subtree).
class SceneDrawer {
public:
    virtual void DrawImage(const Image& image, float groupAlpha) = 0;
    virtual void DrawText(const Text& text, float groupAlpha) = 0;
    virtual void DrawParticles(const ParticleEmitter& emitter, float groupAlpha) = 0;

protected:
    ~SceneDrawer() = default;
};

// Hands `drawer` everything `engine` draws, in drawing order.
void WalkScenes(Engine& engine, SceneDrawer& drawer);

// The object's turn about the screen's axis, degrees counter-clockwise.
float RotationZDegrees(const SceneObject& obj);

}  // namespace platform
