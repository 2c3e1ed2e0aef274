// A small kit for the service root and the loading screens: recording doubles that write each
// call into one shared list (so order across objects shows), a handler whose events a test
// raises, services over them, and a fixture whose build list starts with two plain scenes,
// "Home" (index 0) and "Other" (index 1).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/ads/AdEventLists.h"
#include "framework/ads/BrindleAdvertisement.h"
#include "framework/ads/IAdHandler.h"
#include "framework/analytics/AnalyticsHandler.h"
#include "framework/common/BrindleManager.h"
#include "framework/loading/ILoadingScreen.h"
#include "framework/loading/LoadingScreenHandler.h"
#include "framework/loading/SceneLoaders.h"
#include "framework/notifications/NotificationHandler.h"
#include "support/EngineFixture.h"

namespace kitchen_test {

using Calls = std::shared_ptr<std::vector<std::string>>;

inline Calls NewCalls() { return std::make_shared<std::vector<std::string>>(); }

// Records analytics calls; serves as a service or, without a session object, as a handler.
class RecordingAnalytics final : public Brindle::Analytics::Api::IAnalyticsService,
                                 public Brindle::Analytics::Api::IAnalyticsHandler {
public:
    explicit RecordingAnalytics(Calls calls) : _calls(std::move(calls)) {}
    void LogEvent(const std::string& c, const std::string& a, const std::string& l, int64_t v) override {
        _calls->push_back("LogEvent(" + c + "," + a + "," + l + "," + std::to_string(v) + ")");
    }
    void LogException(const std::string& d, bool fatal) override {
        _calls->push_back("LogException(" + d + "," + (fatal ? "true" : "false") + ")");
    }
    void LogScreen(const std::string& title) override { _calls->push_back("LogScreen(" + title + ")"); }
    void LogSocial(const std::string& n, const std::string& a, const std::string& t) override {
        _calls->push_back("LogSocial(" + n + "," + a + "," + t + ")");
    }
    void StartSession() override { _calls->push_back("StartSession"); }
    void StopSession() override { _calls->push_back("StopSession"); }

private:
    Calls _calls;
};

// An ad handler that records interstitial requests and lets a test raise its thirteen events.
class RaisingAdHandler final : public Brindle::Ads::Api::IAdHandler, public Brindle::Ads::Api::AdEventLists {
public:
    using AdCallback = Brindle::Ads::Api::AdCallback;
    explicit RaisingAdHandler(Calls calls = NewCalls()) : _calls(std::move(calls)) {}
    std::string Identifier() const override { return "Raising"; }
    void ShowInterstitialAd(AdCallback, AdCallback) override { _calls->push_back("ShowInterstitialAd"); }
    void ShowInterstitialAd(const std::string& tag, AdCallback, AdCallback) override {
        _calls->push_back("ShowInterstitialAd(" + tag + ")");
    }
    void ShowRewardedVideoAd(AdCallback, AdCallback, AdCallback) override {}
    void ShowRewardedVideoAd(const std::string&, AdCallback, AdCallback, AdCallback) override {}
    void ShowBannerAd() override {}
    void HideBannerAd() override {}
    void PreloadInterstitialAd() override {}
    void PreloadRewardedVideoAd() override {}

    Brindle::Ads::Api::AdEventList& List(Brindle::Ads::Api::AdEvent& event) {
        return static_cast<Brindle::Ads::Api::AdEventList&>(event);
    }

private:
    Calls _calls;
};

// A loading screen that records what reaches it.
class RecordingLoadingScreen final : public Brindle::LoadingScreen::Api::ILoadingScreen {
public:
    explicit RecordingLoadingScreen(Calls calls) : _calls(std::move(calls)) {}
    float Progress() override { return 42; }
    void Init(std::shared_ptr<Brindle::LoadingScreen::Api::ISceneLoader> sceneLoader,
              std::shared_ptr<Brindle::Ads::Api::IAdHandler> adHandler,
              std::shared_ptr<Brindle::Analytics::Api::IAnalyticsHandler> analyticsHandler) override {
        this->sceneLoader = sceneLoader;
        this->adHandler = adHandler;
        this->analyticsHandler = analyticsHandler;
        _calls->push_back("Init");
    }
    void LoadSceneWithoutLoadingScreen(const std::string& name) override {
        _calls->push_back("LoadSceneWithoutLoadingScreen(" + name + ")");
    }
    void LoadSceneAndShowLoadingScreen(const std::string& name, bool showAd) override {
        _calls->push_back("LoadSceneAndShowLoadingScreen(" + name + "," + (showAd ? "true" : "false") + ")");
    }
    void ShowFakeLoadingScreen(float duration, bool showAd) override {
        _calls->push_back("ShowFakeLoadingScreen(" + std::to_string(duration) + "," + (showAd ? "true" : "false") +
                          ")");
    }
    void ShowLoadingScreen() override { _calls->push_back("ShowLoadingScreen"); }
    void HideLoadingScreen() override { _calls->push_back("HideLoadingScreen"); }

    std::shared_ptr<Brindle::LoadingScreen::Api::ISceneLoader> sceneLoader;
    std::shared_ptr<Brindle::Ads::Api::IAdHandler> adHandler;
    std::shared_ptr<Brindle::Analytics::Api::IAnalyticsHandler> analyticsHandler;

private:
    Calls _calls;
};

// Services over recording doubles: the real scene loader, `adHandler` (events a test raises)
// and analytics recording into `calls`.
inline Brindle::BrindleServices ServicesOver(const std::shared_ptr<RaisingAdHandler>& adHandler, const Calls& calls) {
    using namespace Brindle;
    BrindleServices services;
    services.advertisement = std::make_shared<Ads::Api::BrindleAdvertisement>(adHandler);
    services.notificationHandler = std::make_shared<Notifications::Api::NotificationHandler>(nullptr, nullptr);
    services.analyticsHandler =
        std::make_shared<Analytics::Api::AnalyticsHandler>(std::make_shared<RecordingAnalytics>(calls));
    services.loadingScreenHandler = std::make_shared<LoadingScreen::Api::LoadingScreenHandler>(
        std::make_shared<LoadingScreen::Api::SceneLoader>(), adHandler, services.analyticsHandler);
    return services;
}

class RootFixture : public EngineFixture {
protected:
    void SetUp() override {
        engine.Scenes().AddBuilder("Home", [](platform::Scene& s) { s.CreateObject("HomeMarker"); });
        engine.Scenes().AddBuilder("Other", [](platform::Scene& s) { s.CreateObject("OtherMarker"); });
    }

    // Makes the root build its services over recording doubles (when first read); returns the
    // ad handler it will use.
    std::shared_ptr<RaisingAdHandler> UseRecordingServices(const Calls& calls) {
        auto adHandler = std::make_shared<RaisingAdHandler>(calls);
        Brindle::BrindleManager::UseStartUp([adHandler, calls] { return ServicesOver(adHandler, calls); });
        return adHandler;
    }

    std::string ActiveScene() { return engine.ActiveScene().Name(); }

    // The log lines that contain `fragment`, in order.
    std::vector<std::string> LogLinesWith(const std::string& fragment) {
        std::vector<std::string> found;
        for (auto& line : engine.Log().Lines())
            if (line.find(fragment) != std::string::npos) found.push_back(line);
        return found;
    }
};

}  // namespace kitchen_test
