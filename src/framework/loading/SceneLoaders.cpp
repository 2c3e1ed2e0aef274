/*
 * Answers scene queries and load requests by asking EngineScenes::Current() afresh in each
 * SceneLoader method, so the loader holds no state and follows the run that is current at the
 * call. Load modes are converted with ToEngine on the way.
 */
#include "framework/loading/SceneLoaders.h"

#include "framework/loading/EngineScenes.h"

namespace Brindle::LoadingScreen::Api {

std::string SceneLoader::LoadedLevelName() { return EngineScenes::Current().ActiveScene().Name(); }

int32_t SceneLoader::LoadedLevelIndex() { return EngineScenes::Current().ActiveScene().BuildIndex(); }

// The size is narrowed to the signed 32-bit count the interface uses.
int32_t SceneLoader::LevelCount() { return static_cast<int32_t>(EngineScenes::Current().Director().Loaded().size()); }

void SceneLoader::LoadScene(const std::string& name, LoadMode loadMode) {
    EngineScenes::Current().LoadScene(name, EngineScenes::ToEngine(loadMode));
}

void SceneLoader::LoadScene(int32_t index, LoadMode loadMode) {
    EngineScenes::Current().LoadScene(index, EngineScenes::ToEngine(loadMode));
}

std::shared_ptr<AsyncOperation> SceneLoader::LoadSceneAsync(const std::string& name, LoadMode loadMode) {
    return EngineScenes::Current().LoadSceneAsync(name, EngineScenes::ToEngine(loadMode));
}

std::shared_ptr<AsyncOperation> SceneLoader::LoadSceneAsync(int32_t index, LoadMode loadMode) {
    return EngineScenes::Current().LoadSceneAsync(index, EngineScenes::ToEngine(loadMode));
}

// Each call makes a new operation, so callers share no state. It is marked done before it is
// returned, since no load exists that could finish it later.
std::shared_ptr<AsyncOperation> NullSceneLoader::DoneOperation() {
    auto operation = std::make_shared<AsyncOperation>();
    operation->MarkDone();
    return operation;
}

}  // namespace Brindle::LoadingScreen::Api
