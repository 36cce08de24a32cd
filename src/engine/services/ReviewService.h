#pragma once
// The app store's in-app review service. Both steps are asynchronous: their callbacks arrive on
// the main thread from the frame loop, never inside the call. An error is named by text; an
// empty name means no error. Whether the store actually shows its dialog is its own decision.
#include <functional>
#include <memory>
#include <string>

namespace engine {

// A granted review flow, valid for one launch.
class ReviewFlowInfo {
  public:
    virtual ~ReviewFlowInfo() = default;
};

class ReviewService {
  public:
    virtual ~ReviewService() = default;
    virtual void RequestReviewFlow(
        std::function<void(std::unique_ptr<ReviewFlowInfo> info, const std::string& error)>
            onDone) = 0;
    virtual void LaunchReviewFlow(const ReviewFlowInfo& info,
                                  std::function<void(const std::string& error)> onDone) = 0;
};

}  // namespace engine
