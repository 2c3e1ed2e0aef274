/*
 * Keeps one player of flower bursts alive across scenes. OnCreate hides the emitters and settles
 * which copy stays; PlayFlowerParticle then shows and starts them.
 */
#include "shell/FlowerParticle.h"

#include "platform/core/ContentError.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"

platform::RunStatic<platform::Ref<FlowerParticle>> FlowerParticle::Instance;

void FlowerParticle::OnCreate() {
    // Done before the check for a live player, so a copy about to be removed shows no bursts
    // either.
    for (auto& emitter : FlowerP)
        if (auto* e = emitter.Get()) e->Object().SetActive(false);
    auto& engine = GetEngine();
    FlowerParticle* live = Instance.Get().Get();
    if (live != nullptr && live != this && !live->Object().IsDestroying()) {
        engine.Destroy(&Object());
        return;
    }
    Instance = this;
    engine.KeepAcrossLoads(&Object());
}

void FlowerParticle::PlayFlowerParticle() {
    for (size_t i = 0; i < FlowerP.size(); ++i) {
        // OnCreate skips empty entries, but here each must be set; the index in the label tells
        // which one is not.
        auto* emitter = platform::Require(FlowerP[i].Get(), "FlowerParticle.FlowerP[" + std::to_string(i) + "]");
        // Shown before Play, because OnCreate left the object hidden.
        emitter->Object().SetActive(true);
        emitter->Play();
    }
}

void FlowerParticle::Bind(platform::ClassBuilder<FlowerParticle>& b) {
    b.Field("FlowerP", &FlowerParticle::FlowerP);
    b.Method("PlayFlowerParticle", &FlowerParticle::PlayFlowerParticle);
}

PLATFORM_COMPILE_CLASS(FlowerParticle);
