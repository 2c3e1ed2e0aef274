// Raising callbacks only when someone listens.
#pragma once

#include <functional>
#include <utility>

#include "framework/common/EventList.h"

namespace Brindle::Common::Extentions {

class ActionExtentions {
public:
    // Calls `action` with `args`, passed on unchanged, if it is set; otherwise does nothing.
    template <class... Ts, class... As>
    static void Raise(const std::function<void(Ts...)>& action, As&&... args) {
        if (action) action(std::forward<As>(args)...);
    }
    template <class... Ts, class... As>
    static void Raise(const Api::Callback<Ts...>& action, As&&... args) {
        if (action) action(std::forward<As>(args)...);
    }
    // An event list with no subscribers raises nothing.
    template <class... Ts, class... As>
    static void Raise(const Api::EventList<Ts...>& action, As&&... args) {
        action.Raise(std::forward<As>(args)...);
    }
};

}  // namespace Brindle::Common::Extentions
