// References to scene objects and components that read as empty once their target is
// destroyed. Every SceneObject and Component carries a life token; a Ref keeps a weak view
// of it, so it never dangles.
#pragma once

#include <memory>
#include <string>

#include "platform/core/BlockPool.h"
#include "platform/core/ContentError.h"

namespace platform {

// Base of everything a Ref can point at. The token is made when the first Ref (or other
// watcher) asks for it: most objects of a scene are never referred to, and building a scene
// then costs no allocation for them.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    virtual ~Lifetime() = default;

    // Scene objects and components come from the block pool: a scene loaded after another
    // reuses its blocks. Deleting through the virtual destructor passes the real class's size.
    static void* operator new(size_t size) { return pool::Take(size, alignof(std::max_align_t)); }
    static void* operator new(size_t size, std::align_val_t align) {
        return pool::Take(size, static_cast<size_t>(align));
    }
    static void operator delete(void* p, size_t size) noexcept { pool::Give(p, size, alignof(std::max_align_t)); }
    static void operator delete(void* p, size_t size, std::align_val_t align) noexcept {
        pool::Give(p, size, static_cast<size_t>(align));
    }

    // True until the engine destroys the target (end of the frame that asked for it).
    bool IsAlive() const { return !_ended; }
    // Expires when the target is destroyed; already expired once it is.
    std::weak_ptr<char> LifeToken() const {
        if (_life == nullptr && !_ended) _life = std::make_shared<char>(0);
        return _life;
    }

protected:
    // Ends every Ref to this target. Called by the engine when it destroys it.
    void EndLife() {
        _ended = true;
        _life.reset();
    }

private:
    mutable std::shared_ptr<char> _life;
    bool _ended = false;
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
