#pragma once
// The thread a stand-in service (the ad network, analytics) does its work and calls back on.
// Work is either immediate (Post: runs as soon as the thread gets to it) or timed (PostAt: runs
// once the service clock reaches a time). The service clock is the game's unscaled time, moved
// on by the engine once a frame (ServiceClock::Advance), so a service's "two seconds" are two
// seconds of the game's real time: simulated time in headless runs, wall time in the window.
//
// In lockstep (headless runs and tests) Advance waits until every service thread has run the
// work due by then, so callbacks reach the main-thread queue in the same frame on every run and
// runs repeat exactly. Otherwise Advance only wakes the threads and never holds a frame.
//
// Tasks run one at a time, in due order, equal times in the order posted. On destruction the
// thread runs the immediate work still queued (so a log writer flushes) and drops timed work.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace sc {

class ServiceThread {
public:
    explicit ServiceThread(std::string name);
    ~ServiceThread();
    ServiceThread(const ServiceThread&) = delete;
    ServiceThread& operator=(const ServiceThread&) = delete;

    /// Runs task on this thread as soon as it can. Safe from any thread.
    void Post(std::function<void()> task);
    /// Runs task on this thread once the service clock reaches `time` (seconds). Any thread.
    void PostAt(double time, std::function<void()> task);
    /// Runs task `delay` seconds of service time from now. Any thread.
    void PostAfter(double delay, std::function<void()> task);
    /// The service clock as this thread last heard it, in seconds.
    double now() const;
    /// Waits until no work is due by the clock and none is running. Not from this thread.
    void WaitIdle();

    const std::string& name() const { return name_; }

private:
    friend class ServiceClock;
    void SetClock(double now);
    void Run();
    bool HasDueWork() const;  // mutex held

    std::string name_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::multimap<std::pair<double, uint64_t>, std::function<void()>> tasks_;  // (due, order)
    uint64_t order_ = 0;
    double clock_ = 0;
    bool running_ = false;  // a task is executing
    bool stopping_ = false;
    std::thread thread_;
};

/// The one clock of every service thread.
class ServiceClock {
public:
    /// Tells every service thread the game's unscaled time; in lockstep, waits until each has
    /// done the work due by then. Main thread, once a frame.
    static void Advance(double now);
    /// Lockstep on (headless runs, tests) or off (the window).
    static void SetLockstep(bool lockstep);
    static bool lockstep();

private:
    friend class ServiceThread;
    static void Add(ServiceThread* thread);
    static void Remove(ServiceThread* thread);
};

}  // namespace sc
