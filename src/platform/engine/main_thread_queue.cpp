/*
 * Collects tasks under a mutex and runs them in batches outside it.
 */
#include "platform/engine/main_thread_queue.h"

#include <exception>

#include "platform/engine/log.h"

namespace sc {

void MainThreadQueue::Post(std::function<void()> task) {
    // Calling an empty std::function would throw in Drain, so it is dropped here.
    if (!task) return;
    const std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
}

std::size_t MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        const std::lock_guard lock(mutex_);
        // The swap empties the queue and the lock ends before any task runs, so a task can call
        // Post without deadlock.
        batch.swap(tasks_);
    }
    for (auto& task : batch) {
        try {
            task();
        } catch (const std::exception& e) {
            Log::Error("MainThreadQueue: a posted task failed: {0}", e.what());
        } catch (...) {
            Log::Error("MainThreadQueue: a posted task failed");
        }
    }
    return batch.size();
}

std::size_t MainThreadQueue::pending() const {
    const std::lock_guard lock(mutex_);
    return tasks_.size();
}

}  // namespace sc
