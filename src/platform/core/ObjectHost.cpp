/*
 * Keeps `_current` on the newest host and puts the one before it back afterwards; also words the
 * report of a failed component call.
 */
#include "platform/core/ObjectHost.h"

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"

namespace platform {

ObjectHost::ObjectHost() : _previous(_current) { _current = this; }

ObjectHost::~ObjectHost() {
    // `_previous` is restored unchecked, so nested hosts must end newest first.
    if (_current == this) _current = _previous;
}

void ObjectHost::DescribeCallAndReport(ObjectHost& host, const Component& c, std::string_view method,
                                       std::string_view prefix, const char* message) {
    host.ReportError(
        std::string(prefix) + c.Class().name + "." + std::string(method) + " on '" + c.Object().Name() + "'", message);
}

}  // namespace platform
