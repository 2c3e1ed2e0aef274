// The link to the maker's other games: the developer page in the app store. Both widgets ask
// the parental gate first, so a child's tap never leaves the game; a grown-up who passes it
// gets the page.
//
// MoreGamesManager.MoreBtnClickFun is bound to a button's onClick. MoreGamesBtn sits on a
// Button and reacts to its clicks; a button that does not take clicks (not interactable)
// opens nothing.
#pragma once

#include "platform/core/Component.h"

namespace more_games {
// The maker's developer page in the app store.
inline constexpr const char* kDeveloperPage = "https://play.google.com/store/apps/developer?id=Brindle+Kitchen";
// Asks the run's parental gate and opens the page after a pass.
void OpenDeveloperPage();
}  // namespace more_games

class MoreGamesManager : public platform::Component {
public:
    template <class Self>
    static void Bind(platform::ClassBuilder<Self>& b) {
        b.Method("MoreBtnClickFun", &MoreGamesManager::MoreBtnClickFun);
    }

    void MoreBtnClickFun();
};

class MoreGamesBtn : public platform::Component {
public:
    void OnButtonClick() override;
};
