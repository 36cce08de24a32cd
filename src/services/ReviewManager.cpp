/*
 * Leads the player to a rating in two ways: RateActive opens the store link at once, and
 * RatePassive starts a routine that requests a review from the engine's service and then launches
 * it. Both update the ConfigStatistic totals before logging, because the analytics events read
 * those totals. RequestRateSuccess is the gate of the passive way, while the stored rated flag
 * belongs to the active one.
 */
#include "services/ReviewManager.h"

#include <memory>
#include <string>

#include "data/ConfigStatistic.h"
#include "engine/Engine.h"
#include "services/AnalyticManager.h"

namespace tessera {

namespace {

constexpr double kFirstPlayReviewSeconds = 240;

}  // namespace

void ReviewManager::Start() {
    _reviewManager = &GetEngine().reviews;
}

bool ReviewManager::isRate() {
    auto* self = Instance();
    // A key that was never written reads 0 and so counts as not rated.
    return self && self->GetEngine().prefs.GetInt(KEY_RATE, 0) > 0;
}

void ReviewManager::SetIsRate(bool value) {
    if (auto* self = Instance()) self->GetEngine().prefs.SetInt(KEY_RATE, value ? 1 : 0);
}

std::string ReviewManager::StoreLink() const {
    const auto& settings = GetEngine().adSettings;
    // A desktop has no store app: the game's web page takes the player to it.
    if (!GetEngine().urls->OpensStoreLinks()) return settings.webPageUrl;
    return "market://details?id=" + settings.packageName;
}

void ReviewManager::RateActive() {
    auto* self = Instance();
    if (!self) return;
    // A link the system refused never reached the store, so it is not a rating: the rate
    // popup may be offered again.
    if (!self->GetEngine().urls->Open(self->StoreLink())) return;
    // Both totals rise before LogRate, whose parameters are read from them; logged first, the
    // event would lack this rating.
    ConfigStatistic::SetTotalRate(ConfigStatistic::Sum(ConfigStatistic::TotalRate(), 1));
    ConfigStatistic::SetTotalRateActive(
        ConfigStatistic::Sum(ConfigStatistic::TotalRateActive(), 1));
    AnalyticManager::LogRate();
    SetIsRate(true);
}

void ReviewManager::RatePassive() {
    auto* self = Instance();
    if (!self) return;
    // In the first play a call at 100 s of game time returns and one at 240 s goes on; from a play
    // count of 2 the time no longer matters.
    const bool firstPlayTooSoon = ConfigStatistic::PlayCount() <= 1 &&
                                  self->GetEngine().time.time() < kFirstPlayReviewSeconds;
    // RequestRateSuccess rises only at the end of a completed flow, so a failed request or launch
    // leaves the way open for another try.
    if (firstPlayTooSoon || ConfigStatistic::RequestRateSuccess() > 0) return;
    self->CallReviewAndroid();
}

void ReviewManager::CallReviewAndroid() {
    GetEngine().routines.Start(ReviewFlow(), *this);
}

engine::Routine ReviewManager::ReviewFlow() {
    // Covers a call that comes before Start has fetched the service.
    if (!_reviewManager) _reviewManager = &GetEngine().reviews;
    // The answers land in shared state: the service may answer after this routine has gone
    // with its node.
    struct Answer {
        // The callback sets this on failure too, so the frame-by-frame wait below ends either way
        // and the success flag is tested afterwards.
        bool done = false;
        bool success = false;
        std::string error;
        engine::ReviewInfo info;
    };
    auto request = std::make_shared<Answer>();
    _reviewManager->RequestReviewFlow(
        [request](bool success, const std::string& error, engine::ReviewInfo info) {
            *request = {true, success, error, info};
        });
    while (!request->done) co_await engine::WaitFrame{};
    if (!request->success) {
        GetEngine().log.Info("Review flow request failed: " + request->error);
        AnalyticManager::LogRateError(request->error);
        co_return;
    }
    // Kept in a member so the info outlives the suspensions up to the end of the launch.
    _playReviewInfo = request->info;
    co_await engine::WaitFrame{};

    // A fresh Answer is needed: the request's one is already done and would end the second wait at
    // once.
    auto launch = std::make_shared<Answer>();
    _reviewManager->LaunchReviewFlow(*_playReviewInfo,
                                     [launch](bool success, const std::string& error) {
                                         launch->success = success;
                                         launch->error = error;
                                         launch->done = true;
                                     });
    while (!launch->done) co_await engine::WaitFrame{};
    // Dropped before the result is tested, so after success and failure alike the next flow works
    // with newly requested info.
    _playReviewInfo.reset();
    if (!launch->success) {
        GetEngine().log.Info("Review flow launch failed: " + launch->error);
        AnalyticManager::LogRateError(launch->error);
        co_return;
    }
    // Counts as a rating but touches neither TotalRateActive nor the rated flag, so isRate() is
    // unchanged by a completed in-app flow.
    ConfigStatistic::SetTotalRate(ConfigStatistic::Sum(ConfigStatistic::TotalRate(), 1));
    ConfigStatistic::SetRequestRateSuccess(
        ConfigStatistic::Sum(ConfigStatistic::RequestRateSuccess(), 1));
    AnalyticManager::LogRequestSuccess();
    co_await engine::WaitFrame{};
}

}  // namespace tessera
