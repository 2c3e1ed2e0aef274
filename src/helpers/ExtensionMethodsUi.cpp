// ExtensionMethods: view-group alpha, rectangle, image and animator shortcuts.
#include "helpers/ExtensionChecks.h"
#include "helpers/ExtensionMethods.h"
#include "platform/components/Animator.h"
#include "platform/components/Image.h"
#include "platform/components/UiRect.h"
#include "platform/components/ViewGroup.h"

using extension_checks::Need;
using extension_checks::NeedAt;
using extension_checks::NeedComponent;
using platform::Image;
using platform::SceneObject;
using platform::UiRect;
using platform::ViewGroup;

namespace {

// Anchored position an element is parked at when hidden by HAdHideAndSetDefaultPos.
constexpr platform::Vec2 kHiddenAdPosition{-370, -180};

}  // namespace

// --- View-group alpha ----------------------------------------------------------------------------

float ExtensionMethods::getAlpha(ObjectArg obj) {
    // Returns the group's own field; the alpha of parent groups is not multiplied in.
    return NeedComponent<ViewGroup>(Need(obj, "getAlpha", "obj"), "getAlpha").alpha;
}

// Gives the sum, not the average: three groups at 0.5 return 1.5, and an empty array returns 0.
float ExtensionMethods::getAlpha(const ObjectArray& obj) {
    float sum = 0;
    for (size_t i = 0; i < obj.size(); ++i) sum += getAlpha(NeedAt(obj, i, "getAlpha"));
    return sum;
}

void ExtensionMethods::setAlpha(ObjectArg obj, float alpha) {
    NeedComponent<ViewGroup>(Need(obj, "setAlpha", "obj"), "setAlpha").alpha = alpha;
}

void ExtensionMethods::setAlpha(const ObjectArray& obj, float alpha) {
    for (size_t i = 0; i < obj.size(); ++i) setAlpha(NeedAt(obj, i, "setAlpha"), alpha);
}

// --- Rectangle -----------------------------------------------------------------------------------

void ExtensionMethods::HAdHideAndSetDefaultPos(ObjectArg obj) {
    SceneObject& o = Need(obj, "HAdHideAndSetDefaultPos", "obj");
    // The position is set although the object is about to be hidden, so that it is already in
    // place when something activates it again.
    NeedComponent<UiRect>(o, "HAdHideAndSetDefaultPos").SetAnchoredPosition(kHiddenAdPosition);
    o.SetActive(false);
}

void ExtensionMethods::HAdHideAndSetPos(ObjectArg obj, platform::Vec2 pos) {
    SceneObject& o = Need(obj, "HAdHideAndSetPos", "obj");
    NeedComponent<UiRect>(o, "HAdHideAndSetPos").SetAnchoredPosition(pos);
    o.SetActive(false);
}

// Copies only the pivot; the position and size of obj's rectangle are not adjusted to make up for
// the change.
void ExtensionMethods::SetPivot(ObjectArg obj, ObjectArg targetObj) {
    auto& rect = NeedComponent<UiRect>(Need(obj, "SetPivot", "obj"), "SetPivot");
    rect.pivot = NeedComponent<UiRect>(Need(targetObj, "SetPivot", "targetObj"), "SetPivot").pivot;
}

// --- Image ---------------------------------------------------------------------------------------

SceneObject* ExtensionMethods::SetSprite(ObjectArg obj, const platform::Sprite* spr, float ratio, bool visible) {
    SceneObject& o = Need(obj, "SetSprite", "obj");
    // Assigned before the null check, so a null sprite clears the image and then throws, leaving
    // the size and active state as they were.
    NeedComponent<Image>(o, "SetSprite").sprite = spr;
    auto& rect = NeedComponent<UiRect>(o, "SetSprite");
    if (spr == nullptr) throw platform::ContentError("SetSprite: missing sprite for '" + o.Name() + "'");
    // The size follows the sprite, not the old rectangle: a 200 by 100 sprite at ratio 0.5 gives
    // 100 by 50. Unequal sprites therefore change the rectangle's proportions.
    rect.size = {spr->size.x * ratio, spr->size.y * ratio};
    o.SetActive(visible);
    return &o;
}

// Each element gets the same sprite and ratio. A null sprite throws at the first element, but an
// empty array returns untouched without an error. The result is the caller's own array, for
// chaining.
ObjectArray& ExtensionMethods::SetSprite(ObjectArray& obj, const platform::Sprite* spr, float ratio, bool visible) {
    for (size_t i = 0; i < obj.size(); ++i) SetSprite(NeedAt(obj, i, "SetSprite"), spr, ratio, visible);
    return obj;
}

// May return null, since the image's field is handed back as it stands.
const platform::Sprite* ExtensionMethods::GetSprite(ObjectArg obj) {
    return NeedComponent<Image>(Need(obj, "GetSprite", "obj"), "GetSprite").sprite;
}

void ExtensionMethods::SetColor(ObjectArg obj, platform::Color targetColor) {
    // Replaces the whole colour, alpha included, so a caller that only wants a new tint must carry
    // the old alpha over.
    NeedComponent<Image>(Need(obj, "SetColor", "obj"), "SetColor").color = targetColor;
}

void ExtensionMethods::FillValue(ObjectArg obj, float fillValue) {
    // Stored as given; no range is enforced here.
    NeedComponent<Image>(Need(obj, "FillValue", "obj"), "FillValue").fillAmount = fillValue;
}

// --- Animator ------------------------------------------------------------------------------------

void ExtensionMethods::Play(ObjectArg obj, const std::string& StateName, bool Visible) {
    SceneObject& o = Need(obj, "Play", "obj");
    o.SetActive(Visible);
    auto& animator = NeedComponent<platform::Animator>(o, "Play");
    // An animator switched off by EnableAnimation(false) is switched on again before the state is
    // started. This happens even when Visible is false.
    animator.SetEnabled(true);
    animator.Play(StateName);
}

void ExtensionMethods::EnableAnimation(ObjectArg obj, bool mode) {
    // Switches the animator without choosing a state; Play does both.
    NeedComponent<platform::Animator>(Need(obj, "EnableAnimation", "obj"), "EnableAnimation").SetEnabled(mode);
}
