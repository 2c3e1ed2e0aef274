#include "audio/BgMusic.h"

#include "platform/AudioChannel.h"
#include "platform/ContentError.h"
#include "platform/Engine.h"

void BgMusic::OnCreate() { GetEngine().KeepAcrossLoads(&Object()); }

void BgMusic::OnStart() {
    GetEngine().SubscribeSceneLoaded(
        [this](platform::Scene& scene, platform::LoadMode) {
            if (scene.Name() != "Home") return;
            platform::Require(Object().GetComponent<platform::AudioChannel>(),
                              "AudioChannel on '" + Object().Name() + "'")
                ->Play();
        },
        this);
}
