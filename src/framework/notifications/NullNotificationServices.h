// The do-nothing notification services: they keep their events' subscribers but never raise
// them, report notifications as off and ignore every other call.
#pragma once

#include <string>

#include "framework/notifications/INotificationService.h"

namespace Brindle::Notifications::Api {

// Meets the whole local contract, so a caller that holds this object needs no null check before
// subscribing, posting or cancelling.
class NullLocalNotificationService final : public ILocalNotification {
public:
    NotificationEvent& OnNotificationClickedEvent() override { return _onNotificationClickedEvent; }
    NotificationEvent& OnNotificationReceivedEvent() override { return _onNotificationReceivedEvent; }
    // Stays false even after SetEnabledState(true), because the setter stores nothing; a caller
    // that needs the value it set must keep it elsewhere, as NotificationHandler does with its
    // stored switch.
    bool GetEnabledState() override { return false; }
    void SetEnabledState(bool isEnabled) override {}
    void CancelNotification(const std::string& notificationID) override {}
    void CancelAllNotifications() override {}
    // Returns normally although the notification is dropped, so a caller cannot tell from this
    // call that nothing was posted.
    void PostLocalNotification(const Notification& notification) override {}
    void ScheduleNotification(DateTime dateTime, const Notification& notification) override {}
    void ScheduleRepeatingNotification(DateTime dateTime, NotificationRepeatInterval interval,
                                       const Notification& notification) override {}

private:
    NotificationEventList _onNotificationClickedEvent;
    NotificationEventList _onNotificationReceivedEvent;
};

class NullRemoteNotificationService final : public IRemoteNotification {
public:
    NotificationEvent& OnNotificationClickedEvent() override { return _onNotificationClickedEvent; }
    NotificationEvent& OnNotificationReceivedEvent() override { return _onNotificationReceivedEvent; }
    // Registration gives no result here: RegisterForRemoteNotifications does not raise this event,
    // so code must not wait on it for a device token or an error.
    RegisterEvent& OnFinishedRegister() override { return _onFinishedRegister; }
    bool GetEnabledState() override { return false; }
    void SetEnabledState(bool isEnabled) override {}
    void RegisterForRemoteNotifications() override {}
    void UnRegisterForRemoteNotifiations() override {}

private:
    NotificationEventList _onNotificationClickedEvent;
    NotificationEventList _onNotificationReceivedEvent;
    RegisterEventList _onFinishedRegister;
};

}  // namespace Brindle::Notifications::Api
