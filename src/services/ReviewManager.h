#pragma once
// Asking the player to rate the game: the active way opens the game's store page through the
// engine's URL opener, the passive way runs the store's in-app review flow over the engine's
// review service. The rated flag lives under "key-rate-".
#include <optional>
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

    // The store's app-details deep link for this game ("market://details?id=" + package id),
    // or the game's web page where no store app takes such links.
    std::string StoreLink() const;

  protected:
    void Start() override;

  private:
    engine::Routine ReviewFlow();

    engine::ReviewService* _reviewManager = nullptr;  // the engine's, borrowed
    std::optional<engine::ReviewInfo> _playReviewInfo;
};

}  // namespace tessera
