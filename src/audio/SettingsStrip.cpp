#include "audio/SettingsStrip.h"

#include "platform/ContentError.h"
#include "platform/Math.h"
#include "platform/Widgets.h"

void SetStripButtonEnabled(const platform::Ref<platform::SceneObject>& button, bool enabled, const std::string& what) {
    platform::SceneObject* obj = platform::Require(button.Get(), what);
    platform::Require(obj->GetComponent<platform::Button>(), "Button on " + what)->SetEnabled(enabled);
}

void SpinAboutZ(platform::SceneObject& obj, float degrees) {
    constexpr float kRadiansPerDegree = 0.0174532924f;
    obj.SetLocalRotation(obj.LocalRotation() * platform::Quat::FromEuler(0, 0, degrees * kRadiansPerDegree));
}
