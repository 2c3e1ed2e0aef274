// Argument checks shared by the ExtensionMethods sources: a missing object or component is a
// ContentError that names the operation and what is missing.
#pragma once

#include <string>
#include <typeinfo>

#include "helpers/ExtensionMethods.h"
#include "platform/core/ContentError.h"
#include "platform/core/Reflection.h"

namespace extension_checks {

// The object, or a ContentError "<op>: missing <role>".
inline platform::SceneObject& Need(ObjectArg obj, const char* op, const char* role) {
    if (obj.Get() == nullptr) throw platform::ContentError(std::string(op) + ": missing " + role);
    return *obj.Get();
}

// Element i of an object array, or a ContentError naming the slot.
inline platform::SceneObject& NeedAt(const ObjectArray& arr, size_t i, const char* op) {
    platform::SceneObject* obj = arr[i].Get();
    if (obj == nullptr) throw platform::ContentError(std::string(op) + ": missing obj[" + std::to_string(i) + "]");
    return *obj;
}

// The component of class T on obj, or a ContentError "<op>: missing T on '<name>'".
template <class T>
T& NeedComponent(const platform::SceneObject& obj, const char* op) {
    if (T* c = obj.GetComponent<T>()) return *c;
    throw platform::ContentError(std::string(op) + ": missing " + platform::SimpleTypeName(typeid(T)) + " on '" +
                                 obj.Name() + "'");
}

}  // namespace extension_checks
