// The scene loaders: SceneLoader over the engine's scene management of the current program
// run, and NullSceneLoader, which loads nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/loading/ISceneLoader.h"

namespace Brindle::LoadingScreen::Api {

class SceneLoader final : public ISceneLoader {
public:
    // The active scene's name and build index (-1 before the first scene).
    std::string LoadedLevelName() override;
    int32_t LoadedLevelIndex() override;
    // The number of scenes loaded now (not the number in the build list).
    int32_t LevelCount() override;
    // Asks the engine for the load; it takes effect at the start of the next frame. A scene
    // that is not in the build list is logged by the engine and nothing changes.
    void LoadScene(const std::string& name, LoadMode loadMode) override;
    void LoadScene(int32_t index, LoadMode loadMode) override;
    // The engine's operation, or null (logged) for a scene not in the build list.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadMode loadMode) override;
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int32_t index, LoadMode loadMode) override;
};

class NullSceneLoader final : public ISceneLoader {
public:
    std::string LoadedLevelName() override { return "NullSceneLoader"; }
    int32_t LoadedLevelIndex() override { return 0; }
    int32_t LevelCount() override { return 0; }
    void LoadScene(const std::string&, LoadMode) override {}
    void LoadScene(int32_t, LoadMode) override {}
    // An operation tied to no load, already done, so a routine waiting on it goes on.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string&, LoadMode) override { return DoneOperation(); }
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int32_t, LoadMode) override { return DoneOperation(); }

private:
    static std::shared_ptr<AsyncOperation> DoneOperation();
};

}  // namespace Brindle::LoadingScreen::Api
