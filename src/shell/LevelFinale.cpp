#include "shell/LevelFinale.h"

#include <algorithm>

#include "platform/components/Image.h"
#include "platform/components/UiRect.h"
#include "platform/core/ContentError.h"
#include "platform/core/Resources.h"
#include "platform/engine/Engine.h"
#include "shell/DishFriend.h"
#include "shell/LevelTable.h"

void LevelFinale::OnCreate() {
    platform::Engine& engine = GetEngine();
    const auto* friendOfScreen = engine.FindComponent<DishFriend>(platform::Include::Inactive);
    const int own = friendOfScreen != nullptr ? friendOfScreen->LevelNumber() : 0;
    const int perRow = std::max(columns, 1);
    int cell = 0;
    for (const LevelRow& row : LevelTable::Current->Rows()) {
        if (row.level == own) continue;
        const platform::Sprite* sprite = engine.GetResources().FindSprite(row.pictures.finale);
        if (sprite == nullptr) continue;  // reported with the table at start-up
        platform::SceneObject& picture = engine.CreateObject(row.pictures.finale, &Object());
        picture.SetLocalPosition({firstCell.x + static_cast<float>(cell % perRow) * step.x,
                                  firstCell.y + static_cast<float>(cell / perRow) * step.y, 0});
        const float k = std::min(box.x / sprite->size.x, box.y / sprite->size.y);
        picture.AddComponent<platform::UiRect>()->size = {sprite->size.x * k, sprite->size.y * k};
        auto* image = picture.AddComponent<platform::Image>();
        image->sprite = sprite;
        image->raycastTarget = false;
        ++cell;
    }
}

void LevelFinale::Bind(platform::ClassBuilder<LevelFinale>& b) {
    b.Field("columns", &LevelFinale::columns);
    b.Field("firstCell", &LevelFinale::firstCell);
    b.Field("step", &LevelFinale::step);
    b.Field("box", &LevelFinale::box);
}

PLATFORM_COMPILE_CLASS(LevelFinale);
