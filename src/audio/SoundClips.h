// SoundClips: the names of the effect clips the stations play by name (content/sounds/clips.json).
// A clip the content lacks plays nothing, as a clip whose file is missing does.
#pragma once

#include <string_view>

namespace sound_clip {

constexpr const char* kSizzle = "sizzle_loop";         // frying (a loop)
constexpr const char* kFreezeHum = "freeze_hum_loop";  // the freezer at work (a loop)
constexpr const char* kScrape = "scrape_loop";         // a spatula spreading (a loop)
constexpr const char* kOvenDing = "oven_ding";         // the oven's bar is full
constexpr const char* kBake = "bake_loop";             // the oven at work: a warm hum, a timer ticking (a loop)
constexpr const char* kChop = "chop_loop";             // a knife on a board, one thock per stroke (a loop)
constexpr const char* kDip = "dip";                    // a piece dipped in batter, egg, flour or crumbs
constexpr const char* kBrush = "brush";                // a pastry brush glazing
constexpr const char* kShake = "shake_loop";           // cocoa shaken round a dish (a loop)
constexpr const char* kScoop = "scoop";                // a scoop through ice cream (or a spoon through dough)
constexpr const char* kOvenDoor = "oven_door";         // the oven door opening: a latch clunk and a hinge's creak
constexpr const char* kPlateDown = "plate_down";       // a dish set down on a plate
constexpr const char* kDollop = "dollop";              // a spoonful of dough set on a tray

// The pour loop of each kind of ingredient (Ingredient.kind in the scenes).
struct PourKind {
    const char* kind;
    const char* clip;
};
constexpr PourKind kPourKinds[] = {
    {"liquid", "pour_loop"},         // milk, water, oil, juice, a cracked egg, sauce, cream
    {"powder", "pour_powder_loop"},  // flour, sugar, cocoa, salt
    {"pieces", "pieces_loop"},       // chunks tumbling in: chicken, tomato, pasta, berries, butter
};

// The pour loop of `kind`, or nullptr when it is none of kPourKinds.
constexpr const char* PourClipOf(std::string_view kind) {
    for (const PourKind& k : kPourKinds)
        if (kind == k.kind) return k.clip;
    return nullptr;
}

}  // namespace sound_clip
