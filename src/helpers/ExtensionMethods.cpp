// ExtensionMethods: drag and visibility flags, pointer follow, transform and children, numbers.
#include "helpers/ExtensionMethods.h"

#include <cmath>

#include "helpers/ExtensionChecks.h"
#include "platform/components/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/components/ViewGroup.h"

using extension_checks::Need;
using extension_checks::NeedAt;
using extension_checks::NeedComponent;
using platform::SceneObject;
using platform::Vec3;

namespace {

// Pointer-follow depth: the dragged item sits this far in front of the camera.
constexpr float kPointerDepth = 100;
// Pi / 180, for turning degrees into radians: 90 becomes about 1.5708.
constexpr float kDegToRad = 0.0174532924f;

}  // namespace

// --- Drag and visibility ----------------------------------------------------------------------

void ExtensionMethods::EnableDrag(ObjectArg obj, bool mode) {
    SceneObject& o = Need(obj, "EnableDrag", "obj");
    auto* group = o.GetComponent<platform::ViewGroup>();
    // Added on demand, so dragging can be switched on an object that was set up without a group;
    // VisibleObj, by contrast, fails on such an object.
    if (group == nullptr) group = o.AddComponent<platform::ViewGroup>();
    group->interactable = mode;
    group->blocksPointer = mode;
}

void ExtensionMethods::EnableDrag(const ObjectArray& obj, bool mode) {
    // With three elements and obj[1] missing, obj[0] is switched, the error names obj[1], and
    // obj[2] is not reached.
    for (size_t i = 0; i < obj.size(); ++i) EnableDrag(NeedAt(obj, i, "EnableDrag"), mode);
}

void ExtensionMethods::VisibleObj(ObjectArg obj, bool mode) {
    auto& group = NeedComponent<platform::ViewGroup>(Need(obj, "VisibleObj", "obj"), "VisibleObj");
    group.alpha = mode ? 1.0f : 0.0f;
    // The flags follow the alpha, so this overrides an earlier EnableDrag: showing an object also
    // makes it interactable again, even if dragging had been turned off.
    group.interactable = mode;
    group.blocksPointer = mode;
}

void ExtensionMethods::VisibleObj(const ObjectArray& obj, bool mode) {
    for (size_t i = 0; i < obj.size(); ++i) VisibleObj(NeedAt(obj, i, "VisibleObj"), mode);
}

void ExtensionMethods::Active(ObjectArg obj, bool mode) { Need(obj, "Active", "obj").SetActive(mode); }

void ExtensionMethods::Active(const ObjectArray& obj, bool mode) {
    for (size_t i = 0; i < obj.size(); ++i) NeedAt(obj, i, "Active").SetActive(mode);
}

// --- Pointer, transform and children ------------------------------------------------------------

void ExtensionMethods::getMousePosition(ObjectArg obj) {
    SceneObject& o = Need(obj, "getMousePosition", "obj");
    platform::Engine& engine = o.GetEngine();
    SceneObject* cameraObj = engine.Find("Main Camera");
    if (cameraObj == nullptr) throw platform::ContentError("getMousePosition: missing object 'Main Camera'");
    const auto& camera = NeedComponent<platform::Camera>(*cameraObj, "getMousePosition");
    platform::Vec2 pointer = engine.PointerPosition();
    // The pointer has only x and y; the constant supplies the depth ScreenToWorld needs to pick
    // one point along the view. The result is a world position, so the object's parent does not
    // matter to the caller.
    o.SetPosition(camera.ScreenToWorld({pointer.x, pointer.y, kPointerDepth}));
}

Vec3 ExtensionMethods::GetPosition(ObjectArg obj) { return Need(obj, "GetPosition", "obj").Position(); }

void ExtensionMethods::SetPosition(ObjectArg obj, ObjectArg targetObj) {
    SceneObject& o = Need(obj, "SetPosition", "obj");
    // The target is checked before the setter runs, so a missing target leaves obj where it was.
    o.SetPosition(Need(targetObj, "SetPosition", "targetObj").Position());
}

void ExtensionMethods::SetPosition(ObjectArg obj, float posX, float posY, float posZ) {
    Need(obj, "SetPosition", "obj").SetPosition({posX, posY, posZ});
}

void ExtensionMethods::SetPosition(ObjectArg obj, Vec3 Pos) { Need(obj, "SetPosition", "obj").SetPosition(Pos); }

void ExtensionMethods::SetPositionAndVisible(ObjectArg obj, ObjectArg targetObj, bool visible) {
    SceneObject& o = Need(obj, "SetPositionAndVisible", "obj");
    // Moved before the active flag changes, so an object being shown is already at the target when
    // it becomes active. Both arguments are checked by this point, so a missing one changes
    // neither position nor flag.
    o.SetPosition(Need(targetObj, "SetPositionAndVisible", "targetObj").Position());
    o.SetActive(visible);
}

void ExtensionMethods::SetLocalPosition(ObjectArg obj, Vec3 Pos) {
    Need(obj, "SetLocalPosition", "obj").SetLocalPosition(Pos);
}

void ExtensionMethods::SetLocalPosition(ObjectArg obj, float posX, float posY, float posZ) {
    Need(obj, "SetLocalPosition", "obj").SetLocalPosition({posX, posY, posZ});
}

Vec3 ExtensionMethods::GetLocalPosition(ObjectArg obj) { return Need(obj, "GetLocalPosition", "obj").LocalPosition(); }

void ExtensionMethods::SetScale(ObjectArg obj, float scaleValue) {
    Need(obj, "SetScale", "obj").SetLocalScale({scaleValue, scaleValue, scaleValue});
}

void ExtensionMethods::SetScale(ObjectArg obj, float scaleValueX, float scaleValueY, float scaleValueZ) {
    Need(obj, "SetScale", "obj").SetLocalScale({scaleValueX, scaleValueY, scaleValueZ});
}

void ExtensionMethods::SetScale(ObjectArg obj, ObjectArg targetObj) {
    SceneObject& o = Need(obj, "SetScale", "obj");
    // Copies the local value only: under parents of different scale, the two objects can still
    // differ in size on screen.
    o.SetLocalScale(Need(targetObj, "SetScale", "targetObj").LocalScale());
}

Vec3 ExtensionMethods::GetScale(ObjectArg obj) { return Need(obj, "GetScale", "obj").LocalScale(); }

Vec3 ExtensionMethods::GetScale(const ObjectArray& obj) {
    Vec3 sum;
    // A sum, not an average: two objects at (1, 1, 1) give (2, 2, 2). A missing element ends the
    // call with an error and no partial sum is returned.
    for (size_t i = 0; i < obj.size(); ++i) sum = sum + NeedAt(obj, i, "GetScale").LocalScale();
    return sum;
}

void ExtensionMethods::SetRotation(ObjectArg obj, float rotValueX, float rotValueY, float rotValueZ) {
    // FromEuler is given radians while callers pass degrees, so each angle is converted here;
    // passing radians to SetRotation would convert them twice.
    Need(obj, "SetRotation", "obj")
        .SetRotation(platform::Quat::FromEuler(rotValueX * kDegToRad, rotValueY * kDegToRad, rotValueZ * kDegToRad));
}

void ExtensionMethods::SetRotation(ObjectArg obj, ObjectArg targetObj) {
    SceneObject& o = Need(obj, "SetRotation", "obj");
    o.SetRotation(Need(targetObj, "SetRotation", "targetObj").Rotation());
}

float ExtensionMethods::getDistance(ObjectArg obj, ObjectArg targetObj) {
    Vec3 a = Need(obj, "getDistance", "obj").Position();
    // Depth counts as well: from (0, 0, 0) to (3, 4, 0) is 5, and to (3, 4, 12) is 13. CheckHit
    // ignores z, so the two can disagree about what is near.
    return (Need(targetObj, "getDistance", "targetObj").Position() - a).Length();
}

bool ExtensionMethods::CheckHit(ObjectArg obj, ObjectArg targetObj, float maxX, float maxY) {
    Vec3 o = Need(obj, "CheckHit", "obj").Position();
    Vec3 t = Need(targetObj, "CheckHit", "targetObj").Position();
    // A box test around obj, with maxX and maxY as half-widths: with maxX 50, an x offset of 49
    // passes and 50 does not. A limit of 0 therefore never hits, even at the same position.
    return std::fabs(t.x - o.x) < maxX && std::fabs(o.y - t.y) < maxY;
}

namespace {

// slots[i] := i-th child of group; stops with an error at the first slot the array lacks.
void CollectChildren(const SceneObject& group, ObjectArray& slots, const char* arrayName) {
    // Driven by the child count, not the array length: with 2 children and 5 slots, slots 2 to 4
    // keep their old contents, and a group without children changes nothing. The array is never
    // resized, so the caller must size it beforehand.
    for (int i = 0; i < group.ChildCount(); ++i) {
        auto slot = static_cast<size_t>(i);
        // Checked per child rather than up front: with 3 children and 2 slots, slots 0 and 1 are
        // filled before index 2 raises the error.
        if (slot >= slots.size())
            throw platform::ContentError("getObjectsFromGroup: " + std::string(arrayName) + "[" + std::to_string(i) +
                                         "] is outside the array (length " + std::to_string(slots.size()) + "; '" +
                                         group.Name() + "' has " + std::to_string(group.ChildCount()) + " children)");
        slots[slot].Reset(group.Child(i));
    }
}

}  // namespace

void ExtensionMethods::getObjectsFromGroup(ObjectArray& obj, ObjectArg objGroup) {
    CollectChildren(Need(objGroup, "getObjectsFromGroup", "objGroup"), obj, "obj");
}

// The argument order alone selects this form: here the group comes first and the array second. The
// array name passed on only affects the error text.
void ExtensionMethods::getObjectsFromGroup(ObjectArg obj, ObjectArray& objArr) {
    CollectChildren(Need(obj, "getObjectsFromGroup", "obj"), objArr, "objArr");
}

int ExtensionMethods::Length(ObjectArg obj) { return Need(obj, "Length", "obj").ChildCount(); }

// --- Numbers -------------------------------------------------------------------------------------

float ExtensionMethods::SetRange(ObjectArg, float Value, float orgStartLimit, float orgEndLimit) {
    // The two limits must differ, since their difference is the divisor. From 10..20, 15 gives 0.5
    // and 25 gives 1.5. A descending range works too: from 10..0, 2.5 gives -7.5 / -10 = 0.75.
    return (Value - orgStartLimit) / (orgEndLimit - orgStartLimit);
}

float ExtensionMethods::SetRange(ObjectArg, float Value, float orgStartLimit, float orgEndLimit, float newStartLimit,
                                 float newEndLimit) {
    // Scales the offset from the old start, then shifts it to the new start: 5 from 0..10 onto
    // 100..200 is 5 * 100 / 10 + 100 = 150. The new range may descend, so 2 from 0..10 onto 1..0
    // gives 0.8; equal new limits give that limit. The old limits must differ here as well.
    return (Value - orgStartLimit) * (newEndLimit - newStartLimit) / (orgEndLimit - orgStartLimit) + newStartLimit;
}
