/*
 * Reaches the current run's engine and translates load modes; a mode other than Additive, even an
 * out-of-range one, becomes Single.
 */
#include "framework/loading/EngineScenes.h"

namespace Brindle::LoadingScreen::Api::EngineScenes {

platform::Engine& Current() { return *platform::Require(platform::Engine::Current(), "engine (no program run)"); }

platform::LoadMode ToEngine(LoadMode mode) {
    return mode == LoadMode::Additive ? platform::LoadMode::Additive : platform::LoadMode::Single;
}

}  // namespace Brindle::LoadingScreen::Api::EngineScenes
