#pragma once
// How the platform services hand results back: from the engine's tween step, after `seconds` of
// real time (so a paused game still gets them) and never in the frame that asked, so a result
// never arrives inside the call that caused it nor before the caller's frame is over. The call
// is keyed by `target`: killing the target's tweens drops it unrun.
#include <functional>
#include <utility>

#include "engine/core/Time.h"
#include "engine/core/Tween.h"

namespace engine {

// `tweens` and `time` must outlive the call.
inline TweenHandle CallOnLaterFrame(TweenManager& tweens, const Time& time, double seconds,
                                    TweenTarget target, std::function<void()> callback) {
    const long askedIn = time.frameCount();
    auto run = [&tweens, &time, askedIn, target, callback = std::move(callback)]() mutable {
        if (time.frameCount() != askedIn) return callback();
        // Made inside the tween step, this one is first advanced in the next frame's step.
        tweens.DelayedCall(0, std::move(callback), true).SetTarget(target);
    };
    return tweens.DelayedCall(seconds, std::move(run), true).SetTarget(target);
}

}  // namespace engine
