// The headless player: the game's content with no window and no sound card, driven by a
// script of player actions at 60 simulated frames a second. Screenshots are drawn by SDL's
// software renderer, which needs no display.
#pragma once

#include <iosfwd>
#include <string>

#include "frontend/Options.h"
#include "headless/ScriptPlayer.h"

namespace kitchen {

// Runs `options.script`; the debug log and the actions go to `out`, failures to `err`.
// Returns 0 when the script passed, 1 when an action or expectation failed, 2 on bad input
// (no content folder, an unreadable or malformed script).
int RunHeadless(const Options& options, std::ostream& out, std::ostream& err);

// A screenshooter for ScriptPlayer: draws the engine with an offscreen software renderer of
// the engine's screen size (made on first use) and saves a PNG.
ScriptPlayer::Screenshooter MakeOffscreenShooter();

}  // namespace kitchen
