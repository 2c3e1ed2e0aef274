// CuttingKit: the small pieces the knife stations share: content lookups that name the
// missing field, the id parse of a dragged item and the planar drop test. Every lookup throws a ContentError
// before anything is changed, so a handler can resolve all it needs first.
#pragma once

#include <string>

#include "helpers/ExtensionMethods.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class SettingsManager;

namespace cutting_kit {

// The object of a field, which must be set.
platform::SceneObject& Need(const platform::Ref<platform::SceneObject>& ref, const char* field);
// Element i of an array field, which must exist and be set.
platform::SceneObject& NeedAt(const ObjectArray& arr, int i, const char* field);
// The scene's sound manager.
SettingsManager& Sounds();
// A dragged item's id: its name as a decimal integer ("0", "12").
int ParseId(const std::string& name);
// True when the planar (x, y) distance between the two world positions is below radius.
bool Within(const platform::SceneObject& a, const platform::SceneObject& b, float radius);

}  // namespace cutting_kit
