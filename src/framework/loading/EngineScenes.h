// The few engine calls the scene loader needs, in one place, so that they can follow the
// engine when it grows (an asynchronous load by build index is made here from the name).
#pragma once

#include <memory>

#include "framework/loading/LoadMode.h"
#include "platform/engine/Engine.h"

namespace Brindle::LoadingScreen::Api::EngineScenes {

// The engine of the current program run; a content error when there is none.
platform::Engine& Current();
platform::LoadMode ToEngine(LoadMode mode);
// An asynchronous load of the scene at `index` of the build list; null (logged) when the
// index is outside the list.
std::shared_ptr<platform::AsyncOperation> LoadSceneAsync(platform::Engine& engine, int index, LoadMode mode);

}  // namespace Brindle::LoadingScreen::Api::EngineScenes
