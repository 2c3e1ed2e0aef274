// SoundClips: the names of the effect clips the stations play by name (content/sounds/clips.json).
// A clip the content lacks plays nothing, as a clip whose file is missing does.
#pragma once

namespace sound_clip {

constexpr const char* kSizzle = "sizzle_loop";         // frying (a loop)
constexpr const char* kFreezeHum = "freeze_hum_loop";  // the freezer at work (a loop)
constexpr const char* kScrape = "scrape_loop";         // a spatula spreading (a loop)
constexpr const char* kOvenDing = "oven_ding";         // the oven's bar is full

}  // namespace sound_clip
