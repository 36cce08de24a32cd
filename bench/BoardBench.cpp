#include <benchmark/benchmark.h>

#include "board/model/Bot.h"
#include "board/model/LevelModel.h"

using namespace tessera;

namespace {

// Boards alternating between half-tile and whole-tile grids, `columns` x `rows` each, stacked
// until `tiles` positions are placed.
BoardLayout Stacked(int tiles, int columns, int rows) {
    BoardLayout layout;
    for (int k = 0; layout.TileCount() < tiles; ++k) {
        const int half = k % 2 == 0 ? 50 : 0;
        BoardLayout::Board board{{0, 0, -10 * k}, {}};
        const int cols = columns - (k % 2), rowCount = rows - (k % 2);
        for (int y = 0;
             y < rowCount && layout.TileCount() + static_cast<int>(board.tiles.size()) < tiles; ++y)
            for (int x = 0;
                 x < cols && layout.TileCount() + static_cast<int>(board.tiles.size()) < tiles; ++x)
                board.tiles.push_back(
                    {(x - cols / 2) * 100 + half, (y - rowCount / 2) * 100 + half, 0});
        layout.boards.push_back(std::move(board));
    }
    return layout;
}

void BlockingRecomputation(benchmark::State& state) {
    // A board needs whole triples: 100 and 1,000 become 102 and 1,002.
    const int tiles = (static_cast<int>(state.range(0)) + 2) / 3 * 3;
    BoardModel board;
    engine::Random random(1);
    if (!board.Build(Stacked(tiles, 8, 10), 20, random)) state.SkipWithError("layout refused");
    for (auto _ : state) {
        board.UpdateLockTiles();
        benchmark::DoNotOptimize(board.IsLock(0));
    }
    state.SetItemsProcessed(state.iterations() * tiles);
}
BENCHMARK(BlockingRecomputation)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Whole levels of 150 tiles over 12 pictures: a fresh deal, then the bot plays it out.
void BotLevelsPlayed(benchmark::State& state) {
    const BoardLayout layout = Stacked(150, 7, 6);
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

BENCHMARK_MAIN();
