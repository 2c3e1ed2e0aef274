/*
 * Records labels and buttons as commands and tells the caller at once whether a button was
 * pressed. Presses and clicks gather between passes; BeginPass moves them to the active lists,
 * Button uses them up, and EndPass drops what is left.
 */
#include "platform/gui/Gui.h"

#include <algorithm>

namespace platform {

void Gui::Label(const GuiRect& rect, std::string_view text, const GuiStyle& style) {
    _commands.push_back(Command{Command::Kind::Label, rect, std::string(text), style});
}

bool Gui::Button(const GuiRect& rect, std::string_view label, const GuiStyle& style) {
    _commands.push_back(Command{Command::Kind::Button, rect, std::string(label), style});
    auto it = std::find(_activeLabels.begin(), _activeLabels.end(), label);
    if (it != _activeLabels.end()) {
        _activeLabels.erase(it);
        return true;
    }
    // Edges count as inside. The first button hit takes the click, so where two overlap, the one
    // drawn earlier wins.
    for (auto c = _activeClicks.begin(); c != _activeClicks.end(); ++c) {
        if (c->x >= rect.x && c->x <= rect.x + rect.width && c->y >= rect.y && c->y <= rect.y + rect.height) {
            _activeClicks.erase(c);
            return true;
        }
    }
    return false;
}

void Gui::Click(float x, float y) { _clicks.push_back({x, y}); }

void Gui::BeginPass() {
    _commands.clear();
    _activeLabels = std::move(_pressedLabels);
    _pressedLabels.clear();
    // Input arriving during the pass lands in _clicks and waits for the next one.
    _activeClicks = std::move(_clicks);
    _clicks.clear();
}

void Gui::EndPass() {
    _activeLabels.clear();
    _activeClicks.clear();
}

std::vector<std::string> Gui::ButtonLabels() const {
    std::vector<std::string> labels;
    for (auto& c : _commands)
        if (c.kind == Command::Kind::Button) labels.push_back(c.text);
    return labels;
}

}  // namespace platform
