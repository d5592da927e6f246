/*
 * Posts callbacks to a queue and runs them with Drain, which returns how many tasks it took. One
 * test has several threads posting during draining; the other posts from inside a task and throws
 * from another. Together they fix the order of tasks and the boundary between one drain and the
 * next.
 */
#include "platform/engine/main_thread_queue.h"

#include <stdexcept>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/log.h"

namespace sc {
namespace {

using testing::ElementsAre;

// Service threads post while the main thread drains; each thread's work must arrive whole and
// in the order that thread posted it.
TEST(MainThreadQueue, KeepsEveryTaskInEachThreadsOrder) {
    MainThreadQueue queue;
    constexpr int kThreads = 4, kTasks = 2000;
    std::vector<std::vector<int>> seen(kThreads);  // touched on this thread only
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // t and i are captured by value, since the task may run after the loop has moved on.
            for (int i = 0; i < kTasks; ++i) queue.Post([&seen, t, i] { seen[t].push_back(i); });
        });
    // Draining overlaps with posting and goes on until 4 * 2000 = 8000 tasks are counted.
    std::size_t ran = 0;
    while (ran < kThreads * kTasks) ran += queue.Drain();
    for (auto& thread : threads) thread.join();

    EXPECT_EQ(queue.Drain(), 0u);
    for (const auto& values : seen) {
        ASSERT_EQ(values.size(), static_cast<std::size_t>(kTasks));
        for (int i = 0; i < kTasks; ++i) ASSERT_EQ(values[i], i);
    }
}

TEST(MainThreadQueue, WorkPostedDuringADrainWaitsForTheNext) {
    MainThreadQueue queue;
    std::vector<std::string> order;
    queue.Post([&] {
        order.push_back("first");
        queue.Post([&] { order.push_back("posted by first"); });
    });
    queue.Post([&] { throw std::runtime_error("bad callback"); });
    queue.Post([&] { order.push_back("second"); });

    Log::Capture capture;
    // The count includes the task that throws; its exception is logged and the next task still
    // runs.
    EXPECT_EQ(queue.Drain(), 3u);
    EXPECT_THAT(order, ElementsAre("first", "second"));
    EXPECT_THAT(capture.lines(), ElementsAre("MainThreadQueue: a posted task failed: bad callback"));
    EXPECT_EQ(queue.pending(), 1u);
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_THAT(order, ElementsAre("first", "second", "posted by first"));
}

}  // namespace
}  // namespace sc
