// ButtonBase: a component over the Button on its object. While the component is enabled, a
// press of the button runs the derived class's OnClick and then OnClickedEvent's subscribers;
// a disabled component (SetState(false)) leaves the button silent. Click() runs both at once,
// whatever the state.
#pragma once

#include <optional>

#include "framework/ui/UIComponent.h"
#include "platform/components/Widgets.h"
#include "platform/core/SceneEvent.h"

namespace Brindle::UI::Api {

class ButtonBase : public UIComponent, public IButton {
public:
    Common::Api::IEvent<>& OnClickedEvent() override { return _onClickedEvent; }
    platform::Button* ButtonComponent() const override { return _button; }
    void Click() override;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void OnClick() = 0;

    platform::Button* _button = nullptr;

private:
    void Clicked() { _onClickedEvent.Raise(); }

    Common::Api::EventList<> _onClickedEvent;
    std::optional<platform::SceneEvent::ListenerId> _onClickListener, _clickedListener;
};

}  // namespace Brindle::UI::Api
