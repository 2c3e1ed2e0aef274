// SettingBtn: a spinning settings button with a sliding strip of buttons, on its own (no
// sound manager, no click sound). Pressing opens the strip with the state "SettingIn",
// pressing again closes it with "SettingOut"; each move takes 0.8 s with the button disabled.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class SettingBtn : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<SettingBtn>& b);

    platform::Ref<platform::SceneObject> settingsBtn;  // with a Button
    platform::Ref<platform::SceneObject> btnsMask;
    platform::Ref<platform::SceneObject> btns;  // with an Animator: "SettingIn", "SettingOut"

    // Opens or closes the strip.
    void SettingsControl();
    // Delayed steps: the button takes presses again and stops spinning; the mask goes.
    void EnableSettingsBtn();
    void HideMask();

    void OnUpdate() override;

private:
    float rotSpeed = 0;  // degrees per frame
    bool isSettingsOpen = false;
    bool isRotating = false;
};

PLATFORM_EXTERN_CLASS(SettingBtn);
