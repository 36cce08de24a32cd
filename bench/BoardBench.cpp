#include <benchmark/benchmark.h>

#include <memory>

#include "GameFixture.h"
#include "board/GameObjectManager.h"
#include "board/LevelManager.h"
#include "core/GameManager.h"
#include "data/ConfigStatistic.h"
#include "rules/StackedLayout.h"
#include "scene/GameScene.h"

using namespace tessera;
using tessera::bench::Stacked;

namespace {

// The real game loaded to its main menu, shared by the benchmarks of its board.
struct Game {
    tessera::testing::HeadlessEngine engine;
    std::unique_ptr<GameScene> scene = std::make_unique<GameScene>(*engine);
    Game() {
        for (int i = 0; i < 600 && GameManager::State() != GameState::MainMenu; ++i) engine.Step();
    }
    static Game& Get() {
        static Game game;
        return game;
    }
    // Builds `layout` on the game's board (tiles from the pool, pictures dealt).
    static bool Build(const std::string& stored, int difficulty) {
        const std::optional<BoardData> data = BoardData::Parse(stored);
        if (!data) return false;
        GameObjectManager::ResetObjects();
        GameObjectManager::Instance()->CreateBoards(*data, difficulty);
        return LevelManager::Instance()->Tiles().size() == static_cast<size_t>(data->TileCount());
    }
};

// The game's covering after a pick on a stacked board: a board tile goes into the tray (the
// rules update the covers under it) and back, each time published and shown on the tiles.
void GameCoveringAfterPick(benchmark::State& state) {
    const int tiles = (static_cast<int>(state.range(0)) + 2) / 3 * 3;
    Game::Get();
    if (!Game::Build(Stacked(tiles, 8, 10).Write(), 20)) state.SkipWithError("board not built");
    LevelManager& levels = *LevelManager::Instance();
    LevelModel& rules = levels.Rules();
    const int top = rules.Board().BoardList().back();
    for (auto _ : state) {
        rules.PickTile(top, true);
        levels.UpdateLockTiles();
        rules.Undo();
        levels.UpdateLockTiles();
        benchmark::DoNotOptimize(rules.Board().IsLock(0));
    }
    state.SetItemsProcessed(state.iterations() * tiles);
}
BENCHMARK(GameCoveringAfterPick)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A whole board build of the largest shipped layout: tiles back to the pool, new tiles placed
// and dealt, the size announced, the covering computed.
void GameBuildLargestLayout(benchmark::State& state) {
    Game& game = Game::Get();
    std::string largest;
    size_t most = 0;
    for (int n = 1; n <= LevelManager::Instance()->maxCurrentLevel; ++n) {
        const auto text = game.engine->resources.LoadText("LevelConfigs/" + std::to_string(n));
        if (!text) continue;
        const auto layout = BoardData::Parse(*text);
        if (layout && static_cast<size_t>(layout->TileCount()) > most) {
            most = static_cast<size_t>(layout->TileCount());
            largest = *text;
        }
    }
    for (auto _ : state) {
        if (!Game::Build(largest, 20)) state.SkipWithError("board not built");
        LevelManager::Instance()->UpdateLockTiles();
    }
    state.counters["tiles"] = static_cast<double>(most);
}
BENCHMARK(GameBuildLargestLayout)->Unit(benchmark::kMicrosecond);

// One frame of the game while a level of about 200 tiles is in play and nothing moves: the
// components, the screens' upkeep and the timer, without drawing.
void GameFrameInPlay(benchmark::State& state) {
    Game& game = Game::Get();
    ConfigStatistic::SetLevel(300);
    GameManager::InitLevel();
    for (int i = 0; i < 600 && GameManager::State() != GameState::Play; ++i) game.engine.Step();
    if (GameManager::State() != GameState::Play) state.SkipWithError("the level did not start");
    for (auto _ : state) game.engine.Step();
    state.counters["tiles"] = static_cast<double>(LevelManager::Instance()->Tiles().size());
    state.counters["nodes"] = static_cast<double>(game.engine->scene.NodeCount());
}
BENCHMARK(GameFrameInPlay)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
