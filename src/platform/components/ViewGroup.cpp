#include "platform/components/ViewGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ObjectHost.h"
#include "platform/core/SceneObject.h"

namespace platform {

float GroupAlpha(const SceneObject& obj) {
    float alpha = 1;
    for (const SceneObject* o = &obj; o != nullptr; o = o->Parent())
        if (const auto* g = o->GetComponent<ViewGroup>(); g && g->Enabled()) alpha *= g->alpha;
    return alpha;
}

bool GroupBlocksPointer(const SceneObject& obj) {
    for (const SceneObject* o = &obj; o != nullptr; o = o->Parent())
        if (const auto* g = o->GetComponent<ViewGroup>(); g && g->Enabled() && !g->blocksPointer) return false;
    return true;
}

bool GroupInteractable(const SceneObject& obj) {
    for (const SceneObject* o = &obj; o != nullptr; o = o->Parent())
        if (const auto* g = o->GetComponent<ViewGroup>(); g && g->Enabled() && !g->interactable) return false;
    return true;
}

}  // namespace platform
