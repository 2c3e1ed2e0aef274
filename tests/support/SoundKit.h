// The sound side of a station test scene: the audio manager tagged "Audio" with its eleven
// channels, as the first scene carries it, and the drop and click clips on their channels.
// Kits add what their screens need (loop clips, the settings manager's buttons).
#pragma once

#include <string>

#include "audio/AudioManager.h"
#include "platform/components/AudioChannel.h"
#include "platform/engine/Engine.h"

namespace kitchen_test {

inline AudioManager* AddAudioManager(platform::Engine& engine, platform::Scene& s) {
    auto& root = s.CreateObject("Audio");
    root.SetTag("Audio");
    auto* audio = root.AddComponent<AudioManager>();
    platform::Ref<platform::AudioChannel>* slots[] = {
        &audio->bgmSrc,      &audio->btnClickSrc,    &audio->settingClickSrc, &audio->revealSrc,
        &audio->dropSrc,     &audio->levelFinishSrc, &audio->particleSrc1,    &audio->particleSrc2,
        &audio->specialSrc1, &audio->specialSrc2,    &audio->LoopSnd};
    int n = 0;
    for (auto* slot : slots)
        slot->Reset(s.CreateObject("channel" + std::to_string(n++), &root).AddComponent<platform::AudioChannel>());
    auto& res = engine.GetResources();
    audio->dropSrc->clip = res.FindClip("drop");
    if (const auto* click = res.FindClip("click")) audio->btnClickSrc->clip = click;
    return audio;
}

}  // namespace kitchen_test
