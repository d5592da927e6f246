#pragma once
// Deferred routines on C++20 coroutines: countdowns, finish and fail sequences, scene switches.
// A component writes `Routine Countdown() { co_await WaitForSeconds{1}; ... co_return; }` and
// hands it to the engine's RoutineScheduler, which resumes it at the frame moments its waits name.

#include <compare>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>

#include "platform/engine/object.h"

namespace sc {

/// Resumes after the given seconds of game time: a time scale of 0 holds it.
struct WaitForSeconds {
    double seconds = 0;  ///< seconds of game time
};

/// Resumes after the given seconds of real time, whatever the time scale.
struct WaitForSecondsRealtime {
    double seconds = 0;  ///< seconds of unscaled time
};

/// Resumes at the next frame, after its updates.
struct NextFrame {};

/// Resumes at the end of this frame, after drawing.
struct WaitForEndOfFrame {};

/// Resumes at the first frame whose check finds the predicate true; checked once per frame.
struct WaitUntil {
    std::function<bool()> predicate;
};

struct RoutineTask;  // the scheduler's record of one started routine
struct RoutinePromise;
class Routine;

/// What a routine's co_await of one of the waits above becomes: it tells the scheduler what the
/// routine waits for and suspends it.
struct RoutineWait {
    enum class Kind { NextFrame, Seconds, Realtime, EndOfFrame, Until };
    Kind kind = Kind::NextFrame;
    double seconds = 0;               ///< for Seconds and Realtime
    std::function<bool()> predicate;  ///< for Until

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> routine);
    void await_resume() const noexcept {}
};

/// The coroutine machinery of a routine. Only the waits above and other routines can be awaited
/// in a routine: anything else would suspend it with nothing to resume it.
struct RoutinePromise {
    RoutineTask* task = nullptr;      ///< the started routine this frame runs in
    std::coroutine_handle<> parent;   ///< the routine awaiting this one, when nested
    std::exception_ptr exception;     ///< what escaped the body

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> self) noexcept;
        void await_resume() const noexcept {}
    };

    Routine get_return_object() noexcept;
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { exception = std::current_exception(); }

    RoutineWait await_transform(WaitForSeconds w) const {
        return {RoutineWait::Kind::Seconds, w.seconds, {}};
    }
    RoutineWait await_transform(WaitForSecondsRealtime w) const {
        return {RoutineWait::Kind::Realtime, w.seconds, {}};
    }
    RoutineWait await_transform(NextFrame) const { return {RoutineWait::Kind::NextFrame, 0, {}}; }
    RoutineWait await_transform(WaitForEndOfFrame) const {
        return {RoutineWait::Kind::EndOfFrame, 0, {}};
    }
    RoutineWait await_transform(WaitUntil w) const {
        return {RoutineWait::Kind::Until, 0, std::move(w.predicate)};
    }
    Routine await_transform(Routine&& nested) const noexcept;
};

/// A routine: the return type of a routine's body. It does nothing until started by
/// RoutineScheduler::Start or awaited inside another routine; it owns its frame until then.
class [[nodiscard]] Routine {
public:
    using promise_type = RoutinePromise;
    using Handle = std::coroutine_handle<RoutinePromise>;

    Routine() = default;
    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    // Awaited inside a routine it runs nested: the awaiting routine goes on when it finishes, and
    // an exception escaping it is thrown again at the co_await.
    bool await_ready() const noexcept;
    std::coroutine_handle<> await_suspend(Handle outer) noexcept;
    void await_resume();

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    friend struct RoutinePromise;
    friend class RoutineScheduler;

    Handle handle_;
};

/// The clock routines wait on.
struct RoutineClock {
    double time = 0;          ///< seconds of game time (scaled)
    double unscaledTime = 0;  ///< seconds of real time (unscaled)
    uint64_t frame = 0;       ///< frame number
};

/// Names a started routine; stays safe to use after it has finished.
struct RoutineHandle {
    uint64_t id = 0;  ///< 0 is no routine

    bool valid() const { return id != 0; }
    auto operator<=>(const RoutineHandle&) const = default;
};

/// Keeps the started routines and resumes them at the frame moments they wait for.
/// A wait begins at the scheduler's clock of that moment: the last SetClock or ResumeFrame value.
/// Routines are resumed in the order they were started, each at most once per pass.
class RoutineScheduler {
public:
    RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();  ///< destroys the routines still waiting

    /// Runs the body at once up to its first wait, then keeps it; one that never waits is done
    /// on return. `owner` is the object whose deactivation or destruction stops it.
    RoutineHandle Start(ObjectId owner, Routine routine);
    /// Stops a routine. One that is executing now goes on to its next wait, then stops there.
    void Stop(RoutineHandle routine);
    /// Stops every routine of `owner`, as Stop does.
    void StopAll(ObjectId owner);
    /// True while the routine is started and neither finished nor stopped.
    bool IsRunning(RoutineHandle routine) const;
    /// Number of routines running.
    size_t Count() const;

    /// Tells the scheduler the current clock, before the frame's components run.
    void SetClock(const RoutineClock& clock);
    /// The clock that waits begin at now.
    const RoutineClock& clock() const { return clock_; }

    /// Once per frame after the updates: takes `clock` as current and resumes the NextFrame
    /// waits begun in an earlier frame, the time and real-time waits whose end is reached
    /// (end = clock at the wait's start + seconds), and the WaitUntil whose predicate is true.
    void ResumeFrame(const RoutineClock& clock);
    /// Once per frame after drawing: resumes the end-of-frame waits.
    void ResumeEndOfFrame();

private:
    void ResumePass(bool endOfFrame);
    bool Due(RoutineTask& task, bool endOfFrame);
    bool CheckPredicate(RoutineTask& task);
    void Run(RoutineTask& task);
    void Remove(uint64_t id);

    std::map<uint64_t, std::unique_ptr<RoutineTask>> tasks_;  // by start order
    uint64_t nextId_ = 1;
    RoutineClock clock_;
};

}  // namespace sc
