/*
 * Spreads the menu's level buttons over pages and shows one page at a time by moving the buttons
 * and switching their objects on or off. Pages works out which run of buttons each page holds;
 * PageCount, PageOf and ShowPage all build on it, and it is computed anew on each call, so it
 * follows the current button list. OnStart opens a page, and the first OnUpdate marks the levels
 * that cannot be played. The MenuManager has to be on the same object.
 */
#include "shell/MenuPages.h"

#include <algorithm>
#include <string>

#include "platform/components/Image.h"
#include "platform/components/Widgets.h"
#include "platform/engine/Engine.h"
#include "safety/PrefKeys.h"
#include "shell/LevelTable.h"
#include "shell/MenuManager.h"

namespace {

constexpr float kSoonAlpha = 0.55f;
constexpr float kSoonTextHeight = 0.26f;
constexpr float kSoonTextBelow = 0.62f;  // below the button centre, over its lower edge

const MenuManager& Menu(const platform::Component& c) {
    return *platform::Require(c.Object().GetComponent<MenuManager>(), "MenuManager on '" + c.Object().Name() + "'");
}

}  // namespace

// With 13 buttons and 6 slots there are (13 + 5) / 6 = 3 pages. Filled in order they hold 6, 6 and
// 1 buttons; with `evenPages` they hold 5, 4 and 4, as 13 / 3 is 4 with one left over. The spans
// follow each other without gaps.
std::vector<MenuPages::Span> MenuPages::Pages() const {
    // Without slots each page holds one button, which also avoids a division by zero.
    const size_t per = std::max<size_t>(slots.size(), 1);
    const size_t buttons = Menu(*this).levelBtns.size();
    // An empty menu still has one empty page, so ShowPage can index the list.
    const size_t pages = std::max<size_t>((buttons + per - 1) / per, 1);
    std::vector<Span> spans;
    size_t first = 0;
    for (size_t p = 0; p < pages; ++p) {
        // Even pages: the first `buttons % pages` pages take one more.
        const size_t count = evenPages ? buttons / pages + (p < buttons % pages ? 1 : 0)
                                       : std::min(per, buttons - std::min(buttons, first));
        spans.push_back({first, count});
        first += count;
    }
    return spans;
}

int MenuPages::PageCount() const { return static_cast<int>(Pages().size()); }

// An index beyond the last button gives the last page.
int MenuPages::PageOf(size_t index) const {
    const std::vector<Span> pages = Pages();
    for (size_t p = 0; p < pages.size(); ++p)
        if (index < pages[p].first + pages[p].count) return static_cast<int>(p);
    return static_cast<int>(pages.size()) - 1;
}

// Shares `count` buttons among the slot rows and centres each row. Take two rows with slots at x =
// -2, 0 and 2, and 5 buttons: the first row takes (5 + 1) / 2 = 3 at -2, 0 and 2, the second takes
// the other 2 at -1 and 1, keeping the spacing of 2.
std::vector<platform::Vec3> MenuPages::EvenLayout(size_t count) const {
    // The slots' rows, top first, in the order they are listed.
    std::vector<std::vector<platform::Vec3>> rows;
    for (const platform::Vec3& slot : slots) {
        // Compares y exactly, so slots meant as one row need the very same y; a slight difference
        // starts a new row.
        auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.front().y == slot.y; });
        if (row == rows.end())
            rows.push_back({slot});
        else
            row->push_back(slot);
    }
    std::vector<platform::Vec3> placed;
    size_t left = count;
    for (size_t r = 0; r < rows.size() && left > 0; ++r) {
        const size_t rowsLeft = rows.size() - r;
        // Rounding up gives the odd button to the upper row. A row never takes more than it has
        // slots, and what it cannot take is shared among the rows below.
        const size_t take = std::min(rows[r].size(), (left + rowsLeft - 1) / rowsLeft);
        // The slots of a row may be listed in any order, so its ends are searched for. The spacing
        // is the average over the row.
        float lo = rows[r].front().x, hi = lo;
        for (const platform::Vec3& s : rows[r]) {
            lo = std::min(lo, s.x);
            hi = std::max(hi, s.x);
        }
        const float spacing = rows[r].size() > 1 ? (hi - lo) / static_cast<float>(rows[r].size() - 1) : 0;
        const float middle = (lo + hi) / 2;
        for (size_t j = 0; j < take; ++j)
            placed.push_back({middle + spacing * (static_cast<float>(j) - static_cast<float>(take - 1) / 2),
                              rows[r].front().y, rows[r].front().z});
        left -= take;
    }
    return placed;
}

bool MenuPages::Shipped(int levelNo) const {
    const LevelTable& table = LevelTable::Current;
    // Playable comes first because it guarantees that Find returns a row. The scene is checked as
    // well, since a row added in code counts as playable without having been checked.
    return table.Playable(levelNo) && GetEngine().Scenes().IndexOf(table.Find(levelNo)->FirstScreen()) >= 0;
}

void MenuPages::NextPage() { ShowPage(_page + 1); }
void MenuPages::PrevPage() { ShowPage(_page - 1); }

void MenuPages::ShowPage(int page) {
    const MenuManager& menu = Menu(*this);
    const std::vector<Span> pages = Pages();
    // Asking for a page before the first or after the last stays at that end, so NextPage and
    // PrevPage need no check of their own.
    _page = std::clamp(page, 0, static_cast<int>(pages.size()) - 1);
    const size_t per = std::max<size_t>(slots.size(), 1);
    const Span shown = pages[static_cast<size_t>(_page)];
    const std::vector<platform::Vec3> even = evenPages ? EvenLayout(shown.count) : std::vector<platform::Vec3>{};
    for (size_t i = 0; i < menu.levelBtns.size(); ++i) {
        platform::Button* button = menu.levelBtns[i].Get();
        if (button == nullptr) continue;
        platform::SceneObject& obj = button->Object();
        const bool onPage = i >= shown.first && i < shown.first + shown.count;
        // Buttons for which EvenLayout returned no place, which is all of them when there are no
        // slots, keep their position.
        if (evenPages && onPage && i - shown.first < even.size())
            obj.SetLocalPosition(even[i - shown.first]);
        else if (!evenPages && !slots.empty())
            obj.SetLocalPosition(slots[i % per]);
        obj.SetActive(onPage);
    }
    // Both arrows are optional, and each is hidden when there is no page on its side.
    if (platform::SceneObject* prev = prevBtn.Get()) prev->SetActive(_page > 0);
    if (platform::SceneObject* next = nextBtn.Get()) next->SetActive(_page + 1 < PageCount());
}

// Opens on the page of the newest unlocked level, where the child goes on playing.
void MenuPages::OnStart() {
    const size_t buttons = Menu(*this).levelBtns.size();
    // Starts at the first level, which needs no stored unlock. The highest unlocked index wins
    // even if levels before it are locked. The store is read, not the buttons, so it does not
    // matter whether MenuManager has started yet.
    size_t newest = 0;
    for (size_t i = 1; i < buttons; ++i)
        if (GetEngine().Prefs().GetInt(PrefKeys::LevelUnlocked(static_cast<int32_t>(i)), 0) == 1) newest = i;
    ShowPage(PageOf(newest));
}

// After every start hook (the menu's unlocks included): a level that is not shipped cannot be
// opened, whatever its unlock says.
void MenuPages::OnUpdate() {
    // The work is done on the first update only.
    if (_marked) return;
    _marked = true;
    MarkComingSoon();
}

void MenuPages::MarkComingSoon() {
    const MenuManager& menu = Menu(*this);
    for (size_t i = 0; i < menu.levelBtns.size(); ++i) {
        platform::Button* button = menu.levelBtns[i].Get();
        if (button == nullptr || Shipped(static_cast<int>(i) + 1)) continue;
        // Switched off here, the button counts as locked for LockShake, which then answers a press
        // on it.
        button->interactable = false;
        platform::SceneObject& obj = button->Object();
        if (auto* image = obj.GetComponent<platform::Image>()) image->color.a = kSoonAlpha;
        // A child named "Soon" that is already there is kept as it is, so no second label is put
        // on top.
        if (obj.FindChild("Soon") != nullptr) continue;
        platform::SceneObject& label = GetEngine().CreateObject("Soon", &obj);
        label.SetLocalPosition({0, -kSoonTextBelow, 0});
        auto* text = label.AddComponent<platform::Text>();
        text->text = soonText;
        text->fontSize = kSoonTextHeight;
        text->color = {0.36f, 0.23f, 0.16f, 1};
    }
}

void MenuPages::Bind(platform::ClassBuilder<MenuPages>& b) {
    b.Field("slots", &MenuPages::slots);
    b.Field("prevBtn", &MenuPages::prevBtn);
    b.Field("nextBtn", &MenuPages::nextBtn);
    b.Field("soonText", &MenuPages::soonText);
    b.Field("evenPages", &MenuPages::evenPages);
    b.Method("NextPage", &MenuPages::NextPage);
    b.Method("PrevPage", &MenuPages::PrevPage);
}

PLATFORM_COMPILE_CLASS(MenuPages);
