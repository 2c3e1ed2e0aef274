// Framework event lists: order, removal of the most recent equal callback, raising over a
// snapshot, and changes from several threads.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "framework/common/EventList.h"

namespace {

using Brindle::Common::Api::Callback;
using Brindle::Common::Api::EventList;
using StringCallback = Callback<const std::string&>;

// Checks the framework's event list and the equality of its callbacks. The fixture's callbacks
// append their letter and the raised text to one string, so a single comparison shows who was
// called, how often and in what order. A raise works over the list as it stood when the raise
// began, and removal takes the latest equal entry. The last test leaves the fixture aside and
// changes one list from several threads while another thread raises it.
class EventListTest : public ::testing::Test {
protected:
    EventList<const std::string&> event;
    std::string calls;

    // Each call makes a callback with an identity of its own, even for a letter used before. It
    // points at the fixture, so it must not outlive the test.
    StringCallback Recorder(char name) {
        return StringCallback([this, name](const std::string& m) { calls += std::string(1, name) + m; });
    }
};

TEST_F(EventListTest, RaisesInSubscriptionOrderOncePerSubscription) {
    auto a = Recorder('a');
    auto b = Recorder('b');
    event.Subscribe(a);
    event.Subscribe(b);
    event.Subscribe(a);
    event.Raise("!");
    EXPECT_EQ(calls, "a!b!a!");
}

TEST_F(EventListTest, UnsubscribeRemovesTheMostRecentEqualCallbackOnly) {
    auto a = Recorder('a');
    auto b = Recorder('b');
    event.Subscribe(a);
    event.Subscribe(b);
    event.Subscribe(a);
    // The list a, b, a becomes a, b. Removing the first a instead would give "ba".
    event.Unsubscribe(a);
    event.Raise("");
    EXPECT_EQ(calls, "ab");  // the later a went, not the first

    event.Unsubscribe(Recorder('a'));  // a new callback is not equal to a, even doing the same
    calls.clear();
    event.Raise("");
    EXPECT_EQ(calls, "ab");
}

TEST_F(EventListTest, CopiesOfACallbackAreEqualSeparateOnesAreNot) {
    auto lambda = [](const std::string&) {};
    StringCallback one(lambda);
    StringCallback copy = one;
    EXPECT_EQ(one, copy);
    EXPECT_NE(one, StringCallback(lambda));
}

TEST_F(EventListTest, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    auto b = Recorder('b');
    auto c = Recorder('c');
    auto late = Recorder('l');
    // WithSelf hands the callback to its own function, which could not otherwise capture a
    // callback that is still being constructed.
    auto changer = StringCallback::WithSelf([&](const StringCallback& self, const std::string&) {
        calls += "x";
        event.Unsubscribe(self);
        event.Unsubscribe(c);
        event.Subscribe(late);
    });
    event.Subscribe(changer);
    event.Subscribe(b);
    event.Subscribe(c);

    event.Raise("");
    // The changer has removed itself and c and added late, yet this raise still reaches b and c.
    // The next one sees the new list: b, then late.
    EXPECT_EQ(calls, "xbc");
    calls.clear();
    event.Raise("");
    EXPECT_EQ(calls, "bl");
}

TEST_F(EventListTest, NothingSubscribedOrAbsentCallbackIsHarmless) {
    event.Raise("nobody listens");
    event.Unsubscribe(Recorder('a'));
    EXPECT_TRUE(event.Empty());
    event.Subscribe(Recorder('a'));
    event.Clear();
    event.Raise("");
    EXPECT_EQ(calls, "");
}

// Several threads subscribe and unsubscribe their own callbacks while another raises; with the
// whole list swapped in one atomic step no change is lost.
TEST(EventListThreads, ConcurrentChangesAreNeverLost) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 200;
    constexpr int kRounds = 10;
    for (int round = 0; round < kRounds; ++round) {
        EventList<int> event;
        std::atomic<long> raisedCalls{0};
        std::atomic<bool> done{false};
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&] {
                std::vector<Callback<int>> mine;
                for (int i = 0; i < kPerThread; ++i) {
                    mine.emplace_back([&](int n) { raisedCalls += n; });
                    event.Subscribe(mine.back());
                }
                // Removes the even positions, so 100 of a thread's 200 callbacks stay, and 4 * 100
                // = 400 in all.
                for (int i = 0; i < kPerThread; i += 2) event.Unsubscribe(mine[i]);
            });
        }
        // Raising 0 runs the callbacks during the changes but adds nothing to the sum, which
        // leaves the final count to Raise(1).
        std::thread raiser([&] {
            while (!done) event.Raise(0);
        });
        // The changing threads are joined before the flag is set, so raising goes on for as long
        // as changes are made.
        for (auto& t : threads) t.join();
        done = true;
        raiser.join();

        ASSERT_EQ(event.Count(), static_cast<size_t>(kThreads * kPerThread / 2)) << "round " << round;
        event.Raise(1);
        ASSERT_EQ(raisedCalls.load(), kThreads * kPerThread / 2) << "round " << round;
    }
}

}  // namespace
