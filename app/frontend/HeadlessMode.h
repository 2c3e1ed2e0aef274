// The headless player: the game's content with no window and no sound card, driven by a
// script of player actions at 60 simulated frames a second. Screenshots are drawn by SDL's
// software renderer, which needs no display.
#pragma once

#include <iosfwd>
#include <string>

#include "frontend/Options.h"
#include "headless/ScriptPlayer.h"

namespace kitchen {

// Runs `options.script` (or, with --monkey, random play); the debug log and the actions go
// to `out`, failures to `err`. Returns 0 when the script passed (or the monkey played its
// time), 1 when an action or expectation failed, 2 on bad input (no content folder, an
// unreadable or malformed script).
int RunHeadless(const Options& options, std::ostream& out, std::ostream& err);

// What makes the start-up paths unusable, or "": `content` that is no content folder, or
// --prefs naming a folder. Both front ends exit with 2 on one.
std::string StartProblem(const Options& options, const std::string& content);

// A screenshooter for ScriptPlayer: draws the engine with an offscreen software renderer of
// the engine's screen size (made on first use) and saves a PNG.
ScriptPlayer::Screenshooter MakeOffscreenShooter();

}  // namespace kitchen
