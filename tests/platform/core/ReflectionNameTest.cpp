// Registration names: the rule that lets a game class and a framework namesake live in one
// build, read off demangled names.
#include <gtest/gtest.h>

#include "platform/core/TypeName.h"

namespace {

struct NameCase {
    const char* demangled;
    const char* registered;
};

class RegistrationName : public ::testing::TestWithParam<NameCase> {};

TEST_P(RegistrationName, FollowsTheNamespaceRule) {
    EXPECT_EQ(platform::ClassNameFromQualified(GetParam().demangled), GetParam().registered);
}

INSTANTIATE_TEST_SUITE_P(
    Names, RegistrationName,
    ::testing::Values(NameCase{"NewMixingManager", "NewMixingManager"}, NameCase{"platform::Image", "Image"},
                      NameCase{"Brindle::HouseAds::Api::SwitchScene", "Brindle.HouseAds.Api.SwitchScene"},
                      NameCase{"Brindle::Common::Singleton<Brindle::Ads::Api::Foo>", "Brindle.Common.Singleton"},
                      NameCase{"VideoAdHandlerUpdates<1>", "VideoAdHandlerUpdates"},
                      NameCase{"(anonymous namespace)::Probe", "Probe"},
                      NameCase{"(anonymous namespace)::Brindle::T::Twin", "Brindle.T.Twin"},
                      NameCase{"platform::detail::Inner", "platform.detail.Inner"}));

}  // namespace
