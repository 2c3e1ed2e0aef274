// MenuPages: the level menu in pages. The MenuManager on the same object keeps its level
// buttons and its unlock rule; this lays the buttons out `slots.size()` to a page (button i
// at slot i % page size), shows one page at a time and the arrow buttons that lead to the
// pages before and after it. The menu opens on the page of the newest unlocked level.
//
// With `evenPages` on, the levels are spread evenly over as few pages as the slots allow (13
// levels on six slots: pages of 5, 4 and 4, never a lone button), and the buttons of a page
// are laid out on the slots' rows as evenly as they go, each row's buttons centred at the
// slots' spacing.
//
// A level without a playable row in the level table, or whose first screen is not in the build
// list, is "coming soon": its button shows `soonText` under its picture, is dimmed and cannot
// be opened, even when the level is unlocked.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class MenuPages : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<MenuPages>& b);

    std::vector<platform::Vec3> slots;  // local positions of one page's buttons
    platform::Ref<platform::SceneObject> prevBtn, nextBtn;
    std::string soonText = "coming soon";
    bool evenPages = false;

    int Page() const { return _page; }
    int PageCount() const;
    // The page that shows level button `index` (counted from 0).
    int PageOf(size_t index) const;
    // Whether level `levelNo` (counted from 1) has its screens in the game.
    bool Shipped(int levelNo) const;

    void NextPage();
    void PrevPage();
    // Shows page `page` (clamped to the pages there are).
    void ShowPage(int page);
    // After the menu's unlocks were applied again (the store was cleared): a level that is
    // not shipped is closed again, whatever state its button was put back into.
    void Reapply() { MarkComingSoon(); }

    void OnStart() override;
    void OnUpdate() override;

private:
    void MarkComingSoon();
    // Each page's first button and count.
    struct Span {
        size_t first, count;
    };
    std::vector<Span> Pages() const;
    // Where the buttons of a page of `count` go (evenPages).
    std::vector<platform::Vec3> EvenLayout(size_t count) const;

    int _page = 0;
    bool _marked = false;
};

PLATFORM_EXTERN_CLASS(MenuPages);
