// Decorations: content lookups, scene start, categories and the drag onto the dish. The lock
// check and the reward flow are in DecorationsRewards.cpp.
#include "decoration/Decorations.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "audio/AudioManager.h"
#include "audio/SettingsManager.h"
#include "decoration/DecorationChecks.h"
#include "helpers/LockedItem.h"
#include "platform/components/Image.h"
#include "platform/components/ParticleEmitter.h"
#include "platform/components/UiRect.h"
#include "platform/components/Widgets.h"
#include "platform/core/ContentError.h"
#include "platform/engine/Engine.h"
#include "safety/PrefKeys.h"
#include "shell/DishLook.h"
#include "shell/LevelTable.h"
#include "shell/MenuManager.h"

using platform::ContentError;
using platform::SceneObject;

namespace decoration_detail {

// from_chars skips no spaces and takes no plus sign, and an overflow sets `ec`. The test on `ptr`
// refuses trailing text: "12a" fails although `value` has already become 12, so callers must not
// use `value` after a false result.
bool ParseItemNumber(const std::string& name, std::int64_t& value) {
    const char* end = name.data() + name.size();
    auto [ptr, ec] = std::from_chars(name.data(), end, value);
    return !name.empty() && ec == std::errc() && ptr == end;
}

std::int64_t ItemNumberOr0(const std::string& name) {
    std::int64_t value = 0;
    return ParseItemNumber(name, value) ? value : 0;
}

}  // namespace decoration_detail

using namespace decoration_detail;

// [SECTION] Lookups and state ----------------------------------------------------------------

SettingsManager& Decorations::Sounds() {
    return *platform::Require(SettingsManager::Instance.Get().Get(),
                              "SettingsManager.Instance (no SettingsManager in the scene)");
}

std::string Decorations::RewardKey(const std::string& levelName, std::int64_t item) {
    return PrefKeys::BoardReward(levelName, item);
}

Decorations::WorkingState Decorations::State() const {
    return {PanelID, _drag.CurrObj.Get(), _drag.CurrId, curRewardButton.Get(), isVideoAdAvailable, Rewpos};
}

// [SECTION] Scene start ----------------------------------------------------------------------

void Decorations::OnStart() {
    Rewpos.assign(Panel2Content.size(), platform::Vec3{});
    _placeHome.clear();
    // Taken before a drop can move a place, so later landings are measured from the authored spot
    // and repeated drops do not drift. A missing place gets a zero entry, which keeps the indices
    // equal to the category numbers.
    for (auto& ref : MainContent) _placeHome.push_back(ref.Get() != nullptr ? ref->LocalPosition() : platform::Vec3{});
    if (isRewardAvailable) {
        // Checks the whole list before the second loop rewires a click, so a broken entry leaves
        // no list half changed and the second loop can dereference freely.
        for (size_t i = 0; i < RewardButtons.size(); ++i) {
            SceneObject& obj = NeedAt(*this, RewardButtons, static_cast<std::int64_t>(i));
            platform::Require(
                obj.GetComponent<platform::Button>(),
                "Button on " + Slot("RewardButtons", static_cast<std::int64_t>(i)) + " '" + obj.Name() + "'");
        }
        for (auto& ref : RewardButtons) {
            auto& click = ref->GetComponent<platform::Button>()->onClick;
            click.Clear();
            // The button passes itself along, which lets one handler serve the whole list.
            click.Add(&Object(), "RewardButtonClick", platform::Value(ref.Get()));
        }
    }
    // Reported last, so the board still works: "A1" + "2" and "A" + "12" are one key.
    if (!LevelName.empty() && std::isdigit(static_cast<unsigned char>(LevelName.back())))
        throw ContentError("LevelName '" + LevelName + "' ends in a digit, so its unlock keys \"" +
                           RewardKey(LevelName, 0) + "\"... can be those of another board");
}

// [SECTION] Categories -----------------------------------------------------------------------

void Decorations::Panel1BtnClick(int n) {
    SettingsManager& sounds = Sounds();
    SceneObject& panel = Need(*this, Panel2);
    if (_fixedPanel) {
        sounds.BtnClickSnd();
        panel.SetActive(true);
        return;
    }
    // Widened before the multiplication, so a large `n` cannot overflow int. With Panel2Count 6,
    // category 2 starts at item 12 and its slots become 12, 13, 14 and so on.
    const std::int64_t first = static_cast<std::int64_t>(n) * Panel2Count;
    const auto slots = static_cast<std::int64_t>(Panel2Content.size());
    // A trial run over the slots and pictures: the loop that changes them below indexes without
    // checks and depends on this one having passed.
    for (std::int64_t i = 0; i < slots; ++i) {
        NeedImage(NeedAt(*this, Panel2Content, i), Slot("Panel2Content", i));
        platform::At(Panel2Spr, first + i, "Panel2Spr");
    }

    sounds.BtnClickSnd();
    panel.SetActive(true);
    PanelID = n;
    for (std::int64_t i = 0; i < slots; ++i) {
        SceneObject& slot = *Panel2Content[static_cast<size_t>(i)];
        platform::Image& image = *slot.GetComponent<platform::Image>();
        image.sprite = Panel2Spr[static_cast<size_t>(first + i)];
        // The name carries the item number to the drag: OnBeginDrag parses it back to learn which
        // item was picked up.
        slot.SetName(std::to_string(first + i));
        // Must follow the sprite assignment, since the size is taken from the new picture.
        if (IsSetNative) image.SetNativeSize();
        // Inert until the lock check: a locked item of the new category must not be dragged.
        if (isRewardAvailable) ExtensionMethods::EnableDrag(slot, false);
        // The slots are reused by the categories, so a mark left by the previous one would
        // otherwise stay on an unlocked item.
        LockedItem::Set(slot, nullptr);  // the lock check marks the new category's locks
    }
    if (!isRewardAvailable) return;
    if (_checkLocksAtOnce)
        CheckRewardLocks();
    else
        InvokeLater("CheckRewardLocks", kLockCheckDelay);
}

// [SECTION] Drag onto the dish ---------------------------------------------------------------

void Decorations::OnBeginDrag(SceneObject* obj) {
    SceneObject& slot = *platform::Require(obj, "dragged slot");
    std::int64_t id = 0;
    if (!ParseItemNumber(slot.Name(), id)) throw ContentError("slot name '" + slot.Name() + "' is not an item number");
    bool inPanel = false;
    // Compares objects, not names: a numeric name alone does not make something a slot.
    for (auto& ref : Panel2Content) inPanel = inPanel || ref.Get() == &slot;
    if (!inPanel) throw ContentError("'" + slot.Name() + "' is not one of Panel2Content");
    SceneObject& layer = Need(*this, ParentObj);

    // Comes last, so a refused slot leaves `_drag` as it was.
    _drag.Begin(slot, id, layer);
}

void Decorations::OnDrag() { _drag.Follow(); }

void Decorations::OnEndDrag() {
    _drag.Item();
    SceneObject& dish = Need(*this, MainHit);
    // The slot goes home also when the drop step stops on a content error.
    auto home = _drag.HomeOnExit();
    // The drop point is read while the slot still lies there; `home` acts only when this function
    // ends.
    if (_drag.Within(dish, kDropRadius)) Decorate(_drag.Item().Position());
}

void Decorations::PlayLandClip() { AudioManager::PlayEffect(landClip); }

// Turns an accepted drop into the open category's decoration. The lines down to `sounds` only look
// things up and may throw; the changes start after them, so a content error leaves the dish, the
// counts and the panel untouched.
void Decorations::Decorate(const platform::Vec3& at) {
    const int category = PanelID;
    SceneObject& place = NeedAt(*this, MainContent, category);
    platform::Image& image = NeedImage(place, Slot("MainContent", category));
    // CurrId already counts across the categories, so no category offset is added.
    const platform::Sprite* sprite = platform::At(MainSpr, _drag.CurrId, "MainSpr");
    int& decorated = platform::At(CheckArr, category, "CheckArr");
    SceneObject& part = Need(*this, DropPart);
    auto& burst = *platform::Require(part.GetComponent<platform::ParticleEmitter>(),
                                     "ParticleEmitter on DropPart '" + part.Name() + "'");
    SceneObject& done = Need(*this, DoneBtn);
    SceneObject* panel = closePanelWhenDone ? &Need(*this, Panel2) : nullptr;
    SettingsManager& sounds = Sounds();

    // Landing indexes _placeHome unchecked, so this test guards it; a category without an entry
    // keeps its place where it stands.
    if (static_cast<size_t>(category) < _placeHome.size()) place.SetLocalPosition(Landing(place, category, at));
    // After the place has moved, so that the burst appears at the landing and not at the previous
    // spot.
    part.SetPosition(place.Position());
    burst.Emit(kDropBurst);
    sounds.DropSnd();
    InvokeLater("PlayLandClip", landClipDelay);
    place.SetActive(true);
    image.sprite = sprite;
    decorated = 1;
    size_t count = 0;
    // Recounted on each drop because a category can be decorated again: with {1, 0, 1}, redoing
    // category 0 still gives 2 of 3, and only a drop for category 1 shows the Done button.
    for (int entry : CheckArr) count += entry == 1 ? 1 : 0;
    if (count == CheckArr.size()) {
        done.SetActive(true);
        if (panel != nullptr) panel->SetActive(false);
    }
    // Last, once the place is active and has its new sprite, so the saved look includes this drop.
    KeepLook(place);
}

// Adds a shortened copy of the drop's offset from MainHit to the authored place and keeps the
// authored z. The caller must have checked MainHit and the index.
platform::Vec3 Decorations::Landing(const SceneObject& place, int category, const platform::Vec3& at) const {
    const platform::Vec3 home = _placeHome[static_cast<size_t>(category)];
    const platform::Vec3 hit = MainHit->Position();
    float dx = at.x - hit.x, dy = at.y - hit.y;
    const float length = std::hypot(dx, dy);
    // Scales both parts alike, which keeps the direction: an offset of (3, 4) has length 5 and
    // becomes (0.24, 0.32). A zero offset never reaches the division.
    if (length > kNudge) dx *= kNudge / length, dy *= kNudge / length;
    platform::Vec3 landing{home.x + dx, home.y + dy, home.z};
    // On the dish: within its rectangle, or no farther out than the authored place (a dip
    // beside the dish on its plate).
    const SceneObject* dish = place.Parent();
    if (const auto* rect = dish != nullptr ? dish->GetComponent<platform::UiRect>() : nullptr) {
        const platform::Vec2 half{rect->size.x / 2, rect->size.y / 2};
        // The range is stretched to include the authored place, which also keeps its lower bound
        // from exceeding the upper one, as std::clamp requires. With half.x 2 and home.x 3 it is
        // -2 to 3: a nudge to 3.4 returns to 3, one to 2.6 stays.
        landing.x = std::clamp(landing.x, std::min(-half.x, home.x), std::max(half.x, home.x));
        landing.y = std::clamp(landing.y, std::min(-half.y, home.y), std::max(half.y, home.y));
    }
    return landing;
}

void Decorations::KeepLook(const SceneObject& place) {
    const SceneObject* dish = place.Parent();
    if (dish == nullptr || dish->GetComponent<platform::Image>() == nullptr) return;  // a board without a dish
    const LevelTable& table = LevelTable::Current.Get();
    const std::string& board = GetEngine().ActiveScene().Name();
    int level = 0;
    // The menu's level counts only if its row names the active scene; otherwise `level` stays 0
    // and the loop below takes the first row that matches.
    if (const LevelRow* chosen = table.Find(MenuManager::LevelNo.Get()); chosen != nullptr && chosen->board == board)
        level = chosen->level;
    for (const LevelRow& row : table.Rows())
        if (level == 0 && row.board == board) level = row.level;
    // Still 0 means that no row leads to this board, and nothing is saved.
    if (level > 0) DishLook::Of(*dish).Save(GetEngine(), level);
}

void Decorations::Bind(platform::ClassBuilder<Decorations>& b) {
    b.Field("Panel2", &Decorations::Panel2);
    b.Field("MainHit", &Decorations::MainHit);
    b.Field("ParentObj", &Decorations::ParentObj);
    b.Field("DoneBtn", &Decorations::DoneBtn);
    b.Field("DropPart", &Decorations::DropPart);
    b.Field("Panel2Count", &Decorations::Panel2Count);
    b.Field("Panel2Content", &Decorations::Panel2Content);
    b.Field("MainContent", &Decorations::MainContent);
    b.Field("Panel2Spr", &Decorations::Panel2Spr);
    b.Field("MainSpr", &Decorations::MainSpr);
    b.Field("CheckArr", &Decorations::CheckArr);
    b.Field("IsSetNative", &Decorations::IsSetNative);
    b.Field("isRewardAvailable", &Decorations::isRewardAvailable);
    b.Field("RewardButtons", &Decorations::RewardButtons);
    b.Field("AdPopups", &Decorations::AdPopups);
    b.Field("RewardButtonParent", &Decorations::RewardButtonParent);
    b.Field("RewardLockID", &Decorations::RewardLockID);
    b.Field("LevelName", &Decorations::LevelName);
    b.Field("lockShake", &Decorations::lockShake);
    b.Field("closePanelWhenDone", &Decorations::closePanelWhenDone);
    b.Field("landClip", &Decorations::landClip);
    b.Field("landClipDelay", &Decorations::landClipDelay);
    b.Method("Panel1BtnClick", &Decorations::Panel1BtnClick);
    b.Method("OnBeginDrag", &Decorations::OnBeginDrag);
    b.Method("OnDrag", &Decorations::OnDrag);
    b.Method("OnEndDrag", &Decorations::OnEndDrag);
    // This name, PlayLandClip and RewardButtonClick are also written as strings in the delayed
    // calls and the click wiring above, so a rename has to cover both places.
    b.Method("CheckRewardLocks", &Decorations::CheckRewardLocks);
    b.Method("PlayLandClip", &Decorations::PlayLandClip);
    b.Method("RewardButtonClick", &Decorations::RewardButtonClick);
    b.Method("PlayVideoAds", &Decorations::PlayVideoAds);
    b.Method("VideoAdComplete", &Decorations::VideoAdComplete);
}

PLATFORM_COMPILE_CLASS(Decorations);
