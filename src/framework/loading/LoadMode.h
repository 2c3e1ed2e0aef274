// How a scene load treats the scenes already loaded.
#pragma once

namespace Brindle::LoadingScreen::Api {

enum class LoadMode {
    Single = 0,    // the loaded scene replaces the current scenes
    Additive = 1,  // the scene is added to the loaded ones
};

}  // namespace Brindle::LoadingScreen::Api
