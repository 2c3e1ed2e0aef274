// How the loading-screen handler holds its screen: a plain service it shares, or a scene
// component it only watches. A watched screen reads as empty once its object is destroyed, so
// the handler never calls into a component that is gone.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "framework/loading/ILoadingScreen.h"

namespace Brindle::LoadingScreen::Api {

class LoadingScreenRef {
public:
    LoadingScreenRef() = default;
    // A plain screen, shared (null: an empty reference).
    template <class Screen>
    requires std::is_base_of_v<ILoadingScreen, Screen> LoadingScreenRef(std::shared_ptr<Screen> screen)
        : _shared(std::move(screen)) {}
    // A screen that lives as long as `life` (a component's life token), not owned.
    LoadingScreenRef(ILoadingScreen& screen, std::weak_ptr<char> life)
        : _watched(&screen), _life(std::move(life)), _isWatched(true) {}

    // The screen, or null when none was given or the watched one is gone.
    ILoadingScreen* Get() const {
        if (_shared) return _shared.get();
        return _isWatched && !_life.expired() ? _watched : nullptr;
    }
    explicit operator bool() const { return Get() != nullptr; }

private:
    std::shared_ptr<ILoadingScreen> _shared;
    ILoadingScreen* _watched = nullptr;
    std::weak_ptr<char> _life;
    bool _isWatched = false;
};

}  // namespace Brindle::LoadingScreen::Api
