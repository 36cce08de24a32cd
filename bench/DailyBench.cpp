// What opening the daily calendar and a typed player value lookup cost: both read protected
// values from the store afresh (PBKDF2 1000 rounds, AES, Base64 per value, no cache).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "TempDir.h"
#include "data/DailyRewardManager.h"
#include "data/PlayerDataManager.h"
#include "engine/Engine.h"
#include "engine/platform/headless/HeadlessAudio.h"
#include "engine/platform/headless/HeadlessHaptics.h"
#include "engine/platform/headless/HeadlessUrlOpener.h"
#include "engine/platform/headless/NullRenderer.h"

namespace {

// A headless engine over a fresh save folder with the calendar and the player values loaded.
class DailyBenchGame {
  public:
    DailyBenchGame() : renderer_(log) {
        log.SetEchoToStderr(false);
        engine::EngineConfig config;
        config.saveDir = dir_.path();
        config.assetsDir = TESSERA_ASSETS_DIR;
        config.now = "2026-06-10T12:00:00+02:00";
        engine::EngineBackends backends;
        backends.renderer = &renderer_;
        backends.audio = std::make_unique<engine::HeadlessAudio>(log);
        backends.haptics = std::make_unique<engine::HeadlessHaptics>();
        backends.urls = std::make_unique<engine::HeadlessUrlOpener>(log);
        engine_ = std::make_unique<engine::Engine>(config, log, std::move(backends));
        auto& daily =
            engine_->scene.CreateNode("daily").AddComponent<tessera::DailyRewardManager>();
        engine_->routines.Start(daily.LoadData(), daily);
        engine_->scene.CreateNode("data").AddComponent<tessera::PlayerDataManager>();
        for (int i = 0; i < 3; ++i) {
            engine_->BeginFrame(1.0 / 60.0);
            engine_->RunFrame(false);
        }
    }
    ~DailyBenchGame() { engine_.reset(); }
    DailyBenchGame(const DailyBenchGame&) = delete;
    DailyBenchGame& operator=(const DailyBenchGame&) = delete;

    engine::Log log;

  private:
    engine::test::TempDir dir_{"bench"};
    engine::NullRenderer renderer_;
    std::unique_ptr<engine::Engine> engine_;
};

// One calendar refresh: today's cell (two protected reads) and the 28 cells' data.
void DailyCalendarRefresh(benchmark::State& state) {
    DailyBenchGame game;
    tessera::DailyRewardManager::GetReward({});
    for (auto _ : state) {
        bool collected = false;
        benchmark::DoNotOptimize(tessera::DailyRewardManager::GetTodayDay(collected));
        for (int i = 0; i < 28; ++i)
            benchmark::DoNotOptimize(tessera::DailyRewardManager::GetDailyData(i));
    }
}
BENCHMARK(DailyCalendarRefresh)->Unit(benchmark::kMicrosecond);

void PlayerValueLookup(benchmark::State& state) {
    DailyBenchGame game;
    auto* manager = tessera::PlayerDataManager::Instance();
    tessera::PlayerData& entry = *manager->dict.at("bestStreak");
    entry.IntValue = 12;
    entry.Save(manager->GetEngine().prefs, game.log);
    int32_t value = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(tessera::PlayerDataManager::TryGetIntValue("bestStreak", value));
}
BENCHMARK(PlayerValueLookup)->Unit(benchmark::kMicrosecond);

}  // namespace
