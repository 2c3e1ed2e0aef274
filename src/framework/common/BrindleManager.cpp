/*
 * Builds the framework's services on first use and hands them out from one run-wide RootState.
 * Each accessor goes through Services, which acts on the phase: Ready returns the stored set,
 * Starting and Failed throw, and Unbuilt runs the installed start-up, or Init when there is none.
 * Within a run the phase moves from Unbuilt to Starting, then to Ready or Failed, and does not go
 * back.
 */
#include "framework/common/BrindleManager.h"

#include <exception>
#include <utility>

#include "framework/ads/AdHandlerFactory.h"
#include "framework/ads/AdNetworkFactory.h"
#include "framework/ads/BrindleAdvertisement.h"
#include "framework/analytics/AnalyticsHandler.h"
#include "framework/analytics/AnalyticsServiceFactory.h"
#include "framework/loading/LoadingFactories.h"
#include "framework/loading/LoadingScreenHandler.h"
#include "framework/notifications/NotificationFactories.h"
#include "framework/notifications/NotificationHandler.h"
#include "platform/core/DebugLog.h"
#include "platform/core/ProgramStatic.h"

namespace Brindle {

namespace {

// services is filled only on success and failure only after a failed start-up, so phase decides
// which of them has meaning.
struct RootState {
    enum class Phase { Unbuilt, Starting, Ready, Failed };
    Phase phase = Phase::Unbuilt;
    BrindleServices services;
    std::string failure;  // what the failed start-up said
    BrindleManager::StartUp startUp;
};

// Never destroyed: the last run's services must not be torn down at program exit, after the
// function-local statics some of them use on destruction are already gone.
platform::RunStatic<RootState>& gRoot = *new platform::RunStatic<RootState>();

void Ready(const char* service) { platform::Log(std::string("BrindleManager - ") + service + " ready"); }

// The service a start-up left unbuilt, or null when all four are there.
const char* Missing(const BrindleServices& s) {
    if (!s.advertisement) return "Advertisement";
    if (!s.loadingScreenHandler) return "LoadingScreenHandler";
    if (!s.notificationHandler) return "NotificationHandler";
    if (!s.analyticsHandler) return "AnalyticsHandler";
    return nullptr;
}

// An exception_ptr cannot be inspected directly, so it is rethrown here just to read its text.
std::string WhatOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace

BrindleServices BrindleManager::Init() {
    using Common::Api::Parameters;
    BrindleServices services;

    auto adNetworkFactory = std::make_shared<Ads::Api::AdNetworkFactory>();
    Ads::Api::AdHandlerFactory adHandlerFactory;
    Parameters adParameters{std::shared_ptr<Ads::Api::IAdNetworkFactory>(adNetworkFactory)};
    std::shared_ptr<Ads::Api::IAdHandler> adHandler = adHandlerFactory.GetService(Default, adParameters);
    services.advertisement = std::make_shared<Ads::Api::BrindleAdvertisement>(adHandler);
    Ready("Advertisement");

    Notifications::Api::LocalNotificationFactory localFactory;
    Notifications::Api::RemoteNotificationFactory remoteFactory;
    auto local = localFactory.GetService(Default, {});
    auto remote = remoteFactory.GetService(Default, {});
    services.notificationHandler = std::make_shared<Notifications::Api::NotificationHandler>(local, remote);
    Ready("NotificationHandler");

    Analytics::Api::AnalyticsServiceFactory analyticsFactory;
    // This creates the session component, whose OnStart reads the root. That read succeeds only
    // once Services has reached Ready.
    services.analyticsHandler =
        std::make_shared<Analytics::Api::AnalyticsHandler>(analyticsFactory.GetService(Default, {}));
    Ready("AnalyticsHandler");

    // Loading comes last because its handler takes the ad and analytics handlers built above.
    SceneLoaderFactory sceneLoaderFactory;
    LoadingScreenFactory loadingScreenFactory;
    auto sceneLoader = sceneLoaderFactory.GetService(Default, {});
    auto loadingScreen = loadingScreenFactory.GetService("nullloadingscreen", {});
    auto handler =
        std::make_shared<LoadingScreen::Api::LoadingScreenHandler>(sceneLoader, adHandler, services.analyticsHandler);
    handler->SetLoadingScreenInstance(loadingScreen);
    services.loadingScreenHandler = handler;
    Ready("LoadingScreenHandler");
    return services;
}

const BrindleServices& BrindleManager::Services() {
    RootState& root = gRoot;
    switch (root.phase) {
        case RootState::Phase::Ready:
            return root.services;
        case RootState::Phase::Starting:
            throw ServiceRootError(kReadDuringStartUp);
        case RootState::Phase::Failed:
            throw ServiceRootError(kStartUpFailed + root.failure);
        case RootState::Phase::Unbuilt:
            break;
    }
    // Set before building, so a service that reads the root from its own constructor meets the
    // Starting case instead of recursing into a second build.
    root.phase = RootState::Phase::Starting;
    try {
        BrindleServices built = root.startUp ? root.startUp() : Init();
        // A start-up that returns normally can still fail: with analyticsHandler null this throws
        // "AnalyticsHandler was not built", and the catch below records it like any other error.
        if (const char* missing = Missing(built)) throw ServiceRootError(std::string(missing) + " was not built");
        root.services = std::move(built);
        root.phase = RootState::Phase::Ready;
    } catch (...) {
        root.phase = RootState::Phase::Failed;
        root.failure = WhatOf(std::current_exception());
        platform::Log(kStartUpFailed + root.failure);
        // Rethrows the original exception, so the first reader sees its real type; later readers
        // get ServiceRootError with the saved text.
        throw;
    }
    return root.services;
}

std::shared_ptr<Ads::Api::IAdvertisement> BrindleManager::Advertisement() { return Services().advertisement; }

std::shared_ptr<LoadingScreen::Api::ILoadingScreenHandler> BrindleManager::LoadingScreenHandler() {
    return Services().loadingScreenHandler;
}

std::shared_ptr<Notifications::Api::INotificationHandler> BrindleManager::NotificationHandler() {
    return Services().notificationHandler;
}

std::shared_ptr<Analytics::Api::IAnalyticsHandler> BrindleManager::AnalyticsHandler() {
    return Services().analyticsHandler;
}

// Looks at the phase directly, since going through Services would start the build.
bool BrindleManager::IsInitialized() { return gRoot->phase == RootState::Phase::Ready; }

// Only stores the function. Services runs it while the phase is Unbuilt, so a call after the first
// read changes nothing in this run.
void BrindleManager::UseStartUp(StartUp startUp) { gRoot->startUp = std::move(startUp); }

}  // namespace Brindle
