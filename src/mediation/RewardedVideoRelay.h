// The rewarded-video relay that gameplay uses to grant rewards: it checks whether a video is
// ready, shows it through the mediation handler and calls the caller back once the player has
// earned the reward. VideoAdHandler, VHandler and VideoAdHandlerUpdates are relays; each class
// has its own instance and callback slots (Self selects them).
#pragma once

#include <functional>
#include <memory>

#include "mediation/Tovo_MediationHandler.h"
#include "platform/core/Component.h"
#include "platform/core/ProgramStatic.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "safety/AdPacing.h"
#include "safety/ParentalGate.h"

template <class Self>
class RewardedVideoRelay : public platform::Component {
public:
    using Callback = std::function<void()>;

    // The relay of this class; set when one is created (the latest one wins).
    static inline platform::RunStatic<platform::Ref<Self>> Instance;
    // Called when the player earns the reward of the video shown last.
    static inline platform::RunStatic<Callback> callBack;
    // Stored by the three-argument show and cleared with the others; nothing calls them.
    static inline platform::RunStatic<Callback> failedCallback;
    static inline platform::RunStatic<Callback> startCallback;

    // True when the mediation handler exists and its rewarded video is loaded.
    static bool IsRewardedVideoAvailable() {
        auto* handler = Tovo_MediationHandler::Instance.Get().Get();
        return handler != nullptr && handler->rewardBasedVideo && handler->rewardBasedVideo->IsLoaded();
    }

    // Shows a ready video and calls `cb` once its reward is earned; with no video ready it
    // only asks the mediation handler for a new one.
    void ShowRewardVideo(Callback cb) { ShowRewardVideo(std::move(cb), nullptr, nullptr); }

    // As above, storing all three callbacks (any may be empty); the start callback is stored
    // after the show request. The run's parental gate, when it guards rewarded videos, asks
    // first; a gate closed or failed shows nothing and stores nothing.
    void ShowRewardVideo(Callback onComplete, Callback onFail, Callback onStart) {
        if (!IsRewardedVideoAvailable()) {
            RequestVideo();
            return;
        }
        platform::Ref<Self> self(static_cast<Self*>(this));
        ParentalGate::BeforeRewardedVideo([self, onComplete = std::move(onComplete), onFail = std::move(onFail),
                                           onStart = std::move(onStart)]() mutable {
            if (Self* relay = self.Get()) relay->ShowNow(std::move(onComplete), std::move(onFail), std::move(onStart));
        });
    }

    void OnCreate() override {
        Instance = static_cast<Self*>(this);
        GetEngine().KeepAcrossLoads(&Object());
    }

private:
    // The show itself; the video may have gone while the gate was asking.
    void ShowNow(Callback onComplete, Callback onFail, Callback onStart) {
        if (!IsRewardedVideoAvailable()) {
            RequestVideo();
            return;
        }
        callBack = std::move(onComplete);
        failedCallback = std::move(onFail);
        auto& video = Tovo_MediationHandler::Instance.Get()->rewardBasedVideo;
        Unsubscribe();  // a show whose close never came leaves no stale pair behind
        _video = video;
        _rewardSubscription = video->onRewardEarned.Subscribe(
            [this](platform::AdObject&, const platform::Reward&) { OnRewardEarned(); }, this);
        _closeSubscription = video->onClosed.Subscribe(
            [this](platform::AdObject&, const platform::AdEventArgs&) { OnVideoClosed(); }, this);
        {
            AdPacing::VideoButtonPress press;  // the relays serve the video buttons
            Tovo_MediationHandler::Instance.Get()->ShowRewardBasedVideo();
        }
        if (onStart) startCallback = std::move(onStart);
    }

    static void RequestVideo() {
        if (auto* handler = Tovo_MediationHandler::Instance.Get().Get()) handler->RequestRewardBasedVideo();
    }

    void OnRewardEarned() {
        // Cleared before the call, so a callback that starts the next video keeps its own slots.
        Callback earned = std::move(callBack.Get());
        callBack = nullptr;
        failedCallback = nullptr;
        startCallback = nullptr;
        if (earned) earned();
    }

    void OnVideoClosed() {
        Unsubscribe();
        RequestVideo();
        GetEngine().Log().Write("VideAdhandler: -OnVideoCompleted");
    }

    // Removes exactly the two subscriptions this relay added.
    void Unsubscribe() {
        if (auto video = _video.lock()) {
            video->onRewardEarned.Unsubscribe(_rewardSubscription);
            video->onClosed.Unsubscribe(_closeSubscription);
        }
        _video.reset();
        _rewardSubscription = 0;
        _closeSubscription = 0;
    }

    std::weak_ptr<platform::RewardedAd> _video;
    int _rewardSubscription = 0;
    int _closeSubscription = 0;
};
