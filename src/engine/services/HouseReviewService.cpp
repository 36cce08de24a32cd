/*
 * Plays the two-step review flow on timers: a request gives out a numbered handle, and a launch
 * must bring it back. issued_ joins the steps, holding a handle from its request's answer until a
 * launch's answer. Both answers are tweens targeted at the service, so its destructor can drop
 * those waiting before their captured this goes stale.
 */
#include "engine/services/HouseReviewService.h"

#include "engine/services/LaterFrame.h"

namespace engine {

HouseReviewService::HouseReviewService(TweenManager& tweens, const Time& time, Log& log,
                                       HouseReviewSettings settings)
    : tweens_(tweens), time_(time), log_(log), settings_(settings) {}

HouseReviewService::~HouseReviewService() {
    tweens_.Kill(TweenTarget::Object(this));
}

void HouseReviewService::RequestReviewFlow(RequestCallback onDone) {
    CallOnLaterFrame(tweens_, time_, settings_.latency, TweenTarget::Object(this),
                     [this, onDone = std::move(onDone)] {
                         if (settings_.requestFails) {
                             if (onDone) onDone(false, kRequestFailed, ReviewInfo{});
                             return;
                         }
                         // Numbers run 1, 2, 3; a failed request uses none up.
                         const ReviewInfo info{nextId_++};
                         issued_.insert(info.id);
                         if (onDone) onDone(true, "", info);
                     });
}

void HouseReviewService::LaunchReviewFlow(ReviewInfo info, LaunchCallback onDone) {
    CallOnLaterFrame(tweens_, time_, settings_.latency, TweenTarget::Object(this),
                     [this, info, onDone = std::move(onDone)] {
                         // A handle is spent by its launch whatever the outcome, as in the store.
                         const bool known = issued_.erase(info.id) > 0;
                         // An unknown handle outranks launchFails. Launching handle 1 twice gives
                         // kInvalidRequest the second time, as the first erase removed it.
                         const char* error = !known                  ? kInvalidRequest
                                             : settings_.launchFails ? kLaunchFailed
                                                                     : nullptr;
                         if (error) {
                             if (onDone) onDone(false, error);
                             return;
                         }
                         // Counted before the callback, which may read CompletedLaunches.
                         ++completed_;
                         log_.Info("Review: in-app review flow shown");
                         if (onDone) onDone(true, "");
                     });
}

}  // namespace engine
