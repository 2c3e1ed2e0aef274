// Scene components over the service root's notification handler.
//
// NotificationBridgeBase lives in the first scene and survives scene loads. When it starts it
// requests, once per installation ("FIRST_LAUNCHED_KEY" = 1 afterwards), a repeating reminder
// that first fires three days from the device's local time now, with RepeatableNotification's
// title, text and interval. The first bridge of a run wins: a later copy (from a scene that
// carries its own) does nothing.
//
// NotificationToggleButton: an on/off toggle for notifications, on a Toggle. It shows the
// stored switch ("Notification_Manager_Enabled", default on) when its scene starts, and each
// change of the toggle is stored through the handler.
//
// NotificationToAnalytics logs "Launched With Notification" events with the action "Local" or
// "Remote"; with `_debug` set it logs one "Local" launch each time it starts.
#pragma once

#include <memory>

#include "framework/analytics/IAnalyticsService.h"
#include "framework/notifications/INotificationHandler.h"
#include "framework/notifications/Notification.h"
#include "framework/ui/ToggleBase.h"
#include "platform/core/Component.h"
#include "platform/core/ProgramStatic.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneEvent.h"

namespace Brindle::Notifications::Api {

class NotificationBridgeBase : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<NotificationBridgeBase>& b);

    static constexpr const char* FirstLaunchedKey = "FIRST_LAUNCHED_KEY";
    static constexpr const char* DefaultTitle = "Time to have some fun?";
    static constexpr const char* DefaultText = "Play now!";

    // The bridge of this run: the first one started.
    static platform::RunStatic<platform::Ref<NotificationBridgeBase>> Instance;

    NotificationSetup RepeatableNotification{DefaultTitle, DefaultText, DefaultTitle, NotificationRepeatInterval::WEEK};
    // Offered to scenes for launches from a notification; nothing detects those yet.
    platform::SceneEvent OnLaunchedWithLocalNotification;
    platform::SceneEvent OnLaunchedWithRemoteNotification;

    bool FirstNotificationLaunched() const;
    void SetFirstNotificationLaunched(bool launched);

    void OnStart() override;

protected:
    // The notification of `setup` (title and text), built through the handler.
    virtual std::shared_ptr<Notification> CreateNotification(const NotificationSetup& setup);

    std::shared_ptr<INotificationHandler> _notificationHandler;
};

class NotificationToAnalytics : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<NotificationToAnalytics>& b);

    static constexpr const char* Category = "Launched With Notification";
    static constexpr const char* Local = "Local";
    static constexpr const char* Remote = "Remote";

    bool _debug = false;

    void LaunchedWithLocal() { LogLaunch(Local); }
    void LaunchedWithRemote() { LogLaunch(Remote); }

    void OnStart() override;

private:
    void LogLaunch(const char* action);

    std::shared_ptr<Analytics::Api::IAnalyticsHandler> _analyticsHandler;
};

}  // namespace Brindle::Notifications::Api

namespace Brindle::Notifications::UI {

class NotificationToggleButton : public ::Brindle::UI::Api::ToggleBase {
public:
    void OnEnable() override;
    void OnStart() override;

protected:
    void OnValueChanged(bool isEnabled) override;

private:
    std::shared_ptr<Api::INotificationHandler> _notificationsHandler;
};

}  // namespace Brindle::Notifications::UI

PLATFORM_EXTERN_CLASS(Brindle::Notifications::Api::NotificationBridgeBase);
PLATFORM_EXTERN_CLASS(Brindle::Notifications::UI::NotificationToggleButton);
PLATFORM_EXTERN_CLASS(Brindle::Notifications::Api::NotificationToAnalytics);
