// VisibleState: a fingerprint of everything a front end draws from an engine: the objects of
// the loaded scenes and the persistent one in drawing order with their activity, transforms,
// images, texts, particles and view groups, the main camera, the immediate-mode GUI, the
// stand-in ads on screen and the screen size. Two frames with the same fingerprint look the
// same, so a front end that sees no change need not draw (Engine::VisibleChange).
#pragma once

#include <cstdint>

namespace platform {

class Engine;

// The fingerprint of what `engine` would draw now. Walks every object: a few microseconds for
// a screen of a few hundred; changes no state.
uint64_t VisibleFingerprint(Engine& engine);

}  // namespace platform
