// A quick in-place parse of the JSON texts content is written in (comments and trailing
// commas allowed): it builds the same values RapidJSON's in-place parse builds, a little
// faster, and gives up on anything it does not handle itself (a syntax error, a \u escape,
// a number with many digits or a large exponent). The caller then parses a fresh copy with
// RapidJSON, which names the error. Internal to the engine layer (includes RapidJSON).
#pragma once

#include "platform/core/JsonSupport.h"

namespace platform::json {

// Parses the zero-terminated `text` in place into `doc`. False when it gave up; `text` is
// changed then and `doc` holds no values.
bool QuickParseInsitu(char* text, Document& doc);

}  // namespace platform::json
