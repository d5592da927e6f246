/*
 * Runs posted tasks one by one on a worker thread, ordered by due time against a clock that is
 * moved from outside. PostAt queues a task, and either it or SetClock wakes Run once the earliest
 * one is due. Each thread's mutex guards its queue, clock and flags, while the list mutex guards
 * the set of threads and the shared time. Where both are needed, the list mutex is taken first.
 */
#include "platform/engine/service_thread.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <vector>

#include "platform/engine/log.h"

namespace sc {
namespace {

// An installed service may be destroyed during the exit's static destruction, after this file's
// statics would be: the list of threads is never destroyed.
struct ThreadList {
    std::mutex mutex;
    std::vector<ServiceThread*> threads;
};
ThreadList& threadList() {
    static ThreadList* const list = new ThreadList;
    return *list;
}
double g_now = 0;
std::atomic<bool> g_lockstep{false};

}  // namespace

ServiceThread::ServiceThread(std::string name) : name_(std::move(name)) {
    ServiceClock::Add(this);
    thread_ = std::thread([this] { Run(); });
}

ServiceThread::~ServiceThread() {
    // Leaving the list first waits out an Advance in progress, so none can touch this thread
    // afterwards.
    ServiceClock::Remove(this);
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

// The key -1 is below the clock's starting 0 and sorts ahead of timed work: with the clock at 5,
// this task runs before one due at 3. Run also knows by the negative key which tasks to flush when
// stopping.
void ServiceThread::Post(std::function<void()> task) { PostAt(-1, std::move(task)); }

void ServiceThread::PostAt(double time, std::function<void()> task) {
    if (!task) return;
    bool due = false;
    {
        const std::lock_guard lock(mutex_);
        tasks_.emplace(std::make_pair(time, order_++), std::move(task));
        due = time <= clock_;
    }
    if (due) wake_.notify_all();  // later work is woken by the clock
}

void ServiceThread::PostAfter(double delay, std::function<void()> task) {
    // Without the clamp, a delay of -3 at clock 1 would give -2, which Run would take for
    // immediate work and run even when stopping.
    PostAt(now() + std::max(delay, 0.0), std::move(task));
}

double ServiceThread::now() const {
    const std::lock_guard lock(mutex_);
    return clock_;
}

void ServiceThread::SetClock(double now) {
    bool due = false;
    {
        const std::lock_guard lock(mutex_);
        clock_ = now;
        due = HasDueWork();
    }
    // Waking a thread with nothing due costs two context switches a frame for nothing.
    if (due) wake_.notify_all();
}

bool ServiceThread::HasDueWork() const {
    // Keys are sorted by due time, so the first one decides for the whole queue.
    return !tasks_.empty() && tasks_.begin()->first.first <= clock_;
}

void ServiceThread::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return stopping_ || (!running_ && !HasDueWork()); });
}

void ServiceThread::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || HasDueWork(); });
        if (stopping_) {
            // Immediate work (log lines to write) still runs; timed work is dropped.
            std::vector<std::function<void()>> flush;
            for (auto& [key, task] : tasks_)
                if (key.first < 0) flush.push_back(std::move(task));
            tasks_.clear();
            lock.unlock();
            for (auto& task : flush) task();
            idle_.notify_all();
            return;
        }
        auto first = tasks_.begin();
        std::function<void()> task = std::move(first->second);
        tasks_.erase(first);
        // Set before the mutex is released, or WaitIdle could find the queue empty and return
        // while the task runs. The mutex must be free during the task, which may post to this same
        // thread.
        running_ = true;
        lock.unlock();
        try {
            task();
        } catch (const std::exception& e) {
            Log::Error("{0}: a task failed: {1}", name_, e.what());
        } catch (...) {
            Log::Error("{0}: a task failed", name_);
        }
        lock.lock();
        running_ = false;
        if (!HasDueWork()) idle_.notify_all();
    }
}

void ServiceClock::Advance(double now) {
    const std::lock_guard lock(threadList().mutex);
    g_now = now;
    for (ServiceThread* thread : threadList().threads) thread->SetClock(now);
    if (!g_lockstep.load()) return;
    // A task may post more due work to its own or another thread: wait until all are quiet.
    for (bool again = true; again;) {
        // Thread A may get work from B after the wait on A has ended, hence the second look below.
        // The list mutex stays held, so no thread joins or leaves meanwhile.
        for (ServiceThread* thread : threadList().threads) thread->WaitIdle();
        again = false;
        for (ServiceThread* thread : threadList().threads) {
            const std::lock_guard threadLock(thread->mutex_);
            if (thread->running_ || thread->HasDueWork()) again = true;
        }
    }
}

void ServiceClock::SetLockstep(bool lockstep) { g_lockstep.store(lockstep); }

bool ServiceClock::lockstep() { return g_lockstep.load(); }

void ServiceClock::Add(ServiceThread* thread) {
    const std::lock_guard lock(threadList().mutex);
    threadList().threads.push_back(thread);
    const std::lock_guard threadLock(thread->mutex_);
    // Starting from the shared time matters for delays: at 12, PostAfter(2) is due at 14, not at
    // 2.
    thread->clock_ = g_now;
}

void ServiceClock::Remove(ServiceThread* thread) {
    const std::lock_guard lock(threadList().mutex);
    std::erase(threadList().threads, thread);
}

}  // namespace sc
