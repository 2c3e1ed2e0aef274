// SceneObject: a node of a scene: name, tag, own active flag, a transform (parent, children
// in sibling order, local position, rotation and scale; world values derived) and its
// components. Objects own their children; scenes own their root objects.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/ObjectHost.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"

namespace platform {

struct ClassInfo;
class Engine;
class ObjectHost;
class Scene;

class alignas(64) SceneObject : public Lifetime {
public:
    SceneObject(ObjectHost& host, Scene* scene, std::string name);
    ~SceneObject() override;

    Engine& GetEngine() const { return _engine; }
    // The same run seen through the interface the lower folders of the engine layer use.
    ObjectHost& Host() const { return _host; }
    Scene* GetScene() const { return _scene; }

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }

    bool ActiveSelf() const { return _activeSelf; }
    // Active when this object and all its ancestors are active.
    bool ActiveInHierarchy() const { return _activeSelf && (_parent == nullptr || _parent->ActiveInHierarchy()); }
    // Changes the own active flag; enable and disable hooks of the subtree run at once.
    void SetActive(bool active);
    // The object's own methods callable by name ("SetActive"), bound like a component's; a
    // binding or scene event that no component of the object answers falls back to these.
    static const ClassInfo& OwnMethods();
    // Follows a '/'-separated path of names down from a list of siblings; null when it ends.
    static SceneObject* FindPathAmong(const std::vector<std::unique_ptr<SceneObject>>& siblings, std::string_view path);
    // True from the call to Engine::Destroy until the object is gone.
    bool IsDestroying() const { return _destroying; }

    // --- Transform ---------------------------------------------------------------------------
    SceneObject* Parent() const { return _parent; }
    // Moves this object under `parent` (null: to the root of its scene) as the last child.
    // With keepWorld the world position, rotation and scale stay as they were.
    void SetParent(SceneObject* parent, bool keepWorld = true);
    int ChildCount() const { return static_cast<int>(_children.size()); }
    // The i-th child, or null outside 0..ChildCount()-1.
    SceneObject* Child(int i) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // Finds a descendant by a path of names separated by '/' ("Panel/Button").
    SceneObject* FindChild(std::string_view path) const;

    const Vec3& LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vec3& p) { _localPosition = p; }
    const Quat& LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quat& q) { _localRotation = q; }
    const Vec3& LocalScale() const { return _localScale; }
    void SetLocalScale(const Vec3& s) { _localScale = s; }

    Vec3 Position() const;
    void SetPosition(const Vec3& world);
    Quat Rotation() const;
    void SetRotation(const Quat& world);
    // Product of the local scales up to the root.
    Vec3 LossyScale() const;
    // Maps a point from this object's local space to world space.
    Vec3 LocalToWorld(const Vec3& local) const;
    Vec3 WorldToLocal(const Vec3& world) const;

    // --- Components --------------------------------------------------------------------------
    template <class T>
    T* AddComponent();
    // Adds a component of a registered class; its creation and enable hooks run at once when
    // the object is active (and the scene is not being built).
    Component* AddComponent(const ClassInfo& cls);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren() const;  // this object first, then descendants in order
    template <class T>
    T* GetComponentInParent() const;  // this object first, then ancestors
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    // Room for this many components and children in all, for a builder that knows the counts.
    void Reserve(size_t components, size_t children) {
        _components.reserve(components);
        _children.reserve(children);
    }

    // Visits this object and its descendants, parents before children, in sibling order.
    template <class F>
    void Walk(F&& visit);

private:
    friend class Engine;
    friend class Scene;
    friend class Tweener;

    std::unique_ptr<SceneObject> DetachFromOwner();
    void AttachTo(SceneObject* parent, std::unique_ptr<SceneObject> self, Scene* scene);
    void SetSceneRecursive(Scene* scene);

    // Transform first: tweens write these, and with the object aligned to a cache line they
    // share its first line.
    SceneObject* _parent = nullptr;
    Vec3 _localPosition;
    Vec3 _localScale{1, 1, 1};
    Quat _localRotation;
    int _tweenCount = 0;
    bool _activeSelf = true;
    bool _destroying = false;
    bool _detaching = false;  // being freed by the engine this frame, with its subtree

    ObjectHost& _host;
    Engine& _engine;
    Scene* _scene;
    std::string _name;
    std::string _tag = "Untagged";
    std::vector<std::unique_ptr<SceneObject>> _children;

    std::vector<std::unique_ptr<Component>> _components;
};

template <class T>
T* SceneObject::AddComponent() {
    return static_cast<T*>(AddComponent(_host.Classes().Register<T>()));
}

template <class T>
T* SceneObject::GetComponent() const {
    for (auto& c : _components)
        if (!c->_destroying)
            if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    return nullptr;
}

template <class T>
T* SceneObject::GetComponentInChildren() const {
    if (auto* c = GetComponent<T>()) return c;
    for (auto& child : _children)
        if (auto* c = child->GetComponentInChildren<T>()) return c;
    return nullptr;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o != nullptr; o = o->_parent)
        if (auto* c = o->GetComponent<T>()) return c;
    return nullptr;
}

template <class F>
void SceneObject::Walk(F&& visit) {
    visit(*this);
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->Walk(visit);
}

}  // namespace platform
