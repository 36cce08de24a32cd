#include "engine/core/Routine.h"

#include <exception>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    if (runner && runner->log_) runner->log_->Error("Routine stopped by an exception: " + what);
}

Routine::promise_type::AwaitRoutine Routine::promise_type::await_transform(RoutineHandle other) {
    const bool ended = !runner || !runner->IsRunning(other);
    if (!ended) {
        wait = WaitKind::Routine;
        awaited = other;
    }
    return {ended};
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (frame_) frame_.destroy();
        frame_ = std::exchange(other.frame_, nullptr);
    }
    return *this;
}

Routine::~Routine() {
    if (frame_) frame_.destroy();
}

RoutineRunner::~RoutineRunner() {
    closing_ = true;
    for (uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].state != SlotState::Free) Release(i);
}

RoutineHandle RoutineRunner::Start(Routine routine, RoutineOwner owner) {
    if (!routine.frame_ || !owner.IsAlive() || closing_) return {};
    const uint32_t index = TakeSlot(slots_, freeSlots_);
    Slot& slot = slots_[index];
    slot.frame = std::exchange(routine.frame_, nullptr);
    slot.frame.promise().runner = this;
    slot.owner = owner;
    slot.state = SlotState::Waiting;
    slot.stopRequested = false;
    ++running_;
    const RoutineHandle handle{index, slot.generation};
    order_.push_back(handle);
    Resume(handle);
    return IsLive(handle) ? handle : RoutineHandle{};
}

bool RoutineRunner::IsLive(RoutineHandle handle) const {
    if (handle.index >= slots_.size()) return false;
    const Slot& slot = slots_[handle.index];
    return slot.generation == handle.generation && slot.state != SlotState::Free &&
           !slot.stopRequested;
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    return IsLive(handle) && slots_[handle.index].owner.IsAlive();
}

void RoutineRunner::Stop(RoutineHandle handle) {
    if (!IsLive(handle)) return;
    Slot& slot = slots_[handle.index];
    if (slot.state == SlotState::Executing)
        slot.stopRequested = true;  // its frame is on the stack: Resume releases it
    else
        Release(handle.index);
}

void RoutineRunner::StopAll(const RoutineOwner& owner) {
    // By index: stopping destroys frames, whose locals may start or stop other routines.
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        const Slot& slot = slots_[i];
        if (slot.state != SlotState::Free && !slot.stopRequested && slot.owner == owner)
            Stop({i, slot.generation});
    }
}

void RoutineRunner::Resume(RoutineHandle handle) {
    const Routine::FrameHandle frame = slots_[handle.index].frame;
    slots_[handle.index].state = SlotState::Executing;
    frame.resume();
    // The slot vector may have grown while the routine ran: look the slot up again.
    Slot& slot = slots_[handle.index];
    slot.state = SlotState::Waiting;
    // A timed wait counts from the clock's reading now: a routine started by a component in the
    // middle of a frame does not get that frame's time for free.
    if (!frame.done() && clock_) {
        auto& promise = frame.promise();
        promise.waitFrame = clock_->frameCount();
        if (promise.wait == Routine::WaitKind::GameSeconds) promise.waitStart = clock_->time();
        if (promise.wait == Routine::WaitKind::RealSeconds)
            promise.waitStart = clock_->unscaledTime();
    }
    if (frame.done() || slot.stopRequested || !slot.owner.IsAlive()) Release(handle.index);
}

void RoutineRunner::Release(uint32_t index) {
    Slot& slot = slots_[index];
    const Routine::FrameHandle frame = std::exchange(slot.frame, nullptr);
    slot.state = SlotState::Free;
    slot.stopRequested = false;
    slot.owner = {};
    ++slot.generation;
    freeSlots_.push_back(index);
    --running_;
    // Last, with the runner consistent: the frame's locals may call back into it.
    frame.destroy();
}

void RoutineRunner::Tick(const Time& time) {
    if (ticking_) return;
    ticking_ = true;
    if (!clock_) clock_ = &time;
    // Routines started during this pass are appended past `count` and wait for the next tick.
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        const RoutineHandle handle = order_[i];
        if (!IsLive(handle)) continue;
        Slot& slot = slots_[handle.index];
        if (slot.state == SlotState::Executing) continue;
        if (!slot.owner.IsAlive()) {
            Release(handle.index);
            continue;
        }
        Routine::promise_type& promise = slot.frame.promise();
        // A frame or timed wait begun in this frame (in its input pass or a component's update)
        // is due in the next one. A routine awaited may end any time: its waiter resumes then.
        if (promise.wait != Routine::WaitKind::Routine && promise.waitFrame >= time.frameCount())
            continue;
        bool ready = false;
        switch (promise.wait) {
            case Routine::WaitKind::Frame:
                ready = true;
                break;
            case Routine::WaitKind::GameSeconds:
                ready = Reached(time.time() - promise.waitStart, promise.remaining);
                break;
            case Routine::WaitKind::RealSeconds:
                ready = Reached(time.unscaledTime() - promise.waitStart, promise.remaining);
                break;
            case Routine::WaitKind::Routine:
                ready = !IsRunning(promise.awaited);
                break;
        }
        if (ready) Resume(handle);
    }
    // A routine that ended in this pass frees the ones awaiting it now, wherever they stand in
    // the order, rather than a frame later for each level of a nest (a loader awaiting a
    // catalogue that awaits its file). Each pass resumes at least one, so this ends.
    for (bool resumed = true; resumed;) {
        resumed = false;
        for (size_t i = 0; i < count; ++i) {
            const RoutineHandle handle = order_[i];
            if (!IsLive(handle)) continue;
            Slot& slot = slots_[handle.index];
            const Routine::promise_type& promise = slot.frame.promise();
            if (slot.state == SlotState::Executing || !slot.owner.IsAlive() ||
                promise.wait != Routine::WaitKind::Routine || IsRunning(promise.awaited))
                continue;
            Resume(handle);
            resumed = true;
        }
    }
    std::erase_if(order_, [this](RoutineHandle h) { return !IsLive(h); });
    ticking_ = false;
}

double RoutineRunner::SecondsUntilNextResume(const Time& time) const {
    double soonest = std::numeric_limits<double>::infinity();
    for (const RoutineHandle handle : order_) {
        if (!IsLive(handle)) continue;
        const Slot& slot = slots_[handle.index];
        const Routine::promise_type& promise = slot.frame.promise();
        switch (promise.wait) {
            case Routine::WaitKind::Frame:
                return 0;
            case Routine::WaitKind::RealSeconds: {
                const Seconds left = promise.waitStart + promise.remaining - time.unscaledTime();
                soonest = std::min(soonest, std::max(0.0, left.count()));
                break;
            }
            case Routine::WaitKind::GameSeconds:
                if (time.timeScale() > 0) {
                    const Seconds left = promise.waitStart + promise.remaining - time.time();
                    soonest = std::min(soonest, std::max(0.0, left.count()) / time.timeScale());
                }
                break;
            case Routine::WaitKind::Routine:
                // The awaited routine has ended: this one resumes at the next tick.
                if (!IsRunning(promise.awaited)) return 0;
                break;
        }
    }
    return soonest;
}

}  // namespace engine
