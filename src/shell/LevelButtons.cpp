/*
 * Builds the menu's buttons from the level table. OnCreate copies the template once per row, wires
 * the clicks, fills in picture and number, and appends the button to the MenuManager's list. This
 * has to happen before anything walks that list, as FinishedStars does in its OnStart.
 */
#include "shell/LevelButtons.h"

#include <algorithm>

#include "platform/components/Image.h"
#include "platform/components/UiRect.h"
#include "platform/components/Widgets.h"
#include "platform/core/ContentError.h"
#include "platform/core/Resources.h"
#include "platform/engine/Engine.h"
#include "shell/LevelTable.h"
#include "shell/MenuManager.h"

namespace {

// Looks up a component on a child of the template copy. A missing child and a missing component
// end in the same Require, whose text names the path and the kind expected.
template <class T>
T& Part(platform::SceneObject& button, const char* path, const char* kind) {
    platform::SceneObject* obj = button.FindChild(path);
    T* part = obj != nullptr ? obj->GetComponent<T>() : nullptr;
    return *platform::Require(part, std::string("LevelButtons: ") + kind + " on " + path + " of the button template");
}

}  // namespace

void LevelButtons::OnCreate() {
    platform::Engine& engine = GetEngine();
    MenuManager& menu = *platform::Require(Object().GetComponent<MenuManager>(),
                                           "LevelButtons: a MenuManager on '" + Object().Name() + "'");
    for (const LevelRow& row : LevelTable::Current->Rows()) {
        const std::string name = "Level" + std::to_string(row.level);
        platform::SceneObject* copy = engine.Instantiate(buttonTemplate, parent.Get());
        if (copy == nullptr) throw platform::ContentError("LevelButtons: no button template '" + buttonTemplate + "'");
        copy->SetName(name);
        auto* button = platform::Require(copy->GetComponent<platform::Button>(),
                                         "LevelButtons: a Button on the template '" + buttonTemplate + "'");
        button->interactable = row.level == 1;
        if (clickTarget) button->onClick.Add(clickTarget.Get(), clickMethod);
        // Added after the click sound, so the sound is called before the level load; the row's
        // number travels along as the argument.
        button->onClick.Add(&Object(), "LoadLevel", platform::Value(row.level));

        auto& face = Part<platform::Image>(*copy, "Face/Dish", "an Image");
        face.sprite = engine.GetResources().FindSprite(row.pictures.menu);
        if (face.sprite != nullptr) {
            const platform::Vec2 size = face.sprite->size;
            // The smaller ratio keeps the whole picture inside the box without distortion. In the
            // default box of 1.12 by 0.78, a 2.24 by 1 sprite gets k = min(0.5, 0.78) = 0.5 and
            // becomes 1.12 by 0.5.
            const float k = std::min(faceBox.x / size.x, faceBox.y / size.y);
            if (auto* rect = face.Object().GetComponent<platform::UiRect>()) rect->size = {size.x * k, size.y * k};
        }
        Part<platform::Text>(*copy, "Face/Number", "a Text").text = std::to_string(row.level);
        // FinishedStars takes position i as level i + 1, so the rows must come in level order,
        // starting at 1.
        menu.levelBtns.push_back(button);
    }
}

void LevelButtons::Bind(platform::ClassBuilder<LevelButtons>& b) {
    b.Field("buttonTemplate", &LevelButtons::buttonTemplate);
    b.Field("parent", &LevelButtons::parent);
    b.Field("faceBox", &LevelButtons::faceBox);
    b.Field("clickTarget", &LevelButtons::clickTarget);
    b.Field("clickMethod", &LevelButtons::clickMethod);
}

PLATFORM_COMPILE_CLASS(LevelButtons);
