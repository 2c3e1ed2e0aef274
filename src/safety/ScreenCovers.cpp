/*
 * Keeps one list of cover panels for the whole run and answers whether one of them is showing now.
 */
#include "safety/ScreenCovers.h"

#include <algorithm>

platform::RunStatic<std::vector<platform::Ref<platform::SceneObject>>> ScreenCovers::_panels;

void ScreenCovers::Add(platform::SceneObject* panel) {
    if (panel == nullptr) return;
    auto& panels = _panels.Get();
    // Dropping dead references here keeps the list from growing as panels come and go.
    std::erase_if(panels, [](const auto& p) { return p.Get() == nullptr; });
    if (std::none_of(panels.begin(), panels.end(), [panel](const auto& p) { return p.Get() == panel; }))
        panels.emplace_back(panel);
}

bool ScreenCovers::AnyShown() {
    for (const auto& p : _panels.Get())
        if (const platform::SceneObject* panel = p.Get(); panel != nullptr && panel->ActiveInHierarchy()) return true;
    return false;
}
