#include "platform/engine/routine.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <optional>
#include <utility>
#include <vector>

#include "platform/engine/due_time.h"

namespace sc {

// One started routine: its outermost frame, the innermost frame that is waiting, and what for.
struct RoutineTask {
    RoutineScheduler* scheduler = nullptr;
    uint64_t id = 0;
    ObjectId owner;
    Routine::Handle root;
    std::coroutine_handle<> leaf;              // resumed when the wait is over
    std::optional<RoutineWait::Kind> wait;     // none while it executes
    double due = 0;                            // seconds of game or real time a time wait ends at
    uint64_t frame = 0;                        // frame a NextFrame wait began in
    std::function<bool()> predicate;
    bool running = false;  // executing now, or its predicate is: a stop only marks it
    bool stopped = false;
};

namespace {

void LogException(const std::exception_ptr& exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        std::cerr << "Routine: exception: " << e.what() << '\n';
    } catch (...) {
        std::cerr << "Routine: exception: unknown\n";
    }
}

}  // namespace

void RoutineWait::await_suspend(std::coroutine_handle<RoutinePromise> routine) {
    RoutineTask& task = *routine.promise().task;
    const RoutineClock& clock = task.scheduler->clock();
    if (std::isnan(seconds)) {
        // A NaN end would never be reached and hold the routine for good.
        std::cerr << "Routine: wait of NaN seconds taken as 0\n";
        seconds = 0;
    }
    task.leaf = routine;
    task.wait = kind;
    task.due = kind == Kind::Realtime ? clock.unscaledTime + seconds : clock.time + seconds;
    task.frame = clock.frame;
    task.predicate = std::move(predicate);
}

std::coroutine_handle<> RoutinePromise::FinalAwaiter::await_suspend(
    std::coroutine_handle<RoutinePromise> self) noexcept {
    std::coroutine_handle<> parent = self.promise().parent;
    return parent ? parent : std::noop_coroutine();
}

Routine RoutinePromise::get_return_object() noexcept {
    return Routine(Routine::Handle::from_promise(*this));
}

Routine RoutinePromise::await_transform(Routine&& nested) const noexcept {
    return std::move(nested);
}

Routine::Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Routine::await_ready() const noexcept { return !handle_ || handle_.done(); }

std::coroutine_handle<> Routine::await_suspend(Handle outer) noexcept {
    RoutineTask* task = outer.promise().task;
    // A stopped routine does not begin a nested one; the scheduler ends it at this suspension.
    if (task->stopped) return std::noop_coroutine();
    handle_.promise().task = task;
    handle_.promise().parent = outer;
    return handle_;
}

void Routine::await_resume() {
    if (handle_ && handle_.promise().exception) {
        std::rethrow_exception(std::exchange(handle_.promise().exception, nullptr));
    }
}

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() {
    while (!tasks_.empty()) Remove(tasks_.begin()->first);
}

RoutineHandle RoutineScheduler::Start(ObjectId owner, Routine routine) {
    if (!routine.handle_ || routine.handle_.done()) {
        std::cerr << "Routine: start of an empty routine ignored\n";
        return {};
    }
    auto task = std::make_unique<RoutineTask>();
    RoutineTask& started = *task;
    started.scheduler = this;
    started.id = nextId_++;
    started.owner = owner;
    started.root = std::exchange(routine.handle_, {});
    started.root.promise().task = &started;
    started.leaf = started.root;
    tasks_.emplace(started.id, std::move(task));
    const RoutineHandle handle{started.id};
    Run(started);
    return handle;
}

void RoutineScheduler::Stop(RoutineHandle routine) {
    auto it = tasks_.find(routine.id);
    if (it == tasks_.end()) return;
    if (it->second->running) {
        it->second->stopped = true;
    } else {
        Remove(routine.id);
    }
}

void RoutineScheduler::StopAll(ObjectId owner) {
    std::vector<uint64_t> ids;
    for (const auto& [id, task] : tasks_) {
        if (task->owner == owner) ids.push_back(id);
    }
    for (uint64_t id : ids) Stop(RoutineHandle{id});
}

bool RoutineScheduler::IsRunning(RoutineHandle routine) const {
    auto it = tasks_.find(routine.id);
    return it != tasks_.end() && !it->second->stopped;
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(std::count_if(
        tasks_.begin(), tasks_.end(), [](const auto& entry) { return !entry.second->stopped; }));
}

void RoutineScheduler::SetClock(const RoutineClock& clock) { clock_ = clock; }

void RoutineScheduler::ResumeFrame(const RoutineClock& clock) {
    clock_ = clock;
    ResumePass(false);
}

void RoutineScheduler::ResumeEndOfFrame() { ResumePass(true); }

// Visits the routines that existed when the pass began, in start order, each once: those started
// or suspended again during the pass wait for the next one.
void RoutineScheduler::ResumePass(bool endOfFrame) {
    const uint64_t end = nextId_;
    for (auto it = tasks_.begin(); it != tasks_.end() && it->first < end;) {
        const uint64_t id = it->first;
        RoutineTask& task = *it->second;
        if (Due(task, endOfFrame)) Run(task);
        it = tasks_.upper_bound(id);
    }
}

// Whether the task's wait is over. May remove the task (its predicate failed or stopped it).
bool RoutineScheduler::Due(RoutineTask& task, bool endOfFrame) {
    if (task.running || task.stopped || !task.wait) return false;
    if ((*task.wait == RoutineWait::Kind::EndOfFrame) != endOfFrame) return false;
    switch (*task.wait) {
        case RoutineWait::Kind::NextFrame: return clock_.frame > task.frame;
        case RoutineWait::Kind::Seconds: return IsDue(clock_.time, task.due);
        case RoutineWait::Kind::Realtime: return IsDue(clock_.unscaledTime, task.due);
        case RoutineWait::Kind::EndOfFrame: return true;
        case RoutineWait::Kind::Until: return CheckPredicate(task);
    }
    return false;
}

bool RoutineScheduler::CheckPredicate(RoutineTask& task) {
    task.running = true;  // the predicate may stop its own routine; its frame must outlive the call
    bool done = false;
    bool failed = false;
    try {
        done = task.predicate();
    } catch (...) {
        LogException(std::current_exception());
        failed = true;
    }
    task.running = false;
    if (failed || task.stopped) {
        Remove(task.id);
        return false;
    }
    return done;
}

// Resumes the task's innermost frame up to its next wait, then ends the task if it finished or
// was stopped meanwhile.
void RoutineScheduler::Run(RoutineTask& task) {
    std::coroutine_handle<> leaf = std::exchange(task.leaf, {});
    task.wait.reset();
    task.predicate = nullptr;
    task.running = true;
    leaf.resume();
    task.running = false;
    if (task.root.done() || task.stopped) Remove(task.id);
}

// Takes the task out of the table before destroying its frames, so that whatever their
// destructors do to the scheduler finds it gone.
void RoutineScheduler::Remove(uint64_t id) {
    auto node = tasks_.extract(id);
    if (node.empty()) return;
    std::unique_ptr<RoutineTask> task = std::move(node.mapped());
    if (task->root.done() && task->root.promise().exception) {
        LogException(task->root.promise().exception);
    }
    task->root.destroy();
}

}  // namespace sc
