// PrefKeys: every key the game keeps in the preference store, one name each. The texts are
// the stored format: a changed text loses what a player saved under the old one. (Here, in
// the lowest game folder, because the ad mediation seeds the first run's volumes.)
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace PrefKeys {

// Volumes, 0 (off) to 1: music and sound effects.
inline constexpr const char* kMusicVolume = "BGMVolume";
inline constexpr const char* kSoundVolume = "SoundVolume";
// 1 once the first run's volumes were seeded.
inline constexpr const char* kVolumesSeeded = "SetVolume";
// The settings popup's toggles, 1 on.
inline constexpr const char* kVibrate = "Vibrate";
inline constexpr const char* kMiniTutorial = "MiniTutor";
// The settings panel's sliders, 0 to 1.
inline constexpr const char* kPanelMusicVolume = "MUSICVOL";
inline constexpr const char* kPanelSoundVolume = "SFXVOL";

// 1: the level at zero-based `index` (level index + 1) is unlocked.
inline std::string LevelUnlocked(int32_t index) { return "Level_" + std::to_string(index); }
// 1: the level at zero-based `index` was finished (its star on the menu).
inline std::string LevelFinished(int32_t index) { return "LevelDone_" + std::to_string(index); }
// 1: item `item` of the decoration board `levelName` was unlocked by a rewarded video.
inline std::string BoardReward(std::string_view levelName, int64_t item) {
    return "REWARD" + std::string(levelName) + std::to_string(item);
}

}  // namespace PrefKeys
