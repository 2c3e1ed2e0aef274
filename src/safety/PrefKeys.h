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

// The parental gate's rests: the local date of today's failures (yyyymmdd), their count, and
// the end of the rest in milliseconds after that day's local midnight.
inline constexpr const char* kGateDay = "ParentalGateDay";
inline constexpr const char* kGateFails = "ParentalGateFails";
inline constexpr const char* kGateRestUntil = "ParentalGateUntil";
// The grown-ups' play-time limit in minutes (0 or absent: off), and 1 while the game rests.
inline constexpr const char* kPlayTimeLimitMinutes = "PlayTimeLimitMinutes";
inline constexpr const char* kPlayTimeResting = "PlayTimeResting";
// The reminders' switch, 1 on (the framework's notification handler keeps it).
inline constexpr const char* kRemindersOn = "Notification_Manager_Enabled";

// 1: the level at zero-based `index` (level index + 1) is unlocked.
inline std::string LevelUnlocked(int32_t index) { return "Level_" + std::to_string(index); }
// 1: the level at zero-based `index` was finished (its star on the menu).
inline std::string LevelFinished(int32_t index) { return "LevelDone_" + std::to_string(index); }
// 1: item `item` of the decoration board `levelName` was unlocked by a rewarded video.
inline std::string BoardReward(std::string_view levelName, int64_t item) {
    return "REWARD" + std::string(levelName) + std::to_string(item);
}

// The dish of level `level` (counted from 1, as on the menu) as the child last decorated it:
// a versioned text (shell/DishLook.h).
inline std::string DishLook(int32_t level) { return "DishLook_" + std::to_string(level); }

}  // namespace PrefKeys
