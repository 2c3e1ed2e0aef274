// LevelButtons: the menu's level buttons, one per row of the level table, made from one
// template when the menu is created (before the menu's own start applies the unlocks). Button
// n is named "Level<n>" under `parent`, shows its row's menu picture fitted into `faceBox`
// and its number, and on a click calls `clickMethod` on `clickTarget` (the click sound), then
// LoadLevel(n) of the MenuManager on the same object, which lists it in its levelBtns. Each
// button starts locked except level 1; the menu unlocks the rest.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class LevelButtons : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<LevelButtons>& b);

    // An object with a Button, and children "Face/Dish" (an Image) and "Face/Number" (a Text).
    std::string buttonTemplate = "Menu/LevelButton";
    platform::Ref<platform::SceneObject> parent;
    platform::Vec2 faceBox{1.12f, 0.78f};
    platform::Ref<platform::SceneObject> clickTarget;
    std::string clickMethod = "BtnClickSnd";

    void OnCreate() override;
};

PLATFORM_EXTERN_CLASS(LevelButtons);
