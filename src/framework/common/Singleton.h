// Singleton<S>: a base for scene components of which at most one lives at a time. A class
// derives as `class Board : public Brindle::Common::Singleton<Board>`.
//
// Singleton<S>::Instance() returns the one instance: the registered one when it is live, else
// the first active S found in the loaded scenes (further ones are removed), else a copy of the
// template "Singleton/" + the class name without namespace ("Singleton/Board"), else a new
// object named like the class with an S on it. The template is looked up before anything is
// created. Ini() runs once per object, when it becomes the instance.
//
// A component created while another is registered marks itself WillBeDestroyed and is
// removed: its whole object, or only the component when it sits on the instance's own object
// (or on one of its ancestors), so the instance never goes with it. With dontDestroyOnLoad
// (true unless the derived class sets it false) the instance's whole hierarchy survives scene
// loads.
//
// The class lock only guards against re-entrance: an Instance() asked while Instance() is
// creating (from a component of the template, say) returns what is registered so far, which
// may be none, instead of creating a second instance or waiting on itself. Main thread only.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/ContentError.h"
#include "platform/core/ProgramStatic.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeName.h"
#include "platform/engine/Engine.h"

namespace Brindle::Common {

template <class S>
class Singleton : public platform::Component {
public:
    static S* Instance() { return GetInstance(); }
    // The registered instance as it is: no search, no creation; may be none.
    static S* UnSafeInstance() { return _instance.Get().Get(); }
    static S* GetInstance();

    // "Singleton/" + the simple class name.
    static std::string TemplatePath() { return "Singleton/" + platform::SimpleTypeName(typeid(S)); }

    void OnCreate() override;

protected:
    bool WillBeDestroyed() const { return _willDestroy; }
    // The derived class's one-time initialisation.
    virtual void Ini() {}

    static inline platform::RunStatic<bool> dontDestroyOnLoad{true};

private:
    static bool IsLive(const S* s) {
        return s != nullptr && !s->Object().IsDestroying() && !static_cast<const Singleton*>(s)->_willDestroy;
    }
    static void Register(S& s);
    static void RemoveDuplicate(S& duplicate, const S& kept);

    // Re-entrance guard of GetInstance; released on every way out.
    struct Lock {
        Lock() { _instanceLock = true; }
        ~Lock() { _instanceLock = false; }
    };

    static inline platform::RunStatic<platform::Ref<S>> _instance;
    static inline platform::RunStatic<bool> _instanceLock{false};
    bool _initialised = false;
    bool _willDestroy = false;
};

template <class S>
S* Singleton<S>::GetInstance() {
    if (S* current = UnSafeInstance(); IsLive(current)) return current;
    if (_instanceLock) return UnSafeInstance();
    Lock lock;
    platform::Engine* engine = platform::Engine::Current();
    if (engine == nullptr) return nullptr;

    S* kept = nullptr;
    for (S* found : engine->FindComponents<S>(platform::Include::ActiveOnly)) {
        if (!IsLive(found)) continue;
        if (kept == nullptr)
            kept = found;
        else
            RemoveDuplicate(*found, *kept);
    }
    if (kept != nullptr) {
        Register(*kept);
        return kept;
    }

    const std::string name = platform::SimpleTypeName(typeid(S));
    const std::string path = TemplatePath();
    if (engine->HasTemplate(path)) {
        platform::SceneObject* copy = engine->Instantiate(path);
        if (copy == nullptr) throw platform::ContentError("Singleton: the template '" + path + "' did not build");
        S* s = copy->GetComponent<S>();
        if (s == nullptr) {
            engine->Destroy(copy);
            throw platform::ContentError("Singleton: the template '" + path + "' has no " + name);
        }
        kept = s;
    } else {
        kept = engine->CreateObject(name).AddComponent<S>();
    }
    if (IsLive(kept)) Register(*kept);
    return UnSafeInstance();
}

template <class S>
void Singleton<S>::OnCreate() {
    S& self = static_cast<S&>(*this);
    S* current = UnSafeInstance();
    if (IsLive(current) && current != &self) {
        _willDestroy = true;
        RemoveDuplicate(self, *current);
        return;
    }
    Register(self);
}

template <class S>
void Singleton<S>::Register(S& s) {
    _instance = platform::Ref<S>(&s);
    Singleton& base = s;
    if (!base._initialised) {
        base._initialised = true;
        base.Ini();
    }
    if (dontDestroyOnLoad && IsLive(&s)) {
        platform::SceneObject* root = &s.Object();
        while (root->Parent() != nullptr) root = root->Parent();
        s.GetEngine().KeepAcrossLoads(root);
    }
}

template <class S>
void Singleton<S>::RemoveDuplicate(S& duplicate, const S& kept) {
    static_cast<Singleton&>(duplicate)._willDestroy = true;
    platform::Engine& engine = duplicate.GetEngine();
    for (const platform::SceneObject* o = &kept.Object(); o != nullptr; o = o->Parent()) {
        if (o == &duplicate.Object()) {
            engine.Destroy(static_cast<platform::Component*>(&duplicate));
            return;
        }
    }
    engine.Destroy(&duplicate.Object());
}

}  // namespace Brindle::Common
