#include "stations/ProxyCarrier.h"

#include "helpers/ExtensionMethods.h"
#include "stations/StationKit.h"

using platform::SceneObject;

namespace station_kit {

bool ProxyCarrier::Begin(int id, const platform::Ref<SceneObject>& runObj) {
    if (id != kCarriedId) {
        _run = nullptr;
        return false;
    }
    SceneObject& run = Need(runObj, "RunObj");
    // At the pointer, not where it was last hidden (before anything else: this may throw).
    ExtensionMethods::getMousePosition(run);
    run.SetActive(true);
    _run = &run;
    return true;
}

SceneObject& ProxyCarrier::Moved(SceneObject& item) const {
    SceneObject* run = _run.Get();
    return run != nullptr ? *run : item;
}

void ProxyCarrier::Follow(SceneObject& item) const { ExtensionMethods::getMousePosition(Moved(item)); }

void ProxyCarrier::End() {
    if (SceneObject* run = _run.Get()) run->SetActive(false);
    _run = nullptr;
}

}  // namespace station_kit
