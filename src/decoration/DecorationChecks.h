// Lookups shared by the board's source files: each throws a ContentError naming the field,
// the table and the index, or the component that is missing. The board uses the stations'.
#pragma once

#include <cstdint>
#include <string>

#include "helpers/ExtensionMethods.h"
#include "stations/StationKit.h"

namespace decoration_detail {

using station_kit::Need;
using station_kit::NeedAt;
using station_kit::NeedImage;
using station_kit::Slot;
// A whole decimal number (optional minus sign, nothing else); false when `name` is not one.
bool ParseItemNumber(const std::string& name, std::int64_t& value);
// The item number a slot or reward button name stands for; a name that does not parse is 0.
std::int64_t ItemNumberOr0(const std::string& name);

}  // namespace decoration_detail
