/*
 * Toggles the mute of the object tagged "BGM" through a shared flag: creation copies the flag to
 * the channel, a press changes both, and each frame redraws the icon from the flag.
 */
#include "audio/BgMute.h"

#include "audio/CommonVars.h"
#include "audio/MuteIcon.h"
#include "platform/components/AudioChannel.h"
#include "platform/core/ContentError.h"
#include "platform/engine/Engine.h"

namespace {

platform::AudioChannel& ChannelOf(platform::SceneObject& obj) {
    return *platform::Require(obj.GetComponent<platform::AudioChannel>(), "AudioChannel on '" + obj.Name() + "'");
}

}  // namespace

void BgMute::OnCreate() {
    // A scene without a "BGM" object is accepted here, while muteSound requires one.
    if (platform::SceneObject* music = GetEngine().FindWithTag("BGM")) ChannelOf(*music).mute = !CommonVars::bgStat;
}

void BgMute::muteSound() {
    platform::AudioChannel& channel =
        ChannelOf(*platform::Require(GetEngine().FindWithTag("BGM"), "object tagged 'BGM'"));
    bool& on = CommonVars::bgStat;
    // The old flag is the new mute value: with music on, mute becomes true before the flag turns
    // false.
    channel.mute = on;
    on = !on;
}

void BgMute::OnUpdate() { ShowMuteIcon(Object(), SpSwap, CommonVars::bgStat, "BgMute.SpSwap"); }

void BgMute::LoadLevel(std::string lname) { StartRoutine(LoadAfterDelay(std::move(lname))); }

// Taken by value so the name stays alive across the wait.
platform::TimedRoutine BgMute::LoadAfterDelay(std::string lname) {
    co_await platform::WaitSeconds{0.1f};
    GetEngine().LoadScene(lname);
}

void BgMute::Bind(platform::ClassBuilder<BgMute>& b) {
    b.Field("SpSwap", &BgMute::SpSwap);
    b.Method("muteSound", &BgMute::muteSound);
    b.Method("LoadLevel", &BgMute::LoadLevel);
}

PLATFORM_COMPILE_CLASS(BgMute);
