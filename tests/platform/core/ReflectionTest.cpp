// Loud registration failures: two classes under one registration name, and a bind table that
// gives a field or a method twice, are errors where they are written. Methods are found by
// their exact names.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Reflection.h"
#include "platform/engine/Engine.h"

using namespace platform;

// A game class and an engine-layer class of one simple name both register as "Clash".
class Clash : public Component {};
namespace platform {
class Clash : public Component {};
}  // namespace platform

namespace {

// The template argument is not part of the registration name.
template <class T>
class Holder : public Component {};

// Binds two different members under one name. The pointers differ, so the repeated name alone
// makes the collision that registering this class must report.
class FieldTwice : public Component {
public:
    template <class Self>
    static void Bind(ClassBuilder<Self>& b) {
        b.Field("speed", &FieldTwice::speed);
        b.Field("speed", &FieldTwice::other);
    }
    float speed = 0, other = 0;
};

// Go takes nothing and GoTo takes an int, yet both are bound as "Go". The case holds that a
// different argument type does not make a second binding of one name acceptable.
class MethodTwice : public Component {
public:
    template <class Self>
    static void Bind(ClassBuilder<Self>& b) {
        b.Method("Go", &MethodTwice::Go);
        b.Method("Go", &MethodTwice::GoTo);
    }
    void Go() {}
    void GoTo(int) {}
};

class Base : public Component {
public:
    template <class Self>
    static void Bind(ClassBuilder<Self>& b) {
        b.Method("Open", &Base::Open);
    }
    void Open() {}
};

// Binds its base's method name again instead of calling the base's Bind only.
class Derived : public Base {
public:
    template <class Self>
    static void Bind(ClassBuilder<Self>& b) {
        // Runs the base's bindings on the same builder, so "Open" is already in Derived's table
        // when the next line binds it again. The error therefore names Derived, the class being
        // registered, and not Base.
        Base::Bind(b);
        b.Method("Open", &Derived::OpenWide);
    }
    void OpenWide() {}
};

struct RegistrationCase {
    // Becomes the last part of the test's name through the name generator of the suite, so it must
    // be unique among the cases and hold only characters that gtest accepts in a name.
    const char* what;
    std::function<void(ClassRegistry&)> registerClasses;
    std::vector<std::string> messageParts;  // each must appear in the error's text
};

class RegistrationFailure : public ::testing::TestWithParam<RegistrationCase> {};

TEST_P(RegistrationFailure, ThrowsNamingWhatCollided) {
    Engine engine;
    ClassRegistry& classes = engine.Classes();
    try {
        // The whole sequence of a case runs inside the try. For the cases with two Register calls,
        // the test does not tell which of them threw.
        GetParam().registerClasses(classes);
        // FAIL returns from the test, so a case that registers without an error ends here. An
        // exception of another type is not caught below and fails the test through gtest.
        FAIL() << "no RegistrationError";
    } catch (const RegistrationError& e) {
        std::string message = e.what();
        for (const auto& part : GetParam().messageParts)
            EXPECT_NE(message.find(part), std::string::npos) << "'" << part << "' not in: " << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RegistrationFailure,
    ::testing::Values(RegistrationCase{"EngineAndGameClassOfOneName",
                                       [](ClassRegistry& c) {
                                           // The order of the two calls matters: the expected text
                                           // names Clash first and platform::Clash second.
                                           c.Register<::Clash>();
                                           c.Register<platform::Clash>();
                                       },
                                       {"class name 'Clash' registered twice", "by Clash and by platform::Clash"}},
                      RegistrationCase{"InstancesOfOneTemplate",
                                       [](ClassRegistry& c) {
                                           // Both instances reduce to the name "Holder". The
                                           // message must still give the full types, or a reader
                                           // could not tell which two instances met.
                                           c.Register<Holder<int>>();
                                           c.Register<Holder<float>>();
                                       },
                                       {"class name 'Holder' registered twice", "Holder<int>", "Holder<float>"}},
                      RegistrationCase{"FieldTwice",
                                       [](ClassRegistry& c) { c.Register<FieldTwice>(); },
                                       {"bind table of FieldTwice", "field 'speed' bound twice"}},
                      RegistrationCase{"MethodTwice",
                                       [](ClassRegistry& c) { c.Register<MethodTwice>(); },
                                       {"bind table of MethodTwice", "method 'Go' bound twice"}},
                      RegistrationCase{"MethodOfTheBaseAgain",
                                       [](ClassRegistry& c) { c.Register<Derived>(); },
                                       {"bind table of Derived", "method 'Open' bound twice"}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(Registration, AFailedClassIsNotHalfRegisteredAndTheSameClassTwiceIsFine) {
    Engine engine;
    ClassRegistry& classes = engine.Classes();
    EXPECT_THROW(classes.Register<MethodTwice>(), RegistrationError);
    // The class failed on its second binding, after the first "Go" had been taken. Finding nothing
    // under its name shows that the partly built entry was not kept.
    EXPECT_EQ(classes.Find("MethodTwice"), nullptr);
    const ClassInfo& first = classes.Register<::Clash>();
    // Compares addresses, not contents: the second call must hand back the very entry that the
    // first one returned.
    EXPECT_EQ(&classes.Register<::Clash>(), &first) << "registering one class again returns its entry";
    EXPECT_THROW(classes.Register<platform::Clash>(), RegistrationError);
    // Both classes share the name, so finding an entry is not enough. Its type shows that the
    // refused class did not replace the first.
    EXPECT_EQ(classes.Find("Clash")->type, std::type_index(typeid(::Clash))) << "the first keeps the name";
}

// Method lookup hashes and compares short names by their first and last bytes: names that
// share those, or differ only in the middle or in length, must still be told apart.
TEST(MethodLookup, FindsEachNameExactlyAndNoOther) {
    // The names are chosen as near twins. ABC and AXC agree in length, first and last byte; AB and
    // BA hold the same bytes in another order. The two names of 18 bytes differ only in the ninth,
    // x or y, which lies outside both the first eight bytes (1 to 8) and the last eight (11 to
    // 18).
    const std::vector<std::string> names = {"A",
                                            "B",
                                            "AB",
                                            "BA",
                                            "ABC",
                                            "AXC",
                                            "Tick",
                                            "Tock",
                                            "Ticks",
                                            "ShowHint",
                                            "ShowHunt",
                                            "ShowHintNow",
                                            "ABCDEFGHIJKLMNOP",
                                            "ABCDEFGHxJKLMNOP",
                                            "ABCDEFGHIJKLMNOPQ",
                                            "ABCDEFGHxIJKLMNOPQ",
                                            "ABCDEFGHyIJKLMNOPQ"};
    ClassInfo cls;
    // All names go into one class before the first lookup, so each search runs with its near twins
    // present. The empty function only fills the entry; the test does not call it.
    for (const auto& name : names) cls.AddMethod(MethodInfo{name, ArgKind::None, [](Lifetime&, const Value&) {}});
    for (const auto& name : names) {
        const MethodInfo* m = cls.FindMethod(name);
        ASSERT_NE(m, nullptr) << name;
        // A lookup that confused two twins would still return a pointer, so the name of the found
        // entry is checked too.
        EXPECT_EQ(m->name, name);
    }
    // Each of these is close to a name in the table: "Tic" is Tick cut short, "AC" is ABC without
    // its middle, and the last one differs from two entries only in its ninth byte.
    for (const char* absent :
         {"", "C", "AC", "ABD", "Tack", "Tic", "ShowHin", "ABCDEFGHIJKLMNOQ", "ABCDEFGHzIJKLMNOPQ"})
        EXPECT_EQ(cls.FindMethod(absent), nullptr) << absent;
}

}  // namespace
