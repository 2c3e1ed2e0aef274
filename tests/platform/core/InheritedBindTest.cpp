// Bind tables compiled once: a subclass with no Bind gets its base's table, one that inherits
// adds to it (a field may stand right after a named base field), and a base entry bound again
// or an anchor that is not bound is an error naming the subclass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Reflection.h"
#include "platform/engine/Engine.h"

using namespace platform;

namespace {

// Board is the base table the other classes start from: three fields in a fixed order and one
// method. Each test registers a subclass with an engine's class registry and inspects the
// ClassInfo it gets, or the error thrown. The counter taps stays out of the table, so a test reads
// it directly to see that Tap ran on the object.
class Board : public Component {
public:
    static void Bind(ClassBuilder<Board>& b) {
        b.Field("first", &Board::first);
        b.Field("second", &Board::second);
        b.Field("third", &Board::third);
        b.Method("Tap", &Board::Tap);
    }
    void Tap() { ++taps; }
    int first = 0, second = 0, third = 0, taps = 0;
};

// Looking up Bind in PlainBoard finds the one inherited from Board, which takes a
// ClassBuilder<Board>. Registering PlainBoard must still work and give Board's three fields and
// Tap.
class PlainBoard : public Board {};

class ProductBoard : public Board {
public:
    static void Bind(ClassBuilder<ProductBoard>& b) {
        // Inherit has to come first, since FieldAfter needs its anchor already bound. The order
        // grows from first, second, third to first, product, second, third once product is placed,
        // and last then goes to the end.
        b.Inherit<Board>();
        b.FieldAfter("first", "product", &ProductBoard::product);
        b.Field("last", &ProductBoard::last);
        b.Method("Spring", &ProductBoard::Spring);
    }
    void Spring() { ++springs; }
    int product = 0, last = 0, springs = 0;
};

// Two levels of inheritance: the middle class's own field comes with it.
class TopBoard : public ProductBoard {
public:
    static void Bind(ClassBuilder<TopBoard>& b) {
        // Only the direct base is named: ProductBoard's table already holds Board's entries, so
        // Tap and Spring both arrive through it.
        b.Inherit<ProductBoard>();
        b.Field("top", &TopBoard::top);
    }
    int top = 0;
};

class TapAgain : public Board {
public:
    static void Bind(ClassBuilder<TapAgain>& b) {
        b.Inherit<Board>();
        // TapAgain declares no Tap, so this is Board's own method under a name that Inherit has
        // already brought in. Even the identical method counts as bound twice.
        b.Method("Tap", &TapAgain::Tap);
    }
};

class AfterNothing : public Board {
public:
    static void Bind(ClassBuilder<AfterNothing>& b) {
        b.Inherit<Board>();
        b.FieldAfter("zeroth", "extra", &AfterNothing::extra);
    }
    int extra = 0;
};

std::vector<std::string> FieldNames(const ClassInfo& info) {
    std::vector<std::string> names;
    for (const FieldInfo& f : info.fields) names.push_back(f.name);
    return names;
}

struct TableCase {
    const char* what;
    // A plain function pointer hides which class is registered, so one test body serves every
    // case. The lambdas convert to it because they capture nothing.
    const ClassInfo& (*registerClass)(ClassRegistry&);
    std::vector<std::string> fields;
    std::vector<std::string> methods;
};

class InheritedTable : public ::testing::TestWithParam<TableCase> {};

TEST_P(InheritedTable, HoldsTheBaseEntriesInOrderAndItsOwn) {
    Engine engine;
    const ClassInfo& info = GetParam().registerClass(engine.Classes());
    EXPECT_EQ(FieldNames(info), GetParam().fields);
    // Fields are compared as a list, so their order matters. Methods are checked by count and then
    // by name, which leaves their order free but still catches an extra entry.
    EXPECT_EQ(info.methods.size(), GetParam().methods.size());
    for (const auto& m : GetParam().methods) EXPECT_NE(info.FindMethod(m), nullptr) << m;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InheritedTable,
    ::testing::Values(TableCase{"NoBindOfItsOwn",
                                [](ClassRegistry& c) -> const ClassInfo& { return c.Register<PlainBoard>(); },
                                {"first", "second", "third"},
                                {"Tap"}},
                      TableCase{"FieldAfterABaseField",
                                [](ClassRegistry& c) -> const ClassInfo& { return c.Register<ProductBoard>(); },
                                {"first", "product", "second", "third", "last"},
                                {"Tap", "Spring"}},
                      TableCase{"TwoLevels",
                                [](ClassRegistry& c) -> const ClassInfo& { return c.Register<TopBoard>(); },
                                {"first", "product", "second", "third", "last", "top"},
                                {"Tap", "Spring"}}),
    [](const auto& info) { return std::string(info.param.what); });

// Inherited fields and methods reach the subclass's own members, whatever the base's layout.
TEST(InheritedTable, InheritedEntriesReachTheSubclassObject) {
    Engine engine;
    auto* board = engine.ActiveScene().CreateObject("Board").AddComponent<TopBoard>();
    // The values are written through the table and read back through the C++ members, so a wrong
    // offset shows up. The cast to int* is valid only because both fields are ints.
    const ClassInfo& info = board->Class();
    *static_cast<int*>(info.FindField("second")->address(*board)) = 7;
    *static_cast<int*>(info.FindField("top")->address(*board)) = 9;
    EXPECT_EQ(board->second, 7);
    EXPECT_EQ(board->top, 9);
    EXPECT_TRUE(board->Call("Tap"));
    EXPECT_TRUE(board->Call("Spring"));
    EXPECT_EQ(board->taps, 1);
    EXPECT_EQ(board->springs, 1);
}

TEST(InheritedTable, ABaseMethodBoundAgainOrAMissingAnchorNamesTheSubclass) {
    Engine engine;
    const struct {
        const ClassInfo& (*registerClass)(ClassRegistry&);
        // The first part carries the subclass name and also labels the failure when nothing is
        // thrown. Each part is searched for on its own, so the wording between them may change.
        std::vector<std::string> parts;
    } cases[] = {
        {[](ClassRegistry& c) -> const ClassInfo& { return c.Register<TapAgain>(); },
         {"bind table of TapAgain", "method 'Tap' bound twice"}},
        {[](ClassRegistry& c) -> const ClassInfo& { return c.Register<AfterNothing>(); },
         {"bind table of AfterNothing", "field 'zeroth' not bound before"}},
    };
    for (const auto& c : cases) {
        try {
            c.registerClass(engine.Classes());
            // This failure does not end the test, so the next case still runs.
            ADD_FAILURE() << "no RegistrationError for " << c.parts[0];
        } catch (const RegistrationError& e) {
            const std::string message = e.what();
            for (const auto& part : c.parts) EXPECT_NE(message.find(part), std::string::npos) << message;
        }
    }
}

}  // namespace
