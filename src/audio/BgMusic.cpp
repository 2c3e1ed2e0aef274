/*
 * Marks its object at creation to outlive scene loads and subscribes at start to the director's
 * load event, whose handler plays the channel on the same object.
 */
#include "audio/BgMusic.h"

#include "platform/components/AudioChannel.h"
#include "platform/core/ContentError.h"
#include "platform/engine/Engine.h"

void BgMusic::OnCreate() { GetEngine().KeepAcrossLoads(&Object()); }

void BgMusic::OnStart() {
    GetEngine().Director().SubscribeLoaded(
        [this](platform::Scene& scene, platform::LoadMode) {
            // The name must match exactly; other scenes leave the channel as it is.
            if (scene.Name() != "Home") return;
            platform::Require(Object().GetComponent<platform::AudioChannel>(),
                              "AudioChannel on '" + Object().Name() + "'")
                ->Play();
        },
        this);
}

void BgMusic::Bind(platform::ClassBuilder<BgMusic>& b) { b.Field("disp", &BgMusic::disp); }

PLATFORM_COMPILE_CLASS(BgMusic);
