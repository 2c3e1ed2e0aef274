// The two engine pieces the scene loader needs: the run's engine and its load mode.
#pragma once

#include "framework/loading/LoadMode.h"
#include "platform/engine/Engine.h"

namespace Brindle::LoadingScreen::Api::EngineScenes {

// The engine of the current program run; a content error when there is none.
platform::Engine& Current();
platform::LoadMode ToEngine(LoadMode mode);

}  // namespace Brindle::LoadingScreen::Api::EngineScenes
