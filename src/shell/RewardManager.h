// RewardManager: the same reward row as MenuRewardAD, playing its videos through the
// VideoAdHandler relay. Its click and check steps are those of the row: it checks for a
// ready video, records the pressed button and loads the stored unlocks.
#pragma once

#include "mediation/VideoAdHandler.h"
#include "platform/core/ContentError.h"
#include "shell/RewardRow.h"

class RewardManager final : public RewardRow {
protected:
    bool VideoReady() const override { return VideoAdHandler::IsRewardedVideoAvailable(); }
    void ShowVideo(std::function<void()> onReward) override {
        platform::Require(VideoAdHandler::Instance.Get().Get(), "VideoAdHandler instance")
            ->ShowRewardVideo(std::move(onReward));
    }
};

PLATFORM_EXTERN_CLASS(RewardManager);
