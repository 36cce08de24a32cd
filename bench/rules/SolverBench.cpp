#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "rules/BoardData.h"
#include "rules/WinnableDeal.h"

using namespace tessera;

namespace {

std::optional<BoardData> ShippedLayout(int number) {
    std::ifstream file(std::string(TESSERA_ASSETS_DIR) + "/LevelConfigs/" + std::to_string(number) +
                       ".json");
    std::stringstream text;
    text << file.rdbuf();
    return BoardData::Parse(text.str());
}

// A level dealt until a draw is proved winnable, as the game deals it with the switch on: one
// iteration is one level start, each with a fresh seed. Shipped layouts of 30, 90, 150, 210, 249
// and 285 tiles (the largest) with their catalogue's picture counts.
void SolverProvesADeal(benchmark::State& state) {
    const int number = static_cast<int>(state.range(0));
    const int difficulty = static_cast<int>(state.range(1));
    const std::optional<BoardData> layout = ShippedLayout(number);
    if (!layout) {
        state.SkipWithError("layout missing");
        return;
    }
    uint64_t seed = 1;
    int64_t proved = 0, draws = 0, nodes = 0;
    for (auto _ : state) {
        engine::Random random(seed++);
        WinnableDeal deal(*layout, difficulty, 7, random);
        deal.Run(INT64_MAX);
        proved += deal.Proved();
        draws += deal.Draws();
        nodes += deal.Nodes();
    }
    const double levels = static_cast<double>(state.iterations());
    state.counters["tiles"] = layout->TileCount();
    state.counters["proved"] = static_cast<double>(proved) / levels;
    state.counters["draws"] = static_cast<double>(draws) / levels;
    state.counters["nodes"] = static_cast<double>(nodes) / levels;
}
BENCHMARK(SolverProvesADeal)
    ->Args({9, 4})
    ->Args({42, 9})
    ->Args({112, 15})
    ->Args({178, 18})
    ->Args({306, 20})
    ->Args({858, 20})
    ->Unit(benchmark::kMillisecond);

}  // namespace
