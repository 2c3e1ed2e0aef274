// What the program uses for notifications: the stored on/off switch, building, posting,
// scheduling and cancelling.
#pragma once

#include <string>

#include "framework/notifications/Notification.h"
#include "framework/notifications/NotificationBuilder.h"

namespace Brindle::Notifications::Api {

// Gives callers one place for the notification switch and for sending notifications, without
// showing them the services behind it. A typical path starts at CreateNotification: the caller
// fills the returned builder, takes the notification from Build and passes it by reference to a
// post or schedule call.
class INotificationHandler {
public:
    virtual ~INotificationHandler() = default;
    virtual void SetEnabledState(bool isEnabled) = 0;
    virtual bool GetEnabledState() = 0;
    virtual NotificationBuilder CreateNotification() = 0;
    virtual void PostLocalNotification(const Notification& notification) = 0;
    virtual void ScheduleNotification(DateTime dateTime, const Notification& notification) = 0;
    // The first firing is at dateTime, a local time rather than UTC, and interval sets the repeat
    // after it.
    virtual void ScheduleRepeatingNotification(DateTime dateTime, NotificationRepeatInterval interval,
                                               const Notification& notification) = 0;
    virtual void CancelNotification(const std::string& notificationID) = 0;
    virtual void CancelAllNotifications() = 0;
};

}  // namespace Brindle::Notifications::Api
