#include "platform/components/ViewGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ObjectHost.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeName.h"

namespace platform {

namespace {

// The enabled ViewGroup on `o`, or null. Buttons and sliders walk their ancestors with this
// every frame: a compare of class names (sizes first) costs far less than a dynamic_cast of
// every component.
const ViewGroup* GroupOn(const SceneObject& o) {
    static const std::string kName = ClassNameOf(typeid(ViewGroup));
    for (auto& c : o.Components()) {
        const std::string& name = c->Class().name;
        if (name.size() == kName.size() && name == kName)
            return c->Enabled() ? static_cast<const ViewGroup*>(c.get()) : nullptr;
    }
    return nullptr;
}

}  // namespace

float GroupAlpha(const SceneObject& obj) {
    float alpha = 1;
    for (const SceneObject* o = &obj; o != nullptr; o = o->Parent())
        if (const auto* g = GroupOn(*o)) alpha *= g->alpha;
    return alpha;
}

bool GroupBlocksPointer(const SceneObject& obj) {
    for (const SceneObject* o = &obj; o != nullptr; o = o->Parent())
        if (const auto* g = GroupOn(*o); g && !g->blocksPointer) return false;
    return true;
}

bool GroupInteractable(const SceneObject& obj) {
    for (const SceneObject* o = &obj; o != nullptr; o = o->Parent())
        if (const auto* g = GroupOn(*o); g && !g->interactable) return false;
    return true;
}

}  // namespace platform

void platform::ViewGroup::Bind(platform::ClassBuilder<ViewGroup>& b) {
    b.Field("alpha", &ViewGroup::alpha);
    b.Field("interactable", &ViewGroup::interactable);
    b.Field("blocksPointer", &ViewGroup::blocksPointer);
}
