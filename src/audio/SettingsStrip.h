// Pieces shared by the two spinning settings buttons (SettingsManager's popup and
// SettingBtn): switching the button component and the per-frame spin.
#pragma once

#include <string>

#include "platform/Ref.h"
#include "platform/SceneObject.h"

// Enables or disables the Button component of `button`; a missing object or button is a
// content error naming `what`.
void SetStripButtonEnabled(const platform::Ref<platform::SceneObject>& button, bool enabled, const std::string& what);

// Turns `obj` about its own z axis by `degrees`.
void SpinAboutZ(platform::SceneObject& obj, float degrees);
