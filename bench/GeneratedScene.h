// The generated scene file the scene benches read: about 200 KB, menu-like.
#pragma once

#include <string>

namespace kitchen_bench {

// A menu-like scene: panels of items, each with a rectangle, an image and, for some, a
// button, a label, a slider with references or pointer bindings.
inline std::string GenerateScene(int panels, int itemsPerPanel) {
    std::string s = "{ \"objects\": [\n";
    s +=
        R"(  { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [ { "class": "Camera", "orthographicSize": 5 } ] },)"
        "\n";
    s += R"(  { "name": "Canvas", "components": [ { "class": "UiRect", "size": [16, 9] } ], "children": [)"
         "\n";
    // With zero panels the loop adds nothing and the children array stays empty, which is still
    // valid JSON.
    for (int p = 0; p < panels; ++p) {
        std::string panel = "Panel" + std::to_string(p);
        s += "    { \"name\": \"" + panel + "\", \"active\": " + (p == 0 ? "true" : "false") +
             ", \"components\": [ { \"class\": \"ViewGroup\", \"alpha\": 1, \"blocksPointer\": true } ], \"children\": "
             "[\n";
        for (int i = 0; i < itemsPerPanel; ++i) {
            // Item names restart in every panel, so the references below spell out the whole path,
            // such as Canvas/Panel3/Item2.
            std::string item = "Item" + std::to_string(i);
            // Ten items to a row, with the decimal joined on as text: item 23 gets x "3.2" and,
            // below, y "2.25".
            std::string x = std::to_string(i % 10) + "." + std::to_string(i % 7);
            s += "      { \"name\": \"" + item + "\", \"tag\": \"Item\", \"position\": [" + x + ", " +
                 std::to_string(i / 10) + ".25, 0], \"scale\": [1, 1, 1], \"components\": [\n";
            s += R"(        { "class": "UiRect", "size": [1.2, 0.8], "pivot": [0.5, 0.5] },)"
                 "\n";
            // Left without a comma or line end, because whichever case runs next starts with its
            // own.
            s += R"(        { "class": "Image", "sprite": "bowl", "color": [1, 0.9, 0.8, 1], "fillAmount": 1 })";
            // Exactly one more component per item, cycling by index, so items 0, 4 and 8 get the
            // Button.
            switch (i % 4) {
                case 0:
                    s += ",\n        { \"class\": \"Button\", \"onClick\": [ { \"target\": \"Canvas/" + panel +
                         "\", \"method\": \"SetActive\", \"arg\": false } ] }";
                    break;
                case 1:
                    s += ",\n        { \"class\": \"Text\", \"text\": \"Item number " + std::to_string(i) +
                         "\", \"fontSize\": 0.4, \"color\": \"#202020ff\", \"alignment\": \"left\" }";
                    break;
                case 2:
                    // The fill reference names the slider's own item, which already carries the
                    // Image written above.
                    s += ",\n        { \"class\": \"Slider\", \"minValue\": 0, \"maxValue\": 1, \"value\": 0.5, "
                         "\"fill\": \"Canvas/" +
                         panel + "/" + item + "\", \"handle\": null, \"onValueChanged\": [ { \"target\": \"Canvas/" +
                         panel + "/Item0\", \"method\": \"SetNativeSize\" } ] }";
                    break;
                default:
                    // First reached at item 3, so the Item2 it names is already written in this
                    // panel, and 2 % 4 makes that one a Slider.
                    s += ",\n        { \"class\": \"PointerEvents\", \"onBeginDrag\": [ { \"target\": \"Canvas/" +
                         panel +
                         "/Item2\", \"method\": \"SetValue\", \"arg\": 0.25 } ], \"onDrag\": [ { \"target\": "
                         "\"Canvas/" +
                         panel + "/Item2\", \"method\": \"SetValue\" } ] }";
            }
            s += "\n      ] }";
            // JSON allows no comma after the last element: with 40 items, item 39 gets only the
            // line end.
            s += i + 1 < itemsPerPanel ? ",\n" : "\n";
        }
        s += p + 1 < panels ? "    ] },\n" : "    ] }\n";
    }
    // Closes the Canvas children and the Canvas, then the objects array and the root.
    s += "  ] }\n] }\n";
    return s;
}

}  // namespace kitchen_bench
