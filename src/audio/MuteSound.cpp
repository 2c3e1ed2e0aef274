/*
 * Applies one shared flag to the channels of all objects tagged "Music": creation copies it to
 * them, a press inverts it, and each frame redraws the icon from it.
 */
#include "audio/MuteSound.h"

#include "audio/CommonVars.h"
#include "audio/MuteIcon.h"
#include "platform/components/AudioChannel.h"
#include "platform/core/ContentError.h"
#include "platform/engine/Engine.h"

namespace {

// The channels of every object tagged "Music"; all are resolved before any is changed.
std::vector<platform::AudioChannel*> MusicChannels(const platform::Engine& engine) {
    // Stays empty when no object has the tag; muteSound then still flips the flag.
    std::vector<platform::AudioChannel*> channels;
    for (platform::SceneObject* obj : engine.FindAllWithTag("Music"))
        channels.push_back(
            platform::Require(obj->GetComponent<platform::AudioChannel>(), "AudioChannel on '" + obj->Name() + "'"));
    return channels;
}

}  // namespace

void MuteSound::OnCreate() {
    for (platform::AudioChannel* c : MusicChannels(GetEngine())) c->mute = !CommonVars::musicStat;
}

void MuteSound::muteSound() {
    // Collected before the flag is touched, so a tagged object without a channel stops the press
    // with flag and mutes still in agreement.
    std::vector<platform::AudioChannel*> channels = MusicChannels(GetEngine());
    bool& on = CommonVars::musicStat;
    for (platform::AudioChannel* c : channels) c->mute = on;
    on = !on;
}

void MuteSound::OnUpdate() { ShowMuteIcon(Object(), SpSwap, CommonVars::musicStat, "MuteSound.SpSwap"); }

void MuteSound::Bind(platform::ClassBuilder<MuteSound>& b) {
    b.Field("SpSwap", &MuteSound::SpSwap);
    b.Method("muteSound", &MuteSound::muteSound);
}

PLATFORM_COMPILE_CLASS(MuteSound);
