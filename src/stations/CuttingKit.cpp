/*
 * Lookup helpers that turn an unset reference or a bad index into a ContentError naming the field,
 * so callers get references they need not test, plus a strict item-name parse and a planar
 * distance test.
 */
#include "stations/CuttingKit.h"

#include <charconv>
#include <cmath>

#include "audio/SettingsManager.h"
#include "platform/core/ContentError.h"

using platform::ContentError;
using platform::SceneObject;

namespace cutting_kit {

SceneObject& Need(const platform::Ref<SceneObject>& ref, const char* field) {
    return *platform::Require(ref.Get(), field);
}

SceneObject& NeedAt(const ObjectArray& arr, int i, const char* field) {
    return *platform::Require(platform::At(arr, i, field).Get(), std::string(field) + "[" + std::to_string(i) + "]");
}

SettingsManager& Sounds() {
    return *platform::Require(SettingsManager::Instance.Get().Get(),
                              "SettingsManager.Instance (no SettingsManager in the scene)");
}

int ParseId(const std::string& name) {
    int value = 0;
    const char* end = name.data() + name.size();
    // from_chars skips no spaces and takes no plus sign, and the ptr check refuses trailing text:
    // "12" gives 12, "12a" and " 1" throw, but "-1" passes as -1.
    auto [ptr, ec] = std::from_chars(name.data(), end, value);
    if (name.empty() || ec != std::errc() || ptr != end)
        throw ContentError("item name '" + name + "' is not a decimal id");
    return value;
}

bool Within(const SceneObject& a, const SceneObject& b, float radius) {
    const platform::Vec3 p = a.Position();
    const platform::Vec3 q = b.Position();
    // z is left out, and a distance equal to radius counts as outside.
    return std::hypot(p.x - q.x, p.y - q.y) < radius;
}

}  // namespace cutting_kit
