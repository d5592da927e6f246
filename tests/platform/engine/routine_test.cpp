/*
 * Runs small coroutines on a scheduler and checks when each kind of wait ends, how nested routines
 * hand control and exceptions to their outer, and what a stop does in the middle of a pass. A test
 * starts routines, moves a hand-made clock on frame by frame and compares what they wrote to a
 * log, a counter or a frame number. The routines hold references to the test's variables, so these
 * must stay in place while a routine may still run.
 */
#include "platform/engine/routine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace sc {
namespace {

using Log = std::vector<std::string>;

constexpr ObjectId kOwnerX{1, 1};
constexpr ObjectId kOwnerY{2, 1};

// Counts the routine frames alive: one lives in each frame until the frame is destroyed.
struct Alive {
    explicit Alive(int& count) : count(count) { ++count; }
    ~Alive() { --count; }
    int& count;
};

// Drives the scheduler the way the engine does, a frame of 0.25 s real time at a time.
class RoutineTest : public ::testing::Test {
protected:
    // The update runs after SetClock and before ResumeFrame, so a wait begun in it counts from
    // this frame's time and may end in this same frame. Only the game time is scaled: Frame(0.5)
    // adds 0.25 to unscaledTime and 0.125 to time.
    void Frame(double timeScale = 1, const std::function<void()>& update = {}) {
        ++clock.frame;
        clock.unscaledTime += 0.25;
        clock.time += 0.25 * timeScale;
        scheduler.SetClock(clock);
        if (update) update();
        scheduler.ResumeFrame(clock);
        scheduler.ResumeEndOfFrame();
    }

    RoutineScheduler scheduler;
    RoutineClock clock;
    Log log;
    int alive = 0;
};

template <class Wait>
Routine WaitOnce(Wait wait, const RoutineScheduler& scheduler, uint64_t& resumedAt) {
    co_await wait;
    resumedAt = scheduler.clock().frame;
}

// The text is taken by value: a string built from a literal at the call is gone when the routine
// is resumed a frame later.
Routine Say(Log& log, std::string what) {
    co_await NextFrame{};
    log.push_back(what);
}

Routine Immediate(Log& log) {
    log.push_back("immediate");
    co_return;
}

TEST_F(RoutineTest, StartRunsTheBodyUpToItsFirstWait) {
    // Immediate has no wait, so it is over before Start returns; a valid handle is therefore no
    // sign of a running routine.
    RoutineHandle done = scheduler.Start(kOwnerX, Immediate(log));
    EXPECT_TRUE(done.valid());
    EXPECT_FALSE(scheduler.IsRunning(done));
    EXPECT_EQ(log, Log{"immediate"});

    RoutineHandle waiting = scheduler.Start(kOwnerX, Say(log, "said"));
    EXPECT_TRUE(scheduler.IsRunning(waiting));
    EXPECT_EQ(scheduler.Count(), 1u);
    Frame();
    EXPECT_EQ(log, (Log{"immediate", "said"}));
    EXPECT_FALSE(scheduler.IsRunning(waiting));
    EXPECT_EQ(scheduler.Count(), 0u);
}

// Each wait begins in the update of frame 1 (game time 0.25 at time scale 1).
struct WaitCase {
    const char* name;
    std::function<Routine(const RoutineScheduler&, uint64_t&)> start;
    double timeScale;
    uint64_t resumedAt;  // frame; 0: still waiting after eight frames
    std::string err = "";
};

template <class Wait>
std::function<Routine(const RoutineScheduler&, uint64_t&)> Once(Wait wait) {
    return [wait](const RoutineScheduler& s, uint64_t& at) { return WaitOnce(wait, s, at); };
}

TEST_F(RoutineTest, EachWaitEndsAtItsFrame) {
    // The frames follow from the step. At scale 1 a wait of 0.5 begun at 0.25 is due at 0.75,
    // frame 3; at scale 0.5 a frame adds 0.125, so the wait begins at 0.125 and is due at 0.625,
    // frame 5.
    const std::vector<WaitCase> cases = {
        {"seconds", Once(WaitForSeconds{0.5}), 1, 3},
        {"zero seconds", Once(WaitForSeconds{0}), 1, 1},
        {"half time scale", Once(WaitForSeconds{0.5}), 0.5, 5},
        {"time scale 0", Once(WaitForSeconds{0.5}), 0, 0},
        {"realtime at time scale 0", Once(WaitForSecondsRealtime{0.5}), 0, 3},
        {"NaN seconds", Once(WaitForSeconds{std::nan("")}), 1, 1,
         "Routine: wait of NaN seconds taken as 0\n"},
        {"next frame", Once(NextFrame{}), 1, 2},
        {"end of frame", Once(WaitForEndOfFrame{}), 1, 1},
        {"until already true", Once(WaitUntil{[] { return true; }}), 1, 1},
        {"until never", Once(WaitUntil{[] { return false; }}), 1, 0},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.name);
        RoutineScheduler fresh;
        RoutineClock at;
        uint64_t resumedAt = 0;
        testing::internal::CaptureStderr();
        for (int frame = 1; frame <= 8; ++frame) {
            ++at.frame;
            at.unscaledTime += 0.25;
            at.time += 0.25 * c.timeScale;
            fresh.SetClock(at);
            // Started before ResumeFrame, which is why zero seconds, a NaN and a condition already
            // true end in frame 1 itself.
            if (frame == 1) fresh.Start(kOwnerX, c.start(fresh, resumedAt));
            fresh.ResumeFrame(at);
            fresh.ResumeEndOfFrame();
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.err);
        EXPECT_EQ(resumedAt, c.resumedAt);
        EXPECT_EQ(fresh.Count(), c.resumedAt == 0 ? 1u : 0u);
    }
}

Routine Chain(const RoutineScheduler& scheduler, std::vector<uint64_t>& frames) {
    co_await WaitForSeconds{0.5};
    frames.push_back(scheduler.clock().frame);
    co_await WaitForSeconds{0.5};
    frames.push_back(scheduler.clock().frame);
    co_await NextFrame{};
    frames.push_back(scheduler.clock().frame);
    co_await WaitForSeconds{0};
    frames.push_back(scheduler.clock().frame);
}

TEST_F(RoutineTest, WaitBegunWhileResumedCountsFromThatFrameAndEndsInALaterPass) {
    std::vector<uint64_t> frames;
    Frame(1, [&] { scheduler.Start(kOwnerX, Chain(scheduler, frames)); });  // time 0.25
    for (int i = 0; i < 7; ++i) Frame();
    // 0.5 s from 0.25 ends at frame 3 (0.75); 0.5 s from 0.75 at frame 5; the next frame is 6;
    // zero seconds begun in frame 6's pass waits for frame 7's.
    EXPECT_EQ(frames, (std::vector<uint64_t>{3, 5, 6, 7}));
}

// Never finishes. Since a zero wait begun in a pass ends in a later one, the loop gives one tick
// per frame instead of spinning inside a single pass.
Routine Ticks(int& ticks) {
    for (;;) {
        ++ticks;
        co_await WaitForSeconds{0};
    }
}

Routine StartsTicks(RoutineScheduler& scheduler, int& ticks) {
    co_await NextFrame{};
    scheduler.Start(kOwnerX, Ticks(ticks));
}

// In frame 1 StartsTicks gets to its wait; in frame 2 it is resumed and starts Ticks, whose body
// runs inside Start and counts 1. The pass of frame 2 leaves the new routine alone, so the 2 comes
// in frame 3.
TEST_F(RoutineTest, RoutineStartedDuringAPassIsNotResumedInIt) {
    int ticks = 0;
    Frame(1, [&] { scheduler.Start(kOwnerX, StartsTicks(scheduler, ticks)); });
    Frame();
    EXPECT_EQ(ticks, 1);
    Frame();
    EXPECT_EQ(ticks, 2);
}

Routine EveryEndOfFrame(int& resumes) {
    for (;;) {
        co_await WaitForEndOfFrame{};
        ++resumes;
    }
}

TEST_F(RoutineTest, EndOfFrameAndUntilAreResumedOrCheckedOncePerFrame) {
    int endOfFrame = 0;
    int checks = 0;
    bool ready = false;
    uint64_t resumedAt = 0;
    scheduler.Start(kOwnerX, EveryEndOfFrame(endOfFrame));
    auto counted = [&] {
        ++checks;
        return ready;
    };
    scheduler.Start(kOwnerX, WaitOnce(WaitUntil{counted}, scheduler, resumedAt));
    scheduler.ResumeFrame(clock);
    EXPECT_EQ(endOfFrame, 0);
    for (int i = 0; i < 3; ++i) Frame();
    // Four checks have been made so far; the fifth, in frame 4, finds ready true and resumes the
    // routine, so frame 5 checks no more.
    ready = true;
    Frame();
    Frame();
    EXPECT_EQ(endOfFrame, 5);
    EXPECT_EQ(checks, 5);  // the lone ResumeFrame and frames 1 to 4
    EXPECT_EQ(resumedAt, 4u);
}

Routine Inner(Log& log, int& alive) {
    Alive a(alive);
    log.push_back("inner begins");
    co_await NextFrame{};
    log.push_back("inner ends");
}

Routine Outer(Log& log, int& alive) {
    Alive a(alive);
    co_await Inner(log, alive);
    log.push_back("outer goes on");
    co_await Immediate(log);
    log.push_back("outer after immediate");
    co_await NextFrame{};
    log.push_back("outer ends");
}

// Frame 1 carries the chain a long way: Inner ends, Outer goes on in the same pass, Immediate runs
// through without a suspension, and Outer's own NextFrame stops it. That is why alive drops to 1
// there, not 0.
TEST_F(RoutineTest, NestedRoutineResumesItsOuterWhenItFinishes) {
    RoutineHandle outer = scheduler.Start(kOwnerX, Outer(log, alive));
    EXPECT_EQ(alive, 2);
    Frame();
    EXPECT_EQ(log, (Log{"inner begins", "inner ends", "outer goes on", "immediate",
                        "outer after immediate"}));
    EXPECT_EQ(alive, 1);
    Frame();
    EXPECT_FALSE(scheduler.IsRunning(outer));
    EXPECT_EQ(alive, 0);
}

// Stop acts at once on a suspended routine: the inner frame goes with the outer, before any
// further frame. Destroying the scheduler does the same for what still waits in it.
TEST_F(RoutineTest, StoppingOrDroppingTheOuterDestroysTheInner) {
    RoutineHandle outer = scheduler.Start(kOwnerX, Outer(log, alive));
    scheduler.Stop(outer);
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(scheduler.Count(), 0u);
    Frame();
    EXPECT_EQ(log, Log{"inner begins"});

    {
        RoutineScheduler dropped;
        dropped.Start(kOwnerX, Outer(log, alive));
        EXPECT_EQ(alive, 2);
    }
    EXPECT_EQ(alive, 0);
    Routine neverStarted = Outer(log, alive);  // its frame goes with it (seen by the sanitizers)
}

Routine ThrowsAfterAFrame() {
    co_await NextFrame{};
    throw std::runtime_error("inner failed");
}

Routine CatchesInner(Log& log) {
    try {
        co_await ThrowsAfterAFrame();
    } catch (const std::exception& e) {
        log.push_back(std::string("caught ") + e.what());
    }
    co_await NextFrame{};
    log.push_back("goes on");
}

// In frame 1 the inner throws, and the outer catches it at its co_await and reaches its next wait;
// frame 2 ends it. An exception caught this way writes nothing to stderr, unlike one that leaves
// the outermost routine.
TEST_F(RoutineTest, ExceptionOfANestedRoutineReachesTheOuterAtItsAwait) {
    testing::internal::CaptureStderr();
    scheduler.Start(kOwnerX, CatchesInner(log));
    Frame();
    Frame();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(log, (Log{"caught inner failed", "goes on"}));
}

// The defaults differ from what the test expects, so it fails if the routine never gets as far as
// writing them.
struct StopRecord {
    RoutineHandle self;
    bool runningAfterStop = true;
    int aliveAfterStop = 0;
};

Routine StopsItself(RoutineScheduler& scheduler, StopRecord& record, Log& log, int& alive) {
    Alive a(alive);
    // Needed before self is read: the handle is assigned only after Start has returned, which
    // happens at this first suspension.
    co_await NextFrame{};
    // The routine is executing, so its frame cannot be destroyed here. It counts as not running at
    // once, yet the lines below still run, with alive at 1, until the next co_await ends it.
    scheduler.Stop(record.self);
    record.runningAfterStop = scheduler.IsRunning(record.self);
    record.aliveAfterStop = alive;
    co_await Inner(log, alive);  // a stopped routine does not begin it
    log.push_back("never");
}

TEST_F(RoutineTest, RoutineStoppingItselfEndsAtItsNextSuspension) {
    StopRecord record;
    record.self = scheduler.Start(kOwnerX, StopsItself(scheduler, record, log, alive));
    Frame();
    EXPECT_FALSE(record.runningAfterStop);
    EXPECT_EQ(record.aliveAfterStop, 1);
    EXPECT_EQ(alive, 0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(scheduler.Count(), 0u);
}

Routine StopsItsOwner(RoutineScheduler& scheduler, Log& log, int& alive) {
    Alive a(alive);
    co_await NextFrame{};
    scheduler.StopAll(kOwnerX);
    log.push_back("stopped X");
    co_await NextFrame{};
    log.push_back("never");
}

// All three are due in the first frame. The first stops X while the pass is under way: the second,
// due in that same pass, is skipped, Y still speaks, and the stopper itself ends at its next wait.
TEST_F(RoutineTest, StopAllDuringAPassSkipsTheStoppedAndKeepsOtherOwners) {
    scheduler.Start(kOwnerX, StopsItsOwner(scheduler, log, alive));
    scheduler.Start(kOwnerX, Say(log, "X later"));
    scheduler.Start(kOwnerY, Say(log, "Y"));
    Frame();
    Frame();
    EXPECT_EQ(log, (Log{"stopped X", "Y"}));
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(scheduler.Count(), 0u);
}

// Has no wait before the stop, so X is stopped inside the Start call made by StartsAStopper,
// itself still inside its own Start.
Routine StopsOwnerX(RoutineScheduler& scheduler) {
    scheduler.StopAll(kOwnerX);
    co_await NextFrame{};
}

Routine StartsAStopper(RoutineScheduler& scheduler, Log& log, int& alive) {
    Alive a(alive);
    scheduler.Start(kOwnerY, StopsOwnerX(scheduler));
    log.push_back("goes on to its wait");
    co_await NextFrame{};
    log.push_back("never");
}

TEST_F(RoutineTest, OwnerStoppedWhileItsRoutineRunsEndsItAtItsWait) {
    RoutineHandle started = scheduler.Start(kOwnerX, StartsAStopper(scheduler, log, alive));
    EXPECT_FALSE(scheduler.IsRunning(started));
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(scheduler.Count(), 1u);  // the stopper
    Frame();
    EXPECT_EQ(log, Log{"goes on to its wait"});

    uint64_t resumedAt = 0;
    auto stopsItsOwner = [&] {
        scheduler.StopAll(kOwnerX);
        return true;
    };
    scheduler.Start(kOwnerX, WaitOnce(WaitUntil{stopsItsOwner}, scheduler, resumedAt));
    Frame();
    EXPECT_EQ(scheduler.Count(), 0u);
    EXPECT_EQ(resumedAt, 0u);  // its predicate stopped it: never resumed
}

// The co_return is never reached, but it makes this a coroutine; without it the throw would leave
// the plain call itself, before Start had anything to run.
Routine ThrowsAtOnce() {
    throw std::runtime_error("boom");
    co_return;
}

Routine ThrowsLater() {
    co_await NextFrame{};
    throw std::runtime_error("boom");
}

// The exception comes from the check of the predicate, not from the body. The explicit bool is
// needed because a lambda that only throws would return void.
Routine WaitsOnAThrowingPredicate() {
    co_await WaitUntil{[]() -> bool { throw std::runtime_error("boom"); }};
}

TEST_F(RoutineTest, ExceptionIsLoggedAndEndsOnlyItsRoutine) {
    const std::vector<std::pair<const char*, std::function<Routine()>>> cases = {
        {"at once", ThrowsAtOnce},
        {"after a wait", ThrowsLater},
        {"in a predicate", WaitsOnAThrowingPredicate}};
    for (const auto& [name, start] : cases) {
        SCOPED_TRACE(name);
        log.clear();
        testing::internal::CaptureStderr();
        RoutineHandle failing = scheduler.Start(kOwnerX, start());
        scheduler.Start(kOwnerX, Say(log, "other"));
        Frame();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Routine: exception: boom\n");
        EXPECT_FALSE(scheduler.IsRunning(failing));
        EXPECT_EQ(log, Log{"other"});
        EXPECT_EQ(scheduler.Count(), 0u);
    }
}

}  // namespace
}  // namespace sc
