// ViewGroup: one alpha for an object and all its descendants, and two flags: interactable
// (buttons, toggles and sliders below respond) and blocks-pointer (presses and drags reach the
// subtree at all).
#pragma once

#include "platform/core/Component.h"

namespace platform {

class ViewGroup : public Component {
public:
    static void Bind(ClassBuilder<ViewGroup>& b);

    float alpha = 1;
    bool interactable = true;
    bool blocksPointer = true;
};

// Product of the alphas of the ViewGroups on `obj` and its ancestors.
float GroupAlpha(const SceneObject& obj);
// False when a ViewGroup on `obj` or an ancestor has blocks-pointer off.
bool GroupBlocksPointer(const SceneObject& obj);
// False when a ViewGroup on `obj` or an ancestor is not interactable.
bool GroupInteractable(const SceneObject& obj);

}  // namespace platform
