/*
 * Stands between the program and the two notification services. It keeps the enabled switch in the
 * preferences, passes it on to both services and turns their events into log lines. Posting,
 * scheduling and cancelling go to the local service alone. Either service may be null, and calls
 * meant for it then do nothing. Subscriptions last from the constructor to the destructor.
 */
#include "framework/notifications/NotificationHandler.h"

#include <utility>

#include "platform/core/DebugLog.h"
#include "platform/engine/Engine.h"

namespace Brindle::Notifications::Api {

namespace {

// Joins title and text with one space for the log lines: "Hi" and "there" give "Hi there". User
// data is left out.
std::string Describe(const Notification& notification) { return notification.Title + " " + notification.Text; }

}  // namespace

// The callbacks capture `this`, so the handler must stay at one address while it is subscribed.
// They are kept as members because the destructor has to hand the same callbacks back to
// unsubscribe them.
NotificationHandler::NotificationHandler(std::shared_ptr<ILocalNotification> localNotification,
                                         std::shared_ptr<IRemoteNotification> remoteNotification)
    : _localNotificationService(std::move(localNotification)),
      _remoteNotificationService(std::move(remoteNotification)),
      _onRemoteFinishedRegister(
          [this](const std::string& token, const std::string& error) { OnRemoteFinishedRegister(token, error); }),
      _onRemoteNotificationClicked([this](const Notification& n) { OnRemoteNotificationClickedEvent(n); }),
      _onRemoteNotificationReceived([this](const Notification& n) { OnRemoteNotificationReceivedEvent(n); }),
      _onLocalNotificationReceived([this](const Notification& n) { OnLocalNotificationReceivedEvent(n); }) {
    // Done before subscribing, so both services have the stored state first, and an event raised
    // while that state is being set does not reach this handler.
    PushEnabledState(IsEnabled());

    if (_remoteNotificationService) {
        _remoteNotificationService->OnFinishedRegister().Subscribe(_onRemoteFinishedRegister);
        _remoteNotificationService->OnNotificationClickedEvent().Subscribe(_onRemoteNotificationClicked);
        _remoteNotificationService->OnNotificationReceivedEvent().Subscribe(_onRemoteNotificationReceived);
    }
    if (_localNotificationService) {
        _localNotificationService->OnNotificationClickedEvent().Subscribe(LocalClickedCallback());
        _localNotificationService->OnNotificationReceivedEvent().Subscribe(_onLocalNotificationReceived);
    }
}

// The services are shared and may outlive the handler. Without these calls they would keep
// callbacks that point to a destroyed object, so every subscription added in the constructor needs
// its counterpart here.
NotificationHandler::~NotificationHandler() {
    if (_remoteNotificationService) {
        _remoteNotificationService->OnFinishedRegister().Unsubscribe(_onRemoteFinishedRegister);
        _remoteNotificationService->OnNotificationClickedEvent().Unsubscribe(_onRemoteNotificationClicked);
        _remoteNotificationService->OnNotificationReceivedEvent().Unsubscribe(_onRemoteNotificationReceived);
    }
    if (_localNotificationService) {
        _localNotificationService->OnNotificationClickedEvent().Unsubscribe(LocalClickedCallback());
        _localNotificationService->OnNotificationReceivedEvent().Unsubscribe(_onLocalNotificationReceived);
    }
}

bool NotificationHandler::IsEnabled() const {
    // With no stored value the default state decides; otherwise any value but 0 counts as on.
    return platform::Prefs().GetInt(_isEnabledPrefKey, _defaultEnabledState) != 0;
}

void NotificationHandler::SetIsEnabled(bool isEnabled) {
    platform::Prefs().SetInt(_isEnabledPrefKey, isEnabled ? 1 : 0);
}

// An absent service is skipped.
void NotificationHandler::PushEnabledState(bool isEnabled) {
    if (_localNotificationService) _localNotificationService->SetEnabledState(isEnabled);
    if (_remoteNotificationService) _remoteNotificationService->SetEnabledState(isEnabled);
}

void NotificationHandler::SetEnabledState(bool isEnabled) {
    // Stored first, so the choice is kept even if a service throws while being told, and the next
    // handler built pushes it out again.
    SetIsEnabled(isEnabled);
    PushEnabledState(isEnabled);
}

// The remote interface has no posting call, so without a local service the request is dropped
// silently.
void NotificationHandler::PostLocalNotification(const Notification& notification) {
    if (_localNotificationService) _localNotificationService->PostLocalNotification(notification);
}

void NotificationHandler::ScheduleNotification(DateTime dateTime, const Notification& notification) {
    if (_localNotificationService) _localNotificationService->ScheduleNotification(dateTime, notification);
}

// Time and interval pass through unchanged, so how a past time or the interval NONE is treated is
// up to the service.
void NotificationHandler::ScheduleRepeatingNotification(DateTime dateTime, NotificationRepeatInterval interval,
                                                        const Notification& notification) {
    if (_localNotificationService)
        _localNotificationService->ScheduleRepeatingNotification(dateTime, interval, notification);
}

void NotificationHandler::CancelNotification(const std::string& notificationID) {
    if (_localNotificationService) _localNotificationService->CancelNotification(notificationID);
}

void NotificationHandler::CancelAllNotifications() {
    // Reaches only what the local service handles; the remote registration is left as it is.
    if (_localNotificationService) _localNotificationService->CancelAllNotifications();
}

// Runs for successful and failed registrations alike, and writes both values into one line whether
// or not the error text is empty.
void NotificationHandler::OnRemoteFinishedRegister(const std::string& deviceToken, const std::string& error) {
    platform::Log("OnRemoteFinishedRegister - Token : " + deviceToken + " Error : " + error);
}

void NotificationHandler::OnRemoteNotificationClickedEvent(const Notification& notification) {
    platform::Log("OnRemoteNotificationClickedEvent - Notification : " + Describe(notification));
}

void NotificationHandler::OnRemoteNotificationReceivedEvent(const Notification& notification) {
    platform::Log("OnRemoteNotificationReceivedEvent - Notification : " + Describe(notification));
}

void NotificationHandler::OnLocalNotificationReceivedEvent(const Notification& notification) {
    platform::Log("OnLocalNotificationReceivedEvent - Notification : " + Describe(notification));
}

// Has to stay callable without an object, because LocalClickedCallback wraps it as a plain
// function pointer.
void NotificationHandler::OnLocalNotificationClickedEvent(const Notification& notification) {
    platform::Log("OnLocalNotificationClickedEvent - Notification : " + Describe(notification));
}

// Unlike the member callbacks, this one captures no handler, so a single instance serves them all.
// It is created on first use, and the constructor and destructor both get it here, which ensures
// that the callback removed is the one that was added.
const NotificationCallback& NotificationHandler::LocalClickedCallback() {
    static const NotificationCallback callback(&NotificationHandler::OnLocalNotificationClickedEvent);
    return callback;
}

}  // namespace Brindle::Notifications::Api
