// The link to the maker's other games: the developer page in the app store. Both widgets ask
// the parental gate first, so a child's tap never leaves the game; a grown-up who passes it
// gets the page.
//
// MoreGamesManager.MoreBtnClickFun is bound to a button's onClick. MoreGamesBtn sits on a
// Button and reacts to its clicks; a button that does not take clicks (not interactable)
// opens nothing. The page's address is a deployment value set in the scene (`developerPage`);
// without one nothing opens and the log says so.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace more_games {
// Asks the run's parental gate and opens `page` after a pass.
void OpenDeveloperPage(const std::string& page);
}  // namespace more_games

class MoreGamesManager : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<MoreGamesManager>& b);

    std::string developerPage;
    void MoreBtnClickFun();
};

class MoreGamesBtn : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<MoreGamesBtn>& b);

    std::string developerPage;
    void OnButtonClick() override;
};

PLATFORM_EXTERN_CLASS(MoreGamesManager);
PLATFORM_EXTERN_CLASS(MoreGamesBtn);
