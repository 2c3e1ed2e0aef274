// Reflection, declared once per class. Every component class has one static bind function,
// declared in its header and defined in its .cpp, so the table is compiled once:
//
//     static void Bind(platform::ClassBuilder<NewMixingManager>& b);      // the header
//
//     void NewMixingManager::Bind(platform::ClassBuilder<NewMixingManager>& b) {
//         b.Field("HandAnim", &NewMixingManager::HandAnim);
//         b.Method("InitLevel", &NewMixingManager::InitLevel);
//     }
//
// and that one table serves scene files (fields by name), calls by method name (InvokeLater,
// tween callbacks, scene events, bindings) and the checks of the scene loader. A subclass
// inherits its base's table: with no Bind of its own it gets the base's as it stands; its own
// Bind starts with b.Inherit<Base>() and adds to it. (A Bind may also be a template over the
// builder's class, as small test classes write it; a derived one then calls Base::Bind(b).)
// Registration is explicit: see ClassRegistry::Register; PLATFORM_EXTERN_CLASS and
// PLATFORM_COMPILE_CLASS (at the end of this file) compile a class's registration in its .cpp.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeName.h"
#include "platform/core/Value.h"

namespace platform {

class Component;
class SceneObject;
class SceneEvent;
struct Sprite;
struct AudioClip;
struct AnimationClip;

// ---------------------------------------------------------------------------------------------
// Methods
// ---------------------------------------------------------------------------------------------

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    // Calls the method; converts an int argument to float where the method takes a float and
    // drops the argument for a method without parameters. Throws ContentError on a mismatch.
    // The target is the component (or, for a scene object's own methods, the object).
    std::function<void(Lifetime&, const Value&)> invoke;

    void Call(Lifetime& target, const Value& arg) const { invoke(target, arg); }
    // Whether `arg` fits the parameter: the same kind, an int for a float, or nothing for a
    // method without parameters.
    bool Fits(const Value& arg) const {
        return arg.Kind() == this->arg || (this->arg == ArgKind::Float && arg.Kind() == ArgKind::Int);
    }
    // "Class.Method takes int, given string": the text of a call whose argument does not fit.
    std::string Mismatch(std::string_view className, const Value& given) const;
};

namespace detail {

template <class A>
struct ArgOf;
template <>
struct ArgOf<int> {
    static constexpr ArgKind kind = ArgKind::Int;
    static int From(const Value& v);
};
template <>
struct ArgOf<float> {
    static constexpr ArgKind kind = ArgKind::Float;
    static float From(const Value& v);
};
template <>
struct ArgOf<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
    static bool From(const Value& v);
};
template <>
struct ArgOf<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
    static std::string From(const Value& v);
};
template <>
struct ArgOf<SceneObject*> {
    static constexpr ArgKind kind = ArgKind::Object;
    static SceneObject* From(const Value& v);
};

}  // namespace detail

// ---------------------------------------------------------------------------------------------
// Fields
// ---------------------------------------------------------------------------------------------

enum class FieldKind { Int, Float, Bool, String, Vec2, Vec3, Color, Object, Component, Sprite, Clip, Animation, Event };

const char* FieldKindName(FieldKind kind);

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    bool isArray = false;
    // Address of the field (the vector for arrays) inside a component of the class.
    std::function<void*(Component&)> address;
    // Arrays: size, resize and element address of the std::vector at `address`.
    size_t (*arraySize)(void*) = nullptr;
    void (*arrayResize)(void*, size_t) = nullptr;
    void* (*arrayElement)(void*, size_t) = nullptr;
    // Component references: stores `c` in the Ref at `slot`; false when `c` is of another class.
    bool (*assignComponent)(void* slot, Component* c) = nullptr;
    std::string refClass;  // readable class name of a component reference
};

// ---------------------------------------------------------------------------------------------
// Classes
// ---------------------------------------------------------------------------------------------

struct ClassInfo {
    ClassInfo() = default;
    ClassInfo(const ClassInfo&) = delete;  // the method index points into `methods`
    ClassInfo& operator=(const ClassInfo&) = delete;

    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    bool hasUpdate = false;
    bool hasGui = false;
    bool hasButtonClick = false;  // overrides Component::OnButtonClick: clicks of its object's Button reach it
    // Whether the class is an audio channel: worked out by the engine for the first component
    // of the class it lists (-1 until then), so it is asked once per class.
    mutable signed char audioChannel = -1;

    const FieldInfo* FindField(std::string_view fieldName) const;
    const MethodInfo* FindMethod(std::string_view methodName) const;

    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, MethodInfo, StringHash, std::equal_to<>> methods;

    // Adds `m` to `methods` and to the index FindMethod reads.
    const MethodInfo& AddMethod(MethodInfo m);

    // A method name's first and last bytes (eight each, four each, or three bytes) and its
    // length, as the method index keys them: they cover the whole of a name up to 16 bytes.
    // Method names are short: hashing and comparing them by words costs a few instructions
    // where a byte loop and a memcmp call cost a tenth of an InvokeLater.
    struct NameWords {
        uint64_t first = 0, last = 0, size = 0;
        bool operator==(const NameWords&) const = default;
        static NameWords Of(std::string_view s);
        uint64_t Hash() const {
            uint64_t h = (first ^ (last * 0x9E3779B97F4A7C15ull) ^ size) * 0xFF51AFD7ED558CCDull;
            return h ^ (h >> 29);
        }
    };

private:
    // Methods by name, looked up on every InvokeLater and event binding: open addressing over
    // the nodes of `methods` (a hash of the name's first and last words, a power of two of slots,
    // at most half full). Each slot keeps its name's words, so a probe reads no node.
    struct MethodSlot {
        NameWords words;
        const MethodInfo* method = nullptr;
    };
    std::vector<MethodSlot> _methodSlots;
    void IndexMethod(const MethodInfo* m);
    const MethodInfo* FindLongMethod(std::string_view methodName) const;
    // The index's probe; names longer than 16 bytes are also compared in full.
    template <bool kLongName>
    const MethodInfo* Probe(std::string_view methodName) const;
};

// Inline: asked for on every InvokeLater, where a call and its register saves cost as much as
// the lookup itself.
[[gnu::always_inline]] inline ClassInfo::NameWords ClassInfo::NameWords::Of(std::string_view s) {
    const char* p = s.data();
    const size_t n = s.size();
    NameWords w;
    w.size = n;
    if (n >= 8) {
        std::memcpy(&w.first, p, 8);
        std::memcpy(&w.last, p + n - 8, 8);
    } else if (n >= 4) {
        uint32_t a, b;
        std::memcpy(&a, p, 4);
        std::memcpy(&b, p + n - 4, 4);
        w.first = a, w.last = b;
    } else if (n > 0) {
        w.first = static_cast<unsigned char>(p[0]) | static_cast<uint64_t>(static_cast<unsigned char>(p[n / 2])) << 8 |
                  static_cast<uint64_t>(static_cast<unsigned char>(p[n - 1])) << 16;
    }
    return w;
}

template <bool kLongName>
[[gnu::always_inline]] inline const MethodInfo* ClassInfo::Probe(std::string_view methodName) const {
    if (_methodSlots.empty()) return nullptr;
    const NameWords words = NameWords::Of(methodName);
    const size_t mask = _methodSlots.size() - 1;
    for (size_t i = words.Hash() & mask;; i = (i + 1) & mask) {
        const MethodSlot& slot = _methodSlots[i];
        if (slot.method == nullptr) return nullptr;
        if (slot.words == words && (!kLongName || slot.method->name == methodName)) return slot.method;
    }
}

[[gnu::always_inline]] inline const MethodInfo* ClassInfo::FindMethod(std::string_view methodName) const {
    // Up to 16 bytes the words are the whole name; a longer one is compared in full, apart, so
    // that this loop calls nothing and needs no registers saved.
    if (methodName.size() > 16) [[unlikely]]
        return FindLongMethod(methodName);
    return Probe<false>(methodName);
}

// A fault in a bind table or a registration: a class name, field or method given twice. It is
// raised where the table is written, so it shows at start-up, not when content first uses it.
class RegistrationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

template <class T>
class ClassBuilder;

namespace detail {

// Fills `info` with T's table. A Bind compiled in a .cpp takes the builder of the class that
// declares it, T or a base T inherits it from; a template Bind is instantiated for T.
template <class X>
std::type_identity<X> BindClassOf(void (*)(ClassBuilder<X>&));
template <class T>
void RunBind(ClassInfo& info);

template <class M>
struct FieldTraits;
template <>
struct FieldTraits<int> {
    static constexpr FieldKind kind = FieldKind::Int;
};
template <>
struct FieldTraits<float> {
    static constexpr FieldKind kind = FieldKind::Float;
};
template <>
struct FieldTraits<bool> {
    static constexpr FieldKind kind = FieldKind::Bool;
};
template <>
struct FieldTraits<std::string> {
    static constexpr FieldKind kind = FieldKind::String;
};
template <>
struct FieldTraits<Vec2> {
    static constexpr FieldKind kind = FieldKind::Vec2;
};
template <>
struct FieldTraits<Vec3> {
    static constexpr FieldKind kind = FieldKind::Vec3;
};
template <>
struct FieldTraits<Color> {
    static constexpr FieldKind kind = FieldKind::Color;
};
template <>
struct FieldTraits<Ref<SceneObject>> {
    static constexpr FieldKind kind = FieldKind::Object;
};
template <>
struct FieldTraits<const Sprite*> {
    static constexpr FieldKind kind = FieldKind::Sprite;
};
template <>
struct FieldTraits<const AudioClip*> {
    static constexpr FieldKind kind = FieldKind::Clip;
};
template <>
struct FieldTraits<const AnimationClip*> {
    static constexpr FieldKind kind = FieldKind::Animation;
};
template <>
struct FieldTraits<SceneEvent> {
    static constexpr FieldKind kind = FieldKind::Event;
};
// An enumeration is an int field: scene files give its value as a number.
template <class E>
requires std::is_enum_v<E>
struct FieldTraits<E> {
    static_assert(std::is_same_v<std::underlying_type_t<E>, int>, "enum fields have int as their underlying type");
    static constexpr FieldKind kind = FieldKind::Int;
};
template <class C>
struct FieldTraits<Ref<C>> {
    static_assert(std::is_base_of_v<Component, C>, "Ref fields name a SceneObject or a Component class");
    static constexpr FieldKind kind = FieldKind::Component;
    static bool Assign(void* slot, Component* c) {
        auto* typed = dynamic_cast<C*>(c);
        if (typed == nullptr) return false;
        static_cast<Ref<C>*>(slot)->Reset(typed);
        return true;
    }
};

template <class M>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {
    using Element = E;
};

template <class M>
void FillFieldInfo(FieldInfo& info) {
    if constexpr (IsVector<M>::value) {
        using E = typename IsVector<M>::Element;
        FillFieldInfo<E>(info);
        info.isArray = true;
        info.arraySize = [](void* v) { return static_cast<std::vector<E>*>(v)->size(); };
        info.arrayResize = [](void* v, size_t n) { static_cast<std::vector<E>*>(v)->resize(n); };
        info.arrayElement = [](void* v, size_t i) -> void* { return &(*static_cast<std::vector<E>*>(v))[i]; };
    } else {
        info.kind = FieldTraits<M>::kind;
        if constexpr (FieldTraits<M>::kind == FieldKind::Component) {
            info.assignComponent = &FieldTraits<M>::Assign;
            info.refClass =
                ClassNameOf(typeid(typename std::pointer_traits<decltype(std::declval<M>().Get())>::element_type));
        }
    }
}

template <class A>
inline constexpr bool kBindableArg = std::is_same_v<A, int> || std::is_same_v<A, float> || std::is_same_v<A, bool> ||
                                     std::is_same_v<A, std::string> || std::is_same_v<A, SceneObject*>;

}  // namespace detail

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : _info(info) {}

    // A public field a scene file may set by name.
    template <class C, class M>
    ClassBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo info;
        info.name = std::move(name);
        detail::FillFieldInfo<M>(info);
        info.address = [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); };
        if (_info.FindField(info.name) != nullptr) Duplicate("field", info.name);
        _info.fields.push_back(std::move(info));
        return *this;
    }

    // Everything `Base` binds, in its order: first in a subclass's Bind.
    template <class Base>
    ClassBuilder& Inherit() {
        static_assert(std::is_base_of_v<Base, T> && !std::is_same_v<Base, T>, "Inherit: Base is a base of the class");
        detail::RunBind<Base>(_info);
        return *this;
    }

    // A field placed right after the field `after` (bound before, by this class or its base),
    // where a subclass's field stands among its base's fields in scene files.
    template <class C, class M>
    ClassBuilder& FieldAfter(std::string_view after, std::string name, M C::*member) {
        const FieldInfo* anchor = _info.FindField(after);
        if (anchor == nullptr) Duplicate("field", std::string(after), "not bound before");
        const auto at = anchor - _info.fields.data() + 1;
        Field(std::move(name), member);
        std::rotate(_info.fields.begin() + at, _info.fields.end() - 1, _info.fields.end());
        return *this;
    }

    // A method callable by name, without parameters or with one int, float, bool, string or
    // scene-object parameter. Each name once per class, bases included: an override of a
    // virtual method needs no second entry, the base's entry already calls it.
    template <class C, class R>
    ClassBuilder& Method(std::string name, R (C::*fn)()) {
        static_assert(std::is_base_of_v<C, T>, "Method: the member belongs to another class");
        AddMethod(MethodInfo{name, ArgKind::None, [fn](Lifetime& c, const Value&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    template <class C, class R, class A>
    ClassBuilder& Method(std::string name, R (C::*fn)(A)) {
        static_assert(std::is_base_of_v<C, T>, "Method: the member belongs to another class");
        using Arg = std::remove_cvref_t<A>;
        static_assert(detail::kBindableArg<Arg>,
                      "Method: the parameter must be int, float, bool, std::string or SceneObject*");
        AddMethod(MethodInfo{name, detail::ArgOf<Arg>::kind, [fn](Lifetime& c, const Value& v) {
                                 (static_cast<T&>(c).*fn)(detail::ArgOf<Arg>::From(v));
                             }});
        return *this;
    }

private:
    void AddMethod(MethodInfo m) {
        if (_info.FindMethod(m.name) != nullptr) Duplicate("method", m.name);
        _info.AddMethod(std::move(m));
    }
    [[noreturn]] void Duplicate(const char* what, const std::string& name, const char* fault = "bound twice") const {
        throw RegistrationError(std::string("bind table of ") + ClassNameOf(typeid(T)) + ": " + what + " '" + name +
                                "' " + fault);
    }

    ClassInfo& _info;
};

namespace detail {
template <class T>
void RunBind(ClassInfo& info) {
    if constexpr (requires { BindClassOf(&T::Bind); }) {
        using X = typename decltype(BindClassOf(&T::Bind))::type;
        static_assert(std::is_base_of_v<X, T>);
        ClassBuilder<X> builder(info);
        T::Bind(builder);
    } else {
        ClassBuilder<T> builder(info);
        T::Bind(builder);
    }
}
}  // namespace detail

// The component classes one program run knows. Scene files may only name classes registered
// here; AddComponent<T> registers T on first use.
class ClassRegistry {
public:
    // Registers T (its bind table, its factory) once; a second call returns the entry.
    template <class T>
    const ClassInfo& Register();

    const ClassInfo* Find(std::string_view name) const;
    const ClassInfo* Find(const std::type_info& type) const;
    std::vector<const ClassInfo*> All() const;

private:
    const ClassInfo& Add(std::unique_ptr<ClassInfo> info);

    std::vector<std::unique_ptr<ClassInfo>> _classes;
    std::unordered_map<std::string, const ClassInfo*, ClassInfo::StringHash, std::equal_to<>> _byName;
    std::unordered_map<std::type_index, const ClassInfo*> _byType;
};

// Out of the class, so that it is not inline: a file that sees PLATFORM_EXTERN_CLASS(T) calls
// the registration compiled in T's .cpp instead of compiling its own.
template <class T>
const ClassInfo& ClassRegistry::Register() {
    if (auto* existing = Find(typeid(T))) return *existing;
    auto info = std::make_unique<ClassInfo>();
    info->name = ClassNameOf(typeid(T));
    info->type = typeid(T);
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        info->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    info->hasUpdate = !std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>;
    info->hasGui = !std::is_same_v<decltype(&T::OnGui), void (Component::*)()>;
    info->hasButtonClick = !std::is_same_v<decltype(&T::OnButtonClick), void (Component::*)()>;
    detail::RunBind<T>(*info);
    return Add(std::move(info));
}

}  // namespace platform

// A class's registration (bind table and factory) compiled once, in its .cpp: the header says
// PLATFORM_EXTERN_CLASS(T); after the class, the .cpp PLATFORM_COMPILE_CLASS(T); (both at global
// scope). The one list that registers every class, and each test that adds one, then only call it.
#define PLATFORM_EXTERN_CLASS(T) extern template const ::platform::ClassInfo& ::platform::ClassRegistry::Register<T>()
#define PLATFORM_COMPILE_CLASS(T) template const ::platform::ClassInfo& ::platform::ClassRegistry::Register<T>()
