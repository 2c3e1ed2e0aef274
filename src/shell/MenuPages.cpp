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

int MenuPages::PageCount() const {
    const size_t per = std::max<size_t>(slots.size(), 1);
    const size_t buttons = Menu(*this).levelBtns.size();
    return static_cast<int>(std::max<size_t>((buttons + per - 1) / per, 1));
}

bool MenuPages::Shipped(int levelNo) const {
    const LevelTable& table = LevelTable::Current;
    return table.Playable(levelNo) && GetEngine().Scenes().IndexOf(table.Find(levelNo)->FirstScreen()) >= 0;
}

void MenuPages::NextPage() { ShowPage(_page + 1); }
void MenuPages::PrevPage() { ShowPage(_page - 1); }

void MenuPages::ShowPage(int page) {
    const MenuManager& menu = Menu(*this);
    _page = std::clamp(page, 0, PageCount() - 1);
    const size_t per = std::max<size_t>(slots.size(), 1);
    for (size_t i = 0; i < menu.levelBtns.size(); ++i) {
        platform::Button* button = menu.levelBtns[i].Get();
        if (button == nullptr) continue;
        platform::SceneObject& obj = button->Object();
        if (!slots.empty()) obj.SetLocalPosition(slots[i % per]);
        obj.SetActive(static_cast<int>(i / per) == _page);
    }
    if (platform::SceneObject* prev = prevBtn.Get()) prev->SetActive(_page > 0);
    if (platform::SceneObject* next = nextBtn.Get()) next->SetActive(_page + 1 < PageCount());
}

// Opens on the page of the newest unlocked level, where the child goes on playing.
void MenuPages::OnStart() {
    const size_t per = std::max<size_t>(slots.size(), 1);
    const size_t buttons = Menu(*this).levelBtns.size();
    size_t newest = 0;
    for (size_t i = 1; i < buttons; ++i)
        if (GetEngine().Prefs().GetInt(PrefKeys::LevelUnlocked(static_cast<int32_t>(i)), 0) == 1) newest = i;
    ShowPage(static_cast<int>(newest / per));
}

// After every start hook (the menu's unlocks included): a level that is not shipped cannot be
// opened, whatever its unlock says.
void MenuPages::OnUpdate() {
    if (_marked) return;
    _marked = true;
    MarkComingSoon();
}

void MenuPages::MarkComingSoon() {
    const MenuManager& menu = Menu(*this);
    for (size_t i = 0; i < menu.levelBtns.size(); ++i) {
        platform::Button* button = menu.levelBtns[i].Get();
        if (button == nullptr || Shipped(static_cast<int>(i) + 1)) continue;
        button->interactable = false;
        platform::SceneObject& obj = button->Object();
        if (auto* image = obj.GetComponent<platform::Image>()) image->color.a = kSoonAlpha;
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
    b.Method("NextPage", &MenuPages::NextPage);
    b.Method("PrevPage", &MenuPages::PrevPage);
}

PLATFORM_COMPILE_CLASS(MenuPages);
