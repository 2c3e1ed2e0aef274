#include "framework/loading/EngineScenes.h"

#include <string>

namespace Brindle::LoadingScreen::Api::EngineScenes {

platform::Engine& Current() { return *platform::Require(platform::Engine::Current(), "engine (no program run)"); }

platform::LoadMode ToEngine(LoadMode mode) {
    return mode == LoadMode::Additive ? platform::LoadMode::Additive : platform::LoadMode::Single;
}

std::shared_ptr<platform::AsyncOperation> LoadSceneAsync(platform::Engine& engine, int index, LoadMode mode) {
    const auto* entry = engine.Scenes().At(index);
    if (entry == nullptr) {
        engine.Log().Write("Scene with build index " + std::to_string(index) +
                           " couldn't be loaded because it is not in the build list");
        return nullptr;
    }
    return engine.LoadSceneAsync(entry->name, ToEngine(mode));
}

}  // namespace Brindle::LoadingScreen::Api::EngineScenes
