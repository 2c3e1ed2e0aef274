// References to scene objects and components that read as empty once their target is
// destroyed. Every SceneObject and Component carries a life token; a Ref keeps a weak view
// of it, so it never dangles.
#pragma once

#include <memory>
#include <string>

#include "platform/core/ContentError.h"

namespace platform {

// Base of everything a Ref can point at. The token is made when first asked for: most
// objects are never referred to, and one that is not costs no allocation.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    virtual ~Lifetime() = default;

    // True until the engine destroys the target (end of the frame that asked for it).
    bool IsAlive() const { return _life.get() != &kEnded; }
    // Expired once the target is destroyed (at once when asked for after that).
    std::weak_ptr<char> LifeToken() const {
        if (_life.get() == nullptr) _life = std::make_shared<char>(0);
        return _life;
    }

protected:
    // Ends every Ref to this target. Called by the engine when it destroys it.
    void EndLife() { _life = std::shared_ptr<char>(std::shared_ptr<char>(), &kEnded); }

private:
    // Once the life has ended the pointer shows the mark and owns nothing, so a token taken
    // from it is expired from the start.
    static inline char kEnded = 0;
    // Null until a token is asked for.
    mutable std::shared_ptr<char> _life;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    void Reset(T* target = nullptr) {
        _target = target;
        _life = target != nullptr ? target->LifeToken() : std::weak_ptr<char>();
    }
    // The target, or null once it is destroyed or when the Ref was never set.
    T* Get() const { return _target != nullptr && !_life.expired() ? _target : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    // Access that treats an empty reference as missing content.
    T* operator->() const { return Require(Get(), "reference (not set or destroyed)"); }
    T& operator*() const { return *operator->(); }
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* _target = nullptr;
    std::weak_ptr<char> _life;
};

}  // namespace platform
