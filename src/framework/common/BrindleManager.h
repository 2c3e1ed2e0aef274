// BrindleManager: the service root. It hands out the framework's four application services
// (advertising, loading screen, notifications, analytics), builds them on the first read of
// any of them, and owns them for the rest of the program run. Its state is a program-run
// static: a new Engine starts again from an unbuilt root.
//
// Start-up, in order (each step's service is logged as "BrindleManager - <service> ready"):
//   1-3. advertising: AdNetworkFactory, AdHandlerFactory; the "default" ad handler built with
//        the network factory; a BrindleAdvertisement over it;
//   4-5. notifications: the "default" local and remote services; a NotificationHandler;
//   6.   analytics: the "default" service; an AnalyticsHandler (which creates the session object);
//   7-9. loading: the "default" scene loader and the "nullloadingscreen" screen; a
//        LoadingScreenHandler over the scene loader, the same ad handler and the analytics
//        handler; the null screen set as its instance.
// The services are published only when all four are built. A start-up that fails is reported
// once in the log and remembered: its error goes to the first reader, and every later read
// fails with ServiceRootError at once, without building again. A read made while the start-up
// runs (from inside a service's own construction) fails with ServiceRootError instead of
// waiting on itself. Main thread only, like the rest of the program.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "framework/ads/IAdHandler.h"
#include "framework/ads/IAdvertisement.h"
#include "framework/analytics/IAnalyticsService.h"
#include "framework/loading/ILoadingScreenHandler.h"
#include "framework/notifications/INotificationHandler.h"

namespace Brindle {

// A read of the root that cannot be served: during its own start-up, or after a failed one.
class ServiceRootError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The four services, as a start-up hands them to the root.
struct BrindleServices {
    std::shared_ptr<Ads::Api::IAdvertisement> advertisement;
    std::shared_ptr<LoadingScreen::Api::ILoadingScreenHandler> loadingScreenHandler;
    std::shared_ptr<Notifications::Api::INotificationHandler> notificationHandler;
    std::shared_ptr<Analytics::Api::IAnalyticsHandler> analyticsHandler;
};

class BrindleManager {
public:
    static constexpr std::string_view Default = "default";
    static constexpr const char* kReadDuringStartUp = "BrindleManager was read during its own start-up";
    static constexpr const char* kStartUpFailed = "BrindleManager start-up failed: ";

    // The services; the first read of any of them builds all four.
    static std::shared_ptr<Ads::Api::IAdvertisement> Advertisement();
    static std::shared_ptr<LoadingScreen::Api::ILoadingScreenHandler> LoadingScreenHandler();
    static std::shared_ptr<Notifications::Api::INotificationHandler> NotificationHandler();
    static std::shared_ptr<Analytics::Api::IAnalyticsHandler> AnalyticsHandler();

    // True once the services are built in this program run.
    static bool IsInitialized();

    // Replaces the start-up for the current program run (tests: a start-up that fails, reads
    // the root, or builds services over recording doubles). An empty function restores Init.
    using StartUp = std::function<BrindleServices()>;
    static void UseStartUp(StartUp startUp);

    // The program's start-up: the seven factories and the steps above.
    static BrindleServices Init();

private:
    static const BrindleServices& Services();
};

}  // namespace Brindle
