#pragma once
// Tweens and delayed calls: data advanced by one TweenManager once a frame, after the routines.
//
//     tweens.Scale(node, {1, 1, 1}, 0.3).SetEase(Ease::OutBack).SetUpdate(true);
//     TweenHandle spin = tweens.DelayedCall(0.1, turn, true).SetLoops(-1);
//
// Everything created (also from a callback during Update) is first advanced at the next Update,
// so a delayed call of 0 s runs there, never inside the call that made it. Callbacks may create,
// pause and kill tweens, their own included. A tween whose target node is destroyed is dropped
// without touching the target or running its callbacks.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Easing.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/Seconds.h"
#include "engine/core/Time.h"

namespace engine {

class TweenManager;
using TweenHandle = Handle<TweenManager>;

// Restart jumps back to the start value for every loop; Yoyo plays forward, then backward.
enum class LoopType : uint8_t { Restart, Yoyo };

// What a tween is keyed by for Kill: a node, a component, or any object. Node and component
// targets also bound the tween's life; an object target may name a node it lives with.
class TweenTarget {
  public:
    TweenTarget() = default;       // no target: the tween lives until it ends or is killed
    TweenTarget(const Node& node)  // NOLINT: implicit, a node is the common target
        : object_(&node), type_(&kTypeTag<Node>), scene_(&node.GetScene()), node_(node.Id()) {}
    TweenTarget(const Component& component)  // NOLINT: implicit as well
        : object_(&component),
          type_(&kTypeTag<Component>),
          scene_(&component.GetScene()),
          node_(component.GetNode().Id()) {}
    // `object` must outlive its tweens, or live with `lifetime` (tweens drop when it dies).
    template <class T>
    static TweenTarget Object(const T* object, const Node* lifetime = nullptr) {
        TweenTarget t;
        t.object_ = object;
        t.type_ = &kTypeTag<std::remove_cv_t<T>>;
        if (lifetime) {
            t.scene_ = &lifetime->GetScene();
            t.node_ = lifetime->Id();
        }
        return t;
    }

    bool IsNull() const { return object_ == nullptr; }
    bool IsAlive() const { return !scene_ || scene_->IsAlive(node_); }
    friend bool operator==(const TweenTarget& a, const TweenTarget& b) {
        return a.object_ == b.object_ && a.type_ == b.type_;
    }

  private:
    template <class T>
    static constexpr char kTypeTag = 0;  // one address per type keeps keys of different types apart

    const void* object_ = nullptr;
    const void* type_ = nullptr;
    Scene* scene_ = nullptr;
    NodeId node_;
};

// Sets a tween's options right after it is made; every setter ignores a tween that has ended.
class Tweener {
  public:
    Tweener(TweenManager& manager, TweenHandle handle) : manager_(&manager), handle_(handle) {}

    Tweener& SetEase(Ease ease);
    // `loops` plays in all (-1: without end, 0 counts as 1).
    Tweener& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Seconds (on the tween's clock) before the tween starts and reads its start value.
    Tweener& SetDelay(Seconds seconds);
    // true: advance on real time, ignoring the time scale.
    Tweener& SetUpdate(bool ignoreTimeScale);
    Tweener& SetTarget(TweenTarget target);
    // At the very end (not when killed without completing, not when the target died).
    Tweener& OnComplete(std::function<void()> callback);
    // At the end of every loop.
    Tweener& OnStepComplete(std::function<void()> callback);
    // After every advance that changed the value.
    Tweener& OnUpdate(std::function<void()> callback);

    TweenHandle Handle() const { return handle_; }
    operator TweenHandle() const { return handle_; }  // NOLINT: implicit, keeps chains short

  private:
    TweenManager* manager_;
    TweenHandle handle_;
};

class TweenManager {
  public:
    TweenManager() = default;
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Runs `callback` after `seconds` (each loop runs it again; SetLoops(-1) repeats it without
    // end). On game time unless `ignoreTimeScale`.
    Tweener DelayedCall(Seconds seconds, std::function<void()> callback,
                        bool ignoreTimeScale = false);

    // Value tweens from the getter's value at start to `end` over `duration` seconds. The
    // getter and setter must stay valid while the tween lives (give a target that bounds it).
    Tweener To(std::function<float()> get, std::function<void(float)> set, float end,
               Seconds duration, TweenTarget target = {});
    Tweener To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, Seconds duration,
               TweenTarget target = {});
    Tweener To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, Seconds duration,
               TweenTarget target = {});
    Tweener To(std::function<Color()> get, std::function<void(Color)> set, Color end,
               Seconds duration, TweenTarget target = {});

    // Node tweens, targeted at the node: local position, world position, local scale, local
    // rotation (Euler degrees).
    Tweener Move(Node& node, Vec3 end, Seconds duration);
    Tweener MoveWorld(Node& node, Vec3 end, Seconds duration);
    Tweener Scale(Node& node, Vec3 end, Seconds duration);
    Tweener Rotate(Node& node, Vec3 endEulerAngles, Seconds duration);

    // Advances every playing tween by the frame's delta of its clock.
    void Update(const Time& time);

    // Ends the tween. With `complete` it first takes its final value and runs its step and
    // completion callbacks. False if the handle was not active.
    bool Kill(TweenHandle handle, bool complete = false);
    // Kills every tween keyed by `target`, in creation order; returns how many. A null target
    // names no tween.
    int Kill(const TweenTarget& target, bool complete = false);
    // The targets of `target`'s running tweens were moved from outside (their parent refitted,
    // the value set again to keep where it stands on the screen): each carries on from the
    // value it now has to its own end, on its ease and its time, so it neither jumps back nor
    // lands late. Returns how many.
    int Rebase(const TweenTarget& target);
    void Pause(TweenHandle handle);
    void Play(TweenHandle handle);
    bool IsActive(TweenHandle handle) const;
    bool IsPlaying(TweenHandle handle) const;
    size_t ActiveCount() const { return active_; }
    // Seconds of real time until a live tween next needs an update: 0 while a value tween
    // animates, the time left for a waiting delayed call, infinity when nothing is scheduled
    // (game-time tweens wait for ever at time scale 0).
    double SecondsUntilNextStep(float timeScale) const;

  private:
    friend class Tweener;
    // The value side of a tween; a delayed call has none.
    struct Track {
        virtual ~Track() = default;
        virtual void Begin() = 0;             // reads the start value
        virtual void Apply(float eased) = 0;  // 0 = start, 1 = end, beyond for overshoot
        virtual void Snap(bool atEnd) = 0;    // exactly the end (or start) value
        // Reads the value again as the one at `eased` and starts the curve where it passes
        // through it on its way to the same end.
        virtual void Rebase(float eased) = 0;
    };
    template <class V>
    class ValueTrack;
    struct Tween {
        std::unique_ptr<Track> track;
        std::function<void()> onComplete, onStepComplete, onUpdate;
        TweenTarget target;
        double duration = 0, delay = 0;
        double elapsed = 0;  // into the delay until the tween starts, then into the current loop
        int loops = 1, completedLoops = 0;
        uint32_t generation = 1;
        Ease ease = kDefaultEase;
        LoopType loopType = LoopType::Restart;
        bool live = false, realTime = false, paused = false, started = false;
    };

    Tweener Create(std::unique_ptr<Track> track, Seconds duration, TweenTarget target);
    bool IsLive(TweenHandle handle) const;
    Tween* Find(TweenHandle handle);
    void Advance(TweenHandle handle, double delta);
    void Complete(uint32_t index);
    // Ends a tween: completed (end value and callbacks) or just freed.
    void End(uint32_t index, bool complete) { complete ? Complete(index) : Free(index); }
    void Free(uint32_t index);
    // Recycles freed slots once no callback of theirs can still be running.
    void Flush();

    std::deque<Tween> slots_;  // a deque: a running callback's slot never moves
    std::vector<uint32_t> freeSlots_, pendingFree_;
    std::vector<TweenHandle> order_;  // creation order; entries of ended tweens are stale
    size_t active_ = 0;
    int busy_ = 0;
    bool updating_ = false, closing_ = false;
};

}  // namespace engine
