/*
 * Keeps the tree of scene objects and derives world transforms and the active state by walking up
 * the parents. Each object is owned by its parent's child list or, without a parent, by its
 * scene's root list, and re-parenting carries that ownership from one list to the other. World
 * values are not cached, so a change to a parent shows in its descendants at the next read. The
 * host is told of a flipped active state or a new component only after the object's own data is up
 * to date.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/ObjectHost.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"

namespace platform {

// A sibling that matches by name but lacks the rest of the path does not end the search. With two
// siblings named Panel, of which only the second holds Button, "Panel/Button" finds the second
// one's. Among full matches the first in sibling order wins, active or not.
SceneObject* SceneObject::FindPathAmong(const std::vector<std::unique_ptr<SceneObject>>& siblings,
                                        std::string_view path) {
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& o : siblings) {
        if (o->Name() != first) continue;
        if (slash == std::string_view::npos) return o.get();
        if (auto* found = FindPathAmong(o->_children, path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// --- SceneObject -----------------------------------------------------------------------------

SceneObject::SceneObject(ObjectHost& host, Scene* scene, std::string name)
    : _host(host), _engine(host.AsEngine()), _scene(scene), _name(std::move(name)) {}

SceneObject::~SceneObject() {
    // Children and components go with their owner; no hooks run here (the engine ran them).
    _children.clear();
    _components.clear();
}

const ClassInfo& SceneObject::OwnMethods() {
    // Built on the first call and never freed, so bindings can keep pointers into it until the
    // program ends.
    static const ClassInfo* const kMethods = [] {
        auto* info = new ClassInfo;
        info->name = "SceneObject";
        info->type = typeid(SceneObject);
        ClassBuilder<SceneObject> b(*info);
        b.Method("SetActive", &SceneObject::SetActive);
        return info;
    }();
    return *kMethods;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    // Read before the flag changes, to compare the effective state. Under an inactive parent both
    // readings are false: the flag is stored and the host hears nothing.
    bool wasActive = ActiveInHierarchy();
    _activeSelf = active;
    bool nowActive = ActiveInHierarchy();
    if (wasActive != nowActive) _host.OnActiveChanged(*this, nowActive);
}

SceneObject* SceneObject::Child(int i) const {
    return i >= 0 && i < ChildCount() ? _children[static_cast<size_t>(i)].get() : nullptr;
}

int SceneObject::SiblingIndex() const {
    const auto& siblings = _parent ? _parent->_children : _scene->_roots;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return 0;
}

// The index counts positions after the object has been taken out. In A, B, C, moving A to 1 gives
// B, A, C; moving it to 5 is clamped to 2 and gives B, C, A.
void SceneObject::SetSiblingIndex(int index) {
    auto& siblings = _parent ? _parent->_children : _scene->_roots;
    int current = SiblingIndex();
    auto self = std::move(siblings[static_cast<size_t>(current)]);
    siblings.erase(siblings.begin() + current);
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, std::move(self));
}

SceneObject* SceneObject::FindChild(std::string_view path) const { return FindPathAmong(_children, path); }

// Hands ownership to the caller, who must attach the result again or the object is destroyed with
// it. The object must be in its owner's list, since the search result is used unchecked.
std::unique_ptr<SceneObject> SceneObject::DetachFromOwner() {
    auto& siblings = _parent ? _parent->_children : _scene->_roots;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == this; });
    std::unique_ptr<SceneObject> self = std::move(*it);
    siblings.erase(it);
    _parent = nullptr;
    return self;
}

void SceneObject::AttachTo(SceneObject* parent, std::unique_ptr<SceneObject> self, Scene* scene) {
    _parent = parent;
    if (parent != nullptr) {
        parent->_children.push_back(std::move(self));
    } else {
        scene->_roots.push_back(std::move(self));
    }
    // Comparing only this object's scene is enough as long as a whole subtree shares one scene.
    if (_scene != scene) SetSceneRecursive(scene);
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    _scene = scene;
    for (auto& c : _children) c->SetSceneRecursive(scene);
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
    if (parent == _parent) {
        // Re-parenting to the same parent moves the object to the end of its siblings.
        SetSiblingIndex(ChildCount() + (_parent ? _parent->ChildCount() : static_cast<int>(_scene->_roots.size())));
        return;
    }
    // The walk starts at the new parent itself, so parenting an object to itself is refused too.
    // It runs before detaching, so a throw leaves the tree unchanged.
    for (auto* p = parent; p != nullptr; p = p->_parent)
        if (p == this) throw ContentError("cannot parent '" + _name + "' under its own descendant");
    // These depend on the old parent chain and must be read before the object is detached.
    Vec3 worldPos = Position();
    Quat worldRot = Rotation();
    Vec3 worldScale = LossyScale();
    bool wasActive = ActiveInHierarchy();
    Scene* scene = parent ? parent->_scene : _scene;
    auto self = DetachFromOwner();
    AttachTo(parent, std::move(self), scene);
    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 parentScale = parent ? parent->LossyScale() : Vec3{1, 1, 1};
        // Division is per axis: world scale 6 under a parent scale of 2 gives a local 3. Where the
        // parent's scale is 0 the world value is kept as the local one.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        _localScale = {div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                       div(worldScale.z, parentScale.z)};
    }
    bool nowActive = ActiveInHierarchy();
    // Comes last, so hooks see the final parent and transform.
    if (wasActive != nowActive) _host.OnActiveChanged(*this, nowActive);
}

// Scales, rotates, then moves, and hands the result to the parent. Without rotation or parent,
// (1,0,0) with scale 2 and position (5,0,0) becomes (7,0,0).
Vec3 SceneObject::LocalToWorld(const Vec3& local) const {
    Vec3 p = _localRotation.Rotate(local.Scaled(_localScale)) + _localPosition;
    return _parent ? _parent->LocalToWorld(p) : p;
}

// Undoes LocalToWorld in reverse order, outermost ancestor first: (7,0,0) in that example gives 2
// after the subtraction and 1 after the division. An axis scaled to 0 cannot be inverted and
// yields 0.
Vec3 SceneObject::WorldToLocal(const Vec3& world) const {
    Vec3 inParent = _parent ? _parent->WorldToLocal(world) : world;
    Vec3 p = _localRotation.Inverse().Rotate(inParent - _localPosition);
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {div(p.x, _localScale.x), div(p.y, _localScale.y), div(p.z, _localScale.z)};
}

Vec3 SceneObject::Position() const { return _parent ? _parent->LocalToWorld(_localPosition) : _localPosition; }

void SceneObject::SetPosition(const Vec3& world) { _localPosition = _parent ? _parent->WorldToLocal(world) : world; }

Quat SceneObject::Rotation() const { return _parent ? _parent->Rotation() * _localRotation : _localRotation; }

void SceneObject::SetRotation(const Quat& world) {
    // The parent's rotation is the left factor in Rotation(), so its inverse must be applied from
    // the left; quaternion products do not commute.
    _localRotation = _parent ? _parent->Rotation().Inverse() * world : world;
}

// Rotation is left out, so under a rotated parent with unequal axis scales this is only an
// approximation.
Vec3 SceneObject::LossyScale() const { return _parent ? _parent->LossyScale().Scaled(_localScale) : _localScale; }

Component* SceneObject::AddComponent(const ClassInfo& cls) {
    if (!cls.create) throw ContentError("class " + cls.name + " cannot be created");
    auto c = cls.create();
    // Set before the host is told, since hooks may ask for the object or class. The address of
    // `cls` is kept, so it must outlive the component.
    c->_object = this;
    c->_class = &cls;
    Component* raw = c.get();
    _components.push_back(std::move(c));
    _host.OnComponentAdded(*raw);
    return raw;
}

}  // namespace platform
