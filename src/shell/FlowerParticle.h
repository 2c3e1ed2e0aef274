// FlowerParticle: the flower bursts that celebrate a choice. It lives in the first scene and
// survives scene loads; a copy that a later scene brings along removes itself when a live
// player exists. Its object carries the tag "Respawn". The emitters' objects stay hidden until
// PlayFlowerParticle shows and starts them.
#pragma once

#include <vector>

#include "platform/components/ParticleEmitter.h"
#include "platform/core/Component.h"
#include "platform/core/ProgramStatic.h"
#include "platform/core/Ref.h"

class FlowerParticle : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<FlowerParticle>& b);

    // The live player of this run: the first one created.
    static platform::RunStatic<platform::Ref<FlowerParticle>> Instance;

    std::vector<platform::Ref<platform::ParticleEmitter>> FlowerP;

    // Shows and starts every emitter, in order.
    void PlayFlowerParticle();

    void OnCreate() override;
};

PLATFORM_EXTERN_CLASS(FlowerParticle);
