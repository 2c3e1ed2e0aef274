// DishFriend: the payoff of a done screen. A friendly animal walks in beside the finished
// dish, eats it with a munching sound, and jumps for joy; then the screen's stars appear.
//
// The animals and the replay button come from one object template (`friendTemplate`,
// "Done/Friend": children "Animal/Bear", "Animal/Bunny", "Animal/Cat", each with an animator
// whose states are "FriendWalkIn", "FriendEat" and "FriendHappy", and "Replay", a button with
// a ReplayLevel). The level's row of the level table names the animal ("friend").
//
// A done screen takes it with one object:
//   {"name": "Friend", "components": [{"class": "DishFriend", "dish": "Canvas/Cake",
//     "stars": ["Canvas/StarLeft", "Canvas/StarMiddle", "Canvas/StarRight"]}]}
// The stars are hidden from the start (so their own pop-in plays when they appear).
//
// The dish is the child's: at the start it takes the row's done picture and the toppings the
// child left on the board (DishLook), fitted into the dish's rectangle; the toppings are its
// children, so they are eaten with it. With no look kept (or a damaged one) the plain dish.
#pragma once

#include <array>
#include <string>

#include "helpers/ExtensionMethods.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class DishFriend : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<DishFriend>& b);

    enum class Phase { Waiting, Walking, Eating, Happy };
    // The animals of the template, children "Animal/<name>"; a level's row names one.
    static constexpr std::array<const char*, 3> kFriends{"Bear", "Bunny", "Cat"};

    platform::Ref<platform::SceneObject> dish;    // the finished dish; eaten up
    ObjectArray stars;                            // shown when the friend is happy
    std::string friendTemplate = "Done/Friend";   // the animals and the replay button
    platform::Ref<platform::SceneObject> canvas;  // parent of the copy; the scene root when empty
    int level = 0;                                // 0: the level of the scene's LevelComplete
    float walkSeconds = 1.2f;
    float eatSeconds = 1.6f;
    std::string eatClip = "munch";
    std::string happyClip = "friend_happy";
    std::string cheerClip = "cheer";  // with the stars, after the friend's happy sound
    // Seconds from the happy sound to the cheer: one after the other, so the two do not pile up.
    float cheerAfterSeconds = 0.7f;

    Phase Current() const { return _phase; }
    // The animal that came (null before the start or when the template is missing).
    platform::SceneObject* Friend() const { return _animal.Get(); }
    // The level this screen finishes, counted from 1.
    int LevelNumber() const;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void Enter(Phase phase);
    // The dish of level `n` as the child left it on the board.
    void ShowTheChildsDish(int n);

    Phase _phase = Phase::Waiting;
    float _elapsed = 0;
    bool _cheerDue = false;  // the cheer waits for the happy sound
    platform::Ref<platform::SceneObject> _copy, _animal;
    platform::Vec3 _dishScale;
};

// ReplayLevel: on its button's click, plays the level again from its first screen: unlocks
// what the done screen unlocks (the scene's LevelComplete), sets the level the router reads
// and loads "Level" through the scene's switcher.
class ReplayLevel : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<ReplayLevel>& b);
    int level = 0;  // counted from 1; 0: the level last chosen in the menu

    void OnButtonClick() override;
};

PLATFORM_EXTERN_CLASS(DishFriend);
PLATFORM_EXTERN_CLASS(ReplayLevel);
