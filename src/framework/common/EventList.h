// Framework events: lists of callbacks that carry their own identity.
//
// A Callback wraps a function in a shared, immutable holder; two callbacks are equal when they
// share that holder (copies of one Callback are equal; two Callbacks made from the same lambda
// are not). Keep the Callback you subscribed to unsubscribe it later.
//
// EventList rules:
//   - Subscribe appends; a callback subscribed twice is called twice per raise.
//   - Unsubscribe removes the most recently added equal callback; an absent one is ignored.
//   - Raise calls the callbacks in order over the list as it stood when the raise began, so
//     changes made by a callback take effect from the next raise. No subscribers: nothing.
//   - Every change replaces the whole list in one atomic compare-and-swap step, so changes
//     from several threads are never lost.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/common/AtomicShared.h"

namespace Brindle::Common::Api {

template <class... Args>
class Callback {
public:
    using Function = std::function<void(Args...)>;

    // An empty callback: not callable, equal only to other empty callbacks.
    Callback() = default;
    // A new callback with its own identity.
    template <class F>
    explicit Callback(F&& function) requires(!std::same_as<std::remove_cvref_t<F>, Callback> &&
                                             std::invocable<F&, Args...>)
        : _function(std::make_shared<Function>(std::forward<F>(function))) {}

    // A callback whose body is also given the callback itself, e.g. to unsubscribe itself:
    // body(self, args...). The body holds its identity weakly, so there is no ownership cycle.
    template <class F>
    static Callback WithSelf(F&& body) {
        auto function = std::make_shared<Function>();
        Callback self;
        self._function = function;
        std::weak_ptr<Function> weak = function;
        *function = [weak, body = std::forward<F>(body)](Args... args) {
            Callback me;
            me._function = weak.lock();
            body(me, args...);
        };
        return self;
    }

    // Calls the function; the callback must not be empty.
    void operator()(Args... args) const { (*_function)(args...); }
    explicit operator bool() const { return _function && *_function; }
    friend bool operator==(const Callback& a, const Callback& b) { return a._function == b._function; }

private:
    std::shared_ptr<Function> _function;
};

// What others see of an event: they may subscribe and unsubscribe; only the owner raises.
template <class... Args>
class IEvent {
public:
    using CallbackType = Callback<Args...>;
    virtual ~IEvent() = default;
    virtual void Subscribe(const CallbackType& callback) = 0;
    virtual void Unsubscribe(const CallbackType& callback) = 0;
};

template <class... Args>
class EventList final : public IEvent<Args...> {
public:
    using CallbackType = Callback<Args...>;

    EventList() = default;
    EventList(const EventList&) = delete;
    EventList& operator=(const EventList&) = delete;

    void Subscribe(const CallbackType& callback) override {
        Replace([&](const List* current) -> Next {
            auto next = current != nullptr ? std::make_shared<List>(*current) : std::make_shared<List>();
            next->push_back(callback);
            return next;
        });
    }

    void Unsubscribe(const CallbackType& callback) override {
        Replace([&](const List* current) -> Next {
            if (current == nullptr) return std::nullopt;
            for (size_t i = current->size(); i-- > 0;) {
                if ((*current)[i] == callback) {
                    if (current->size() == 1) return std::shared_ptr<const List>();
                    auto next = std::make_shared<List>(*current);
                    next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                    return next;
                }
            }
            return std::nullopt;
        });
    }

    // Calls every callback subscribed when the raise begins, in subscription order.
    void Raise(Args... args) const {
        auto snapshot = _list.load();
        if (!snapshot) return;
        for (const auto& callback : *snapshot)
            if (callback) callback(args...);
    }

    // Drops every subscriber.
    void Clear() { _list.store(nullptr); }
    size_t Count() const {
        auto snapshot = _list.load();
        return snapshot ? snapshot->size() : 0;
    }
    bool Empty() const { return Count() == 0; }

private:
    using List = std::vector<CallbackType>;

    // The list to swap in (null: empty), or nullopt to leave the list as it is.
    using Next = std::optional<std::shared_ptr<const List>>;

    // Builds the next list from the current one and swaps it in; when another thread changed
    // the list in between, builds again from the list that thread left.
    template <class Make>
    void Replace(Make&& make) {
        auto current = _list.load();
        for (;;) {
            Next next = make(current.get());
            if (!next) return;
            if (_list.compare_exchange_weak(current, *next)) return;
        }
    }

    AtomicShared<const List> _list;  // null while nobody listens
};

}  // namespace Brindle::Common::Api
