// The analytics handler and its session object.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "LoadingKit.h"
#include "framework/analytics/AnalyticsBehaviour.h"
#include "framework/analytics/AnalyticsHandler.h"
#include "framework/common/Errors.h"

namespace {

using Brindle::BrindleManager;
using Brindle::Analytics::Api::AnalyticsBehaviourSession;
using Brindle::Analytics::Api::AnalyticsHandler;
using kitchen_test::Calls;
using kitchen_test::NewCalls;
using kitchen_test::RecordingAnalytics;

// Checks when the analytics session opens and closes, and that the handler passes its operations
// on to the service. The recording service appends what it is asked to do to one call list, and
// the tests compare the whole list, so order, repeats and absence all count. Asking BrindleManager
// for the analytics handler creates the session object; it opens the session on its first frame
// and closes it when it is destroyed or its engine ends.
class AnalyticsSessionTest : public kitchen_test::RootFixture {
protected:
    Calls calls = NewCalls();
    void SetUp() override {
        RootFixture::SetUp();
        // The recording services go in before a test first asks for the handler, so the session
        // reports to this list from its start.
        UseRecordingServices(calls);
    }
    // Looks the session up afresh on each call, so a test never holds a pointer from before a load
    // or a destroy. Gives null when no such object exists.
    AnalyticsBehaviourSession* Session() {
        auto* o = engine.FindIncludingInactive("AnalyticsBehaviourSession");
        return o != nullptr ? o->GetComponent<AnalyticsBehaviourSession>() : nullptr;
    }
};

TEST_F(AnalyticsSessionTest, OpensOneSessionWhenItStartsAndClosesItWhenDestroyed) {
    LoadBuilt("Start", [](platform::Scene&) {});
    // Called for its side effect: it creates the session object.
    BrindleManager::AnalyticsHandler();
    ASSERT_NE(Session(), nullptr);
    EXPECT_TRUE(calls->empty());  // not before its first frame
    Frames(1);
    EXPECT_EQ(*calls, std::vector<std::string>{"StartSession"});
    engine.LoadScene("Home");
    Frames(2);
    EXPECT_EQ(*calls, std::vector<std::string>{"StartSession"});  // kept across the load
    engine.Destroy(&Session()->Object());
    Frames(1);
    EXPECT_EQ(*calls, (std::vector<std::string>{"StartSession", "StopSession"}));
}

TEST_F(AnalyticsSessionTest, ClosesTheSessionWhenTheProgramRunEnds) {
    {
        // A second engine whose life is this block; leaving the block ends the run. The single
        // step matters, because a session that never started is not stopped either.
        platform::Engine run;
        UseRecordingServices(calls);
        BrindleManager::AnalyticsHandler();
        run.Step();
    }
    EXPECT_EQ(*calls, (std::vector<std::string>{"StartSession", "StopSession"}));
}

TEST_F(AnalyticsSessionTest, SceneLoadBeforeItsFirstFrameDoesNotEndIt) {
    LoadBuilt("Start", [](platform::Scene&) {});
    engine.LoadScene("Home");            // applied at the start of the next frame...
    BrindleManager::AnalyticsHandler();  // ...before the session's start hook
    Frames(2);
    ASSERT_NE(Session(), nullptr);
    // The object survives a load that is applied before its own start hook, then opens the session
    // once, with no StopSession in between.
    EXPECT_TRUE(Session()->IsSessionOpen());
    EXPECT_EQ(*calls, std::vector<std::string>{"StartSession"});
}

TEST_F(AnalyticsSessionTest, SessionThatNeverStartedIsNotStopped) {
    LoadBuilt("Start", [](platform::Scene&) {});
    BrindleManager::AnalyticsHandler();
    engine.Destroy(&Session()->Object());  // gone before its first frame
    Frames(2);
    EXPECT_TRUE(calls->empty());
    EXPECT_FALSE(LogHasFragment("Content error"));
}

TEST_F(AnalyticsSessionTest, HandlerForwardsEveryOperationUnchanged) {
    // This handler is built directly, so no session object adds its own calls to the list.
    auto service = std::make_shared<RecordingAnalytics>(calls);
    AnalyticsHandler handler(service);
    EXPECT_EQ(handler.AnalyticsService(), service);
    // The largest 64-bit value would come out changed if the count passed through a narrower type
    // on its way.
    const int64_t big = std::numeric_limits<int64_t>::max();
    handler.LogEvent("Category", "Action", "Label", big);
    handler.LogException("boom", true);
    handler.LogScreen("Home");
    handler.LogSocial("Net", "Like", "Target");
    handler.StartSession();
    handler.StopSession();
    EXPECT_EQ(*calls, (std::vector<std::string>{"LogEvent(Category,Action,Label," + std::to_string(big) + ")",
                                                "LogException(boom,true)", "LogScreen(Home)",
                                                "LogSocial(Net,Like,Target)", "StartSession", "StopSession"}));
}

TEST_F(AnalyticsSessionTest, HandlerNeedsAService) {
    EXPECT_THROW(AnalyticsHandler handler(nullptr), Brindle::Common::Api::ArgumentNullError);
}

}  // namespace
