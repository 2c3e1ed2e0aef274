// Decorations: the lock check and the reward flow (button, video, unlock).
#include <algorithm>

#include "decoration/DecorationChecks.h"
#include "decoration/Decorations.h"
#include "helpers/LockedItem.h"
#include "mediation/Tovo_MediationHandler.h"
#include "mediation/VideoAdHandler.h"
#include "platform/components/ParticleEmitter.h"
#include "platform/core/ContentError.h"
#include "platform/engine/Engine.h"

using namespace decoration_detail;
using platform::SceneObject;

// [SECTION] Lock check -----------------------------------------------------------------------

void Decorations::CheckRewardLocks() {
    // Everything the later steps rely on is checked first, so a board with incomplete content
    // stops here before any button has been moved or hidden.
    const auto buttons = static_cast<std::int64_t>(RewardButtons.size());
    const auto slots = static_cast<std::int64_t>(Panel2Content.size());
    for (std::int64_t i = 0; i < buttons; ++i) NeedAt(*this, RewardButtons, i);
    // The parent is needed only when there are buttons to park; with none, the loop that uses this
    // pointer has no rounds.
    SceneObject* idle = buttons > 0 ? &Need(*this, RewardButtonParent) : nullptr;
    auto& prefs = GetEngine().Prefs();
    // Which slots stay covered; a board without rewards covers none.
    std::vector<int>& locked = _locked;
    // The list is a member and keeps the slots of the previous check, so it has to be emptied or
    // those slots would be locked again.
    locked.clear();
    for (std::int64_t id = 0; id < slots; ++id) {
        const std::int64_t k = ItemNumberOr0(NeedAt(*this, Panel2Content, id).Name());
        if (!isRewardAvailable || std::find(RewardLockID.begin(), RewardLockID.end(), k) == RewardLockID.end())
            continue;
        // RewardUnlock stores 1 under this same key, so a nonzero value means the item was already
        // earned; an item with no stored value reads 0 and stays locked.
        if (prefs.GetInt(RewardKey(LevelName, k), 0) != 0) continue;
        // Slot, button and position share one index: locking slot 4 needs RewardButtons[4] and
        // Rewpos[4]. LockItem indexes both without a check of its own.
        NeedAt(*this, RewardButtons, id);
        platform::At(Rewpos, id, "Rewpos");
        locked.push_back(static_cast<int>(id));
    }
    if (!locked.empty()) Need(*this, Panel2);

    // Return the whole board to its unlocked state first, so that buttons shown by an earlier
    // check do not linger over slots that are now open.
    for (auto& ref : RewardButtons) {
        ref->SetParent(idle, true);
        ref->SetActive(false);
    }
    for (auto& ref : Panel2Content) {
        ExtensionMethods::EnableDrag(ref.Get(), true);
        LockedItem::Set(*ref, nullptr);
    }
    // This has to follow the reset above, which would otherwise hide the buttons again and make
    // the locked slots draggable.
    for (int id : locked) LockItem(*Panel2Content[static_cast<size_t>(id)], id);
}

// Covers one slot with the button of the same index. It relies on CheckRewardLocks having checked
// the button, the position entry and Panel2.
void Decorations::LockItem(SceneObject& obj, int id) {
    const auto i = static_cast<size_t>(id);
    Rewpos[i] = Panel2Content[i]->Position();
    SceneObject& button = *RewardButtons[i];
    button.SetPosition(Rewpos[i]);
    button.SetParent(Panel2.Get(), true);
    button.SetActive(true);
    // The button carries the slot's name from here on; RewardUnlock uses that name to build the
    // storage key and to find the slot again.
    button.SetName(obj.Name());
    ExtensionMethods::EnableDrag(obj, false);
    if (lockShake) LockedItem::Set(obj, &button);
}

// [SECTION] Reward flow ----------------------------------------------------------------------

namespace {

VideoAdHandler& Relay() {
    return *platform::Require(VideoAdHandler::Instance.Get().Get(),
                              "VideoAdHandler.Instance (no rewarded-video relay in the game)");
}

Tovo_MediationHandler& Mediation() {
    return *platform::Require(Tovo_MediationHandler::Instance.Get().Get(),
                              "Tovo_MediationHandler.Instance (no mediation handler in the game)");
}

}  // namespace

void Decorations::RewardButtonClick(SceneObject* obj) {
    SceneObject& button = *platform::Require(obj, "reward button");
    if (VideoAdHandler::IsRewardedVideoAvailable()) {
        // Called only for its check: a missing relay stops the click before the pressed button is
        // recorded.
        Relay();
        if (_hidePopupOnPlay) NeedAt(*this, AdPopups, 0);
        // Recorded before the video is requested, because RewardUnlock learns which item to open
        // only from this member.
        curRewardButton = &button;
        PlayVideoAds();
        return;
    }
    Tovo_MediationHandler& mediation = Mediation();
    SceneObject& popup = NeedAt(*this, AdPopups, _noVideoPopup);
    curRewardButton = &button;
    mediation.RequestRewardBasedVideo();
    popup.SetActive(true);
}

void Decorations::PlayVideoAds() {
    VideoAdHandler& relay = Relay();
    if (_hidePopupOnPlay) NeedAt(*this, AdPopups, 0).SetActive(false);
    // The reward may come after this board's scene is gone: the reference then reads empty
    // and the late reward does nothing.
    relay.ShowRewardVideo([board = platform::Ref<Decorations>(this)] {
        if (Decorations* live = board.Get()) live->VideoAdComplete();
    });
}

void Decorations::VideoAdComplete() { RewardUnlock(); }

// Opens the item behind the last pressed button. All lookups come before the first change, so
// missing content cannot leave an unlock saved but only half shown.
void Decorations::RewardUnlock() {
    SceneObject* button = curRewardButton.Get();
    if (button == nullptr) return;  // no reward button was pressed on this board
    SceneObject& idle = Need(*this, RewardButtonParent);
    const auto slots = static_cast<std::int64_t>(Panel2Content.size());
    for (std::int64_t i = 0; i < slots; ++i) NeedAt(*this, Panel2Content, i);
    platform::ParticleEmitter* burst = nullptr;
    if (_burstAfterUnlock) {
        SceneObject& part = Need(*this, DropPart);
        burst = platform::Require(part.GetComponent<platform::ParticleEmitter>(),
                                  "ParticleEmitter on DropPart '" + part.Name() + "'");
    }

    auto& log = GetEngine().Log();
    log.Write("Got Reward Call from Ads");
    log.Write("Rewarding Method Started");
    // The key must be built before the button is renamed below. For a name that yields item number
    // 7, this writes the entry that CheckRewardLocks reads for k = 7, and that slot is then
    // skipped.
    GetEngine().Prefs().SetInt(RewardKey(LevelName, ItemNumberOr0(button->Name())), 1);
    button->SetParent(&idle, true);
    for (auto& ref : Panel2Content)
        if (ref->Name() == button->Name()) {
            ExtensionMethods::EnableDrag(ref.Get(), true);
            LockedItem::Set(*ref, nullptr);
            break;
        }
    button->SetActive(false);
    button->SetName("REWARD");
    isVideoAdAvailable = false;
    log.Write("Rewarding Method Ended");
    if (burst != nullptr) burst->Emit(kDropBurst);
}
