// Decorations: the decoration board. The dish stands in the middle; a category button opens
// the item panel (Panel2) with the items of that category in its slots (Panel2Content); an
// item dragged onto the dish (within 3 world units of MainHit, planar) becomes that
// category's decoration (MainContent[category]) with a burst of 50 particles and the drop
// sound. When every category of CheckArr has a decoration, DoneBtn is shown (and, with
// `closePanelWhenDone`, the item panel closes, so that the Done tick can stand where the
// panel's lowest slot is).
//
// The child's dish. A decoration lands toward where the item was dropped, at most kNudge from
// its authored place (which sits on the dish) and never past the dish's rectangle (a place
// authored beside the dish, on its plate, moves only toward it). After each drop the
// dish (the parent of the decorations) is kept as the look of the board's level
// (shell/DishLook.h): the level chosen in the menu when its row ends on this board, else the
// first row that does.
//
// Item numbers. The slots of all categories are numbered in one sequence: slot i of category
// n holds item i + n * Panel2Count (computed in 64 bits). Opening a category names each slot
// with its item number, which then picks the dish picture, the lock and the unlock key.
//
// Reward locks. Items listed in RewardLockID stay locked until a rewarded video was watched
// for them: a reward button covers a locked slot and makes it inert. The unlock is stored as
// the integer 1 under "REWARD" + LevelName + item number and kept for good. With
// `lockShake` on, a covered slot also carries an enabled LockedItem (its reward button as the
// cover), so that a press on the topping is answered with the padlock shake; off, nothing is
// marked and a press on it is answered as on any item that may not be dragged.
//
// Content checks. Every handler first resolves what it needs: a missing object, an image
// missing on a slot or an index outside one of the tables (Panel2Spr, MainSpr, MainContent,
// CheckArr, RewardButtons, AdPopups) is a ContentError naming the table and the index,
// thrown before the handler changes anything. The recipe variants (DecorationsVariants.h)
// set the switches marked below.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "helpers/ExtensionMethods.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "stations/StationKit.h"

class SettingsManager;

class Decorations : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<Decorations>& b);

    // Planar distance to MainHit below which a drop is accepted.
    static constexpr float kDropRadius = 3.0f;
    // Particles of the burst where a decoration lands.
    static constexpr int kDropBurst = 50;
    // Seconds between opening a category and its lock check.
    static constexpr float kLockCheckDelay = 0.05f;
    // Farthest a decoration lands from its authored place, toward the drop point.
    static constexpr float kNudge = 0.4f;

    // --- Configuration (scene) ---------------------------------------------------------------
    platform::Ref<platform::SceneObject> Panel2;              // the item panel; holds the covering reward buttons
    platform::Ref<platform::SceneObject> MainHit;             // drop target on the dish
    platform::Ref<platform::SceneObject> ParentObj;           // drag layer
    platform::Ref<platform::SceneObject> DoneBtn;             // shown once every category is decorated
    platform::Ref<platform::SceneObject> DropPart;            // particle emitter moved to each landing
    int Panel2Count = 0;                                      // items per category
    ObjectArray Panel2Content;                                // the slots (images), draggable
    ObjectArray MainContent;                                  // per category: its place on the dish (image)
    std::vector<const platform::Sprite*> Panel2Spr;           // panel pictures by item number
    std::vector<const platform::Sprite*> MainSpr;             // dish pictures by item number
    std::vector<int> CheckArr;                                // per category: 1 once decorated
    bool IsSetNative = false;                                 // slots take their sprite's native size
    bool isRewardAvailable = false;                           // false: no locks at all
    ObjectArray RewardButtons;                                // element i covers slot i when locked
    ObjectArray AdPopups;                                     // [0]: "no video ready" popup
    platform::Ref<platform::SceneObject> RewardButtonParent;  // where idle reward buttons wait
    std::vector<int> RewardLockID;                            // locked item numbers
    std::string LevelName;                                    // this board's part of the unlock keys
    bool lockShake = false;                                   // covered slots are marked locked
    bool closePanelWhenDone = false;                          // Panel2 closes as DoneBtn shows
    std::string landClip = "pop";                             // played as a topping lands
    float landClipDelay = 0.16f;                              // after the drop, so the two do not pile up

    // --- Operations ----------------------------------------------------------------------------
    // Scene start: one Rewpos per slot; each reward button's clicks go to RewardButtonClick.
    // A LevelName ending in a digit is reported afterwards (its keys are ambiguous).
    void OnStart() override;
    // Category button n: click sound, panel shown, slots renamed and given their pictures; the
    // slots are inert until the lock check (0.05 s later) makes the unlocked ones draggable.
    void Panel1BtnClick(int n);
    // Pick-up drag of a slot: begin (the slot itself), follow the pointer, drop.
    void OnBeginDrag(platform::SceneObject* obj);
    void OnDrag();
    void OnEndDrag();
    // Reward buttons back to idle, every slot draggable, then the locked slots covered.
    void CheckRewardLocks();
    // The topping's landing sound, a moment after the drop sound.
    void PlayLandClip();
    // A reward button: plays a ready video, else asks for one and shows the popup.
    void RewardButtonClick(platform::SceneObject* obj);
    // Hides the popup and shows the video; VideoAdComplete runs once its reward is earned.
    void PlayVideoAds();
    void VideoAdComplete();

    // The unlock key of item `item` on a board named `levelName`.
    static std::string RewardKey(const std::string& levelName, std::int64_t item);

    // Read-only copy of the working state, for tests and diagnostics.
    struct WorkingState {
        int PanelID;
        platform::SceneObject* CurrObj;
        std::int64_t CurrId;
        platform::SceneObject* curRewardButton;
        bool isVideoAdAvailable;
        std::vector<platform::Vec3> Rewpos;
    };
    WorkingState State() const;

protected:
    // --- Variant switches ------------------------------------------------------------------------
    // PlayVideoAds hides AdPopups[0] before the video.
    bool _hidePopupOnPlay = true;
    // The AdPopups element shown when no video is ready.
    int _noVideoPopup = 0;
    // Panel1BtnClick runs the lock check at once instead of 0.05 s later.
    bool _checkLocksAtOnce = false;
    // RewardUnlock ends with a burst of 50 particles from DropPart where it stands.
    bool _burstAfterUnlock = false;
    // Panel1BtnClick only plays the click and shows the panel: the slots keep their authored
    // names and pictures, PanelID stays 0 and no lock check runs.
    bool _fixedPanel = false;

    static SettingsManager& Sounds();

private:
    // Covers slot `id` with RewardButtons[id] and makes `obj` inert (checked by the caller).
    void LockItem(platform::SceneObject& obj, int id);
    // The unlock of the reward button pressed last; nothing without one.
    void RewardUnlock();
    // The accepted drop at `at` (steps 1-4), everything checked first.
    void Decorate(const platform::Vec3& at);
    // Where category `category`'s decoration `place` lands for a drop at `at`.
    platform::Vec3 Landing(const platform::SceneObject& place, int category, const platform::Vec3& at) const;
    // Keeps the dish under MainContent as the look of this board's level.
    void KeepLook(const platform::SceneObject& place);

    // --- Working state ---------------------------------------------------------------------------
    int PanelID = 0;                                       // the open category
    station_kit::PickUpDrag _drag{"slot"};                 // the slot being dragged and its item number
    platform::Ref<platform::SceneObject> curRewardButton;  // the reward button pressed last
    bool isVideoAdAvailable = false;                       // cleared after each unlock; not read
    std::vector<platform::Vec3> Rewpos;                    // per slot: where its reward button went
    std::vector<int> _locked;                              // lock check: slots to cover (reused)
    std::vector<platform::Vec3> _placeHome;                // per category: its authored place
};

PLATFORM_EXTERN_CLASS(Decorations);
