// Notification services: local (scheduled by the app on the device) and remote (pushed).
#pragma once

#include <string>

#include "framework/common/EventList.h"
#include "framework/notifications/Notification.h"

namespace Brindle::Notifications::Api {

using NotificationEvent = Common::Api::IEvent<const Notification&>;
using NotificationEventList = Common::Api::EventList<const Notification&>;
using NotificationCallback = Common::Api::Callback<const Notification&>;
// Device token, error text.
using RegisterEvent = Common::Api::IEvent<const std::string&, const std::string&>;
using RegisterEventList = Common::Api::EventList<const std::string&, const std::string&>;
using RegisterCallback = Common::Api::Callback<const std::string&, const std::string&>;

// Splits notification services into a common base, with the switch and the clicked and received
// events, and a local and a remote branch. Requests go in through method calls, and news comes
// back through events, which NotificationHandler subscribes to when built and leaves when
// destroyed.
class INotificationService {
public:
    virtual ~INotificationService() = default;
    // Callers subscribe through one call and unsubscribe through another, so an implementation
    // must return the same event each time.
    virtual NotificationEvent& OnNotificationClickedEvent() = 0;
    virtual NotificationEvent& OnNotificationReceivedEvent() = 0;
    virtual bool GetEnabledState() = 0;
    // NotificationHandler calls this at construction as well as on each change, so an
    // implementation must accept a state it already has.
    virtual void SetEnabledState(bool isEnabled) = 0;
};

class ILocalNotification : public INotificationService {
public:
    virtual void CancelNotification(const std::string& notificationID) = 0;
    virtual void CancelAllNotifications() = 0;
    virtual void PostLocalNotification(const Notification& notification) = 0;
    virtual void ScheduleNotification(DateTime dateTime, const Notification& notification) = 0;
    virtual void ScheduleRepeatingNotification(DateTime dateTime, NotificationRepeatInterval interval,
                                               const Notification& notification) = 0;
};

class IRemoteNotification : public INotificationService {
public:
    // Raised with the device token and an error text when a registration finished.
    virtual RegisterEvent& OnFinishedRegister() = 0;
    // Returns nothing: the outcome arrives through OnFinishedRegister, so subscribe before calling
    // or an early result may be missed.
    virtual void RegisterForRemoteNotifications() = 0;
    virtual void UnRegisterForRemoteNotifiations() = 0;
};

}  // namespace Brindle::Notifications::Api
