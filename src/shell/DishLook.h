// DishLook: a dish as the child left it on its decoration board, its toppings in their places,
// kept in the store (PrefKeys::DishLook, one key per level) so that the done screen, the friend
// and the finale show that dish and not a stock picture.
//
// Stored text, version 1 (JSON; lengths in world units of the board, positions from the dish's
// centre):
//   {"v":1,"dish":[4.2,3.3],"toppings":[{"sprite":"cherry","x":0.05,"y":2.55,"w":1.05,"h":1.35}]}
// Toppings are listed bottom first. A text that does not parse, has another version, names a
// sprite the game does not have or holds a size out of range is damaged or foreign: Load logs
// "Dish look: ..." and gives nothing (the plain dish is shown); the stored text stays as it is.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform {
class Engine;
class Resources;
class SceneObject;
}  // namespace platform

struct DishTopping {
    std::string sprite;
    float x = 0, y = 0;  // from the dish's centre
    float w = 0, h = 0;  // the topping's size
};

struct DishLook {
    platform::Vec2 dish;  // the dish's size on its board
    std::vector<DishTopping> toppings;

    static constexpr int kVersion = 1;
    // More toppings than any board has: a longer list is not ours.
    static constexpr size_t kMaxToppings = 32;

    // The look of a board's dish: its size and its active children with a sprite, in order.
    static DishLook Of(const platform::SceneObject& dish);
    std::string Write() const;
    // The look stored in `text`, or nothing with `why` set.
    static std::optional<DishLook> Read(std::string_view text, const platform::Resources& sprites, std::string& why);

    // Stores this look as level `level`'s (counted from 1).
    void Save(platform::Engine& engine, int level) const;
    // Level `level`'s stored look; nothing when none is stored or the stored text is damaged
    // (logged, the text kept).
    static std::optional<DishLook> Load(platform::Engine& engine, int level);

    // Shows the look on `target` (an object with an image): its size becomes the board's shape
    // fitted into `box`, and each topping becomes a child "Topping<i>" scaled alike. Children
    // of an earlier Dress are replaced.
    void Dress(platform::Engine& engine, platform::SceneObject& target, platform::Vec2 box) const;
};
