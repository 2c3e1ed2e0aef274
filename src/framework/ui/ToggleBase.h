// ToggleBase: a component over the Toggle on its object. While the component is enabled, each
// change of the toggle's value runs the derived class's OnValueChanged and then
// OnValueChangedEvent's subscribers; it listens from its enable hook and stops in its disable
// hook, so a disabled component hears nothing and re-enabling listens once again.
#pragma once

#include <optional>

#include "framework/ui/UIComponent.h"
#include "platform/components/Widgets.h"
#include "platform/core/SceneEvent.h"

namespace Brindle::UI::Api {

class ToggleBase : public UIComponent, public IToggle {
public:
    Common::Api::IEvent<bool>& OnValueChangedEvent() override { return _onValueChangedEvent; }
    platform::Toggle* ToggleComponent() const override { return _toggle; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void OnValueChanged(bool isOn) = 0;

    platform::Toggle* _toggle = nullptr;

private:
    void ValueChanged(bool isOn) { _onValueChangedEvent.Raise(isOn); }

    Common::Api::EventList<bool> _onValueChangedEvent;
    std::optional<platform::SceneEvent::ListenerId> _listener;
};

}  // namespace Brindle::UI::Api
