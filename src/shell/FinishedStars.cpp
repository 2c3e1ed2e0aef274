/*
 * Brings the stars on the menu's buttons in line with the stored finished flags. Reload walks the
 * MenuManager's button list, which must be filled by then; it runs from OnStart and can be called
 * again whenever the store changes.
 */
#include "shell/FinishedStars.h"

#include "platform/components/Image.h"
#include "platform/components/UiRect.h"
#include "platform/engine/Engine.h"
#include "shell/LevelComplete.h"
#include "shell/MenuManager.h"

void FinishedStars::Reload() {
    const auto* menu = Object().GetComponent<MenuManager>();
    if (menu == nullptr) return;
    platform::Engine& engine = GetEngine();
    const platform::Sprite* star = engine.GetResources().FindSprite(sprite);
    for (size_t i = 0; i < menu->levelBtns.size(); ++i) {
        platform::Button* button = menu->levelBtns[i].Get();
        if (button == nullptr) continue;
        // FinishedKey counts levels from 1, the list from 0: button 2 asks for level 3.
        const bool finished = engine.Prefs().GetInt(LevelComplete::FinishedKey(static_cast<int>(i) + 1), 0) == 1;
        platform::SceneObject* mark = button->Object().FindChild("Finished");
        // A star is made only for a finished level without one; later calls switch that same child
        // on or off.
        if (mark == nullptr && finished) {
            mark = &engine.CreateObject("Finished", &button->Object());
            mark->SetLocalPosition({offset.x, offset.y, 0});
            mark->AddComponent<platform::UiRect>()->size = {size, size};
            auto* image = mark->AddComponent<platform::Image>();
            image->sprite = star;
            // Keeps the star out of pointer hits, so it does not cover part of the button.
            image->raycastTarget = false;
        }
        if (mark != nullptr) mark->SetActive(finished);
    }
}

void FinishedStars::Bind(platform::ClassBuilder<FinishedStars>& b) {
    b.Field("sprite", &FinishedStars::sprite);
    b.Field("offset", &FinishedStars::offset);
    b.Field("size", &FinishedStars::size);
}

PLATFORM_COMPILE_CLASS(FinishedStars);
