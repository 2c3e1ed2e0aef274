// Delayed calls across the queue's own seams: calls far ahead and near, calls asked for or
// cancelled while due calls run, and long frames that pass many due times at once.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/time/DelayedCalls.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class Caller : public Component {
public:
    template <class Self>
    static void Bind(ClassBuilder<Self>& b) {
        b.Method("Note", &Caller::Note);
        b.Method("CancelOthers", &Caller::CancelOthers);
        b.Method("AskAgain", &Caller::AskAgain);
        b.Method("AskInQueue", &Caller::AskInQueue);
        b.Method("Fail", &Caller::Fail);
        b.Method("FailWith", &Caller::FailWith);
        b.Method("DestroyOther", &Caller::DestroyOther);
    }
    static inline std::vector<int>* trace = nullptr;
    Caller* other = nullptr;
    void Note(int n) { trace->push_back(n); }
    void CancelOthers() {
        trace->push_back(-1);
        other->CancelInvokes();
    }
    void AskAgain() {
        trace->push_back(-2);
        InvokeLater("Note", 0.0f, Value(99));
    }
    void Fail() { throw ContentError("no bowl"); }
    void FailWith(int n) { throw ContentError("no bowl " + std::to_string(n)); }
    void DestroyOther() { GetEngine().Destroy(other); }
    // Asks `queue` directly for `askedCount` calls due at `askedDue`, noting 99, 100, ...
    static inline DelayedCalls* queue = nullptr;
    static inline double askedDue = 0;
    static inline int askedCount = 1;
    void AskInQueue() {
        trace->push_back(-3);
        for (int i = 0; i < askedCount; ++i)
            queue->Schedule(*this, *Class().FindMethod("Note"), askedDue, Value(99 + i));
    }
};

class DelayedCallsTest : public kitchen_test::EngineFixture {
protected:
    std::vector<int> trace;
    Caller* a = nullptr;
    Caller* b = nullptr;
    void SetUp() override {
        Caller::trace = &trace;
        a = engine.CreateObject("a").AddComponent<Caller>();
        b = engine.CreateObject("b").AddComponent<Caller>();
        a->other = b;
    }
    void TearDown() override {
        Caller::trace = nullptr;
        Caller::queue = nullptr;
        Caller::askedCount = 1;
    }
};

TEST_F(DelayedCallsTest, FarAndNearCallsFireInTimeOrderThenRequestOrder) {
    // Delays on both sides of the queue's horizon, some equal, asked for out of order.
    const std::vector<std::pair<float, int>> asks = {{40.0f, 6}, {0.3f, 2},  {17.0f, 4}, {0.0f, 0}, {40.0f, 7},
                                                     {0.3f, 3},  {0.01f, 1}, {16.0f, 5}, {90.0f, 8}};
    for (auto [delay, n] : asks) a->InvokeLater("Note", delay, Value(n));
    Seconds(100.0f);
    EXPECT_EQ(trace, (std::vector<int>{0, 1, 2, 3, 5, 4, 6, 7, 8}));
}

TEST_F(DelayedCallsTest, OneLongFramePassingManyDueTimesKeepsTheOrder) {
    for (int i = 0; i < 50; ++i) a->InvokeLater("Note", static_cast<float>(49 - i) * 0.7f, Value(49 - i));
    engine.Step(60.0f);
    std::vector<int> expected;
    for (int i = 0; i < 50; ++i) expected.push_back(i);
    EXPECT_EQ(trace, expected);
}

TEST_F(DelayedCallsTest, FailingCallsAreReportedAndTheRestOfTheFrameRuns) {
    // Calls without an argument and with one take different ways when they fire; a failure on
    // either is logged with its method and object, and the calls after it still run.
    a->InvokeLater("Fail", 0.1f);
    a->InvokeLater("Note", 0.1f, Value(1));
    a->InvokeLater("FailWith", 0.1f, Value(7));
    a->InvokeLater("Note", 0.1f, Value(2));
    Seconds(0.5f);
    EXPECT_EQ(trace, (std::vector<int>{1, 2}));
    EXPECT_TRUE(LogHas("Content error in Caller.Fail on 'a': no bowl")) << LogText();
    EXPECT_TRUE(LogHas("Content error in Caller.FailWith on 'a': no bowl 7")) << LogText();
    EXPECT_FALSE(a->IsInvoking("Note"));
}

TEST_F(DelayedCallsTest, CallsOfAComponentDestroyedEarlierInTheFrameNeverRun) {
    a->InvokeLater("DestroyOther", 0.1f);
    b->InvokeLater("Note", 0.1f, Value(1));
    b->InvokeLater("AskAgain", 0.1f);
    a->InvokeLater("Note", 0.1f, Value(2));
    Seconds(0.5f);
    EXPECT_EQ(trace, (std::vector<int>{2}));
    // The freed argument slot takes the next call's argument.
    a->InvokeLater("Note", 0.1f, Value(3));
    Seconds(0.5f);
    EXPECT_EQ(trace, (std::vector<int>{2, 3}));
}

TEST_F(DelayedCallsTest, CallCancelledByAnEarlierCallOfTheSameFrameNeverRuns) {
    a->InvokeLater("CancelOthers", 0.1f);
    b->InvokeLater("Note", 0.1f, Value(1));
    b->InvokeLater("Note", 5.0f, Value(2));
    Seconds(10.0f);
    EXPECT_EQ(trace, (std::vector<int>{-1}));
    EXPECT_FALSE(b->IsInvoking("Note"));
}

TEST_F(DelayedCallsTest, CallAskedForWhileCallsRunWaitsForTheNextFrame) {
    a->InvokeLater("AskAgain", 0.0f);
    a->InvokeLater("Note", 0.0f, Value(1));
    engine.Step();
    EXPECT_EQ(trace, (std::vector<int>{-2, 1}));
    engine.Step();
    EXPECT_EQ(trace, (std::vector<int>{-2, 1, 99}));
}

TEST_F(DelayedCallsTest, CallAskedForWhileABusyBucketRunsWaitsEvenWhenDueBeforeTheOthers) {
    // A frame ends inside a time bucket that holds enough keys to be kept in order as they
    // come. The first due call asks for one due before the rest of the due ones (a frame's "now"
    // includes a small margin, so this happens): it must wait for the next frame, and every
    // due call must run once, in order, this frame.
    DelayedCalls calls(engine);
    Caller::queue = &calls;
    Caller::askedDue = 1.0002;
    const MethodInfo& note = *a->Class().FindMethod("Note");
    calls.Schedule(*a, *a->Class().FindMethod("AskInQueue"), 1.0001, Value());
    for (int i = 1; i <= 8; ++i) calls.Schedule(*a, note, 1.0003 + 0.00001 * i, Value(i));
    for (int i = 11; i <= 13; ++i) calls.Schedule(*a, note, 1.0008, Value(i));
    calls.Run(1.0005);
    EXPECT_EQ(trace, (std::vector<int>{-3, 1, 2, 3, 4, 5, 6, 7, 8}));
    calls.Run(2.0);
    EXPECT_EQ(trace, (std::vector<int>{-3, 1, 2, 3, 4, 5, 6, 7, 8, 99, 11, 12, 13}));
}

TEST_F(DelayedCallsTest, CallsAskedForWhileAFewDueOnesRunMakeTheirBucketGrowAndWait) {
    // The bucket of `now` holds a few keys; the first due call asks for enough more in that
    // bucket that it outgrows them: the due ones still run this frame, in order, the new ones
    // the next frame.
    DelayedCalls calls(engine);
    Caller::queue = &calls;
    Caller::askedDue = 1.0002;
    Caller::askedCount = 6;
    const MethodInfo& note = *a->Class().FindMethod("Note");
    calls.Schedule(*a, *a->Class().FindMethod("AskInQueue"), 1.0001, Value());
    calls.Schedule(*a, note, 1.0003, Value(1));
    calls.Schedule(*a, note, 1.0004, Value(2));
    calls.Run(1.0005);
    EXPECT_EQ(trace, (std::vector<int>{-3, 1, 2}));
    calls.Run(1.001);
    EXPECT_EQ(trace, (std::vector<int>{-3, 1, 2, 99, 100, 101, 102, 103, 104}));
}

TEST_F(DelayedCallsTest, RequestOrderHoldsWhereTheCallNumbersWrap) {
    // Ties, in one bucket, in the ring and past it, asked for on both sides of the wrap.
    DelayedCalls calls(engine, UINT32_MAX - 6);
    const MethodInfo& note = *a->Class().FindMethod("Note");
    for (int i = 0; i < 12; ++i) {
        calls.Schedule(*a, note, 0.5, Value(i));
        calls.Schedule(*a, note, 1.25, Value(100 + i));
        calls.Schedule(*a, note, 30.0, Value(200 + i));
    }
    for (int frame = 1; frame <= 40 * 60; ++frame) calls.Run(frame / 60.0);
    std::vector<int> expected;
    for (int base : {0, 100, 200})
        for (int i = 0; i < 12; ++i) expected.push_back(base + i);
    EXPECT_EQ(trace, expected);
}

struct MomentCase {
    int calls;        // asked for within one millisecond, out of order, many at the same time
    bool cancelHalf;  // half of them are cancelled before more are asked for
};

class CallsWithinOneMoment : public DelayedCallsTest, public ::testing::WithParamInterface<MomentCase> {};

TEST_P(CallsWithinOneMoment, KeepTheOrderWithTies) {
    // A time bucket takes a few calls as they come, keeps more in order as they come and sorts
    // many when due; cancelling leaves a bucket as it was. A frame ends inside that millisecond.
    const MomentCase& c = GetParam();
    auto delayOf = [](int i) { return 0.5f + static_cast<float>((i * 37) % 450) * 0.000002f; };
    std::vector<std::pair<float, int>> kept;
    for (int i = 0; i < c.calls; ++i) {
        bool onB = c.cancelHalf && i % 2 == 1;
        (onB ? b : a)->InvokeLater("Note", delayOf(i), Value(i));
        if (!onB) kept.push_back({delayOf(i), i});
    }
    if (c.cancelHalf) {
        b->CancelInvokes();
        for (int i = c.calls; i < c.calls + 5; ++i) {
            a->InvokeLater("Note", delayOf(i), Value(i));
            kept.push_back({delayOf(i), i});
        }
    }
    std::stable_sort(kept.begin(), kept.end(), [](auto& x, auto& y) { return x.first < y.first; });
    std::vector<int> expected;
    for (auto& ask : kept) expected.push_back(ask.second);
    Seconds(1.0f);
    EXPECT_EQ(trace, expected);
}

INSTANTIATE_TEST_SUITE_P(Sizes, CallsWithinOneMoment,
                         ::testing::Values(MomentCase{3, false}, MomentCase{12, false}, MomentCase{600, false},
                                           MomentCase{6, true}, MomentCase{12, true}, MomentCase{200, true}),
                         [](const auto& info) {
                             return std::to_string(info.param.calls) + (info.param.cancelHalf ? "CancelHalf" : "");
                         });

}  // namespace
