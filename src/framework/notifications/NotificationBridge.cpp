/*
 * Connects scene components to the notification and analytics handlers of the service root. The
 * bridge claims the run's single place, then schedules the first reminder unless a stored flag
 * says that was done. The toggle reads the stored switch on start and writes it back on change;
 * its handler is fetched in OnEnable, which has to come before both. The analytics component turns
 * launch calls into events.
 */
#include "framework/notifications/NotificationBridge.h"

#include <chrono>

#include "framework/common/BrindleManager.h"
#include "platform/core/DebugLog.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"

namespace Brindle::Notifications::Api {

platform::RunStatic<platform::Ref<NotificationBridgeBase>> NotificationBridgeBase::Instance;

bool NotificationBridgeBase::FirstNotificationLaunched() const {
    // A key that was never written reads as 0, so a new installation counts as not yet launched.
    return platform::Prefs().GetInt(FirstLaunchedKey, 0) != 0;
}

void NotificationBridgeBase::SetFirstNotificationLaunched(bool launched) {
    platform::Prefs().SetInt(FirstLaunchedKey, launched ? 1 : 0);
}

void NotificationBridgeBase::OnStart() {
    auto* first = Instance.Get().Get();
    if (first != nullptr && first != this && !first->Object().IsDestroying()) {
        platform::Log("NotificationBridgeBase - a bridge is already running; this copy does nothing");
        return;
    }
    // Claimed only after the check above; a later copy returns before this and keeps an empty
    // `_notificationHandler`.
    Instance = this;
    _notificationHandler = BrindleManager::NotificationHandler();
    // Comes before the flag check, so the bridge survives scene loads even when there is nothing
    // left to schedule.
    GetEngine().KeepAcrossLoads(&Object());
    if (FirstNotificationLaunched()) return;

    // DateTime holds whole seconds, so the fraction is cut off first: Monday 14:05:09.8 gives
    // Thursday 14:05:09.
    auto when = std::chrono::floor<std::chrono::seconds>(GetEngine().Clock().LocalNow()) + std::chrono::days{3};
    auto notification = CreateNotification(RepeatableNotification);
    _notificationHandler->ScheduleRepeatingNotification(when, RepeatableNotification.Interval, *notification);
    // Set after the scheduling call, so if that throws, the next start tries again.
    SetFirstNotificationLaunched(true);
}

// Carries over title and text only; the caller passes the interval to the handler separately.
// Needs `_notificationHandler`, which OnStart sets first.
std::shared_ptr<Notification> NotificationBridgeBase::CreateNotification(const NotificationSetup& setup) {
    NotificationBuilder builder = _notificationHandler->CreateNotification();
    builder.SetTitle(setup.Title).SetText(setup.Text);
    return builder.Build();
}

void NotificationToAnalytics::OnStart() {
    if (_debug) LogLaunch(Local);
}

void NotificationToAnalytics::LogLaunch(const char* action) {
    // Fetched on first use, since the launch methods can be called from outside without OnStart
    // having logged anything.
    if (!_analyticsHandler) _analyticsHandler = BrindleManager::AnalyticsHandler();
    _analyticsHandler->LogEvent(Category, action, "", 0);
}

}  // namespace Brindle::Notifications::Api

namespace Brindle::Notifications::UI {

void NotificationToggleButton::OnEnable() {
    // Fetched before the base class is enabled, because OnValueChanged uses the handler without
    // checking it. Enabling again keeps the one already held.
    if (!_notificationsHandler) _notificationsHandler = BrindleManager::NotificationHandler();
    ToggleBase::OnEnable();
}

void NotificationToggleButton::OnStart() {
    // The toggle shows the stored switch; showing it is not a change to store.
    if (_toggle != nullptr) _toggle->SetIsOnWithoutNotify(_notificationsHandler->GetEnabledState());
}

void NotificationToggleButton::OnValueChanged(bool isEnabled) { _notificationsHandler->SetEnabledState(isEnabled); }

}  // namespace Brindle::Notifications::UI

void Brindle::Notifications::Api::NotificationBridgeBase::Bind(platform::ClassBuilder<NotificationBridgeBase>& b) {
    b.Field("OnLaunchedWithLocalNotification", &NotificationBridgeBase::OnLaunchedWithLocalNotification);
    b.Field("OnLaunchedWithRemoteNotification", &NotificationBridgeBase::OnLaunchedWithRemoteNotification);
}

// Binding both launch methods by name makes them callable from scene data, separately from the
// `_debug` path in OnStart.
void Brindle::Notifications::Api::NotificationToAnalytics::Bind(platform::ClassBuilder<NotificationToAnalytics>& b) {
    b.Field("_debug", &NotificationToAnalytics::_debug);
    b.Method("LaunchedWithLocal", &NotificationToAnalytics::LaunchedWithLocal);
    b.Method("LaunchedWithRemote", &NotificationToAnalytics::LaunchedWithRemote);
}

PLATFORM_COMPILE_CLASS(Brindle::Notifications::Api::NotificationBridgeBase);
PLATFORM_COMPILE_CLASS(Brindle::Notifications::UI::NotificationToggleButton);
PLATFORM_COMPILE_CLASS(Brindle::Notifications::Api::NotificationToAnalytics);
