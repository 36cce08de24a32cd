#pragma once
// Our own review service: it answers every request and launch after `latency` seconds of real
// time, failing each step when its setting says so, and logs the flow it would show. Results
// come from the tween step of a later frame; destroying the service drops those not yet given.
#include <cstdint>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/services/ReviewService.h"

namespace engine {

struct HouseReviewSettings {
    bool requestFails = false;
    bool launchFails = false;
    double latency = 0.25;  // seconds of real time a store round trip takes
};

class HouseReviewService final : public ReviewService {
  public:
    static constexpr const char* kRequestFailed = "RequestFailed";
    static constexpr const char* kLaunchFailed = "LaunchFailed";
    // A launch with a handle no request gave, or one already launched.
    static constexpr const char* kInvalidRequest = "InvalidRequest";

    // Borrowed references must outlive the service.
    HouseReviewService(TweenManager& tweens, const Time& time, Log& log,
                       HouseReviewSettings settings);
    ~HouseReviewService() override;
    HouseReviewService(const HouseReviewService&) = delete;
    HouseReviewService& operator=(const HouseReviewService&) = delete;

    void RequestReviewFlow(RequestCallback onDone) override;
    void LaunchReviewFlow(ReviewInfo info, LaunchCallback onDone) override;

    // Flows launched without error so far.
    int CompletedLaunches() const { return completed_; }

  private:
    TweenManager& tweens_;
    const Time& time_;
    Log& log_;
    HouseReviewSettings settings_;
    std::set<uint64_t> issued_;  // handles requested and not yet launched
    uint64_t nextId_ = 1;
    int completed_ = 0;
};

}  // namespace engine
