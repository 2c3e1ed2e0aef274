// The one argument a method called by name may take: none, int, float, bool, string or a
// scene object.
#pragma once

#include <string>
#include <variant>

#include "platform/core/Ref.h"

namespace platform {

class SceneObject;

enum class ArgKind { None, Int, Float, Bool, String, Object };

const char* ArgKindName(ArgKind kind);

class Value {
public:
    Value() = default;
    Value(int v) : _v(v) {}
    Value(float v) : _v(v) {}
    Value(double v) : _v(static_cast<float>(v)) {}
    Value(bool v) : _v(v) {}
    Value(const char* v) : _v(std::string(v)) {}
    Value(std::string v) : _v(std::move(v)) {}
    Value(SceneObject* v);  // defined where SceneObject is complete
    Value(Ref<SceneObject> v) : _v(std::move(v)) {}

    ArgKind Kind() const { return static_cast<ArgKind>(_v.index()); }
    bool IsNone() const { return _v.index() == 0; }
    int AsInt() const { return std::get<int>(_v); }
    float AsFloat() const { return std::get<float>(_v); }
    bool AsBool() const { return std::get<bool>(_v); }
    const std::string& AsString() const { return std::get<std::string>(_v); }
    SceneObject* AsObject() const { return std::get<Ref<SceneObject>>(_v).Get(); }
    std::string ToString() const;

private:
    std::variant<std::monostate, int, float, bool, std::string, Ref<SceneObject>> _v;
};

}  // namespace platform
