// Pieces shared by the two spinning settings buttons (SettingsManager's popup and
// SettingBtn): the open/close sequence, switching the button component and the per-frame spin.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

// Enables or disables the Button component of `button`; a missing object or button is a
// content error naming `what`.
void SetStripButtonEnabled(const platform::Ref<platform::SceneObject>& button, bool enabled, const std::string& what);

// Turns `obj` about its own z axis by `degrees`.
void SpinAboutZ(platform::SceneObject& obj, float degrees);

// One spinning settings button with its sliding strip, as its owner holds them.
struct StripParts {
    const char* owner;  // class name, for content errors
    const platform::Ref<platform::SceneObject>& settingsBtn;
    const platform::Ref<platform::SceneObject>& btns;  // with an Animator
    const platform::Ref<platform::SceneObject>& btnsMask;
    const char* inState;   // slides the strip out (opening)
    const char* outState;  // slides it back (closing)
};

// Starts opening (`isOpen` false) or closing the strip: disables the button, shows the mask
// when opening, plays the state on the strip's animator and schedules the owner's "HideMask"
// (closing only) and "EnableSettingsBtn" after 0.8 s. Returns the spin in degrees per frame.
float StartStripMove(platform::Component& owner, const StripParts& parts, bool isOpen);
