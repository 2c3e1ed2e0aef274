// The icon of a mute button, refreshed every frame by BgMute and MuteSound.
#pragma once

#include <vector>

#include "platform/core/Resources.h"
#include "platform/core/SceneObject.h"

// `button`'s image shows sprites[0] while `on` and sprites[1] otherwise. An index outside
// `sprites` (named `arrayName`) or a missing image is a content error; the error text is
// built only then, so the per-frame call allocates nothing.
void ShowMuteIcon(platform::SceneObject& button, const std::vector<const platform::Sprite*>& sprites, bool on,
                  const char* arrayName);
