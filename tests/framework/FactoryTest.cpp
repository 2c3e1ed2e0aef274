// Service factories: registration, selection of a service by description, errors.

#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "RecordingAdNetwork.h"
#include "framework/ads/AdHandlerFactory.h"
#include "framework/ads/AdNetworkFactory.h"
#include "framework/ads/NullAdNetwork.h"
#include "framework/analytics/AnalyticsServiceFactory.h"
#include "framework/analytics/AnalyticsServices.h"
#include "framework/common/DefaultFactoryBase.h"
#include "framework/notifications/NotificationFactories.h"
#include "framework/notifications/NullNotificationServices.h"
#include "platform/engine/Engine.h"

namespace {

using Brindle::Common::Api::ArgumentNullError;
using Brindle::Common::Api::ClassKey;
using Brindle::Common::Api::ClassList;
using Brindle::Common::Api::DuplicateKeyError;
using Brindle::Common::Api::KeyNotFoundError;
using Brindle::Common::Api::MissingConstructorError;
using Brindle::Common::Api::Parameters;
using Brindle::Common::Api::ServiceClass;

// A contract whose implementations remember the constructor argument they were given.
class ITestService {
public:
    virtual ~ITestService() = default;
    virtual std::string Name() const = 0;
    // Stays empty when the constructor without parameters was used, which is how the tests tell
    // the two constructors apart.
    std::optional<int> parameter;
};

// The name is a template argument, so it must be an array with static storage, such as the
// constants below; a string literal is not allowed there.
template <const char* kName>
class TestService : public ITestService {
public:
    TestService() = default;
    explicit TestService(int p) { parameter = p; }
    std::string Name() const override { return kName; }
};

constexpr char kNull[] = "NullTestService";
constexpr char kOther[] = "OtherTestService";
constexpr char kThird[] = "ThirdTestService";
// The inherited constructors matter: without them the class would have no constructor taking an
// int to register. The services are classes of their own, not aliases, because the factory key
// comes from the class name.
class NullTestService final : public TestService<kNull> {
    using TestService::TestService;
};
class OtherTestService final : public TestService<kOther> {
    using TestService::TestService;
};
class ThirdTestService final : public TestService<kThird> {
    using TestService::TestService;
};

namespace other {
// Shares its name with OtherTestService apart from case and namespace. It inherits no int
// constructor, so it is registered without a parameter list.
class othertestservice final : public TestService<kOther> {};
}  // namespace other

// Registers a class that can be built from one int as well as from no parameters; the selection
// cases use both.
template <class C>
ServiceClass<ITestService> Registered() {
    return ServiceClass<ITestService>::template Of<C, int>();
}

// The null identifier is the key under which NullTestService is registered, so a request that
// matches nothing can fall back to that entry.
class TestFactory final : public Brindle::Common::Impl::DefaultFactoryBase<ITestService> {
public:
    explicit TestFactory(const ClassList<ITestService>& classes) : DefaultFactoryBase(classes) {}
    std::string GetNullIdentifier() const override { return ClassKey<NullTestService>(); }
};

enum class Table { OnlyNull, OtherThenNull, NullOtherThird };

// The order inside a list counts: a default request takes the first class that is not the null
// one.
ClassList<ITestService> ClassesOf(Table table) {
    switch (table) {
        case Table::OnlyNull:
            return {Registered<NullTestService>()};
        case Table::OtherThenNull:
            return {Registered<OtherTestService>(), Registered<NullTestService>()};
        case Table::NullOtherThird:
            return {Registered<NullTestService>(), Registered<OtherTestService>(), Registered<ThirdTestService>()};
    }
    // Reached only by a value outside the enumeration.
    return {};
}

// One request and its outcome. An expected parameter of nullopt next to withParameter = true means
// that the class was built without the 7 it was offered.
struct SelectionCase {
    const char* what;
    Table table;
    const char* description;
    bool withParameter;  // the caller passes {7}; otherwise the empty list
    const char* expectedClass;
    std::optional<int> expectedParameter;
};

// The word "default" is compared with its case. "Default" is therefore taken for a class name,
// lower-cased, not found in the table, and answered with the null service. An empty description
// does count as a default request. The null service never receives the caller's parameters,
// whichever way it was chosen.
const SelectionCase kSelectionCases[] = {
    {"only null: default", Table::OnlyNull, "default", true, kNull, std::nullopt},
    {"only null: empty description", Table::OnlyNull, "", true, kNull, std::nullopt},
    {"only null: a class name", Table::OnlyNull, "othertestservice", true, kNull, std::nullopt},
    {"default picks the other one", Table::OtherThenNull, "default", true, kOther, 7},
    {"no parameters", Table::OtherThenNull, "default", false, kOther, std::nullopt},
    {"empty description is a default request", Table::OtherThenNull, "", true, kOther, 7},
    {"capital D names a class", Table::OtherThenNull, "Default", true, kNull, std::nullopt},
    {"names compared lower-cased", Table::OtherThenNull, "OtherTestService", true, kOther, 7},
    {"naming the null class", Table::OtherThenNull, "nulltestservice", true, kNull, std::nullopt},
    {"unknown name falls back", Table::OtherThenNull, "missing", true, kNull, std::nullopt},
    {"default skips a leading null", Table::NullOtherThird, "default", true, kOther, 7},
    {"a later class by name", Table::NullOtherThird, "thirdtestservice", true, kThird, 7},
};

// Reads the keys in table order, so a comparison checks the order of registration too.
template <class Factory>
std::vector<std::string> KeysOf(const Factory& factory) {
    std::vector<std::string> keys;
    for (const auto& entry : factory.Types()) keys.push_back(entry.key);
    return keys;
}

TEST(DefaultFactoryBase, GetServiceSelectsByDescription) {
    for (const auto& c : kSelectionCases) {
        SCOPED_TRACE(c.what);
        TestFactory factory(ClassesOf(c.table));
        Parameters parameters;
        // The literal is stored as an int, the exact type the registered constructor takes.
        if (c.withParameter) parameters.emplace_back(7);
        auto service = factory.GetService(c.description, parameters);
        // Stops the whole test on null, because the next lines read through the pointer.
        ASSERT_NE(service, nullptr);
        EXPECT_EQ(service->Name(), c.expectedClass);
        EXPECT_EQ(service->parameter, c.expectedParameter);
    }
}

TEST(DefaultFactoryBase, TableKeysAreLowerCasedInRegistrationOrder) {
    TestFactory factory(ClassesOf(Table::NullOtherThird));
    EXPECT_EQ(KeysOf(factory), (std::vector<std::string>{"nulltestservice", "othertestservice", "thirdtestservice"}));
    EXPECT_EQ(factory.GetDefaultIdentifier(), "default");
}

TEST(FactoryBase, GetFindsKeysLowerCasedAndNamesWhatIsMissing) {
    TestFactory factory(ClassesOf(Table::OtherThenNull));
    EXPECT_EQ(factory.Get("NullTestService", {})->Name(), kNull);
    // The 5 arrives in the service, so Get passes parameters on to the constructor as GetService
    // does.
    EXPECT_EQ(factory.Get("OTHERTESTSERVICE", {5})->parameter, 5);

    try {
        // Get has no fallback: where GetService would answer an unknown name with the null
        // service, this throws. The message shows the key after lower-casing, "missing".
        factory.Get("Missing", {});
        FAIL() << "expected KeyNotFoundError";
    } catch (const KeyNotFoundError& e) {
        EXPECT_STREQ(e.what(), "id : missing");
    }
    try {
        // An absent description is an error of its own, distinct from an unknown one, and the
        // exception names the argument.
        factory.Get(std::nullopt, {});
        FAIL() << "expected ArgumentNullError";
    } catch (const ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "description");
    }
}

TEST(FactoryBase, ParametersNoConstructorTakesFailCreation) {
    TestFactory factory(ClassesOf(Table::OtherThenNull));
    // Parameters have to match a registered constructor in number and exact type; nothing is
    // converted.
    EXPECT_THROW(factory.Get("othertestservice", {std::string("seven")}), MissingConstructorError);
    EXPECT_THROW(factory.Get("othertestservice", {1, 2}), MissingConstructorError);
    // The fallback covers unknown names only. A class that was found but cannot be built is an
    // error here too, not a reason to use the null service.
    EXPECT_THROW(factory.GetService("default", {7L}), MissingConstructorError);  // long is not int
}

TEST(FactoryBase, ClassNamesEqualIgnoringCaseAndNamespaceCannotBothRegister) {
    // Both names reduce to the key "othertestservice", so the table is refused while the factory
    // is being constructed.
    EXPECT_THROW(
        TestFactory({Registered<OtherTestService>(), ServiceClass<ITestService>::Of<other::othertestservice>()}),
        DuplicateKeyError);
}

// These orders decide what a default request returns, so moving an entry can change the service
// the program gets. A table with nothing but a null class answers a default request with that
// class.
TEST(ProgramFactories, RegisterTheirClassesInOrder) {
    EXPECT_EQ(KeysOf(Brindle::Ads::Api::AdNetworkFactory()), std::vector<std::string>{"nulladnetwork"});
    EXPECT_EQ(KeysOf(Brindle::Ads::Api::AdHandlerFactory()),
              (std::vector<std::string>{"singleadvertisementhandler", "nulladhandler"}));
    EXPECT_EQ(KeysOf(Brindle::Notifications::Api::LocalNotificationFactory()),
              std::vector<std::string>{"nulllocalnotificationservice"});
    EXPECT_EQ(KeysOf(Brindle::Notifications::Api::RemoteNotificationFactory()),
              std::vector<std::string>{"nullremotenotificationservice"});
    EXPECT_EQ(KeysOf(Brindle::Analytics::Api::AnalyticsServiceFactory()),
              (std::vector<std::string>{"googleanalyticsservice", "nullanalyticsservice"}));
}

TEST(ProgramFactories, DefaultRequestsGiveTheProgramsServices) {
    platform::Engine engine;
    using namespace Brindle;

    // Declared as a pointer to the interface, since constructor parameters are matched by exact
    // type; a pointer to AdNetworkFactory would be a different type.
    std::shared_ptr<Ads::Api::IAdNetworkFactory> networks = std::make_shared<Ads::Api::AdNetworkFactory>();
    EXPECT_EQ(networks->GetService("default", {})->Identifier(), "Null");

    Ads::Api::AdHandlerFactory handlers;
    // The single handler is the first entry that is not the null one, so a default request gives
    // that; the null handler has to be asked for by name.
    EXPECT_EQ(handlers.GetService("default", {networks})->Identifier(), "Single");
    EXPECT_EQ(handlers.GetService("nulladhandler", {networks})->Identifier(), "Null");
    // The single handler has no constructor without a network factory.
    EXPECT_THROW(handlers.GetService("default", {}), Common::Api::MissingConstructorError);

    EXPECT_NE(std::dynamic_pointer_cast<Notifications::Api::NullLocalNotificationService>(
                  Notifications::Api::LocalNotificationFactory().GetService("default", {})),
              nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<Notifications::Api::NullRemoteNotificationService>(
                  Notifications::Api::RemoteNotificationFactory().GetService("default", {})),
              nullptr);

    Analytics::Api::AnalyticsServiceFactory analytics;
    // The first class that is not null wins again. The next check reaches the null service by its
    // name in mixed case, which is lower-cased before the lookup.
    EXPECT_NE(std::dynamic_pointer_cast<Analytics::Impl::GoogleAnalyticsService>(analytics.GetService("default", {})),
              nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<Analytics::Api::NullAnalyticsService>(
                  analytics.GetService("NullAnalyticsService", {})),
              nullptr);
}

// A network factory over a recording network as well as the null one.
class RecordingAdNetworkFactory final : public Brindle::Ads::Api::AdNetworkFactory {
public:
    // The recording network is listed first and is not the null one, so "default" selects it; the
    // null network remains for the fallback.
    RecordingAdNetworkFactory()
        : AdNetworkFactory({ServiceClass<Brindle::Ads::Api::IAdNetwork>::Of<kitchen_test::RecordingAdNetwork>(),
                            ServiceClass<Brindle::Ads::Api::IAdNetwork>::Of<Brindle::Ads::Api::NullAdNetwork>()}) {}
};

TEST(AdNetworkFactory, BuildsTheNetworkWithoutParametersThenPassesThemToInit) {
    RecordingAdNetworkFactory factory;
    // RecordingAdNetwork has only a constructor without parameters: building it with {42}
    // would fail.
    auto network = std::dynamic_pointer_cast<kitchen_test::RecordingAdNetwork>(factory.GetService("default", {42}));
    ASSERT_NE(network, nullptr);
    // The 42 shows up here instead: one Init call that was given one parameter.
    EXPECT_EQ(network->initCalls, 1);
    EXPECT_EQ(network->initParameterCount, 1u);
}

}  // namespace
