/*
 * Checks a runner that drives coroutines frame by frame. Start runs a routine at once up to its
 * first wait, and Tick later resumes those whose wait is over, in start order, after the Time has
 * been advanced. The tests record steps in a trace and watch coroutine frames through FrameWatch
 * to see both when code runs and when its memory is released. They also cover owners, stopping in
 * the middle of a tick, nested waits, exceptions and the time until the next resume.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"

using namespace engine;

namespace {
constexpr double kFrame = 1.0 / 60;

using Trace = std::vector<std::string>;

// Sets its flag when the routine's frame is destroyed, whichever way the routine ends.
struct FrameWatch {
    // Must point at a bool that outlives the frame. The fixture's runner outlives the locals of a
    // test body, so a watched routine has to end before its test returns.
    bool* destroyed;
    ~FrameWatch() { *destroyed = true; }
};

struct Behaviour : Component {};

class RoutineTest : public testing::Test {
  protected:
    void Step(double realDelta = kFrame) {
        // The time moves first, because Tick judges the waits against the frame that has just
        // begun.
        time.Advance(realDelta);
        runner.Tick(time);
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) Step();
    }

    // Members are destroyed in reverse order, so the runner drops its remaining frames while the
    // scene holding their owners still exists.
    Scene scene;
    Time time;
    RoutineRunner runner;
    Trace trace;
};

// The name is taken by value so that the coroutine frame owns a copy; a reference to the caller's
// temporary would dangle after the first wait. The trace is a reference and must outlive the
// routine.
Routine Mark(Trace& trace, std::string name, int frames) {
    trace.push_back(name + " start");
    for (int i = 0; i < frames; ++i) {
        co_await WaitFrame{};
        trace.push_back(name + " " + std::to_string(i + 1));
    }
}

// Has no end of its own, so the flag can turn true only when the routine is stopped or its runner
// goes away.
Routine Watched(bool* destroyed) {
    FrameWatch watch{destroyed};
    for (;;) co_await WaitFrame{};
}
}  // namespace

TEST_F(RoutineTest, StartRunsSynchronouslyUpToTheFirstWait) {
    const RoutineHandle h = runner.Start(Mark(trace, "a", 1));
    EXPECT_EQ(trace, Trace{"a start"});
    EXPECT_TRUE(runner.IsRunning(h));
    Step();
    EXPECT_EQ(trace, (Trace{"a start", "a 1"}));
    EXPECT_FALSE(runner.IsRunning(h));
    EXPECT_EQ(runner.RunningCount(), 0u);
}

TEST_F(RoutineTest, RoutineThatNeverWaitsEndsInsideStartWithANullHandle) {
    const RoutineHandle h = runner.Start(Mark(trace, "a", 0));
    EXPECT_EQ(trace, Trace{"a start"});
    EXPECT_TRUE(h.IsNull());
    EXPECT_EQ(runner.RunningCount(), 0u);
}

TEST_F(RoutineTest, ZeroSecondWaitsStillLastUntilTheNextTick) {
    int resumed = 0;
    // The lambda is kept in a variable because its captures live in the lambda object, not in the
    // coroutine frame. Called as a temporary, it would leave the resumed body with dangling
    // references. The other capturing lambdas here follow the same rule.
    auto waitZero = [&]() -> Routine {
        co_await WaitSeconds{0};
        ++resumed;
        co_await WaitRealtime{0};
        ++resumed;
    };
    runner.Start(waitZero());
    EXPECT_EQ(resumed, 0);
    // Neither game time nor real time moves in the steps below, yet each tick must end exactly one
    // of the two waits.
    time.SetTimeScale(0);
    Step(0);
    EXPECT_EQ(resumed, 1);
    Step(0);
    EXPECT_EQ(resumed, 2);
}

TEST_F(RoutineTest, GameTimeWaitStallsAtTimeScaleZeroWhileRealtimeWaitProceeds) {
    int gameFrame = 0, realFrame = 0, frame = 0;
    auto game = [&]() -> Routine {
        co_await WaitSeconds{0.5};
        gameFrame = frame;
    };
    auto real = [&]() -> Routine {
        co_await WaitRealtime{0.5};
        realFrame = frame;
    };
    runner.Start(game());
    runner.Start(real());
    time.SetTimeScale(0);
    for (frame = 1; frame <= 40; ++frame) Step();
    EXPECT_EQ(realFrame, 30);  // 0.5 s of 1/60 s frames, not one frame early or late
    EXPECT_EQ(gameFrame, 0);
    // The first loop leaves frame at 41. From there each frame adds 2/60 s of game time, so frames
    // 41 to 55 make up the 0.5 s.
    time.SetTimeScale(2);
    for (; frame <= 60; ++frame) Step();
    EXPECT_EQ(gameFrame, 55);  // 15 frames at double speed
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesWhenItEnds) {
    const RoutineHandle child = runner.Start(Mark(trace, "child", 3));
    auto parent = [&]() -> Routine {
        co_await child;
        trace.push_back("parent after child");
        co_await child;  // already ended: continues at once
        trace.push_back("parent done");
    };
    runner.Start(parent());
    Steps(2);
    EXPECT_EQ(trace.back(), "child 2");
    // The third tick ends the child, and the parent resumes within that same tick and passes its
    // second await without another wait.
    Step();
    EXPECT_EQ(trace, (Trace{"child start", "child 1", "child 2", "child 3", "parent after child",
                            "parent done"}));
}

TEST_F(RoutineTest, LongAwaitChainsEndWithoutNestingResumes) {
    // Each link waits on the one before; ending them all at once must not recurse per link.
    constexpr int kLinks = 20000;
    int ended = 0;
    auto first = []() -> Routine { co_await WaitFrame{}; };
    // The handle is a by-value parameter, so each link keeps its own copy while the loop below
    // overwrites previous.
    auto link = [&ended](RoutineHandle previous) -> Routine {
        co_await previous;
        ++ended;
    };
    RoutineHandle previous = runner.Start(first());
    for (int i = 0; i < kLinks; ++i) previous = runner.Start(link(previous));
    // One tick ends the first routine and, through it, all 20000 links. Resuming each waiter from
    // inside the one before would use stack for every link.
    Step();
    EXPECT_EQ(ended, kLinks);
    EXPECT_EQ(runner.RunningCount(), 0u);
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutinesAndFreesTheirFrames) {
    Node& node = scene.CreateNode("node");
    Node& other = scene.CreateNode("other");
    Behaviour& behaviour = other.AddComponent<Behaviour>();
    bool nodeFrame = false, componentFrame = false;
    const RoutineHandle byNode = runner.Start(Watched(&nodeFrame), node);
    const RoutineHandle byComponent = runner.Start(Watched(&componentFrame), behaviour);
    Step();
    scene.Destroy(node);
    scene.Destroy(other);
    // The handles read dead right after Destroy, while the frames are only required to be gone
    // after the next tick.
    EXPECT_FALSE(runner.IsRunning(byNode));
    EXPECT_FALSE(runner.IsRunning(byComponent));
    Step();
    EXPECT_TRUE(nodeFrame);
    EXPECT_TRUE(componentFrame);
    EXPECT_EQ(runner.RunningCount(), 0u);
}

TEST_F(RoutineTest, StartingWithADeadOwnerRunsNothing) {
    Node& node = scene.CreateNode("node");
    // The owner is taken while the node is alive, so Start receives an owner that has died since.
    const RoutineOwner owner = node;
    scene.Destroy(node);
    // Calling Mark only creates the routine; its body would first run inside Start, which is why
    // the trace stays empty.
    EXPECT_TRUE(runner.Start(Mark(trace, "a", 1), owner).IsNull());
    EXPECT_TRUE(trace.empty());
}

TEST_F(RoutineTest, StopByHandleAndStopAllEndOnlyTheirRoutines) {
    Node& a = scene.CreateNode("a");
    Node& b = scene.CreateNode("b");
    bool a1 = false, a2 = false, b1 = false;
    const RoutineHandle first = runner.Start(Watched(&a1), a);
    runner.Start(Watched(&a2), a);
    const RoutineHandle third = runner.Start(Watched(&b1), b);
    runner.Stop(first);
    // Stopping a suspended routine frees its frame at once, without waiting for a tick.
    EXPECT_TRUE(a1);
    EXPECT_FALSE(runner.IsRunning(first));
    runner.Stop(first);  // a dead handle is ignored
    // The freed slot is reused under a new generation: the old handle stays dead.
    bool again = false;
    const RoutineHandle reused = runner.Start(Watched(&again), b);
    EXPECT_EQ(reused.index, first.index);
    EXPECT_FALSE(runner.IsRunning(first));
    runner.StopAll(a);
    EXPECT_TRUE(a2);
    EXPECT_FALSE(b1);
    EXPECT_TRUE(runner.IsRunning(third));
    EXPECT_TRUE(runner.IsRunning(reused));
    runner.StopAll(b);
    // StopAll has already ended this one, so the handle is dead and the call has no effect.
    runner.Stop(reused);
    EXPECT_EQ(runner.RunningCount(), 0u);
}

TEST_F(RoutineTest, RoutinesMayStopThemselvesAndEachOtherDuringATick) {
    bool victimFrame = false, selfFrame = false;
    RoutineHandle self, victim;
    auto stopper = [&]() -> Routine {
        // This wait lets the test fill in victim first; before the Start calls below return, the
        // handle is still null.
        co_await WaitFrame{};
        runner.Stop(victim);
        trace.push_back("stopper");
    };
    auto selfStopping = [&]() -> Routine {
        FrameWatch watch{&selfFrame};
        co_await WaitFrame{};
        runner.Stop(self);
        trace.push_back("self after stop");  // runs on to its next wait, then ends
        co_await WaitFrame{};
        trace.push_back("self resumed");
    };
    // Started before the victim, so it resumes first and stops a routine that was due later in the
    // same tick.
    runner.Start(stopper());
    self = runner.Start(selfStopping());
    victim = runner.Start(Watched(&victimFrame));
    Step();
    EXPECT_TRUE(victimFrame);
    // The self-stopped routine's frame is gone by the end of the tick, because it ended on
    // reaching its next wait.
    EXPECT_TRUE(selfFrame);
    EXPECT_EQ(trace, (Trace{"stopper", "self after stop"}));
    Step();
    EXPECT_EQ(runner.RunningCount(), 0u);
}

TEST_F(RoutineTest, ARoutineStoppedWhileItIsOnTheStackEndsAtItsNextWait) {
    RoutineHandle outer;
    auto inner = [&]() -> Routine {
        runner.Stop(outer);  // outer is running: it started this routine
        co_await WaitFrame{};
    };
    auto outerBody = [&]() -> Routine {
        // Without this wait, inner would run before Start has returned, and outer would still be a
        // null handle.
        co_await WaitFrame{};
        runner.Start(inner());
        trace.push_back("outer continues");
        co_await WaitFrame{};
        trace.push_back("outer resumed");
    };
    outer = runner.Start(outerBody());
    Step();
    // The handle reads dead even though the body went on to log "outer continues" after the stop.
    EXPECT_FALSE(runner.IsRunning(outer));
    Steps(2);
    EXPECT_EQ(trace, Trace{"outer continues"});
}

TEST_F(RoutineTest, TickResumesInStartOrderAndNewRoutinesWaitForTheNextTick) {
    auto starter = [&]() -> Routine {
        co_await WaitFrame{};
        trace.push_back("starter");
        runner.Start(Mark(trace, "late", 1));
    };
    runner.Start(starter());
    runner.Start(Mark(trace, "second", 2));
    // Drops the "second start" entry, which Start wrote synchronously.
    trace.clear();
    Step();
    // The late routine starts inside starter's resume, so "late start" comes before "second 1".
    // Its own wait is left for the next tick although this one is still going on.
    EXPECT_EQ(trace, (Trace{"starter", "late start", "second 1"}));
    trace.clear();
    Step();
    EXPECT_EQ(trace, (Trace{"second 2", "late 1"}));
}

TEST(RoutineSchedule, ARoutineStartedInsideAFrameBeforeTheTickWaitsForTheNextFrame) {
    // A button handler runs in the input pass, before the frame's routine tick: its routine's
    // frame wait must not end in that same tick, or two steps would share one frame.
    engine::Time time;
    engine::RoutineRunner runner(nullptr, &time);
    std::vector<long> steps;
    auto build = [&]() -> Routine {
        for (int i = 0; i < 3; ++i) {
            steps.push_back(time.frameCount());
            co_await WaitFrame{};
        }
        steps.push_back(time.frameCount());
    };
    auto zero = [&]() -> Routine {
        co_await WaitRealtime{0};
        // The sign tells the two routines apart: -3 means this one resumed in frame 3.
        steps.push_back(-time.frameCount());
    };
    time.Advance(kFrame);
    runner.Tick(time);
    time.Advance(kFrame);  // frame 2 begins; its input pass starts both routines
    runner.Start(build());
    runner.Start(zero());
    runner.Tick(time);
    // The tick of frame 2 resumes neither routine; the single entry is the one build wrote when it
    // started.
    EXPECT_EQ(steps, (std::vector<long>{2}));
    for (int i = 0; i < 3; ++i) {
        time.Advance(kFrame);
        runner.Tick(time);
    }
    // In frame 3 build resumes before zero, as it was started first, and its three waits end in
    // frames 3, 4 and 5.
    EXPECT_EQ(steps, (std::vector<long>{2, 3, -3, 4, 5}));
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutineAndIsLogged) {
    Log log;
    log.SetEchoToStderr(false);
    // The fixture's runner has no log, so this test builds its own.
    RoutineRunner logged(&log);
    auto throwing = []() -> Routine {
        co_await WaitFrame{};
        throw std::runtime_error("broken step");
    };
    const RoutineHandle h = logged.Start(throwing());
    time.Advance(kFrame);
    logged.Tick(time);
    EXPECT_FALSE(logged.IsRunning(h));
    const auto lines = log.TakeRecent();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("broken step"), std::string::npos);
}

TEST(RoutineRunnerLifetime, DestroyingTheRunnerFreesSuspendedFramesAndUnstartedRoutinesToo) {
    bool started = false, unstarted = false;
    {
        RoutineRunner runner;
        runner.Start(Watched(&started));
        // Declared after the runner, so it is destroyed first, without ever having been handed to
        // Start.
        Routine never = Watched(&unstarted);
    }
    EXPECT_TRUE(started);
    EXPECT_FALSE(unstarted);  // an unstarted routine never ran: its local was never built
}

namespace {
engine::Routine WaitOneFrame() {
    co_await engine::WaitFrame{};
}
// A loader's shape: the outer routine starts first and awaits one that awaits the one waiting.
engine::Routine AwaitNested(engine::RoutineRunner& runner, int depth, int& done) {
    if (depth == 0) {
        co_await engine::WaitFrame{};
    } else {
        // Start runs the inner routine down to its wait before this one begins to await the
        // handle, so the whole nest is built within the outermost Start.
        co_await runner.Start(AwaitNested(runner, depth - 1, done));
    }
    ++done;
}
}  // namespace

TEST(RoutineSchedule, WaitersResumeInTheTickTheirRoutineEndsHoweverDeepTheNest) {
    engine::Time time;
    engine::RoutineRunner runner(nullptr, &time);
    int done = 0;
    runner.Start(AwaitNested(runner, 3, done));
    EXPECT_EQ(runner.SecondsUntilNextResume(time), 0);  // the innermost waits a frame
    time.Advance(1 / 60.0);
    runner.Tick(time);
    // Depths 3, 2, 1 and 0 make four routines, and each adds one as it ends, all in a single tick.
    EXPECT_EQ(done, 4);
    EXPECT_EQ(runner.RunningCount(), 0u);
}

TEST(RoutineSchedule, AWaiterWhoseRoutineWasStoppedBetweenTicksIsDueAtTheNextTick) {
    engine::Time time;
    engine::RoutineRunner runner(nullptr, &time);
    bool done = false;
    const engine::RoutineHandle inner = runner.Start(WaitOneFrame());
    auto outer = [&]() -> engine::Routine {
        co_await inner;
        done = true;
    };
    runner.Start(outer());
    // A stop between ticks does not run the waiter on the spot. It only makes it due, which the
    // zero below reports.
    runner.Stop(inner);
    EXPECT_EQ(runner.SecondsUntilNextResume(time), 0);
    time.Advance(1 / 60.0);
    runner.Tick(time);
    EXPECT_TRUE(done);
    // With no routine left there is nothing to wait for, and the answer is infinity.
    EXPECT_TRUE(std::isinf(runner.SecondsUntilNextResume(time)));
}
