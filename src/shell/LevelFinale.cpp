/*
 * Walks LevelTable::Current in level order and builds a picture object for each row other than the
 * screen's own dish, then lets DishLook dress it to fit `box`. It runs once, on creation, so the
 * table has to be loaded by then.
 */
#include "shell/LevelFinale.h"

#include <algorithm>

#include "platform/components/Image.h"
#include "platform/components/UiRect.h"
#include "platform/core/ContentError.h"
#include "platform/core/Resources.h"
#include "platform/engine/Engine.h"
#include "shell/DishFriend.h"
#include "shell/DishLook.h"
#include "shell/LevelTable.h"

void LevelFinale::OnCreate() {
    platform::Engine& engine = GetEngine();
    // Without a DishFriend in the scene `own` is 0. Rows read from the table count from 1, so none
    // is then left out.
    const auto* friendOfScreen = engine.FindComponent<DishFriend>(platform::Include::Inactive);
    const int own = friendOfScreen != nullptr ? friendOfScreen->LevelNumber() : 0;
    // `columns` is a scene field; a zero would otherwise divide by zero below.
    const int perRow = std::max(columns, 1);
    int cell = 0;
    for (const LevelRow& row : LevelTable::Current->Rows()) {
        if (row.level == own) continue;
        const platform::Sprite* sprite = engine.GetResources().FindSprite(row.pictures.finale);
        if (sprite == nullptr) continue;  // reported with the table at start-up
        platform::SceneObject& picture = engine.CreateObject(row.pictures.finale, &Object());
        // With the default fields, cell 7 is column 1 of the second row: x = -6 + 2.4 = -3.6, y =
        // 2.9 - 1.8 = 1.1.
        picture.SetLocalPosition({firstCell.x + static_cast<float>(cell % perRow) * step.x,
                                  firstCell.y + static_cast<float>(cell / perRow) * step.y, 0});
        auto* image = picture.AddComponent<platform::Image>();
        image->sprite = sprite;
        image->raycastTarget = false;
        // The dish as the child last decorated it, else the plain dish.
        DishLook look = DishLook::Load(engine, row.level).value_or(DishLook{sprite->size, {}});
        look.Dress(engine, picture, box);
        // Counted only for pictures really made, so a skipped row leaves no gap in the grid.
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
