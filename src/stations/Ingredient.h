// Ingredient: what a table item is made of, for the sound of its pour. A mixing station pours
// an item that carries one with the loop of its kind (sound_clip::kPourKinds: "liquid",
// "powder", "pieces"); an item without one pours with the station's own loop. A kind that is
// none of these is reported when the item is created and pours with the station's loop.
#pragma once

#include <string>

#include "platform/core/Component.h"

class Ingredient : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<Ingredient>& b);

    std::string kind = "liquid";

    // The pour loop of kind, or nullptr when kind is unknown.
    const char* PourClip() const;

    void OnCreate() override;
};

// The pour loop of the Ingredient on `item`, or nullptr when it has none (or an unknown kind).
const char* PourClipOfItem(const platform::SceneObject& item);

PLATFORM_EXTERN_CLASS(Ingredient);
