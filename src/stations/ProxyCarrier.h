// ProxyCarrier: the stand-in that carries the item with id 0. That item stays in its place;
// RunObj shows at the pointer when the drag begins, follows the pointer, is the object the
// drop test measures, and hides again at the end of the drag, hit or miss.
//
// Used by the stations whose first ingredient is too big to lift (a bowl of filling, a tub):
//     proxy.Begin(id, RunObj);            // first in the begin handler: resolves RunObj for id 0
//     proxy.Follow(item);                 // in the drag handler
//     SceneObject& measured = proxy.Moved(item);
//     proxy.End();                        // at the end of every release
#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace station_kit {

class ProxyCarrier {
public:
    // The id whose drags the proxy carries.
    static constexpr int kCarriedId = 0;

    // For id 0: RunObj (a ContentError when it is unset) shown at the pointer; for any
    // other id nothing. Returns whether the proxy carries this drag.
    bool Begin(int id, const platform::Ref<platform::SceneObject>& runObj);
    bool Carrying() const { return _run.Get() != nullptr; }
    // The object that moves and is measured: RunObj while it carries, otherwise `item`.
    platform::SceneObject& Moved(platform::SceneObject& item) const;
    // Moves Moved(item) to the pointer.
    void Follow(platform::SceneObject& item) const;
    // Hides RunObj and ends the carry; nothing when it does not carry.
    void End();

private:
    platform::Ref<platform::SceneObject> _run;  // RunObj while it carries
};

}  // namespace station_kit
