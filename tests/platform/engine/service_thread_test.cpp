/*
 * Posts closures to service threads and checks when and where they run. In lockstep the clock
 * moves when the test calls Advance, which returns once the threads are quiet, so results written
 * on a service thread can be read after it without a lock.
 */
#include "platform/engine/service_thread.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace sc {
namespace {

class ServiceThreadTest : public ::testing::Test {
protected:
    ServiceThreadTest() {
        ServiceClock::SetLockstep(true);
        ServiceClock::Advance(0);
    }
    ~ServiceThreadTest() override { ServiceClock::SetLockstep(false); }
};

TEST_F(ServiceThreadTest, TimedWorkRunsWhenTheClockReachesItInLockstep) {
    ServiceThread thread("Test");
    std::vector<std::string> ran;  // written on the service thread, read after Advance returns
    // Posted before the 0.5 work but due after it: the order of running follows the due time, not
    // the order of posting.
    thread.PostAfter(1.0, [&] { ran.push_back("late"); });
    thread.PostAfter(0.5, [&] { ran.push_back("early"); });
    thread.Post([&] { ran.push_back("now"); });
    ServiceClock::Advance(0.4);
    EXPECT_EQ(ran, std::vector<std::string>{"now"}) << "immediate work runs at once";
    ServiceClock::Advance(0.5);
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "early"})) << "due exactly at the clock";
    ServiceClock::Advance(2);
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "early", "late"}));
}

TEST_F(ServiceThreadTest, WorkPostedByWorkIsDoneBeforeAdvanceReturns) {
    ServiceThread first("First");
    ServiceThread second("Second");
    // Atomic because both threads count in it; the chain first, second, first needs one Advance.
    std::atomic<int> steps{0};
    first.Post([&] {
        ++steps;
        second.Post([&] { ++steps; first.Post([&] { ++steps; }); });
    });
    ServiceClock::Advance(0.1);
    EXPECT_EQ(steps.load(), 3) << "lockstep waits until every thread is quiet";
}

TEST_F(ServiceThreadTest, WorkRunsOnTheServiceThreadAndImmediateWorkSurvivesTheStop) {
    // Declared outside the block, so they outlive the thread; leaving the block stops it, and only
    // then are they read.
    std::thread::id ranOn;
    int flushed = 0;
    bool timedRan = false;
    {
        ServiceThread thread("Test");
        thread.Post([&] { ranOn = std::this_thread::get_id(); });
        ServiceClock::Advance(0);
        ServiceClock::SetLockstep(false);
        thread.PostAfter(100, [&] { timedRan = true; });
        for (int i = 0; i < 3; ++i) thread.Post([&] { ++flushed; });
    }
    EXPECT_NE(ranOn, std::this_thread::get_id());
    EXPECT_EQ(flushed, 3) << "queued writes are finished when the thread stops";
    EXPECT_FALSE(timedRan) << "work not yet due is dropped";
}

}  // namespace
}  // namespace sc
