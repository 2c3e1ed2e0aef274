// MuteSound: the mute button of every music object tagged "Music". Its icon follows
// CommonVars::musicStat; a new one applies the flag to the objects present when it is created.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Resources.h"

class MuteSound : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<MuteSound>& b);

    // [0] music on, [1] music off.
    std::vector<const platform::Sprite*> SpSwap;

    // Mutes or unmutes every "Music" object's channel and flips CommonVars::musicStat.
    void muteSound();

    void OnCreate() override;
    void OnUpdate() override;
};

PLATFORM_EXTERN_CLASS(MuteSound);
