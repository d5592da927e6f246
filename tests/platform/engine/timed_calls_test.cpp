/*
 * Checks TimedCalls, which keeps named calls per owner and hands the due ones to a callback,
 * against a clock that the tests pass in as plain numbers. The fixture's Run supplies the
 * callback: it logs the call and then runs the action stored under the same name, which lets a
 * test cancel, schedule or throw from inside a call. Tests then compare the log, ask IsInvoking
 * what is still pending, or capture stderr where a message is expected.
 */
#include "platform/engine/timed_calls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace sc {
namespace {

using Log = std::vector<std::string>;

constexpr ObjectId kOwnerX{1, 1};
constexpr ObjectId kOwnerY{2, 1};

// Records the calls made, as "name" for owner X and "Y:name" for owner Y, and runs the action a
// test set for a name inside its call.
class TimedCallsTest : public ::testing::Test {
protected:
    void Run(double now) {
        calls.RunDue(now, [&](ObjectId owner, const std::string& name) {
            // Logged before the action runs, so a call whose action throws still shows up in the
            // log.
            log.push_back(owner == kOwnerY ? "Y:" + name : name);
            if (auto it = actions.find(name); it != actions.end()) it->second();
        });
    }

    TimedCalls calls;
    Log log;
    std::map<std::string, std::function<void()>> actions;
};

TEST_F(TimedCallsTest, CallsDueEntriesInDueTimeOrderTiesInRegistrationOrder) {
    // The last two arguments are the delay and the current time, so a and c are due at 1, b at 2
    // and late at 5. Run(2) must put a and c ahead of b although b was registered first, and must
    // include b, as a due time equal to now counts.
    calls.Invoke(kOwnerX, "b", 2, 0);
    calls.Invoke(kOwnerX, "a", 1, 0);
    calls.Invoke(kOwnerY, "c", 1, 0);
    calls.Invoke(kOwnerX, "late", 5, 0);
    Run(0.5);
    EXPECT_TRUE(log.empty());
    Run(2);
    EXPECT_EQ(log, (Log{"a", "Y:c", "b"}));
    EXPECT_FALSE(calls.IsInvoking(kOwnerX, "a"));
    EXPECT_TRUE(calls.IsInvoking(kOwnerX, "late"));
}

TEST_F(TimedCallsTest, RepeatingEntryIsDueAgainRateAfterItsDueTimeOncePerRun) {
    calls.InvokeRepeating(kOwnerX, "tick", 1, 0.5, 0);
    // The entry is due at 1, then at 1.5, then at 2. The first Run(10) makes a single call despite
    // the many periods passed and moves the due time from 2 to 2.5, not to 10.5, which is why a
    // second Run(10) calls again.
    const std::vector<std::pair<double, size_t>> steps = {
        {0.75, 0}, {1, 1}, {1.25, 1}, {1.5, 2}, {10, 3}, {10, 4}};  // now, calls so far
    for (const auto& [now, count] : steps) {
        Run(now);
        EXPECT_EQ(log.size(), count) << "at " << now;
    }
    EXPECT_TRUE(calls.IsInvoking(kOwnerX, "tick"));
}

TEST_F(TimedCallsTest, RepeatingWithoutAPositiveRateIsRefused) {
    // NaN compares false with everything, so a test such as rate <= 0 would let it through; it
    // needs its own case.
    for (double rate : {0.0, -1.0, std::nan("")}) {
        SCOPED_TRACE(rate);
        testing::internal::CaptureStderr();
        calls.InvokeRepeating(kOwnerX, "tick", 0, rate, 0);
        const std::string err = testing::internal::GetCapturedStderr();
        // Searching backwards from position 0 can match only at the start, so this checks a prefix
        // and leaves the rest of the message open.
        EXPECT_EQ(err.rfind("TimedCalls: InvokeRepeating of \"tick\" refused", 0), 0u) << err;
        EXPECT_FALSE(calls.IsInvoking(kOwnerX));
    }
}

TEST_F(TimedCallsTest, NotANumberDelayIsTakenAsZero) {
    testing::internal::CaptureStderr();
    calls.Invoke(kOwnerX, "a", std::nan(""), 3);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "TimedCalls: delay of \"a\" is not a number, taken as 0\n");
    // A delay of 0 counted from time 3 makes the call due at exactly 3.
    Run(3);
    EXPECT_EQ(log, Log{"a"});
}

TEST_F(TimedCallsTest, CallsMayCancelAndInvokeInsideACall) {
    actions["cancels b"] = [&] { calls.Cancel(kOwnerX, "b"); };
    actions["cancels itself"] = [&] { calls.Cancel(kOwnerX, "cancels itself"); };
    actions["again"] = [&] { calls.Invoke(kOwnerX, "again", 0, 1); };
    actions["stops Y"] = [&] { calls.Cancel(kOwnerY); };
    // All six are due at 1 and run in registration order. The entries b and y are cancelled before
    // their turn and so never reach the log. The entry again registers itself anew with no delay,
    // yet has to wait for the next Run; otherwise this Run would never end.
    calls.Invoke(kOwnerX, "cancels b", 1, 0);
    calls.Invoke(kOwnerX, "b", 1, 0);
    calls.InvokeRepeating(kOwnerX, "cancels itself", 1, 0.25, 0);
    calls.Invoke(kOwnerX, "again", 1, 0);
    calls.Invoke(kOwnerX, "stops Y", 1, 0);
    calls.Invoke(kOwnerY, "y", 1, 0);
    Run(1);
    EXPECT_EQ(log, (Log{"cancels b", "cancels itself", "again", "stops Y"}));
    EXPECT_FALSE(calls.IsInvoking(kOwnerX, "cancels itself"));
    EXPECT_TRUE(calls.IsInvoking(kOwnerX, "again"));
    log.clear();
    // With its action gone, again runs once more without registering itself, which leaves nothing
    // pending for owner X.
    actions.clear();
    Run(1);
    EXPECT_EQ(log, Log{"again"});
    EXPECT_FALSE(calls.IsInvoking(kOwnerX));
}

TEST_F(TimedCallsTest, IsInvokingAndCancelByOwnerAndName) {
    calls.Invoke(kOwnerX, "a", 1, 0);
    calls.InvokeRepeating(kOwnerX, "b", 1, 1, 0);
    calls.Invoke(kOwnerY, "a", 1, 0);
    // Both owners have an entry named a, and only the one of X may go. Cancel without a name,
    // further down, drops whatever the owner has left.
    calls.Cancel(kOwnerX, "a");
    EXPECT_FALSE(calls.IsInvoking(kOwnerX, "a"));
    EXPECT_TRUE(calls.IsInvoking(kOwnerX, "b"));
    EXPECT_TRUE(calls.IsInvoking(kOwnerY, "a"));
    calls.Cancel(kOwnerX);
    EXPECT_FALSE(calls.IsInvoking(kOwnerX));
    EXPECT_TRUE(calls.IsInvoking(kOwnerY));
    calls.Clear();
    EXPECT_FALSE(calls.IsInvoking(kOwnerY));
    Run(5);
    EXPECT_TRUE(log.empty());
}

TEST_F(TimedCallsTest, FailingCallIsLoggedAndTheOthersRun) {
    actions["fails"] = [] { throw std::runtime_error("no such operation"); };
    calls.Invoke(kOwnerX, "fails", 0, 0);
    calls.Invoke(kOwnerX, "next", 0, 0);
    testing::internal::CaptureStderr();
    Run(0);
    // Run has no try block, so the exception must be caught inside RunDue, which prints its what()
    // text and carries on with the next entry.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "TimedCalls: exception in \"fails\": no such operation\n");
    EXPECT_EQ(log, (Log{"fails", "next"}));
}

}  // namespace
}  // namespace sc
