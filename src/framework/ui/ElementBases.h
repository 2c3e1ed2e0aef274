// ImageBase and TextBase: components over the Image or the Text label on their object, with
// a setter for what they show. Their OnValueChangedEvent is offered to derived classes; the
// bases never raise it.
#pragma once

#include <string>

#include "framework/ui/UIComponent.h"
#include "platform/components/Image.h"
#include "platform/components/Widgets.h"

namespace Brindle::UI::Api {

class ImageBase : public UIComponent, public IImage {
public:
    Common::Api::IEvent<std::string>& OnValueChangedEvent() override { return _onValueChangedEvent; }
    platform::Image* ImageComponent() const override { return _image; }
    void SetSprite(const platform::Sprite* sprite) override;

    void OnCreate() override { _image = RequireElement<platform::Image>("Image"); }

protected:
    platform::Image* _image = nullptr;
    Common::Api::EventList<std::string> _onValueChangedEvent;
};

class TextBase : public UIComponent, public IText {
public:
    Common::Api::IEvent<std::string>& OnValueChangedEvent() override { return _onValueChangedEvent; }
    platform::Text* TextComponent() const override { return _text; }
    void SetText(const std::string& text) override;

    void OnCreate() override { _text = RequireElement<platform::Text>("Text"); }

protected:
    platform::Text* _text = nullptr;
    Common::Api::EventList<std::string> _onValueChangedEvent;
};

}  // namespace Brindle::UI::Api
