// Notifications: the stored switch, forwarding to the local service, the services' events
// in the log, and the builder.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "framework/common/Errors.h"
#include "framework/notifications/NotificationHandler.h"
#include "platform/engine/Engine.h"

namespace {

using namespace Brindle::Notifications::Api;

// The tests read and write the store under this key directly, so the handler's answers are checked
// against the stored value and not just against themselves.
constexpr const char* kKey = "Notification_Manager_Enabled";

// Services that write what reaches them to one shared journal.
class RecordingLocal final : public ILocalNotification {
public:
    // Keeps a reference, so the journal must outlive the service. Both services write to the same
    // one, which makes the order of calls between them visible.
    explicit RecordingLocal(std::vector<std::string>& journal) : _journal(journal) {}
    // Public so that tests can raise the events themselves and count the subscriptions left on
    // them.
    NotificationEventList clicked, received;

    NotificationEvent& OnNotificationClickedEvent() override { return clicked; }
    NotificationEvent& OnNotificationReceivedEvent() override { return received; }
    // A constant false. When the handler reports true, the answer therefore cannot have come from
    // a service.
    bool GetEnabledState() override { return false; }
    void SetEnabledState(bool isEnabled) override {
        _journal.push_back(std::string("local ") + (isEnabled ? "on" : "off"));
    }
    void CancelNotification(const std::string& id) override { _journal.push_back("cancel " + id); }
    void CancelAllNotifications() override { _journal.push_back("cancel all"); }
    void PostLocalNotification(const Notification& n) override { _journal.push_back("post " + n.Title); }
    void ScheduleNotification(DateTime, const Notification& n) override { _journal.push_back("schedule " + n.Title); }
    // Writes the interval as its number, so DAY appears as "repeat 3". The date is left out of the
    // journal, and no test here checks it.
    void ScheduleRepeatingNotification(DateTime, NotificationRepeatInterval interval, const Notification& n) override {
        _journal.push_back("repeat " + std::to_string(static_cast<int>(interval)) + " " + n.Title);
    }

private:
    std::vector<std::string>& _journal;
};

class RecordingRemote final : public IRemoteNotification {
public:
    explicit RecordingRemote(std::vector<std::string>& journal) : _journal(journal) {}
    NotificationEventList clicked, received;
    // A list type of its own, because this event is raised with two strings and not with a
    // notification.
    RegisterEventList registered;

    NotificationEvent& OnNotificationClickedEvent() override { return clicked; }
    NotificationEvent& OnNotificationReceivedEvent() override { return received; }
    RegisterEvent& OnFinishedRegister() override { return registered; }
    bool GetEnabledState() override { return false; }
    void SetEnabledState(bool isEnabled) override {
        _journal.push_back(std::string("remote ") + (isEnabled ? "on" : "off"));
    }
    // Registration leaves no journal entry, so the exact comparisons in the tests are not affected
    // by these two calls.
    void RegisterForRemoteNotifications() override {}
    void UnRegisterForRemoteNotifiations() override {}

private:
    std::vector<std::string>& _journal;
};

class NotificationHandlerTest : public ::testing::Test {
protected:
    // Not passed to the handler, yet its preferences and log are where the tests find the
    // handler's stored switch and its messages.
    platform::Engine engine;
    // Must stay above the two services: members are initialised in order of declaration, and both
    // take a reference to this vector.
    std::vector<std::string> journal;
    std::shared_ptr<RecordingLocal> local = std::make_shared<RecordingLocal>(journal);
    std::shared_ptr<RecordingRemote> remote = std::make_shared<RecordingRemote>(journal);

    // Each call makes a new handler over the same two services, which lets tests imitate a restart
    // or run two handlers side by side.
    std::unique_ptr<NotificationHandler> MakeHandler() { return std::make_unique<NotificationHandler>(local, remote); }
};

TEST_F(NotificationHandlerTest, OnUntilSwitchedOffAndTheSwitchIsStored) {
    auto handler = MakeHandler();
    EXPECT_TRUE(handler->GetEnabledState());
    // Reading the switch must not write it: "on" is only the answer for a missing key.
    EXPECT_FALSE(engine.Prefs().HasKey(kKey));
    // The services have been told the state without any call to SetEnabledState, the local one
    // first.
    EXPECT_EQ(journal, (std::vector<std::string>{"local on", "remote on"}));

    journal.clear();
    handler->SetEnabledState(false);
    EXPECT_EQ(engine.Prefs().GetInt(kKey, -1), 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"local off", "remote off"}));
    // The first handler ends before the journal is cleared, so the entries that follow belong to
    // its successor alone.
    handler.reset();

    journal.clear();
    // Acts as the next run of the program. The stored 0 has to reach both services again, since a
    // new handler cannot rely on what they remember.
    auto reloaded = MakeHandler();
    EXPECT_FALSE(reloaded->GetEnabledState());
    EXPECT_EQ(journal, (std::vector<std::string>{"local off", "remote off"}));

    reloaded->SetEnabledState(true);
    EXPECT_EQ(engine.Prefs().GetInt(kKey, -1), 1);
    engine.Prefs().SetInt(kKey, 7);  // any non-zero value means on
    EXPECT_TRUE(reloaded->GetEnabledState());
}

TEST_F(NotificationHandlerTest, RequestsReachTheLocalServiceEvenWhenOff) {
    auto handler = MakeHandler();
    handler->SetEnabledState(false);
    // Drops the entries from construction and from switching off, so the final comparison covers
    // the five requests only.
    journal.clear();
    auto notification = handler->CreateNotification().SetTitle("Cake").SetText("Come back").Build();
    const DateTime when = std::chrono::local_days{std::chrono::year{2024} / 5 / 1} + std::chrono::hours{9};
    handler->ScheduleRepeatingNotification(when, NotificationRepeatInterval::DAY, *notification);
    handler->PostLocalNotification(*notification);
    handler->ScheduleNotification(when, *notification);
    handler->CancelNotification("7");
    handler->CancelAllNotifications();
    // Being off does not filter requests in the handler; each is passed on, in the order of the
    // calls.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"repeat 3 Cake", "post Cake", "schedule Cake", "cancel 7", "cancel all"}));
}

TEST_F(NotificationHandlerTest, LogsTheServicesEventsUntilItEnds) {
    auto handler = MakeHandler();
    // Built without user data. The title and text are what the log line below joins with a space.
    Notification n{"Cake", "ready", std::nullopt};
    remote->received.Raise(n);
    local->clicked.Raise(n);
    local->received.Raise(n);
    remote->clicked.Raise(n);
    remote->registered.Raise("token", "none");
    // Checked as a full line to fix the format: the event's name, then title and text. The other
    // four events are checked by name only.
    EXPECT_TRUE(engine.Log().Contains("OnRemoteNotificationReceivedEvent - Notification : Cake ready"));
    EXPECT_TRUE(engine.Log().ContainsFragment("OnLocalNotificationClickedEvent"));
    EXPECT_TRUE(engine.Log().ContainsFragment("OnLocalNotificationReceivedEvent"));
    EXPECT_TRUE(engine.Log().ContainsFragment("OnRemoteNotificationClickedEvent"));
    EXPECT_TRUE(engine.Log().ContainsFragment("OnRemoteFinishedRegister"));

    // A second handler over the same services; the first one ending removes only its own
    // subscriptions.
    auto second = MakeHandler();
    // The services outlive the handlers, so a subscription left behind would call into a destroyed
    // object. One remaining entry per event shows that the second handler's subscriptions were not
    // removed along with the first one's.
    handler.reset();
    EXPECT_EQ(local->clicked.Count(), 1u);
    EXPECT_EQ(remote->registered.Count(), 1u);
    second.reset();
    EXPECT_TRUE(local->clicked.Empty() && local->received.Empty() && remote->clicked.Empty() &&
                remote->received.Empty() && remote->registered.Empty());
}

TEST_F(NotificationHandlerTest, AbsentServicesAreSkipped) {
    // Either service may be null. The switch still works then, because it lives in the
    // preferences: the false read below is the value just stored.
    NotificationHandler handler(nullptr, nullptr);
    handler.SetEnabledState(false);
    handler.PostLocalNotification(Notification{});
    EXPECT_FALSE(handler.GetEnabledState());
}

TEST(NotificationBuilder, ChangesTheNotificationItBuilt) {
    NotificationBuilder builder;
    auto built = builder.SetTitle("Cake").Build();
    // User data is absent, not an empty map, until the first entry is added.
    EXPECT_FALSE(built->UserData.has_value());
    builder.SetText("is ready").AddUserData("level", "3");
    // Compares pointers: Build hands out the same object each time. Text and data added after the
    // first Build therefore show up in the notification already handed out, and an independent
    // notification needs its own builder.
    EXPECT_EQ(built, builder.Build());
    EXPECT_EQ(built->Text, "is ready");
    ASSERT_TRUE(built->UserData.has_value());
    EXPECT_EQ(built->UserData->at("level"), "3");
}

TEST(NotificationBuilder, DuplicateUserDataKeyFailsAndKeepsTheFirstEntry) {
    NotificationBuilder builder;
    builder.AddUserData("level", "3");
    // A repeated key is an error and not an overwrite. The failed call must leave the map as it
    // was, with one entry still holding "3".
    EXPECT_THROW(builder.AddUserData("level", "4"), Brindle::Common::Api::DuplicateKeyError);
    EXPECT_EQ(builder.Build()->UserData->at("level"), "3");
    EXPECT_EQ(builder.Build()->UserData->size(), 1u);
}

}  // namespace
