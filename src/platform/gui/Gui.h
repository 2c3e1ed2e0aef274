// Immediate-mode debug GUI: labels and buttons placed in screen pixels, with font size,
// alignment and text colour. Components draw it from OnGui (frame step 6); the window front
// end renders the recorded commands. Tests press a button by its label.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

struct GuiRect {
    float x = 0, y = 0, width = 0, height = 0;
};

enum class GuiAlign { UpperLeft, UpperCenter, MiddleLeft, MiddleCenter, LowerCenter, LowerRight };

struct GuiStyle {
    int fontSize = 14;
    GuiAlign alignment = GuiAlign::MiddleCenter;
    Color textColor{1, 1, 1, 1};
};

class Gui {
public:
    struct Command {
        enum class Kind { Label, Button } kind;
        GuiRect rect;
        std::string text;
        GuiStyle style;
    };

    void Label(const GuiRect& rect, std::string_view text, const GuiStyle& style = {});
    // Draws a button; true in the pass in which it was clicked (or pressed by PressButton).
    bool Button(const GuiRect& rect, std::string_view label, const GuiStyle& style = {});

    // Presses the button labelled `label` in the next GUI pass.
    void PressButton(std::string_view label) { _pressedLabels.emplace_back(label); }
    // A click at a screen point, tested against the buttons of the next GUI pass.
    void Click(float x, float y);

    float ScreenWidth() const { return _screen.x; }
    float ScreenHeight() const { return _screen.y; }
    void SetScreenSize(Vec2 size) { _screen = size; }

    // Frame protocol (engine): BeginPass clears the commands; EndPass drops unused presses.
    void BeginPass();
    void EndPass();
    const std::vector<Command>& Commands() const { return _commands; }
    // Labels of the buttons of the last pass.
    std::vector<std::string> ButtonLabels() const;

private:
    std::vector<Command> _commands;
    std::vector<std::string> _pressedLabels;
    std::vector<std::string> _activeLabels;
    std::vector<Vec2> _clicks, _activeClicks;
    Vec2 _screen{1280, 720};
};

}  // namespace platform
