#include "shell/MoreGames.h"

#include "platform/components/Widgets.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "safety/ParentalGate.h"

void more_games::OpenDeveloperPage() {
    ParentalGate::Ask(
        [] {
            if (auto* engine = platform::Engine::Current()) engine->OpenUrl(kDeveloperPage);
        },
        "the maker's page");
}

void MoreGamesManager::MoreBtnClickFun() { more_games::OpenDeveloperPage(); }

void MoreGamesBtn::OnButtonClick() {
    // Button::Click() called from code reaches here too; only a button that takes clicks opens.
    auto* button = Object().GetComponent<platform::Button>();
    if (button == nullptr || !button->IsInteractable()) return;
    more_games::OpenDeveloperPage();
}
