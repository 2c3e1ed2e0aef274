// BgMute: the mute button of the music object tagged "BGM". Its icon follows
// CommonVars::bgStat; a new one applies the flag to the music when it is created.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Resources.h"
#include "platform/core/TimedRoutine.h"

class BgMute : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<BgMute>& b);

    // [0] music on, [1] music off.
    std::vector<const platform::Sprite*> SpSwap;

    // Mutes or unmutes the first "BGM" object's channel and flips CommonVars::bgStat.
    void muteSound();
    // Loads the scene `lname` after 0.1 s.
    void LoadLevel(std::string lname);

    void OnCreate() override;
    void OnUpdate() override;

private:
    platform::TimedRoutine LoadAfterDelay(std::string lname);
};

PLATFORM_EXTERN_CLASS(BgMute);
