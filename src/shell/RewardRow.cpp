/*
 * Carries a row of items from scene start to stored unlock. OnStart pairs buttons and items by
 * index, sizes levelsComplete and then turns to the store. A click records its target in
 * curRewardId and curRewardBtn before the derived class shows the video, and VideoAdComplete
 * grants whatever those two fields hold. Empty entries in levelsComplete mark positions not yet
 * read, which StoredRowWith fills from the store when a reward is written.
 */
#include "shell/RewardRow.h"

#include <charconv>

#include "mediation/Tovo_MediationHandler.h"
#include "platform/core/ContentError.h"
#include "platform/engine/Engine.h"
#include "platform/components/ViewGroup.h"
#include "shell/SavedGame.h"

namespace {

// The characters of a stored string: whole UTF-8 sequences, so a row written back never
// splits one; a stray byte counts as one character.
std::vector<std::string> Characters(const std::string& s) {
    std::vector<std::string> chars;
    for (size_t i = 0; i < s.size();) {
        auto lead = static_cast<unsigned char>(s[i]);
        // The lead byte gives the expected length: 0xC3 means 2, 0xE2 means 3, 0xF0 means 4. ASCII
        // and a stray continuation byte such as 0x80 give 1.
        size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        size_t n = 1;
        while (n < length && i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
        // A sequence cut short gives up only its lead byte, so the loop still advances and the
        // bytes after it are examined afresh.
        if (n < length) n = 1;
        chars.push_back(s.substr(i, n));
        i += n;
    }
    return chars;
}

// The number after the first '-' of a reward button's name.
int IndexInName(const std::string& name) {
    size_t dash = name.find('-');
    // For "RewardBtn-12" the dash is at 9 and no second one follows, so the digits are "12"; in
    // "RewardBtn-3-x" the second dash ends the number at "3".
    size_t end = dash == std::string::npos ? std::string::npos : name.find('-', dash + 1);
    std::string digits = dash == std::string::npos ? "" : name.substr(dash + 1, end - dash - 1);
    int value = 0;
    auto [rest, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars accepts a numeric prefix, so the end must be reached too: "3a" is refused, as are
    // an empty text and a number too large for int.
    if (digits.empty() || error != std::errc() || rest != digits.data() + digits.size())
        throw platform::ContentError("reward button name '" + name + "' has no index after '-'");
    return value;
}

}  // namespace

void RewardRow::Write(std::string line) const { GetEngine().Log().Write(std::move(line)); }

// The class, field and index go into the error text, so a failed lookup points to the scene entry
// that caused it.
platform::SceneObject& RewardRow::Element(const ObjectArray& items, int index, const char* field) const {
    std::string name = Class().name + "." + field;
    return *platform::Require(platform::At(items, index, name.c_str()).Get(), name + "[" + std::to_string(index) + "]");
}

// --- Start -----------------------------------------------------------------------------------

void RewardRow::OnStart() {
    // The items set the length, so rewardBtns needs at least as many elements; further buttons are
    // left untouched.
    rewardLength = static_cast<int>(rewardObjs.size());
    rewardDefault.clear();
    for (int i = 0; i < rewardLength; ++i) {
        rewardDefault += "0";
        platform::SceneObject& button = Element(rewardBtns, i, "rewardBtns");
        platform::SceneObject& item = Element(rewardObjs, i, "rewardObjs");
        // IndexInName reads the index back from this name when the button is clicked, so the two
        // formats must change together.
        button.SetName("RewardBtn-" + std::to_string(i));
        if (alignWithObj) {
            ExtensionMethods::SetPosition(button, item);
            platform::Vec3 placed = ExtensionMethods::GetPosition(button);
            // The offset moves x and y only: an item at (2, 3, 1) with offset (0.5, -1) puts its
            // button at (2.5, 2, 1).
            ExtensionMethods::SetPosition(button, placed.x + BtnOffset.x, placed.y + BtnOffset.y, placed.z);
            button.SetParent(item.Parent(), true);
        }
        // A ViewGroup already on the item is kept, so no second one is added.
        if (item.GetComponent<platform::ViewGroup>() == nullptr) item.AddComponent<platform::ViewGroup>();
    }
    // Entries start empty rather than "0", because a "0" would count as loaded and overwrite a
    // stored unlock at the next reward.
    levelsComplete.assign(static_cast<size_t>(rewardLength), "");
    _started = true;
    // Passing this row as the caller leaves it out of the reload pass. LoadStoredRow below does
    // that work and must follow the wipe, so that the default row is stored again.
    if (resetAll) SavedGame::DeleteAll(GetEngine(), this);
    LoadStoredRow();
}

void RewardRow::LoadStoredRow() {
    platform::PrefStore& prefs = GetEngine().Prefs();
    Write(prefs.GetString(rewardName));
    if (prefs.GetString(rewardName).empty()) {
        prefs.SetString(rewardName, rewardDefault);
        Write(prefs.GetString(rewardName));
    }
    // Without this flag the entries stay empty, and buttons and items keep the state they already
    // have.
    if (rewardOnStart) CheckRewards();
}

void RewardRow::ReloadStoredRow() {
    if (!_started) return;
    // Emptying the entries first keeps unlocks from before the wipe out of the next stored row.
    levelsComplete.assign(static_cast<size_t>(rewardLength), "");
    LoadStoredRow();
}

void RewardRow::CheckRewards() {
    std::string stored = GetEngine().Prefs().GetString(rewardName);
    Write(stored);
    if (isTesting) Write("Start Check: " + stored);
    std::vector<std::string> chars = Characters(stored);
    // With three items, a stored "1" gives "1", "0", "0"; characters beyond the row's length are
    // ignored.
    for (size_t i = 0; i < levelsComplete.size(); ++i) levelsComplete[i] = i < chars.size() ? chars[i] : "0";
    for (int i = 0; i < static_cast<int>(levelsComplete.size()); ++i) {
        bool unlocked = levelsComplete[static_cast<size_t>(i)] == "1";
        // Button and item get opposite states, and both are set for locked entries too, so neither
        // depends on its scene setting.
        Element(rewardBtns, i, "rewardBtns").SetActive(!unlocked);
        ExtensionMethods::EnableDrag(Element(rewardObjs, i, "rewardObjs"), unlocked);
    }
}

// --- Reward ----------------------------------------------------------------------------------

void RewardRow::rewardAdClick(platform::SceneObject* rew) {
    if (VideoReady()) {
        Write("1234567");
        platform::SceneObject& button = *platform::Require(rew, Class().name + ".rewardAdClick button");
        int id = IndexInName(button.Name());
        Element(rewardObjs, id, "rewardObjs");  // an index outside the row fails before the video
        // The click's target is recorded only after the name and index have passed their checks,
        // so a bad button leaves the earlier target in place. It must be set before the video,
        // since the reward callback carries no index.
        curRewardId = id;
        curRewardBtn = &button;
        closeAndPlayAd();
        Write("1234567");
    } else {
        // The mediation handler is optional and its request is skipped without one, whereas the
        // popup is required.
        if (auto* handler = Tovo_MediationHandler::Instance.Get().Get()) handler->RequestRewardBasedVideo();
        platform::Require(adPop2.Get(), Class().name + ".adPop2")->SetActive(true);
    }
}

void RewardRow::closeAndPlayAd() {
    // The relay outlives this scene: the callback reaches the row only while it exists.
    platform::Ref<RewardRow> self(this);
    ShowVideo([self] {
        if (RewardRow* row = self.Get()) row->VideoAdComplete();
    });
}

void RewardRow::VideoAdComplete() {
    // Looking the item up first makes an index outside the row fail before anything is shown or
    // stored.
    platform::SceneObject& item = Element(rewardObjs, curRewardId, "rewardObjs");
    platform::SceneObject* button = curRewardBtn.Get();
    ExtensionMethods::VisibleObj(button, false);
    // rewardPart must be set in the scene: its check comes before the item is enabled and the row
    // is written.
    platform::ParticleEmitter& burst = *platform::Require(rewardPart.Get(), Class().name + ".rewardPart");
    ExtensionMethods::SetPosition(&burst.Object(), button);
    burst.Play();
    ExtensionMethods::EnableDrag(item, true);
    // The entry is set before the row is built. If nothing was loaded, earning item 1 over a
    // stored "100" builds "110".
    platform::At(levelsComplete, curRewardId, (Class().name + ".levelsComplete").c_str()) = "1";
    std::string row = StoredRowWith();
    platform::PrefStore& prefs = GetEngine().Prefs();
    prefs.SetString(rewardName, row);
    if (isTesting) Write("End Check: " + row);
    Write(prefs.GetString(rewardName));
}

std::string RewardRow::StoredRowWith() const {
    // Splitting by character, as CheckRewards does, makes position i mean the same item in both.
    std::vector<std::string> stored = Characters(GetEngine().Prefs().GetString(rewardName));
    std::string row;
    for (size_t i = 0; i < levelsComplete.size(); ++i) {
        if (!levelsComplete[i].empty())
            row += levelsComplete[i];
        else
            row += i < stored.size() ? stored[i] : "0";
    }
    return row;
}

// Only logs; a video is started through rewardAdClick.
void RewardRow::ShowRewardedAd() { Write("RewardAd - ShowRewardedAd - Begin"); }

// --- Framework event handlers ----------------------------------------------------------------

void RewardRow::RewardedVideoAdResultComplete(std::string adTag) {
    Write("RewardAd - RewardedVideoAdResultComplete - adTag " + adTag);
    // Grants the item of the last accepted click; adTag is logged but does not select one.
    VideoAdComplete();
}

// Like the three handlers after it, this only logs and leaves the row's state alone.
void RewardRow::RewardedVideoAdResultIncomplete(std::string adTag) {
    Write("RewardAd - RewardedVideoAdResultIncomplete - adTag " + adTag);
}

void RewardRow::RewardedVideoAdAvailable(std::string adTag) {
    Write("RewardAd - RewardedVideoAdAvailable - adTag " + adTag);
}

void RewardRow::RewardedVideoAdFetchFailed(std::string adTag) {
    Write("RewardAd - RewardedVideoAdFetchFailed - adTag " + adTag);
}

void RewardRow::RewardedVideoAdShowFailed(std::string adTag) {
    Write("RewardAd - RewardedVideoAdShowFailed - adTag " + adTag);
}

void RewardRow::Bind(platform::ClassBuilder<RewardRow>& b) {
    b.Field("rewardBtns", &RewardRow::rewardBtns);
    b.Field("rewardObjs", &RewardRow::rewardObjs);
    b.Field("adPop2", &RewardRow::adPop2);
    b.Field("rewardPart", &RewardRow::rewardPart);
    b.Field("rewardName", &RewardRow::rewardName);
    b.Field("isTesting", &RewardRow::isTesting);
    b.Field("resetAll", &RewardRow::resetAll);
    b.Field("rewardOnStart", &RewardRow::rewardOnStart);
    b.Field("alignWithObj", &RewardRow::alignWithObj);
    b.Field("BtnOffset", &RewardRow::BtnOffset);
    // OnStart recomputes this field and the next two, so values given to them earlier do not last.
    b.Field("rewardLength", &RewardRow::rewardLength);
    b.Field("rewardDefault", &RewardRow::rewardDefault);
    b.Field("levelsComplete", &RewardRow::levelsComplete);
    b.Field("curRewardId", &RewardRow::curRewardId);
    b.Field("curRewardBtn", &RewardRow::curRewardBtn);
    b.Method("rewardAdClick", &RewardRow::rewardAdClick);
    b.Method("closeAndPlayAd", &RewardRow::closeAndPlayAd);
    b.Method("VideoAdComplete", &RewardRow::VideoAdComplete);
    b.Method("ShowRewardedAd", &RewardRow::ShowRewardedAd);
    // The event handlers are private; Bind can take their addresses because it is a member of the
    // class.
    b.Method("RewardedVideoAdResultComplete", &RewardRow::RewardedVideoAdResultComplete);
    b.Method("RewardedVideoAdResultIncomplete", &RewardRow::RewardedVideoAdResultIncomplete);
    b.Method("RewardedVideoAdAvailable", &RewardRow::RewardedVideoAdAvailable);
    b.Method("RewardedVideoAdFetchFailed", &RewardRow::RewardedVideoAdFetchFailed);
    b.Method("RewardedVideoAdShowFailed", &RewardRow::RewardedVideoAdShowFailed);
}
