/*
 * Gives argument kinds and values a printable form, picking the accessor that matches the kind
 * held.
 */
#include "platform/core/Value.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/SceneObject.h"

namespace platform {

const char* ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "none";
        case ArgKind::Int:
            return "int";
        case ArgKind::Float:
            return "float";
        case ArgKind::Bool:
            return "bool";
        case ArgKind::String:
            return "string";
        case ArgKind::Object:
            return "object";
    }
    return "?";
}

// A null pointer still makes a value of kind Object, not None.
Value::Value(SceneObject* v) : _v(Ref<SceneObject>(v)) {}

std::string Value::ToString() const {
    // Kind() is the variant's index, so ArgKind must list its entries in the variant's order;
    // otherwise std::get throws here.
    switch (Kind()) {
        case ArgKind::None:
            return "(none)";
        case ArgKind::Int:
            return std::to_string(AsInt());
        case ArgKind::Float:
            // Prints six decimals: 1.5 gives "1.500000".
            return std::to_string(AsFloat());
        case ArgKind::Bool:
            return AsBool() ? "true" : "false";
        case ArgKind::String:
            return AsString();
        case ArgKind::Object: {
            // The reference reads as null once its object is destroyed, so test it before Name().
            auto* o = AsObject();
            return o ? "'" + o->Name() + "'" : "(destroyed object)";
        }
    }
    return {};
}

}  // namespace platform
