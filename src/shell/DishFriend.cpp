/*
 * Plays a done screen as a chain of phases. OnStart dresses the dish, copies the template and
 * picks the animal; Enter starts what belongs to a phase, and OnUpdate counts the time and moves
 * from Walking to Eating to Happy. Without a template copy the chain goes straight to Happy.
 * ReplayLevel is the click handler on the copy's replay button, and OnStart hands it the level
 * number.
 */
#include "shell/DishFriend.h"

#include <algorithm>
#include <array>

#include "audio/SettingsManager.h"
#include "platform/components/Animator.h"
#include "platform/components/Image.h"
#include "platform/components/UiRect.h"
#include "platform/engine/Engine.h"
#include "shell/DishLook.h"
#include "shell/LevelComplete.h"
#include "shell/LevelTable.h"
#include "shell/MenuManager.h"
#include "shell/SwitchScene.h"
#include "shell/TouchAnswer.h"

using platform::SceneObject;

// A level set on the component wins, then the scene's LevelComplete, then the menu's choice.
// LevelComplete names the level after this one, so a nextLevel of 5 means level 4; 1 or less
// counts as not set.
int DishFriend::LevelNumber() const {
    if (level > 0) return level;
    if (const auto* complete = GetEngine().FindComponent<LevelComplete>(platform::Include::Inactive);
        complete != nullptr && complete->nextLevel > 1)
        return complete->nextLevel - 1;
    return MenuManager::LevelNo.Get();
}

void DishFriend::OnCreate() {
    // Before the stars' own start: their pop-in plays when they appear.
    for (auto& star : stars)
        if (SceneObject* s = star.Get()) s->SetActive(false);
}

void DishFriend::ShowTheChildsDish(int n) {
    SceneObject* d = dish.Get();
    const LevelRow* row = LevelTable::Current->Find(n);
    if (d == nullptr || row == nullptr) return;
    platform::Engine& engine = GetEngine();
    // The dish's picture: its own image, else that of its first child with one.
    for (int i = 0; d->GetComponent<platform::Image>() == nullptr && i < d->ChildCount(); ++i)
        if (SceneObject* child = d->Child(i); child->GetComponent<platform::Image>() != nullptr) d = child;
    auto* image = d->GetComponent<platform::Image>();
    const platform::Sprite* sprite = engine.GetResources().FindSprite(row->pictures.done);
    if (image == nullptr || sprite == nullptr) return;  // reported with the table at start-up
    image->sprite = sprite;
    // Taken before Dress changes the rectangle, so the dish is fitted into the size the scene gave
    // it.
    const platform::Vec2 box = image->Size();
    if (auto look = DishLook::Load(engine, n)) {
        look->Dress(engine, *d, box);
        return;
    }
    // The plain dish, in its own shape.
    DishLook{sprite->size, {}}.Dress(engine, *d, box);
}

void DishFriend::OnStart() {
    ShowTheChildsDish(LevelNumber());
    SceneObject* copy = GetEngine().Instantiate(friendTemplate, canvas.Get());
    if (copy == nullptr) {  // no template: the screen shows its stars as before
        // With no animal the dish stays visible, and the cheer and the stars come at once.
        Enter(Phase::Happy);
        return;
    }
    _copy = copy;
    const int n = LevelNumber();
    // The level's row names its friend; a level outside the table gets the first animal.
    const LevelRow* row = LevelTable::Current->Find(n);
    const std::string wanted = row != nullptr ? row->friendName : kFriends[0];
    // Goes through all the names, because the animals that are not wanted must be switched off
    // too.
    for (const char* name : kFriends)
        if (SceneObject* animal = copy->FindChild(std::string("Animal/") + name)) {
            animal->SetActive(wanted == name);
            if (wanted == name) _animal = animal;
        }
    // Only reported: the phases still run on time, without the animal's animations, so the stars
    // appear all the same.
    if (_animal.Get() == nullptr)
        GetEngine().ReportError(
            "DishFriend on '" + Object().Name() + "'",
            "level " + std::to_string(n) + "'s friend \"" + wanted + "\" is not in " + friendTemplate);
    if (SceneObject* replay = copy->FindChild("Replay"))
        if (auto* r = replay->GetComponent<ReplayLevel>()) r->level = n;
    Enter(Phase::Walking);
}

void DishFriend::Enter(Phase phase) {
    _phase = phase;
    // Each phase counts from its own start, so walkSeconds and eatSeconds are lengths, not points
    // in time.
    _elapsed = 0;
    GetEngine().RequestFrame();
    SceneObject* animal = _animal.Get();
    auto* animator = animal != nullptr ? animal->GetComponent<platform::Animator>() : nullptr;
    switch (phase) {
        case Phase::Waiting:
            break;
        case Phase::Walking:
            if (animator != nullptr) animator->Play("FriendWalkIn");
            break;
        case Phase::Eating:
            if (animator != nullptr) animator->Play("FriendEat");
            PlayEffectClip(eatClip);
            // The dish's own pop-in would hold its scale; the bites take over.
            if (SceneObject* d = dish.Get()) {
                if (auto* own = d->GetComponent<platform::Animator>()) own->SetEnabled(false);
                // Kept as the base for every bite; scaling the current size instead would multiply
                // the steps together.
                _dishScale = d->LocalScale();
            }
            break;
        case Phase::Happy:
            if (animator != nullptr) animator->Play("FriendHappy");
            if (SceneObject* d = dish.Get(); d != nullptr && animal != nullptr) d->SetActive(false);
            if (animal != nullptr) PlayEffectClip(happyClip);
            // The cheer waits only when a happy sound was started before it; with no animal or no
            // delay it plays right away.
            _cheerDue = animal != nullptr && cheerAfterSeconds > 0;
            if (!_cheerDue) PlayEffectClip(cheerClip);
            for (auto& star : stars)
                if (SceneObject* s = star.Get()) s->SetActive(true);
            break;
    }
}

void DishFriend::OnUpdate() {
    // Once the cheer has played, no more frames are requested and the screen can come to rest.
    if (_phase == Phase::Waiting || (_phase == Phase::Happy && !_cheerDue)) return;
    GetEngine().RequestFrame();
    _elapsed += GetEngine().DeltaTime();
    if (_phase == Phase::Happy) {
        if (_elapsed < cheerAfterSeconds) return;
        // Cleared before the clip starts, so the cheer plays once.
        _cheerDue = false;
        PlayEffectClip(cheerClip);
        return;
    }
    if (_phase == Phase::Walking && _elapsed >= walkSeconds) {
        Enter(Phase::Eating);
        return;
    }
    if (_phase != Phase::Eating) return;
    // The dish gets smaller bite by bite: four steps over the meal.
    if (SceneObject* d = dish.Get()) {
        // With 1.6 s for the meal, each 0.4 s takes a quarter: at 1.0 s `eaten` is 0.625, which
        // makes two whole bites and leaves half the dish. The cap at 1 keeps a late frame from
        // giving a negative scale.
        const float eaten = std::min(1.0f, _elapsed / eatSeconds);
        const float left = 1.0f - 0.25f * static_cast<float>(static_cast<int>(eaten * 4));
        d->SetLocalScale(_dishScale * left);
    }
    // Comes after the scaling, so the last bite has brought the dish to zero before Happy begins.
    if (_elapsed >= eatSeconds) Enter(Phase::Happy);
}

void ReplayLevel::OnButtonClick() {
    platform::Engine& engine = GetEngine();
    if (auto* settings = SettingsManager::Instance.Get().Get()) settings->BtnClickSnd();
    if (auto* complete = engine.FindComponent<LevelComplete>(platform::Include::Inactive)) complete->CompleteLevel();
    // Set after CompleteLevel and before the load, so this level is the one in place when "Level"
    // starts; at 0 the menu's choice stands.
    if (level > 0) MenuManager::LevelNo = level;
    // The switcher is preferred, and the engine loads the scene directly when none is found.
    if (auto* switcher = engine.FindComponent<SwitchScene>())
        switcher->LoadLevel("Level");
    else
        engine.LoadScene("Level");
}

void DishFriend::Bind(platform::ClassBuilder<DishFriend>& b) {
    b.Field("dish", &DishFriend::dish);
    b.Field("stars", &DishFriend::stars);
    b.Field("friendTemplate", &DishFriend::friendTemplate);
    b.Field("canvas", &DishFriend::canvas);
    b.Field("level", &DishFriend::level);
    b.Field("walkSeconds", &DishFriend::walkSeconds);
    b.Field("eatSeconds", &DishFriend::eatSeconds);
    b.Field("eatClip", &DishFriend::eatClip);
    b.Field("happyClip", &DishFriend::happyClip);
    b.Field("cheerClip", &DishFriend::cheerClip);
    b.Field("cheerAfterSeconds", &DishFriend::cheerAfterSeconds);
}

void ReplayLevel::Bind(platform::ClassBuilder<ReplayLevel>& b) { b.Field("level", &ReplayLevel::level); }

PLATFORM_COMPILE_CLASS(DishFriend);
PLATFORM_COMPILE_CLASS(ReplayLevel);
