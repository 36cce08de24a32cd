/*
 * Turns moments of play into named events whose parameters come from ConfigStatistic, and hands
 * them to the engine's analytics sink. Each method that sends asks Sink() first and builds its
 * parameters only when there is a target, so without one no counter is read. Level start, win and
 * lose share one parameter builder, and the two rating events share another. The counters are read
 * at the call, so a caller must update them before logging if the event is to include the change.
 */
#include "services/AnalyticManager.h"

#include <cstdint>
#include <string>
#include <vector>

#include "data/ConfigStatistic.h"
#include "engine/Engine.h"

namespace tessera {

namespace {

using Parameters = std::vector<engine::AnalyticsParameter>;

// Borrowed from the engine, not owned. It is null while no instance lives, and since the logging
// methods are static and callable at any time, each sender has to test it.
engine::AnalyticsSink* Sink() {
    auto* self = AnalyticManager::Instance();
    return self ? &self->GetEngine().analytics : nullptr;
}

// Sends a number as decimal text: a count of 12 arrives as the string "12", not as an integer
// parameter.
engine::AnalyticsParameter Text(const char* name, int value) {
    return {name, std::to_string(value)};
}

// The eight counters of the level events; the score travels as an integer only when asked.
Parameters LevelParameters(bool scoreAsInteger) {
    Parameters parameters;
    parameters.reserve(8);
    parameters.push_back(Text(engine::analytics::kParameterLevel, ConfigStatistic::Level()));
    const int score = ConfigStatistic::Score();
    // Both branches use the same parameter name, so only the type differs: a score of 250 leaves
    // as the integer 250 at level start and as the text "250" on a win or a loss.
    if (scoreAsInteger)
        parameters.push_back({engine::analytics::kParameterScore, static_cast<int64_t>(score)});
    else
        parameters.push_back(Text(engine::analytics::kParameterScore, score));
    parameters.push_back(Text("Total_Player_Count", ConfigStatistic::PlayCount()));
    parameters.push_back(Text("Total_Lose_Count", ConfigStatistic::LoseCount()));
    parameters.push_back(Text("Total_Win_Count", ConfigStatistic::WinCount()));
    parameters.push_back(Text("Level_Lose_Count", ConfigStatistic::LoseLevelCount()));
    parameters.push_back(Text("Intersitial_Count", ConfigStatistic::AdsInstitialCount()));
    parameters.push_back(Text("Video_Complete_Count", ConfigStatistic::AdsVideoRewardCount()));
    return parameters;
}

// Drops the score and the video count of the level events and adds the two rating totals, which
// again makes eight entries, the number reserved.
Parameters RateParameters() {
    Parameters parameters;
    parameters.reserve(8);
    parameters.push_back(Text(engine::analytics::kParameterLevel, ConfigStatistic::Level()));
    parameters.push_back(Text("Total_Player_Count", ConfigStatistic::PlayCount()));
    parameters.push_back(Text("Total_Lose_Count", ConfigStatistic::LoseCount()));
    parameters.push_back(Text("Total_Win_Count", ConfigStatistic::WinCount()));
    parameters.push_back(Text("Level_Lose_Count", ConfigStatistic::LoseLevelCount()));
    parameters.push_back(Text("Intersitial_Count", ConfigStatistic::AdsInstitialCount()));
    parameters.push_back(Text("Total_Rate", ConfigStatistic::TotalRate()));
    parameters.push_back(Text("Total_Rate_Active", ConfigStatistic::TotalRateActive()));
    return parameters;
}

}  // namespace

void AnalyticManager::LogGameStart() {
    auto* sink = Sink();
    if (!sink) return;
    sink->SetUserProperty("Android", "User");
    sink->LogEvent(engine::analytics::kEventAppOpen,
                   {Text("Game_Start", ConfigStatistic::Level())});
}

void AnalyticManager::LogLevelStart() {
    if (auto* sink = Sink())
        sink->LogEvent(engine::analytics::kEventLevelStart, LevelParameters(true));
}

void AnalyticManager::LogWin() {
    if (auto* sink = Sink())
        sink->LogEvent(engine::analytics::kEventLevelUp, LevelParameters(false));
}

void AnalyticManager::LogLose() {
    if (auto* sink = Sink())
        sink->LogEvent(engine::analytics::kEventLevelEnd, LevelParameters(false));
}

void AnalyticManager::LogRate() {
    if (auto* sink = Sink()) sink->LogEvent("Event_Rate", RateParameters());
}

// Carries the same parameters as LogRate, so only the event name tells a completed review flow
// from an opened store link.
void AnalyticManager::LogRequestSuccess() {
    if (auto* sink = Sink()) sink->LogEvent("Event_Request_Success", RateParameters());
}

void AnalyticManager::LogRateError(const std::string&) {}
void AnalyticManager::LogAdsInstitials() {}
void AnalyticManager::LogAdsVideoReward() {}

}  // namespace tessera
