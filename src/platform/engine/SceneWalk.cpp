/*
 * Works out the view from the main camera and passes what is visible to a drawer. WalkScenes
 * starts a depth-first walk with alpha 1 at the roots; WalkTree passes the faded alpha down by
 * value, so a group affects its own subtree and not its siblings. Nothing is kept between calls.
 */
#include "platform/engine/SceneWalk.h"

#include "platform/components/Camera.h"
#include "platform/components/Image.h"
#include "platform/components/ParticleEmitter.h"
#include "platform/components/ViewGroup.h"
#include "platform/components/Widgets.h"
#include "platform/engine/Engine.h"

namespace platform {

namespace {

void WalkTree(SceneObject& obj, float groupAlpha, SceneDrawer& drawer) {
    if (!obj.ActiveSelf() || obj.IsDestroying()) return;
    // Read before the component loop, so a group also fades images on its own object. Nested
    // groups multiply: 0.5 inside 0.5 draws at 0.25.
    if (const auto* g = obj.GetComponent<ViewGroup>(); g && g->Enabled()) groupAlpha *= g->alpha;
    if (groupAlpha <= 0) return;
    for (const auto& c : obj.Components()) {
        if (!c->Enabled()) continue;
        if (const auto* image = dynamic_cast<const Image*>(c.get())) {
            drawer.DrawImage(*image, groupAlpha);
        } else if (const auto* text = dynamic_cast<const Text*>(c.get())) {
            drawer.DrawText(*text, groupAlpha);
        } else if (const auto* emitter = dynamic_cast<const ParticleEmitter*>(c.get())) {
            drawer.DrawParticles(*emitter, groupAlpha);
        }
    }
    for (int i = 0; i < obj.ChildCount(); ++i) WalkTree(*obj.Child(i), groupAlpha, drawer);
}

}  // namespace

const Camera* SetUpDrawView(const Engine& engine, DrawView& view) {
    const Camera* cam = MainCamera(engine);
    view.screen = engine.ScreenSize();
    if (cam != nullptr) {
        view.centre = cam->Object().Position();
        view.unitsPerPixel = cam->UnitsPerPixel();
    } else {
        // The engine's pointer mapping without a camera: 5 units of half height at the origin.
        view.centre = {};
        // With a height of 720 this is about 0.0139, so world y = 5 lands on pixel row 0.
        view.unitsPerPixel = 10.0f / view.screen.y;
    }
    // Written as a negated test so that NaN is caught too; DrawView::ToScreen divides by this
    // value.
    if (!(view.unitsPerPixel > 0)) view.unitsPerPixel = 1;
    return cam;
}

void WalkScenes(Engine& engine, SceneDrawer& drawer) {
    for (const auto& scene : engine.Director().Loaded())
        for (size_t i = 0; i < scene->Roots().size(); ++i) WalkTree(*scene->Roots()[i], 1, drawer);
    const Scene& persistent = engine.Director().Persistent();
    for (size_t i = 0; i < persistent.Roots().size(); ++i) WalkTree(*persistent.Roots()[i], 1, drawer);
}

float RotationZDegrees(const SceneObject& obj) {
    Quat q = obj.Rotation();
    if (q.IsIdentity()) return 0;
    return q.ToEulerDegrees().z;
}

}  // namespace platform
