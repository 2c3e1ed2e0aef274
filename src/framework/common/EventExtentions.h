// Raising sender-and-arguments event handlers only when they are set.
#pragma once

#include <functional>
#include <type_traits>

namespace Brindle::Common::Extentions {

// Base of the argument records of sender-and-arguments events.
struct EventArgs {
    virtual ~EventArgs() = default;
};

// A handler taking the sender (null when there is none) and an argument record.
using EventHandler = std::function<void(const void* sender, const EventArgs& args)>;
template <class T>
using EventHandlerOf = std::function<void(const void* sender, const T& args)>;

class EventExtentions {
public:
    static void Raise(const EventHandler& eventHandler, const void* sender, const EventArgs& args) {
        if (eventHandler) eventHandler(sender, args);
    }
    // No sender: the handler gets null.
    static void Raise(const EventHandler& eventHandler, const EventArgs& args) { Raise(eventHandler, nullptr, args); }

    template <class T>
    static void Raise(const EventHandlerOf<T>& eventHandler, const void* sender, const std::type_identity_t<T>& args) {
        if (eventHandler) eventHandler(sender, args);
    }
    template <class T>
    static void Raise(const EventHandlerOf<T>& eventHandler, const std::type_identity_t<T>& args) {
        Raise<T>(eventHandler, nullptr, args);
    }
};

}  // namespace Brindle::Common::Extentions
