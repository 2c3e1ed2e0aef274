// LevelFinale: the last level's done screen shows every dish of the game together. On
// creation it lays out, under its own object, one picture per row of the level table (the
// row's finale picture with the toppings the child last left on it (DishLook), fitted into
// `box`, named after its sprite) in rows of `columns`
// cells from `firstCell`, `step` apart; the dish of the screen's own level (its DishFriend's)
// is on the plate and left out.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class LevelFinale : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<LevelFinale>& b);

    // Two rows along the wall, above the friend's head and clear of the settings button.
    int columns = 6;
    platform::Vec2 firstCell{-6.0f, 2.9f};
    platform::Vec2 step{2.4f, -1.8f};
    platform::Vec2 box{2.2f, 1.55f};

    void OnCreate() override;
};

PLATFORM_EXTERN_CLASS(LevelFinale);
