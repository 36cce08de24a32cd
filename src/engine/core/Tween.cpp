/*
 * Animates values over time and runs delayed callbacks. Create fills a slot and appends its handle
 * to order_; a frame's Update walks that list and hands each playing tween to Advance, which
 * counts down the delay, eases the value and ends loops. Handles carry a generation, so one kept
 * past its tween's end finds nothing. Ending takes two steps because callbacks may kill tweens,
 * their own included: Free makes the handle stale at once, and Flush empties and recycles the slot
 * only when busy_ is back to 0.
 */
#include "engine/core/Tween.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace engine {

// Ties a getter and setter of one value type to the type-free Track calls that the manager makes.
// Begin has to run before Apply or Snap, since the start value is unknown until then.
template <class V>
class TweenManager::ValueTrack final : public TweenManager::Track {
  public:
    ValueTrack(std::function<V()> get, std::function<void(V)> set, V end)
        : get_(std::move(get)), set_(std::move(set)), to_(end) {}
    void Begin() override { from_ = get_(); }
    void Apply(float eased) override { set_(Lerp(from_, to_, eased)); }
    void Snap(bool atEnd) override { set_(atEnd ? to_ : from_); }
    void Rebase(float eased) override {
        // At (or past) the end the rest of the way has no length: it lands where it was to.
        constexpr float kAtEnd = 1e-4f;
        // Solves Lerp(from, to_, eased) == current value for from. With to_ 10, a current value of
        // 4 and eased 0.25, the factor is 1.333 and from_ becomes 10 - 6 * 1.333 = 2; a quarter of
        // the way from 2 to 10 is 4 again. The factor exceeds 1 for eased between 0 and 1, so Lerp
        // has to extrapolate here.
        if (1 - eased > kAtEnd) from_ = Lerp(to_, get_(), 1 / (1 - eased));
    }

  private:
    std::function<V()> get_;
    std::function<void(V)> set_;
    V from_{}, to_;
};

Tweener& Tweener::SetEase(Ease ease) {
    if (auto* tween = manager_->Find(handle_)) tween->ease = ease;
    return *this;
}

Tweener& Tweener::SetLoops(int loops, LoopType type) {
    if (auto* tween = manager_->Find(handle_)) {
        // Any negative count is stored as -1, and Advance treats only counts above 0 as a limit.
        tween->loops = loops < 0 ? -1 : std::max(loops, 1);
        tween->loopType = type;
    }
    return *this;
}

Tweener& Tweener::SetDelay(Seconds seconds) {
    // Read only until the tween starts; a delay set later changes nothing.
    if (auto* tween = manager_->Find(handle_)) tween->delay = std::max(0.0, seconds.count());
    return *this;
}

Tweener& Tweener::SetUpdate(bool ignoreTimeScale) {
    if (auto* tween = manager_->Find(handle_)) tween->realTime = ignoreTimeScale;
    return *this;
}

Tweener& Tweener::SetTarget(TweenTarget target) {
    // Replaces the life bound along with the Kill key: a node tween given another target is no
    // longer dropped when its node dies.
    if (auto* tween = manager_->Find(handle_)) tween->target = target;
    return *this;
}

Tweener& Tweener::OnComplete(std::function<void()> callback) {
    if (auto* tween = manager_->Find(handle_)) tween->onComplete = std::move(callback);
    return *this;
}

Tweener& Tweener::OnStepComplete(std::function<void()> callback) {
    if (auto* tween = manager_->Find(handle_)) tween->onStepComplete = std::move(callback);
    return *this;
}

Tweener& Tweener::OnUpdate(std::function<void()> callback) {
    if (auto* tween = manager_->Find(handle_)) tween->onUpdate = std::move(callback);
    return *this;
}

TweenManager::~TweenManager() {
    // Captured state may call back while it is destroyed; every entry point ignores it now.
    closing_ = true;
    slots_.clear();
}

Tweener TweenManager::Create(std::unique_ptr<Track> track, Seconds duration, TweenTarget target) {
    // The empty handle is refused by Find while closing_ is set, so setters chained onto the
    // result do nothing.
    if (closing_) return Tweener(*this, {});
    const uint32_t index = TakeSlot(slots_, freeSlots_);
    Tween& tween = slots_[index];
    // A recycled slot still holds its last tween's settings, so they are all set again here. Flush
    // has already cleared the callbacks, and the generation must keep the value Free advanced it
    // to.
    tween.track = std::move(track);
    tween.target = target;
    tween.duration = std::max(0.0, duration.count());
    tween.delay = tween.elapsed = 0;
    tween.loops = 1;
    tween.completedLoops = 0;
    tween.ease = kDefaultEase;
    tween.loopType = LoopType::Restart;
    tween.live = true;
    tween.realTime = tween.paused = tween.started = false;
    ++active_;
    const TweenHandle handle{index, tween.generation};
    order_.push_back(handle);
    return Tweener(*this, handle);
}

Tweener TweenManager::DelayedCall(Seconds seconds, std::function<void()> callback,
                                  bool ignoreTimeScale) {
    Tweener tweener = Create(nullptr, seconds, {});
    // The callback sits in the step slot so that SetLoops repeats it. Calling OnStepComplete on
    // the returned Tweener would therefore replace it.
    tweener.OnStepComplete(std::move(callback)).SetUpdate(ignoreTimeScale);
    return tweener;
}

Tweener TweenManager::To(std::function<float()> get, std::function<void(float)> set, float end,
                         Seconds duration, TweenTarget target) {
    return Create(std::make_unique<ValueTrack<float>>(std::move(get), std::move(set), end),
                  duration, target);
}

Tweener TweenManager::To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
                         Seconds duration, TweenTarget target) {
    return Create(std::make_unique<ValueTrack<Vec2>>(std::move(get), std::move(set), end), duration,
                  target);
}

Tweener TweenManager::To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                         Seconds duration, TweenTarget target) {
    return Create(std::make_unique<ValueTrack<Vec3>>(std::move(get), std::move(set), end), duration,
                  target);
}

Tweener TweenManager::To(std::function<Color()> get, std::function<void(Color)> set, Color end,
                         Seconds duration, TweenTarget target) {
    return Create(std::make_unique<ValueTrack<Color>>(std::move(get), std::move(set), end),
                  duration, target);
}

// The node pointer is safe to capture: a node target is checked alive before every step.
Tweener TweenManager::Move(Node& node, Vec3 end, Seconds duration) {
    Node* n = &node;
    return To([n] { return n->localPosition; }, [n](Vec3 v) { n->localPosition = v; }, end,
              duration, node);
}

Tweener TweenManager::MoveWorld(Node& node, Vec3 end, Seconds duration) {
    Node* n = &node;
    // Both the start value and the steps are world positions, written afresh each update, so a
    // parent that moves meanwhile does not carry the path along.
    return To([n] { return n->WorldPosition(); }, [n](Vec3 v) { n->SetWorldPosition(v); }, end,
              duration, node);
}

Tweener TweenManager::Scale(Node& node, Vec3 end, Seconds duration) {
    Node* n = &node;
    return To([n] { return n->localScale; }, [n](Vec3 v) { n->localScale = v; }, end, duration,
              node);
}

Tweener TweenManager::Rotate(Node& node, Vec3 endEulerAngles, Seconds duration) {
    Node* n = &node;
    // Angles are blended as plain numbers, without taking the shorter way round: 350 to 10 turns
    // back through 180.
    return To([n] { return n->localEulerAngles; }, [n](Vec3 v) { n->localEulerAngles = v; },
              endEulerAngles, duration, node);
}

bool TweenManager::IsLive(TweenHandle handle) const {
    // The closing_ test comes first because slots_ is being destroyed while it is set.
    if (closing_ || handle.index >= slots_.size()) return false;
    const Tween& tween = slots_[handle.index];
    return tween.live && tween.generation == handle.generation;
}

TweenManager::Tween* TweenManager::Find(TweenHandle handle) {
    return IsLive(handle) ? &slots_[handle.index] : nullptr;
}

bool TweenManager::IsActive(TweenHandle handle) const {
    // A tween whose target died keeps its slot until the next Update, so liveness alone would
    // still report it as active.
    return IsLive(handle) && slots_[handle.index].target.IsAlive();
}

bool TweenManager::IsPlaying(TweenHandle handle) const {
    return IsActive(handle) && !slots_[handle.index].paused;
}

void TweenManager::Pause(TweenHandle handle) {
    if (auto* tween = Find(handle)) tween->paused = true;
}

void TweenManager::Play(TweenHandle handle) {
    if (auto* tween = Find(handle)) tween->paused = false;
}

void TweenManager::Update(const Time& time) {
    // A callback that calls Update again gets no nested pass, which would advance tweens twice in
    // one frame.
    if (updating_ || closing_) return;
    updating_ = true;
    ++busy_;
    // Tweens made during this pass are appended past `count` and first advance next time.
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        // Copied, not referenced: a callback that creates a tween may make order_ reallocate.
        const TweenHandle handle = order_[i];
        Tween* tween = Find(handle);
        if (!tween) continue;
        // Tested before the pause, so a paused tween is also dropped once its target dies.
        if (!tween->target.IsAlive()) {
            Free(handle.index);
            continue;
        }
        if (tween->paused) continue;
        Advance(handle, (tween->realTime ? time.unscaledDeltaTime() : time.deltaTime()).count());
    }
    // Kill leaves stale handles in order_. They are removed here, after the loop, because erasing
    // during a walk would shift the indexes it relies on.
    std::erase_if(order_, [this](TweenHandle h) { return !Find(h); });
    --busy_;
    updating_ = false;
    Flush();
}

void TweenManager::Advance(TweenHandle handle, double delta) {
    Tween& tween = slots_[handle.index];  // stays put in the deque whatever callbacks do
    const auto alive = [&] { return tween.live && tween.generation == handle.generation; };
    if (!tween.started) {
        // Until the tween starts, `elapsed` counts its delay.
        tween.elapsed += delta;
        if (!Reached(tween.elapsed, tween.delay)) return;
        // Time past the delay counts towards the first loop: a 0.1 s delay reached at 0.11 s
        // starts the tween 0.01 s in. Reached may also accept a clock a hair short, hence the
        // clamp to 0.
        delta = std::max(0.0, tween.elapsed - tween.delay);
        tween.elapsed = 0;
        tween.started = true;
        if (tween.track) tween.track->Begin();
    }
    tween.elapsed += delta;
    for (;;) {
        // Yoyo loops with an even number of loops behind them run forward, odd ones backward.
        const bool forward = tween.loopType == LoopType::Restart || tween.completedLoops % 2 == 0;
        if (!Reached(tween.elapsed, tween.duration)) {
            if (tween.track) {
                // The duration cannot be 0 here, as Reached accepts such a length at once.
                // Backward loops flip t before easing, so they retrace the forward curve.
                const float t = static_cast<float>(tween.elapsed / tween.duration);
                tween.track->Apply(EaseValue(tween.ease, forward ? t : 1 - t));
            }
            if (tween.onUpdate) tween.onUpdate();
            return;
        }
        // A loop ends: land exactly on its end value rather than on the eased approximation.
        if (tween.track) tween.track->Snap(forward);
        ++tween.completedLoops;
        if (tween.onUpdate) tween.onUpdate();
        if (!alive()) return;
        if (tween.loops > 0 && tween.completedLoops >= tween.loops) {
            Free(handle.index);  // ended before its callbacks run, so they see it inactive
            // Free leaves the callbacks in the slot, and busy_ keeps Flush from destroying them
            // while they run.
            if (tween.onStepComplete) tween.onStepComplete();
            if (tween.onComplete) tween.onComplete();
            return;
        }
        if (tween.onStepComplete) tween.onStepComplete();
        if (!alive()) return;
        // A loop of no length plays once an update. A loop that ended a hair short of its float
        // length starts the next from zero, so the shortfall never adds up over the loops.
        if (Reached(0, tween.duration)) {
            tween.elapsed = 0;
            return;
        }
        // The excess carries over. With a 0.1 s duration and 0.25 s elapsed, two loops end in this
        // update and the third is shown at t = 0.5.
        tween.elapsed = std::max(0.0, tween.elapsed - tween.duration);
        // Landing right on a loop's end shows that end this frame; the next loop starts after.
        if (Reached(0, tween.elapsed)) return;
    }
}

void TweenManager::Complete(uint32_t index) {
    Tween& tween = slots_[index];
    if (!tween.target.IsAlive()) {
        Free(index);
        return;
    }
    if (tween.track) {
        // The start value is needed even now, because a Yoyo tween with an even loop count ends on
        // it.
        if (!tween.started) tween.track->Begin();
        // Two Yoyo loops finish at the start value, three at the end value; an endless tween
        // finishes at its end value.
        const bool endsForward =
            tween.loopType == LoopType::Restart || tween.loops < 0 || tween.loops % 2 == 1;
        tween.track->Snap(endsForward);
    }
    tween.started = true;
    Free(index);
    // Runs once, however many loops were left.
    if (tween.onStepComplete) tween.onStepComplete();
    if (tween.onComplete) tween.onComplete();
}

bool TweenManager::Kill(TweenHandle handle, bool complete) {
    if (!Find(handle)) return false;
    // busy_ is a count rather than a flag: a Kill made inside a callback must not let Flush
    // recycle the slot of the tween still running.
    ++busy_;
    End(handle.index, complete);
    --busy_;
    Flush();
    return true;
}

int TweenManager::Kill(const TweenTarget& target, bool complete) {
    if (closing_ || target.IsNull()) return 0;  // untargeted tweens are killed by handle only
    ++busy_;
    int killed = 0;
    // Tweens that completion callbacks add lie past count and survive, even with the same target.
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        const TweenHandle handle = order_[i];
        Tween* tween = Find(handle);
        if (!tween || !(tween->target == target)) continue;
        ++killed;
        End(handle.index, complete);
    }
    --busy_;
    Flush();
    return killed;
}

int TweenManager::Rebase(const TweenTarget& target) {
    if (target.IsNull()) return 0;
    int rebased = 0;
    // order_ is walked by iterator, so a getter called from here must not create tweens.
    for (const TweenHandle handle : order_) {
        Tween* tween = Find(handle);
        // One not started yet reads its start value when it starts.
        if (!tween || !(tween->target == target) || !tween->started || !tween->track) continue;
        const bool forward = tween->loopType == LoopType::Restart || tween->completedLoops % 2 == 0;
        const float t =
            static_cast<float>(tween->duration > 0 ? tween->elapsed / tween->duration : 1);
        // elapsed stays as it was, so the tween still ends on time.
        tween->track->Rebase(EaseValue(tween->ease, forward ? t : 1 - t));
        ++rebased;
    }
    return rebased;
}

void TweenManager::Free(uint32_t index) {
    Tween& tween = slots_[index];
    tween.live = false;
    // Makes every handle to this tween stale at once. Call Free once per live tween, or active_ is
    // lowered twice.
    ++tween.generation;
    --active_;
    pendingFree_.push_back(index);
}

void TweenManager::Flush() {
    if (busy_ > 0) return;
    // Tests the list afresh each time round, since destroying captured state may free more tweens.
    while (!pendingFree_.empty()) {
        const uint32_t index = pendingFree_.back();
        pendingFree_.pop_back();
        Tween& tween = slots_[index];
        // Moved out first: destroying captured state may call back into the manager.
        std::unique_ptr<Track> track = std::move(tween.track);
        // Swapping with empty functions clears the slot. The old ones are destroyed at the end of
        // the iteration, when the slot is already empty and listed as free, so a tween created
        // from there may take it.
        std::function<void()> onComplete, onStepComplete, onUpdate;
        onComplete.swap(tween.onComplete);
        onStepComplete.swap(tween.onStepComplete);
        onUpdate.swap(tween.onUpdate);
        tween.target = {};
        freeSlots_.push_back(index);
    }
}

double TweenManager::SecondsUntilNextStep(float timeScale) const {
    double soonest = std::numeric_limits<double>::infinity();
    for (const Tween& tween : slots_) {
        if (!tween.live || tween.paused) continue;
        // Anything that shows progress needs a step every frame; a bare delayed call can sleep
        // through its duration too.
        const bool animates = tween.track || tween.onUpdate;
        double wait = tween.started ? 0 : std::max(0.0, tween.delay - tween.elapsed);
        // Before the start, elapsed measures the delay and must not be taken off the duration.
        if (!animates) wait += std::max(0.0, tween.duration - (tween.started ? tween.elapsed : 0));
        if (wait > 0 && !tween.realTime) {
            if (timeScale <= 0) continue;
            // Converts game seconds to real ones: 1.5 s left at time scale 0.5 is a wait of 3 s.
            wait /= timeScale;
        }
        soonest = std::min(soonest, wait);
    }
    return soonest;
}

}  // namespace engine
