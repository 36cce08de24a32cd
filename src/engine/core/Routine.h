#pragma once
// Resumable routines: C++20 coroutines driven by a RoutineRunner once a frame. A routine runs
// synchronously from Start up to its first wait, then resumes when the wait is over:
//
//     Routine Blink(Node& node) {
//         for (;;) { node.SetActive(!node.ActiveSelf()); co_await WaitRealtime{0.5}; }
//     }
//     RoutineHandle h = runner.Start(Blink(node), node);
//
// A frame or timed wait never ends in the frame it began: a routine started by a button in the
// input pass of a frame resumes from a frame wait in the next frame, as one started between
// frames or by a tween does. A routine belongs to an owner (a node or a component) and stops,
// its frame destroyed, once the owner's node is destroyed. A routine may co_await only the
// waits below.
#include <cstdint>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/core/Seconds.h"
#include "engine/core/Time.h"

namespace engine {

class Log;
class RoutineRunner;
using RoutineHandle = Handle<RoutineRunner>;

// Resumes in the next frame.
struct WaitFrame {};
// Resumes once `seconds` of game time have passed (stalls while the time scale is 0). A wait of
// 0 s or less still lasts until the next tick.
struct WaitSeconds {
    Seconds seconds;
};
// Resumes once `seconds` of real (unscaled) time have passed.
struct WaitRealtime {
    Seconds seconds;
};
// `co_await handle` resumes when that routine ends (at once if it is not running).

// What a routine belongs to. A default (empty) owner lives as long as the runner; a node owner
// lives while the node does; a component owner while the component's node does. The scene must
// outlive the runner's use of the owner.
class RoutineOwner {
  public:
    RoutineOwner() = default;
    RoutineOwner(const Node& node)  // NOLINT: implicit, an owner is named by its node
        : scene_(&node.GetScene()), node_(node.Id()) {}
    RoutineOwner(const Component& component)  // NOLINT: implicit as well
        : scene_(&component.GetScene()), node_(component.GetNode().Id()), component_(&component) {}

    bool IsAlive() const { return !scene_ || scene_->IsAlive(node_); }
    friend bool operator==(const RoutineOwner&, const RoutineOwner&) = default;

  private:
    Scene* scene_ = nullptr;
    NodeId node_;
    const Component* component_ = nullptr;
};

// The return type of a routine function. Holds the not yet started frame until Start takes it;
// a Routine dropped without being started destroys its frame unrun.
class Routine {
  public:
    struct promise_type;
    using FrameHandle = std::coroutine_handle<promise_type>;

    enum class WaitKind : uint8_t { Frame, GameSeconds, RealSeconds, Routine };

    struct promise_type {
        RoutineRunner* runner = nullptr;
        WaitKind wait = WaitKind::Frame;
        Seconds remaining;    // the wait's length
        Seconds waitStart;    // the clock's reading when the wait began
        long waitFrame = -1;  // the clock's frame count when the wait began; -1: no clock yet
        RoutineHandle awaited;

        Routine get_return_object() { return Routine(FrameHandle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(WaitFrame) {
            wait = WaitKind::Frame;
            return {};
        }
        std::suspend_always await_transform(WaitSeconds w) {
            wait = WaitKind::GameSeconds;
            remaining = w.seconds;
            return {};
        }
        std::suspend_always await_transform(WaitRealtime w) {
            wait = WaitKind::RealSeconds;
            remaining = w.seconds;
            return {};
        }
        struct AwaitRoutine {
            bool ended;
            bool await_ready() const noexcept { return ended; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        AwaitRoutine await_transform(RoutineHandle other);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : frame_(other.frame_) { other.frame_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

  private:
    friend class RoutineRunner;
    explicit Routine(FrameHandle frame) : frame_(frame) {}
    FrameHandle frame_;
};

// Owns every started routine and resumes them once a frame, after the components' updates.
class RoutineRunner {
  public:
    // `log` (optional) receives a line when a routine ends with an exception.
    // `clock` is the frame clock the waits count on; without one, waits count from the first tick.
    explicit RoutineRunner(Log* log = nullptr, const Time* clock = nullptr)
        : log_(log), clock_(clock) {}
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Runs the routine at once up to its first wait. Returns a null handle when the routine
    // ended before waiting, the Routine was empty or the owner is already dead.
    RoutineHandle Start(Routine routine, RoutineOwner owner = {});
    // Stops the routine and destroys its frame (deferred to its next wait when called from
    // inside that routine). A dead or null handle is ignored.
    void Stop(RoutineHandle handle);
    void StopAll(const RoutineOwner& owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t RunningCount() const { return running_; }

    // Resumes, in start order, every routine whose wait is over, and in the same tick those
    // awaiting a routine that ends in it. Routines started during the tick only run their
    // synchronous start.
    void Tick(const Time& time);
    // Seconds of real time until a routine next resumes: 0 for a frame wait or for a routine
    // whose awaited routine has ended, the time left for a timed wait, infinity when every
    // routine waits on another that still runs (or none runs).
    double SecondsUntilNextResume(const Time& time) const;

  private:
    enum class SlotState : uint8_t { Free, Waiting, Executing };
    struct Slot {
        Routine::FrameHandle frame;
        RoutineOwner owner;
        uint32_t generation = 1;
        SlotState state = SlotState::Free;
        bool stopRequested = false;
    };

    bool IsLive(RoutineHandle handle) const;
    // Runs the frame until its next wait, then destroys it if it ended or was stopped meanwhile.
    void Resume(RoutineHandle handle);
    void Release(uint32_t index);

    Log* log_;
    const Time* clock_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<RoutineHandle> order_;  // start order; entries of ended routines are stale
    size_t running_ = 0;
    bool ticking_ = false;
    bool closing_ = false;
    friend struct Routine::promise_type;
};

}  // namespace engine
