#pragma once
// The app store's in-app review flow: request a flow, then launch it with the handle the request
// gave. Each step reports once, on a later frame (never inside the call), with success or an
// error name. The store decides whether a dialog really appears; a launch without error counts
// as completed.
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

// A flow obtained by a successful request; good for one launch.
struct ReviewInfo {
    uint64_t id = 0;  // 0: no flow
};

class ReviewService {
  public:
    // `error` is empty on success, else the error's name.
    using RequestCallback =
        std::function<void(bool success, const std::string& error, ReviewInfo info)>;
    using LaunchCallback = std::function<void(bool success, const std::string& error)>;

    virtual ~ReviewService() = default;
    virtual void RequestReviewFlow(RequestCallback onDone) = 0;
    virtual void LaunchReviewFlow(ReviewInfo info, LaunchCallback onDone) = 0;
};

}  // namespace engine
