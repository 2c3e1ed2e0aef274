// LockedItem: marks an item that is locked for now (a topping behind a rewarded video). While
// it is enabled, a press on the item that the touch answer takes (the item itself does not
// take the pointer) shakes the item and `cover` (the lock drawn over it) with the padlock
// sound instead of the "not yet" wiggle. Disabled, or absent, the item is not locked.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class LockedItem : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<LockedItem>& b);

    platform::Ref<platform::SceneObject> cover;  // shakes with the item; may be empty

    // The enabled mark on `obj`, or null.
    static LockedItem* On(platform::SceneObject& obj) {
        auto* mark = obj.GetComponent<LockedItem>();
        return mark != nullptr && mark->Enabled() ? mark : nullptr;
    }
    // Marks `obj` as locked under `cover` (adding the mark on first use), or, with a null
    // cover, as not locked.
    static void Set(platform::SceneObject& obj, platform::SceneObject* cover) {
        auto* mark = obj.GetComponent<LockedItem>();
        if (cover == nullptr) {
            if (mark != nullptr) mark->SetEnabled(false);
            return;
        }
        if (mark == nullptr) mark = obj.AddComponent<LockedItem>();
        mark->cover = cover;
        mark->SetEnabled(true);
    }
};

PLATFORM_EXTERN_CLASS(LockedItem);
