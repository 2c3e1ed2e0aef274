// Button: a click reaches the scene's bindings, then the click hooks of the object's components.
#include <vector>

#include "platform/components/Widgets.h"
#include "platform/core/ObjectHost.h"
#include "platform/core/SceneObject.h"

namespace platform {

void Button::Click() {
    onClick.Raise();
    // A binding may have added or destroyed components: call the ones there now, still alive.
    std::vector<Ref<Component>> targets;
    for (auto& c : Object().Components())
        if (c.get() != this) targets.emplace_back(c.get());
    for (auto& ref : targets) {
        Component* c = ref.Get();
        if (c == nullptr || !c->IsActiveAndEnabled()) continue;
        Host().GuardCall(*c, "OnButtonClick", [c] { c->OnButtonClick(); });
    }
}

}  // namespace platform
