// The factories of the loading-screen contracts. Global namespace, like the classes that use
// them by name.
#pragma once

#include <string>

#include "framework/common/DefaultFactoryBase.h"
#include "framework/loading/ILoadingScreen.h"
#include "framework/loading/ISceneLoader.h"

class SceneLoaderFactory final
    : public Brindle::Common::Impl::DefaultFactoryBase<Brindle::LoadingScreen::Api::ISceneLoader> {
public:
    // Registered, in order: NullSceneLoader, SceneLoader; "default" therefore gives a SceneLoader.
    SceneLoaderFactory();
    std::string GetNullIdentifier() const override { return _nullSceneLoader; }

private:
    std::string _nullSceneLoader;
};

class LoadingScreenFactory final
    : public Brindle::Common::Impl::DefaultFactoryBase<Brindle::LoadingScreen::Api::ILoadingScreen> {
public:
    // Registered, in order: LoadingScreen (the scene component), NullLoadingScreen. A scene
    // component is not made by a factory: its entry yields nothing, so every request, "default"
    // included, gives a NullLoadingScreen. The visible screen registers itself with the
    // loading-screen handler instead.
    LoadingScreenFactory();
    std::string GetNullIdentifier() const override { return _nullLoadingScreen; }

private:
    std::string _nullLoadingScreen;
};
