#include "services/ReviewManager.h"

#include <memory>
#include <string>
#include <utility>

#include "data/ConfigStatistic.h"
#include "engine/Engine.h"
#include "services/AnalyticManager.h"

namespace tessera {

namespace {

constexpr double kFirstPlayReviewSeconds = 240;

}  // namespace

void ReviewManager::SetReviewService(std::unique_ptr<engine::ReviewService> service) {
    _reviewManager = std::move(service);
}

void ReviewManager::Start() {
    if (!_reviewManager) GetEngine().log.Warning("No review service: in-app review is off");
}

bool ReviewManager::isRate() {
    auto* self = Instance();
    return self && self->GetEngine().prefs.GetInt(KEY_RATE, 0) > 0;
}

void ReviewManager::SetIsRate(bool value) {
    if (auto* self = Instance()) self->GetEngine().prefs.SetInt(KEY_RATE, value ? 1 : 0);
}

std::string ReviewManager::StoreLink() const {
    return "market://details?id=" + packageName;
}

void ReviewManager::RateActive() {
    auto* self = Instance();
    if (!self) return;
    // Nothing here can open the store page, so the press is not counted as a rating and the
    // rate popup may be offered again.
    self->GetEngine().log.Warning("No store to open " + self->StoreLink());
}

void ReviewManager::RatePassive() {
    auto* self = Instance();
    if (!self) return;
    const bool firstPlayTooSoon = ConfigStatistic::PlayCount() <= 1 &&
                                  self->GetEngine().time.time() < kFirstPlayReviewSeconds;
    if (firstPlayTooSoon || ConfigStatistic::RequestRateSuccess() > 0) return;
    self->CallReviewAndroid();
}

void ReviewManager::CallReviewAndroid() {
    GetEngine().routines.Start(ReviewFlow(), *this);
}

engine::Routine ReviewManager::ReviewFlow() {
    auto& log = GetEngine().log;
    if (!_reviewManager) {
        log.Warning("No review service: review flow skipped");
        AnalyticManager::LogRateError("ServiceUnavailable");
        co_return;
    }
    // The answers land in shared state, so a late callback after this routine has gone with
    // its node writes nowhere harmful.
    struct Answer {
        bool done = false;
        std::unique_ptr<engine::ReviewFlowInfo> info;
        std::string error;
    };
    auto request = std::make_shared<Answer>();
    _reviewManager->RequestReviewFlow(
        [request](std::unique_ptr<engine::ReviewFlowInfo> info, const std::string& error) {
            request->info = std::move(info);
            request->error = error;
            request->done = true;
        });
    while (!request->done) co_await engine::WaitFrame{};
    if (!request->error.empty() || !request->info) {
        log.Info("Review flow request failed: " + request->error);
        AnalyticManager::LogRateError(request->error);
        co_return;
    }
    _playReviewInfo = std::move(request->info);
    co_await engine::WaitFrame{};

    auto launch = std::make_shared<Answer>();
    _reviewManager->LaunchReviewFlow(*_playReviewInfo, [launch](const std::string& error) {
        launch->error = error;
        launch->done = true;
    });
    while (!launch->done) co_await engine::WaitFrame{};
    _playReviewInfo.reset();
    if (!launch->error.empty()) {
        log.Info("Review flow launch failed: " + launch->error);
        AnalyticManager::LogRateError(launch->error);
        co_return;
    }
    ConfigStatistic::SetTotalRate(ConfigStatistic::TotalRate() + 1);
    ConfigStatistic::SetRequestRateSuccess(ConfigStatistic::RequestRateSuccess() + 1);
    AnalyticManager::LogRequestSuccess();
    co_await engine::WaitFrame{};
}

}  // namespace tessera
