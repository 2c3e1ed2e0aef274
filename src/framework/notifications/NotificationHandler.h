// NotificationHandler: notifications over a local and a remote service. It keeps one stored
// on/off switch ("Notification_Manager_Enabled", 1 = on, read with default 1) and pushes it to
// both services at construction and on every change. Posting, scheduling and cancelling go to
// the local service whether notifications are on or off; the services know the switch.
// The services' events are written to the debug log.
#pragma once

#include <memory>
#include <string>

#include "framework/notifications/INotificationHandler.h"
#include "framework/notifications/INotificationService.h"

namespace Brindle::Notifications::Api {

class NotificationHandler final : public INotificationHandler {
public:
    // Either service may be absent. Sets both services' state from the switch, then subscribes
    // to their events.
    NotificationHandler(std::shared_ptr<ILocalNotification> localNotification,
                        std::shared_ptr<IRemoteNotification> remoteNotification);
    // Removes the subscriptions: remote first, then local.
    ~NotificationHandler() override;
    NotificationHandler(const NotificationHandler&) = delete;
    NotificationHandler& operator=(const NotificationHandler&) = delete;

    // Stores the switch, then passes it to the local and the remote service.
    void SetEnabledState(bool isEnabled) override;
    // The stored switch, read on every call.
    bool GetEnabledState() override { return IsEnabled(); }
    NotificationBuilder CreateNotification() override { return NotificationBuilder(); }
    void PostLocalNotification(const Notification& notification) override;
    void ScheduleNotification(DateTime dateTime, const Notification& notification) override;
    void ScheduleRepeatingNotification(DateTime dateTime, NotificationRepeatInterval interval,
                                       const Notification& notification) override;
    void CancelNotification(const std::string& notificationID) override;
    void CancelAllNotifications() override;

private:
    static constexpr const char* _isEnabledPrefKey = "Notification_Manager_Enabled";
    static constexpr int _defaultEnabledState = 1;

    bool IsEnabled() const;
    void SetIsEnabled(bool isEnabled);
    void PushEnabledState(bool isEnabled);

    void OnRemoteFinishedRegister(const std::string& deviceToken, const std::string& error);
    void OnRemoteNotificationClickedEvent(const Notification& notification);
    void OnRemoteNotificationReceivedEvent(const Notification& notification);
    void OnLocalNotificationReceivedEvent(const Notification& notification);
    // Not tied to a handler: every handler subscribes the same callback.
    static void OnLocalNotificationClickedEvent(const Notification& notification);
    static const NotificationCallback& LocalClickedCallback();

    std::shared_ptr<ILocalNotification> _localNotificationService;
    std::shared_ptr<IRemoteNotification> _remoteNotificationService;
    bool _isInitialized = false;  // never set: a constructed handler is ready

    RegisterCallback _onRemoteFinishedRegister;
    NotificationCallback _onRemoteNotificationClicked;
    NotificationCallback _onRemoteNotificationReceived;
    NotificationCallback _onLocalNotificationReceived;
};

}  // namespace Brindle::Notifications::Api
