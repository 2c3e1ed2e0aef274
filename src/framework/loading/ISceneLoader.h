// Scene loading as the framework's loading screens use it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/loading/LoadMode.h"
#include "platform/core/TimedRoutine.h"

namespace Brindle::LoadingScreen::Api {

// The engine's asynchronous load: a done flag and a progress fraction from 0 to 1.
using AsyncOperation = platform::AsyncOperation;

class ISceneLoader {
public:
    virtual ~ISceneLoader() = default;
    virtual std::string LoadedLevelName() = 0;
    virtual int32_t LoadedLevelIndex() = 0;
    virtual int32_t LevelCount() = 0;
    virtual void LoadScene(const std::string& name, LoadMode loadMode) = 0;
    virtual void LoadScene(int32_t index, LoadMode loadMode) = 0;
    // The load's operation; null when the scene is not in the build list (the engine logs it).
    virtual std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadMode loadMode) = 0;
    virtual std::shared_ptr<AsyncOperation> LoadSceneAsync(int32_t index, LoadMode loadMode) = 0;
};

}  // namespace Brindle::LoadingScreen::Api
