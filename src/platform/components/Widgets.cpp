/*
 * Holds the state logic of buttons, sliders and toggles, and the field bindings of all the
 * widgets. Sliders and toggles funnel every change through a WithoutNotify setter that stores the
 * value and refreshes the visuals; the notifying setter wraps it and raises the event only on a
 * real change. Pointer input to a slider arrives as a world x and ends in the same SetValue.
 */
#include "platform/components/Widgets.h"

#include <algorithm>
#include <cmath>

#include "platform/components/Image.h"
#include "platform/components/UiRect.h"
#include "platform/components/ViewGroup.h"
#include "platform/core/ObjectHost.h"
#include "platform/core/SceneObject.h"

namespace platform {

bool Button::IsInteractable() const { return Enabled() && interactable && GroupInteractable(Object()); }

// The sprite the image holds at start becomes the enabled look. With a disabledSprite set,
// ShowState writes one of the two on each update, so a sprite assigned to the image later does not
// last.
void Button::OnStart() {
    _image = Object().GetComponent<Image>();
    if (auto* image = _image.Get()) _enabledSprite = image->sprite;
    ShowState();
}

void Button::ShowState() {
    if (disabledSprite == nullptr && !hiddenWhileDisabled) return;
    // A disabled component gets no frames; the flag still reads from `interactable`.
    bool on = interactable && GroupInteractable(Object());
    if (disabledSprite != nullptr)
        if (auto* image = _image.Get()) image->sprite = on ? _enabledSprite : disabledSprite;
    if (auto* hidden = hiddenWhileDisabled.Get()) hidden->SetActive(on);
}

float Slider::NormalizedValue() const {
    // An empty or inverted range reads as 0, which also avoids dividing by zero.
    return maxValue > minValue ? (_value - minValue) / (maxValue - minValue) : 0.0f;
}

void Slider::SetValueWithoutNotify(float value) {
    // std::clamp needs its low bound at or below its high one, so the two limits are put in order
    // first.
    value = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) value = std::round(value);
    _value = value;
    UpdateVisuals();
}

void Slider::SetValue(float value) {
    // The comparison uses the stored result, after clamping and rounding: with whole numbers, 2.2
    // and then 2.4 both store 2, and the second raises nothing.
    float before = _value;
    SetValueWithoutNotify(value);
    if (_value != before) onValueChanged.Raise(platform::Value(_value));
}

void Slider::SetFromWorldX(float worldX) {
    const auto* rect = Object().GetComponent<UiRect>();
    float width = (rect ? rect->size.x : 1.0f) * Object().LossyScale().x;
    float left = Object().Position().x - (rect ? rect->pivot.x : 0.5f) * width;
    // For a width of 4, pivot 0.5 and position 10, left is 8; a pointer at 9 gives t = 0.25, which
    // is 5 on a range of 0 to 20.
    float t = width != 0 ? std::clamp((worldX - left) / width, 0.0f, 1.0f) : 0.0f;
    SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::UpdateVisuals() {
    if (auto* f = fill.Get())
        if (auto* img = f->GetComponent<Image>()) img->fillAmount = NormalizedValue();
    if (auto* h = handle.Get()) {
        const auto* rect = Object().GetComponent<UiRect>();
        float width = rect ? rect->size.x : 1.0f;
        float left = -(rect ? rect->pivot.x : 0.5f) * width;
        Vec3 local = h->LocalPosition();
        // The offset is in the slider's own unscaled space, so it only fits a direct child; a
        // handle parented elsewhere stays put.
        if (h->Parent() == &Object()) h->SetLocalPosition({left + NormalizedValue() * width, local.y, local.z});
    }
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    _isOn = on;
    UpdateVisuals();
}

void Toggle::SetIsOn(bool on) {
    // Must be taken before the store, which overwrites _isOn.
    bool changed = on != _isOn;
    SetIsOnWithoutNotify(on);
    if (changed) onValueChanged.Raise(platform::Value(_isOn));
}

void Toggle::UpdateVisuals() {
    if (auto* g = graphic.Get()) g->SetActive(_isOn);
}

}  // namespace platform

void platform::Button::Bind(platform::ClassBuilder<Button>& b) {
    b.Field("interactable", &Button::interactable);
    b.Field("onClick", &Button::onClick);
    b.Field("disabledSprite", &Button::disabledSprite);
    b.Field("hiddenWhileDisabled", &Button::hiddenWhileDisabled);
}

void platform::Slider::Bind(platform::ClassBuilder<Slider>& b) {
    b.Field("minValue", &Slider::minValue);
    b.Field("maxValue", &Slider::maxValue);
    b.Field("value", &Slider::_value);
    b.Field("wholeNumbers", &Slider::wholeNumbers);
    b.Field("interactable", &Slider::interactable);
    b.Field("fill", &Slider::fill);
    b.Field("handle", &Slider::handle);
    b.Field("onValueChanged", &Slider::onValueChanged);
    b.Method("SetValue", &Slider::SetValue);
}

void platform::Toggle::Bind(platform::ClassBuilder<Toggle>& b) {
    b.Field("isOn", &Toggle::_isOn);
    b.Field("interactable", &Toggle::interactable);
    b.Field("graphic", &Toggle::graphic);
    b.Field("onValueChanged", &Toggle::onValueChanged);
    b.Method("SetIsOn", &Toggle::SetIsOn);
}

void platform::PointerEvents::Bind(platform::ClassBuilder<PointerEvents>& b) {
    b.Field("onPointerDown", &PointerEvents::onPointerDown);
    b.Field("onPointerUp", &PointerEvents::onPointerUp);
    b.Field("onClick", &PointerEvents::onClick);
    b.Field("onBeginDrag", &PointerEvents::onBeginDrag);
    b.Field("onDrag", &PointerEvents::onDrag);
    b.Field("onEndDrag", &PointerEvents::onEndDrag);
}

void platform::Text::Bind(platform::ClassBuilder<Text>& b) {
    b.Field("text", &Text::text);
    b.Field("fontSize", &Text::fontSize);
    b.Field("color", &Text::color);
    b.Field("alignment", &Text::alignment);
}
