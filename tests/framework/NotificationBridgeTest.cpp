// Notification bridge, toggle and analytics relay through the frame loop, over the service
// root with recording handlers: the once-per-installation reminder three days ahead, the first
// bridge winning, the toggle showing and storing the switch, the launch events.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "framework/common/BrindleManager.h"
#include "framework/notifications/NotificationBridge.h"
#include "support/EngineFixture.h"

using namespace platform;
using namespace Brindle::Notifications::Api;
using Brindle::Notifications::UI::NotificationToggleButton;

namespace {

// The root's own notification handler, with every scheduled reminder written down.
class RecordingNotifications final : public INotificationHandler {
public:
    // Takes the handler it stands in front of; calls are passed on without a check, so inner must
    // not be null.
    explicit RecordingNotifications(std::shared_ptr<INotificationHandler> inner) : _inner(std::move(inner)) {}
    // One scheduling call as it came in. The notification is kept by value, so a test can read it
    // after the caller's own object has gone.
    struct Request {
        DateTime when;
        NotificationRepeatInterval interval;
        Notification notification;
    };
    std::vector<Request> repeating;
    // The values passed to SetEnabledState, in call order. This shows whether a write took place
    // at all, which the stored preference alone cannot show when the value stays the same.
    std::vector<bool> switches;

    // The call must go on to the inner handler: the toggle test reads the stored preference after
    // each tap, and this class stores nothing itself.
    void SetEnabledState(bool isEnabled) override {
        switches.push_back(isEnabled);
        _inner->SetEnabledState(isEnabled);
    }
    bool GetEnabledState() override { return _inner->GetEnabledState(); }
    NotificationBuilder CreateNotification() override { return _inner->CreateNotification(); }
    void PostLocalNotification(const Notification& n) override { _inner->PostLocalNotification(n); }
    void ScheduleNotification(DateTime d, const Notification& n) override { _inner->ScheduleNotification(d, n); }
    void ScheduleRepeatingNotification(DateTime d, NotificationRepeatInterval i, const Notification& n) override {
        repeating.push_back({d, i, n});
        _inner->ScheduleRepeatingNotification(d, i, n);
    }
    void CancelNotification(const std::string& id) override { _inner->CancelNotification(id); }
    void CancelAllNotifications() override { _inner->CancelAllNotifications(); }

private:
    std::shared_ptr<INotificationHandler> _inner;
};

class RecordingAnalytics final : public Brindle::Analytics::Api::IAnalyticsHandler {
public:
    std::vector<std::string> events;
    // Joins the four arguments with bars so that one string comparison covers them all. An empty
    // argument leaves two bars side by side, as in "Launched With Notification|Local||0".
    void LogEvent(const std::string& c, const std::string& a, const std::string& l, int64_t v) override {
        events.push_back(c + "|" + a + "|" + l + "|" + std::to_string(v));
    }
    // The remaining calls are dropped, so a test that compares the whole event list sees LogEvent
    // calls and nothing else.
    void LogException(const std::string&, bool) override {}
    void LogScreen(const std::string&) override {}
    void LogSocial(const std::string&, const std::string&, const std::string&) override {}
    void StartSession() override {}
    void StopSession() override {}
};

class NotificationBridgeTest : public kitchen_test::EngineFixture {
protected:
    // Filled in by the start-up function that SetUp registers, so it is null until that function
    // has run. Tests load a scene before they use it.
    std::shared_ptr<RecordingNotifications> notifications;
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();

    void SetUp() override {
        // 2027-03-14 20:30 UTC, local time two hours ahead: the reminder is dated in local time.
        using namespace std::chrono;
        // A fixed clock makes the reminder's date exact. The offset matters: 20:30 UTC becomes
        // 22:30 local, and the expected time is built from the local value.
        engine.Clock().SetFake(sys_days{year{2027} / March / 14} + hours{20} + minutes{30}, hours{2});
        // Start-up builds the normal services first and then swaps two of them. The notification
        // handler is wrapped, so its real behaviour stays in play; the analytics handler is
        // replaced outright. The original handler has to be read into the wrapper before the field
        // is overwritten.
        Brindle::BrindleManager::UseStartUp([this] {
            auto services = Brindle::BrindleManager::Init();
            notifications = std::make_shared<RecordingNotifications>(services.notificationHandler);
            services.notificationHandler = notifications;
            services.analyticsHandler = analytics;
            return services;
        });
    }

    // Static, so that the scene-building lambdas can call it without capturing the fixture. The
    // default name is the one the first test later looks up with Find.
    static void Bridge(Scene& s, const std::string& name = "Bridge") {
        s.CreateObject(name).AddComponent<NotificationBridgeBase>();
    }
};

TEST_F(NotificationBridgeTest, FirstStartRequestsOneWeeklyReminderThreeDaysAheadThenNeverAgain) {
    LoadBuilt("Start", [](Scene& s) { Bridge(s); });
    ASSERT_NE(notifications, nullptr);
    // An assertion that stops the test, because the next line indexes the first element.
    ASSERT_EQ(notifications->repeating.size(), 1u);
    const auto& request = notifications->repeating[0];
    using namespace std::chrono;
    // Three days after the local start time of 14 March 22:30 is 17 March 22:30. A date built from
    // UTC would read 20:30 and fail here.
    EXPECT_EQ(request.when, local_days{year{2027} / March / 17} + hours{22} + minutes{30});
    EXPECT_EQ(request.interval, NotificationRepeatInterval::WEEK);
    EXPECT_EQ(request.notification.Title, "Time to have some fun?");
    EXPECT_EQ(request.notification.Text, "Play now!");
    // The fallback is 0, so reading 1 proves that the key was written during the first start.
    EXPECT_EQ(engine.Prefs().GetInt("FIRST_LAUNCHED_KEY", 0), 1);

    // The bridge survives loads; a reload of the first scene brings a copy that does nothing,
    // and a later run over the same store (the key set) asks nothing either.
    LoadBuilt("Home", [](Scene&) {});
    // The "Home" scene is built empty, so the object found here can only be the one carried over
    // from "Start".
    EXPECT_NE(engine.Find("Bridge"), nullptr);
    LoadBuilt("Start", [](Scene& s) { Bridge(s); });
    Frames(2);
    EXPECT_EQ(notifications->repeating.size(), 1u);
    // The count alone could not tell a stopped copy from a bridge that found the key set, since
    // both request nothing. The log line shows that the copy was recognised as one.
    EXPECT_TRUE(LogHas("NotificationBridgeBase - a bridge is already running; this copy does nothing"));
}

TEST_F(NotificationBridgeTest, AStartWithTheKeySetRequestsNothing) {
    // The key has to be in the store before the scene loads, because the bridge decides during the
    // load.
    engine.Prefs().SetInt("FIRST_LAUNCHED_KEY", 1);
    LoadBuilt("Start", [](Scene& s) { Bridge(s); });
    EXPECT_TRUE(notifications->repeating.empty());
}

TEST_F(NotificationBridgeTest, TwoBridgesInOneSceneRequestOnce) {
    LoadBuilt("Start", [](Scene& s) {
        Bridge(s, "A");
        Bridge(s, "B");
    });
    EXPECT_EQ(notifications->repeating.size(), 1u);
}

TEST_F(NotificationBridgeTest, ToggleShowsTheStoredSwitchAndStoresEachChange) {
    struct Case {
        const char* name;
        int stored;  // -1: nothing stored (on by default)
        bool shown;
    };
    // The three cases share one engine and one recorder, so each has to reset the store and clear
    // the recorded switches for the next.
    for (Case c : {Case{"fresh", -1, true}, Case{"stored off", 0, false}, Case{"stored on", 1, true}}) {
        SCOPED_TRACE(c.name);
        engine.Prefs().DeleteAll();
        if (c.stored >= 0) engine.Prefs().SetInt("Notification_Manager_Enabled", c.stored);
        // Set inside the scene builder and used after the load; the object itself belongs to the
        // scene.
        Toggle* toggle = nullptr;
        LoadBuilt(std::string("Settings ") + c.name, [&](Scene& s) {
            auto& obj = kitchen_test::AddBox(s, "Bell", {0, 0, 0}, {2, 2});
            auto* t = obj.AddComponent<Toggle>();
            // Starting from the opposite value means the check below can pass only if the
            // component really changed the toggle.
            t->SetIsOnWithoutNotify(!c.shown);  // the scene's value is not what counts
            obj.AddComponent<NotificationToggleButton>();
            toggle = t;
        });
        EXPECT_EQ(toggle->IsOn(), c.shown);
        EXPECT_TRUE(notifications->switches.empty()) << "showing the switch stores nothing";

        // Each tap flips the switch. For "stored off" the first tap stores 1 and the second stores
        // 0, giving the switches {true, false}; the other two cases give {false, true}.
        Tap(toggle->Object());
        EXPECT_EQ(engine.Prefs().GetInt("Notification_Manager_Enabled", -1), c.shown ? 0 : 1);
        Tap(toggle->Object());
        EXPECT_EQ(engine.Prefs().GetInt("Notification_Manager_Enabled", -1), c.shown ? 1 : 0);
        EXPECT_EQ(notifications->switches, (std::vector<bool>{!c.shown, c.shown}));
        // Without this the next case would fail its check that showing the switch records nothing.
        notifications->switches.clear();
    }
}

TEST_F(NotificationBridgeTest, ADisabledToggleStoresNothingUntilEnabledAgain) {
    Toggle* toggle = nullptr;
    NotificationToggleButton* button = nullptr;
    LoadBuilt("Settings", [&](Scene& s) {
        auto& obj = kitchen_test::AddBox(s, "Bell", {0, 0, 0}, {2, 2});
        toggle = obj.AddComponent<Toggle>();
        button = obj.AddComponent<NotificationToggleButton>();
    });
    // While the button is off, a change of the toggle must not reach the handler, although the
    // toggle itself can still be changed.
    button->SetState(false);
    toggle->SetIsOn(false);
    EXPECT_TRUE(notifications->switches.empty());
    button->SetState(true);
    button->SetState(true);  // enabled twice: still one listener
    toggle->SetIsOn(true);
    // A second listener, left by enabling twice, would have recorded {true, true}.
    EXPECT_EQ(notifications->switches, (std::vector<bool>{true}));
}

TEST_F(NotificationBridgeTest, AnalyticsRelayLogsLaunchEvents) {
    LoadBuilt("Start", [](Scene& s) {
        auto* relay = s.CreateObject("Relay").AddComponent<NotificationToAnalytics>();
        // Only this relay logs an event as the scene starts. "Quiet" keeps the default and adds
        // nothing, which is why exactly one event is expected.
        relay->_debug = true;
        s.CreateObject("Quiet").AddComponent<NotificationToAnalytics>();
    });
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"Launched With Notification|Local||0"}));
    // The remote path is called directly on the silent relay, so the event also shows that its
    // silence at start does not stop it from logging later.
    engine.Find("Quiet")->GetComponent<NotificationToAnalytics>()->LaunchedWithRemote();
    EXPECT_EQ(analytics->events.back(), "Launched With Notification|Remote||0");
}

}  // namespace
