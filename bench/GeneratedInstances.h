// A generated scene of template instances and the same scene written out, for the scene
// benches: panels of buttons, each with a label (a nested template), a position of its own and
// its label's text as an override. Both build the same objects with the same fields.
#pragma once

#include <string>

#include "platform/core/Resources.h"

namespace kitchen_bench {

inline void AddInstanceTemplates(platform::Resources& resources) {
    resources.AddTemplate("Bench/Label", R"({ "name": "Label", "position": [0, -0.9], "components": [
        { "class": "UiRect", "size": [1.4, 0.4] },
        { "class": "Text", "text": "", "fontSize": 0.3, "color": "#202020ff" } ] })");
    resources.AddTemplate("Bench/Button", R"({ "name": "Button", "components": [
        { "class": "UiRect", "size": [1.4, 1.4] },
        { "class": "Image", "sprite": "bowl" },
        { "class": "Button", "onClick": [ { "target": "Button", "method": "SetActive", "arg": false } ] } ],
      "children": [ { "template": "Bench/Label" } ] })");
}

// `instanced`: the buttons as instances of Bench/Button; else each written out in full.
inline std::string GenerateButtonPanels(int panels, int buttonsPerPanel, bool instanced) {
    std::string s = "{ \"objects\": [\n  { \"name\": \"Canvas\", \"children\": [\n";
    for (int p = 0; p < panels; ++p) {
        std::string panel = "Panel" + std::to_string(p);
        s += "    { \"name\": \"" + panel + "\", \"children\": [\n";
        for (int i = 0; i < buttonsPerPanel; ++i) {
            std::string name = "Item" + std::to_string(i), text = "Item number " + std::to_string(i);
            std::string position = "[" + std::to_string(i % 10) + ", " + std::to_string(i / 10) + "]";
            if (instanced) {
                s += "      { \"template\": \"Bench/Button\", \"name\": \"" + name + "\", \"position\": " + position +
                     ", \"set\": { \"Button/Label\": { \"components\": { \"Text\": { \"text\": \"" + text +
                     "\" } } } } }";
            } else {
                s += "      { \"name\": \"" + name + "\", \"position\": " + position + ", \"components\": [\n";
                s += "          { \"class\": \"UiRect\", \"size\": [1.4, 1.4] },\n";
                s += "          { \"class\": \"Image\", \"sprite\": \"bowl\" },\n";
                s += "          { \"class\": \"Button\", \"onClick\": [ { \"target\": \"Canvas/" + panel + "/" + name +
                     "\", \"method\": \"SetActive\", \"arg\": false } ] } ],\n";
                s += "        \"children\": [ { \"name\": \"Label\", \"position\": [0, -0.9], \"components\": [\n";
                s += "          { \"class\": \"UiRect\", \"size\": [1.4, 0.4] },\n";
                s += "          { \"class\": \"Text\", \"text\": \"" + text +
                     "\", \"fontSize\": 0.3, \"color\": \"#202020ff\" } ] } ] }";
            }
            s += i + 1 < buttonsPerPanel ? ",\n" : "\n";
        }
        s += p + 1 < panels ? "    ] },\n" : "    ] }\n";
    }
    s += "  ] }\n] }\n";
    return s;
}

}  // namespace kitchen_bench
