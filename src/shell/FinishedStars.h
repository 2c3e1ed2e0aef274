// FinishedStars: the menu shows which dishes were made. On scene start every level button of
// the MenuManager on the same object whose level is stored as finished ("LevelDone_" +
// zero-based index = 1) gets a small star in its corner (a child "Finished", made here).
// Reload shows the stars the store holds again (after the store was cleared, none).
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class FinishedStars : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<FinishedStars>& b);

    std::string sprite = "star";
    platform::Vec2 offset{0.7f, 0.7f};  // from the button's centre, world units
    float size = 0.8f;

    // Shows the star of every finished level and hides the others'.
    void Reload();

    void OnStart() override { Reload(); }
};

PLATFORM_EXTERN_CLASS(FinishedStars);
