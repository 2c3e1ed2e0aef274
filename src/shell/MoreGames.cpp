/*
 * Opens the developer page from two components that each hold their own address and share one
 * function. A click ends early on an empty address; otherwise the parental gate is asked, and
 * LinkOut is called only from the callback handed to it.
 */
#include "shell/MoreGames.h"

#include "platform/components/Widgets.h"
#include "platform/core/DebugLog.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "safety/LinkOut.h"
#include "safety/ParentalGate.h"

void more_games::OpenDeveloperPage(const std::string& page) {
    if (page.empty()) {
        platform::Log("More games: no developer page is set; nothing opens");
        return;
    }
    // The lambda copies the address, so it does not depend on the caller's string if the gate
    // answers later.
    ParentalGate::Ask([page] { LinkOut::Leave(page); }, "the maker's page");
}

void MoreGamesManager::MoreBtnClickFun() { more_games::OpenDeveloperPage(developerPage); }

void MoreGamesBtn::OnButtonClick() {
    // Button::Click() called from code reaches here too; only a button that takes clicks opens.
    auto* button = Object().GetComponent<platform::Button>();
    // A missing Button is treated like a disabled one, so the click is dropped quietly.
    if (button == nullptr || !button->IsInteractable()) return;
    more_games::OpenDeveloperPage(developerPage);
}

void MoreGamesManager::Bind(platform::ClassBuilder<MoreGamesManager>& b) {
    b.Field("developerPage", &MoreGamesManager::developerPage);
    b.Method("MoreBtnClickFun", &MoreGamesManager::MoreBtnClickFun);
}

void MoreGamesBtn::Bind(platform::ClassBuilder<MoreGamesBtn>& b) {
    b.Field("developerPage", &MoreGamesBtn::developerPage);
}

PLATFORM_COMPILE_CLASS(MoreGamesManager);
PLATFORM_COMPILE_CLASS(MoreGamesBtn);
