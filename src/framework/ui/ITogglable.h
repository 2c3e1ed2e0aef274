// Contracts of the framework's UI component bases: an on/off state (ITogglable) and one
// engine element each, with its change event (IButton, IImage, IText, IToggle).
#pragma once

#include <string>

#include "framework/common/EventList.h"
#include "platform/core/Resources.h"

namespace platform {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace platform

namespace Brindle::Common::Api {

class ITogglable {
public:
    virtual ~ITogglable() = default;
    virtual IEvent<bool>& OnStateChanged() = 0;
    virtual bool State() const = 0;
    virtual void SetState(bool state) = 0;
    virtual void Toggle() = 0;
};

}  // namespace Brindle::Common::Api

namespace Brindle::UI::Api {

class IButton {
public:
    virtual ~IButton() = default;
    virtual Common::Api::IEvent<>& OnClickedEvent() = 0;
    virtual platform::Button* ButtonComponent() const = 0;
    virtual void Click() = 0;
};

class IImage {
public:
    virtual ~IImage() = default;
    virtual Common::Api::IEvent<std::string>& OnValueChangedEvent() = 0;
    virtual platform::Image* ImageComponent() const = 0;
    virtual void SetSprite(const platform::Sprite* sprite) = 0;
};

class IText {
public:
    virtual ~IText() = default;
    virtual Common::Api::IEvent<std::string>& OnValueChangedEvent() = 0;
    virtual platform::Text* TextComponent() const = 0;
    virtual void SetText(const std::string& text) = 0;
};

class IToggle {
public:
    virtual ~IToggle() = default;
    virtual Common::Api::IEvent<bool>& OnValueChangedEvent() = 0;
    virtual platform::Toggle* ToggleComponent() const = 0;
};

}  // namespace Brindle::UI::Api
