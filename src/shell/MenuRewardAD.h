// MenuRewardAD: the menu's reward row, playing its videos through the VHandler relay.
#pragma once

#include "mediation/VHandler.h"
#include "platform/core/ContentError.h"
#include "shell/RewardRow.h"

class MenuRewardAD final : public RewardRow {
protected:
    bool VideoReady() const override { return VHandler::IsRewardedVideoAvailable(); }
    void ShowVideo(std::function<void()> onReward) override {
        platform::Require(VHandler::Instance.Get().Get(), "VHandler instance")->ShowRewardVideo(std::move(onReward));
    }
};

PLATFORM_EXTERN_CLASS(MenuRewardAD);
