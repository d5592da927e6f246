#pragma once
// Work handed to the main thread by other threads (service callbacks, loaders). The engine
// drains the queue once a frame, at the start of Update.

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace sc {

class MainThreadQueue {
public:
    /// Queues task to run on the main thread. Safe from any thread, also from inside a task.
    void Post(std::function<void()> task);
    /// Runs, in the order posted, every task posted before this call began; tasks they post
    /// wait for the next drain. A task that throws is logged and the rest still run. Main
    /// thread only. Returns the number of tasks run.
    std::size_t Drain();
    /// Tasks waiting for the next drain.
    std::size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
};

}  // namespace sc
