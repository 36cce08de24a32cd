// A protected integer read as the game does it (store read, PBKDF2 1000 rounds, AES, Base64, no
// cache) and a statistics counter read and write through the live store component.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "TempDir.h"
#include "data/ConfigStatistic.h"
#include "data/PlayerPrefData.h"
#include "engine/Engine.h"
#include "engine/platform/headless/HeadlessAudio.h"
#include "engine/platform/headless/HeadlessHaptics.h"
#include "engine/platform/headless/HeadlessUrlOpener.h"
#include "engine/platform/headless/NullRenderer.h"

namespace {

// A headless engine over a fresh save folder, removed afterwards.
class BenchEngine {
  public:
    // The log can be handed to the renderer here because it is declared first, and members are
    // initialised in the order of their declaration.
    BenchEngine() : renderer_(log) {
        log.SetEchoToStderr(false);
        engine::EngineConfig config{dir_.path(), TESSERA_ASSETS_DIR, 1, std::nullopt};
        engine_ = std::make_unique<engine::Engine>(
            config, log,
            engine::EngineBackends{&renderer_, std::make_unique<engine::HeadlessAudio>(log),
                                   std::make_unique<engine::HeadlessHaptics>(),
                                   std::make_unique<engine::HeadlessUrlOpener>(log)});
    }
    // The engine was given a pointer to the renderer and references to the log, so it has to go
    // before them.
    ~BenchEngine() { engine_.reset(); }
    // A copy would need a second engine, and the existing one points at this object's own
    // renderer.
    BenchEngine(const BenchEngine&) = delete;
    BenchEngine& operator=(const BenchEngine&) = delete;

    // The reference is valid only as long as this object lives.
    engine::Engine& operator*() { return *engine_; }
    engine::Log log;

  private:
    // Declared before the engine, so the save folder is still there while the engine shuts down.
    engine::test::TempDir dir_{"bench"};
    engine::NullRenderer renderer_;
    std::unique_ptr<engine::Engine> engine_;
};

// One write before the loop gives the reads a value to find. The confidentiality flag is set ahead
// of that write, so the write and the timed reads work under the same setting.
void ProtectedIntRead(benchmark::State& state) {
    BenchEngine engine;
    tessera::PlayerPrefIntData day;
    day.key = "daily-last";
    day.confidentiality = true;
    day.SetValue(-1234567, (*engine).prefs, engine.log);
    for (auto _ : state) benchmark::DoNotOptimize(day.GetValue((*engine).prefs, engine.log));
}
BENCHMARK(ProtectedIntRead)->Unit(benchmark::kMicrosecond);

// The component is added before the loop because the static calls name no engine or store
// themselves. An iteration is one read followed by one write, and the count grows by one each
// time, so the value written always differs from the one just read.
void StatisticReadWrite(benchmark::State& state) {
    BenchEngine engine;
    (*engine).scene.CreateNode("stats").AddComponent<tessera::ConfigStatistic>();
    for (auto _ : state)
        tessera::ConfigStatistic::SetPlayCount(tessera::ConfigStatistic::PlayCount() + 1);
}
BENCHMARK(StatisticReadWrite)->Unit(benchmark::kMicrosecond);

void StatisticRead(benchmark::State& state) {
    BenchEngine engine;
    (*engine).scene.CreateNode("stats").AddComponent<tessera::ConfigStatistic>();
    // Stored once, untimed, so the loop measures reads alone.
    tessera::ConfigStatistic::SetHint(3);
    for (auto _ : state) benchmark::DoNotOptimize(tessera::ConfigStatistic::Hint());
}
BENCHMARK(StatisticRead)->Unit(benchmark::kMicrosecond);

}  // namespace
