/*
 * Connects the UI bases to their engine elements: the create hooks look the element up, the enable
 * hooks of button and toggle add listeners to it, and the disable hooks remove them by the stored
 * ids. A held id also marks the component as already listening, so a repeated enable adds no
 * second listener.
 */
#include "framework/ui/ButtonBase.h"
#include "framework/ui/ElementBases.h"
#include "framework/ui/ToggleBase.h"
#include "framework/ui/UIComponent.h"

namespace Brindle::UI::Api {

void UIComponent::SetState(bool state) {
    // Stored before SetEnabled so that a hook it runs already reads the new State(). Equal values
    // are not filtered: setting true twice raises the event twice.
    _state = state;
    SetEnabled(state);
    _onStateChanged.Raise(_state);
}

void ButtonBase::Click() {
    OnClick();
    _onClickedEvent.Raise();
}

void ButtonBase::OnCreate() { _button = RequireElement<platform::Button>("Button"); }

void ButtonBase::OnEnable() {
    if (_button == nullptr || _onClickListener) return;
    _onClickListener = _button->onClick.AddListener([this] { OnClick(); }, this);
    _clickedListener = _button->onClick.AddListener([this] { Clicked(); }, this);
}

void ButtonBase::OnDisable() {
    if (_button == nullptr) return;
    if (_onClickListener) _button->onClick.RemoveListener(*_onClickListener);
    if (_clickedListener) _button->onClick.RemoveListener(*_clickedListener);
    _onClickListener.reset();
    _clickedListener.reset();
}

void ImageBase::SetSprite(const platform::Sprite* sprite) { _image->sprite = sprite; }

void TextBase::SetText(const std::string& text) { _text->text = text; }

void ToggleBase::OnCreate() { _toggle = RequireElement<platform::Toggle>("Toggle"); }

void ToggleBase::OnEnable() {
    if (_toggle == nullptr || _listener) return;
    _listener = _toggle->onValueChanged.AddListener(
        [this] {
            // Read once, so OnValueChanged and the subscribers get the same value even if the
            // former flips the toggle.
            bool isOn = _toggle->IsOn();
            OnValueChanged(isOn);
            ValueChanged(isOn);
        },
        this);
}

void ToggleBase::OnDisable() {
    if (_toggle != nullptr && _listener) _toggle->onValueChanged.RemoveListener(*_listener);
    _listener.reset();
}

}  // namespace Brindle::UI::Api
