// Lookups shared by the board's source files: each throws a ContentError naming the field,
// the table and the index, or the component that is missing.
#pragma once

#include <cstdint>
#include <string>

#include "helpers/ExtensionMethods.h"

namespace platform {
class Image;
}

namespace decoration_detail {

// "Table[i]".
std::string Slot(const char* table, std::int64_t i);
platform::SceneObject& Need(const platform::Ref<platform::SceneObject>& ref, const char* field);
// Element i of `arr`, which must exist and be set.
platform::SceneObject& NeedAt(const ObjectArray& arr, std::int64_t i, const char* table);
platform::Image& NeedImage(const platform::SceneObject& obj, const std::string& what);
// A whole decimal number (optional minus sign, nothing else); false when `name` is not one.
bool ParseItemNumber(const std::string& name, std::int64_t& value);
// The item number a slot or reward button name stands for; a name that does not parse is 0.
std::int64_t ItemNumberOr0(const std::string& name);

}  // namespace decoration_detail
