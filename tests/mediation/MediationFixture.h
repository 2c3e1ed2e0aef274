// A program run with the mediation handler in its first scene and a fast simulated network:
// ads fill one frame after the request and the player watches one frame.
#pragma once

#include <string>

#include "mediation/BannerActivate.h"
#include "mediation/Tovo_MediationHandler.h"
#include "platform/ads/AdsSdk.h"
#include "support/EngineFixture.h"
#include "support/OpenSafety.h"

namespace kitchen_test {

class MediationFixture : public EngineFixture {
protected:
    platform::AdsSdk& sdk = engine.Ads();
    Tovo_MediationHandler* handler = nullptr;
    bool openSafety = true;  // the run's pacing off and its gate not asking (AddOpenSafety)

    void SetUp() override {
        platform::AdsSettings fast;
        fast.fillAfterFrames = 1;
        fast.watchFrames = 1;
        sdk.Configure(fast);
    }

    // Loads "Start" with the handler (and `more` content) and runs its first frame.
    void StartHandler(bool showTestSuite = false, platform::BuildList::Builder more = {}) {
        LoadBuilt("Start", [this, showTestSuite, more](platform::Scene& s) {
            s.CreateObject("Mediation").AddComponent<Tovo_MediationHandler>()->ShowTestSuite = showTestSuite;
            if (openSafety) AddOpenSafety(s);
            if (more) more(s);
        });
        handler = Tovo_MediationHandler::Instance.Get().Get();
        ASSERT_NE(handler, nullptr);
    }

    // Loads a scene named `name` whose banner activator has these settings.
    void LoadActivatorScene(const std::string& name, bool adShow, BannerPosition position) {
        LoadBuilt(name, [adShow, position](platform::Scene& s) {
            auto* activator = s.CreateObject("Banner").AddComponent<BannerActivate>();
            activator->AdShow = adShow;
            activator->position = position;
        });
    }

    // Load requests the SDK received for `format` (refused ones are not counted).
    int Loads(platform::AdFormat format) const {
        std::string prefix = std::string("load ") + platform::AdFormatName(format) + " ";
        int n = 0;
        for (auto& call : sdk.Calls()) n += call.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
};

}  // namespace kitchen_test
