// RewardRow: a row of reward items that start locked, each covered by a reward button.
// Pressing a button plays a rewarded video; once the reward is earned the button goes with a
// particle burst, the item becomes usable and the unlock is stored. The row's unlock state is
// one string under `rewardName`, one character per item ("1" unlocked, "0" locked).
//
// MenuRewardAD and RewardManager are this row over two different rewarded-video relays.
//
// Stored strings of another length or with other characters are read position by position:
// a position past the end counts as "0", anything but "1" is locked. A write after a reward
// always covers the whole row and keeps every earlier unlock, loaded or not (see
// StoredRowWith).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "helpers/ExtensionMethods.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/components/ParticleEmitter.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class RewardRow : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<RewardRow>& b);

    // --- Set in the scene ----------------------------------------------------------------------
    ObjectArray rewardBtns;                               // element i covers item i; each carries a ViewGroup
    ObjectArray rewardObjs;                               // the items; their number is the row's length
    platform::Ref<platform::SceneObject> adPop2;          // shown when no video is ready
    platform::Ref<platform::ParticleEmitter> rewardPart;  // burst where the button was
    std::string rewardName;                               // store key of the row's string
    bool isTesting = false;                               // adds the "Start Check: " and "End Check: " lines
    bool resetAll = false;                                // deletes every stored value of the game at start
    bool rewardOnStart = false;                           // applies the stored unlocks at start
    bool alignWithObj = false;                            // places each button on its item at start
    platform::Vec2 BtnOffset;                             // offset of a placed button from its item

    // --- Computed --------------------------------------------------------------------------------
    int rewardLength = 0;
    std::string rewardDefault;  // "0" per item
    // "1" unlocked; anything else locked. Empty: not loaded from the store in this run.
    std::vector<std::string> levelsComplete;
    int curRewardId = 0;
    platform::Ref<platform::SceneObject> curRewardBtn;

    // A reward button passes itself: with a video ready, plays it for the button's item
    // (its index is taken from the name "RewardBtn-<i>"); otherwise requests a video and
    // shows adPop2.
    void rewardAdClick(platform::SceneObject* rew);
    // Shows the video through the relay; VideoAdComplete follows the earned reward.
    void closeAndPlayAd();
    // Grants item curRewardId: the button fades out with a burst, the item becomes
    // draggable and the row is stored.
    void VideoAdComplete();
    void ShowRewardedAd();

    // After the store was cleared: stores the row again and, with rewardOnStart, applies it.
    // Does nothing before the row has started.
    void ReloadStoredRow();

    void OnStart() override;

protected:
    // The relay of the concrete row.
    virtual bool VideoReady() const = 0;
    virtual void ShowVideo(std::function<void()> onReward) = 0;

private:
    // Handlers named after the framework's rewarded-video events; nothing subscribes them.
    void RewardedVideoAdResultComplete(std::string adTag);
    void RewardedVideoAdResultIncomplete(std::string adTag);
    void RewardedVideoAdAvailable(std::string adTag);
    void RewardedVideoAdFetchFailed(std::string adTag);
    void RewardedVideoAdShowFailed(std::string adTag);

    // Logs the stored string, stores the all-"0" row when it is empty, applies it with
    // rewardOnStart.
    void LoadStoredRow();
    // Reads the stored string into levelsComplete and shows or hides the buttons by it.
    void CheckRewards();
    // The string to store: levelsComplete, an entry not loaded from the store taking the
    // stored character at its position ("0" past its end). Always one character per item.
    std::string StoredRowWith() const;
    platform::SceneObject& Element(const ObjectArray& items, int index, const char* field) const;
    void Write(std::string line) const;

    bool _started = false;
};
