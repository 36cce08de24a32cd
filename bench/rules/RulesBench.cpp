#include <benchmark/benchmark.h>

#include <cstdint>

#include "StackedLayout.h"
#include "rules/Bot.h"
#include "rules/LevelModel.h"

using namespace tessera;
using tessera::bench::Stacked;

namespace {

// A refresh on a stacked board: the board tiles exchange places in random pairs and the whole
// cover graph (who covers whom) is built again and published. A stack this deep holds about 30
// covers a tile; picks and undos only update the counts.
void RulesRefreshCovering(benchmark::State& state) {
    // A board needs whole triples: 100 and 1,000 become 102 and 1,002.
    const int tiles = (static_cast<int>(state.range(0)) + 2) / 3 * 3;
    BoardModel board;
    engine::Random random(1);
    if (!board.Build(Stacked(tiles, 8, 10), 20, random)) state.SkipWithError("layout refused");
    for (auto _ : state) {
        board.SwapTiles(random);
        board.UpdateLockTiles();
        benchmark::DoNotOptimize(board.IsLock(0));
    }
    state.SetItemsProcessed(state.iterations() * tiles);
}
BENCHMARK(RulesRefreshCovering)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Whole levels of 150 tiles over 12 pictures: a fresh deal, then the bot plays it out.
void BotLevelsPlayed(benchmark::State& state) {
    const BoardData layout = Stacked(150, 7, 6);
    LevelModel level;
    uint64_t seed = 1;
    int64_t wins = 0;
    for (auto _ : state) {
        engine::Random deal(seed);
        if (!level.Load(layout, 12, deal)) state.SkipWithError("layout refused");
        Bot bot(~seed++);
        wins += bot.Play(level) == LevelResult::Won;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["winRate"] =
        benchmark::Counter(static_cast<double>(wins) / static_cast<double>(state.iterations()));
}
BENCHMARK(BotLevelsPlayed)->Unit(benchmark::kMicrosecond);

}  // namespace
