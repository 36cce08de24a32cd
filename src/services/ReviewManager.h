#pragma once
// Asking the player to rate the game: the active way opens the game's store page, the passive
// way runs the store's in-app review flow through an engine::ReviewService plugged in before the
// first frame. Without a page opener or a service each way ends with a log line and counts
// nothing. The rated flag lives under "key-rate-".
#include <memory>
#include <string>

#include "core/BaseSingleton.h"
#include "engine/core/Routine.h"
#include "engine/services/ReviewService.h"

namespace tessera {

class ReviewManager : public BaseSingleton<ReviewManager> {
  public:
    static inline const std::string KEY_RATE = "key-rate-";

    // Whether a rate button sent the player to the store; false while no instance lives.
    static bool isRate();
    static void SetIsRate(bool value);
    static void RateActive();
    // Runs the review flow from the second play on (or after 240 s of game time in the first)
    // until one flow has completed.
    static void RatePassive();
    void CallReviewAndroid();

    // The store's app-details deep link for this game.
    std::string StoreLink() const;
    std::string packageName = "game.tessera";

    // Takes the review service; only before the first frame, when the client is set up.
    void SetReviewService(std::unique_ptr<engine::ReviewService> service);

  protected:
    void Start() override;

  private:
    engine::Routine ReviewFlow();

    std::unique_ptr<engine::ReviewService> _reviewManager;
    std::unique_ptr<engine::ReviewFlowInfo> _playReviewInfo;
};

}  // namespace tessera
