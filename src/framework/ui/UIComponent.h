// UI component bases: scene components that wrap one engine element on their own object
// (a button, an image, a text label or a toggle) and share an on/off state.
//
// UIComponent::SetState(state) stores the state and switches the component itself on or off
// (so its enable or disable hook runs), then tells OnStateChanged. A fresh component reports
// false until SetState is called, whatever its enabled flag.
//
// The element is found when the component is created; a missing one is a content error
// naming the object, and the component stays without it.
#pragma once

#include <string>

#include "framework/common/EventList.h"
#include "framework/ui/ITogglable.h"
#include "platform/core/Component.h"
#include "platform/core/ContentError.h"
#include "platform/core/SceneObject.h"

namespace Brindle::UI::Api {

class UIComponent : public platform::Component, public Common::Api::ITogglable {
public:
    Common::Api::IEvent<bool>& OnStateChanged() override { return _onStateChanged; }
    bool State() const override { return _state; }
    void SetState(bool state) override;
    void Toggle() override { SetState(!_state); }

protected:
    // The `T` on this component's own object; a content error when there is none.
    template <class T>
    T* RequireElement(const char* what) {
        if (auto* element = Object().GetComponent<T>()) return element;
        throw platform::ContentError(Class().name + " on '" + Object().Name() + "' needs a " + what +
                                     " on the same object");
    }

    bool _state = false;
    Common::Api::EventList<bool> _onStateChanged;
};

}  // namespace Brindle::UI::Api
