// Pointer-driven widgets: Button, Slider, Toggle, PointerEvents (press, drag, end-drag and
// click bindings), and the Text label.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneEvent.h"

namespace platform {

class Image;

class Button : public Component {
public:
    static void Bind(ClassBuilder<Button>& b);
    bool interactable = true;
    SceneEvent onClick;
    // Shown by the button's image while it does not take clicks (a locked level, say).
    const Sprite* disabledSprite = nullptr;
    // Deactivated while the button does not take clicks (the number on a locked level).
    Ref<SceneObject> hiddenWhileDisabled;
    // True when a click would reach it: enabled, interactable here and in every ViewGroup above.
    bool IsInteractable() const;
    // A click: raises onClick, then OnButtonClick of the object's enabled components (the
    // pointer's click calls it when IsInteractable()).
    void Click();

    void OnStart() override;
    void OnUpdate() override { ShowState(); }

private:
    // Keeps the image and the hidden object in step with IsInteractable().
    void ShowState();
    const Sprite* _enabledSprite = nullptr;
    Ref<Image> _image;  // the object's image, found once at start
};

// Horizontal slider over the object's rectangle; its value follows the pointer.
class Slider : public Component {
public:
    static void Bind(ClassBuilder<Slider>& b);
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    Ref<SceneObject> fill;      // image whose fill amount shows the value
    Ref<SceneObject> handle;    // moved along the rectangle
    SceneEvent onValueChanged;  // receives the new value (float)

    float Value() const { return _value; }
    float NormalizedValue() const;
    // Clamps, stores and, when the value changed, notifies onValueChanged.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // Sets the value from a world x over the rectangle (pointer input).
    void SetFromWorldX(float worldX);

    void OnStart() override { UpdateVisuals(); }

private:
    void UpdateVisuals();
    float _value = 0;
};

class Toggle : public Component {
public:
    static void Bind(ClassBuilder<Toggle>& b);
    bool interactable = true;
    Ref<SceneObject> graphic;   // shown while on
    SceneEvent onValueChanged;  // receives the new state (bool)

    bool IsOn() const { return _isOn; }
    // Stores the state and, when it changed, notifies onValueChanged.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnStart() override { UpdateVisuals(); }

private:
    void UpdateVisuals();
    bool _isOn = true;
};

// Press, drag and click bindings of an object. Drag events start once the pointer has moved a
// few pixels from the press; a click is a release over the pressed object without a drag.
class PointerEvents : public Component {
public:
    static void Bind(ClassBuilder<PointerEvents>& b);
    SceneEvent onPointerDown, onPointerUp, onClick, onBeginDrag, onDrag, onEndDrag;
};

class Text : public Component {
public:
    static void Bind(ClassBuilder<Text>& b);
    std::string text;
    float fontSize = 0.5f;  // glyph height in world units
    Color color{0, 0, 0, 1};
    std::string alignment = "center";  // "left", "center" or "right"
};

}  // namespace platform
