// Frames of the real game drawn for real: SDL's software renderer into an offscreen window, at
// a phone's 540x960 and 1080x1920. Each iteration is one whole frame (input, components,
// routines, tweens, drawing, presenting) on one of the largest shipped levels.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "TempDir.h"
#include "board/CoverGlow.h"
#include "board/LevelManager.h"
#include "board/Tile.h"
#include "board/TileContrast.h"
#include "core/GameManager.h"
#include "data/ConfigStatistic.h"
#include "data/GameOptions.h"
#include "data/ThemeManager.h"
#include "engine/Engine.h"
#include "engine/platform/headless/HeadlessAudio.h"
#include "engine/platform/headless/HeadlessHaptics.h"
#include "engine/platform/headless/HeadlessUrlOpener.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "scene/GameCamera.h"
#include "scene/GameScene.h"

using namespace tessera;

namespace {

// One of the largest shipped levels: 156 tiles (boards are sized so that every
// tile shows at least 120 px on a 1080x1920 screen, which no 250-tile board does).
constexpr int kLevel = 511;

class RenderedGame {
  public:
    RenderedGame(int width, int height) {
        log_.SetEchoToStderr(false);
        setenv("XDG_RUNTIME_DIR", dir_.path().c_str(), 0);
        platform_ = engine::SdlPlatform::Create({"Bench", width, height, true}, log_);
        if (!platform_) return;
        engine::EngineConfig config{dir_.path(), TESSERA_ASSETS_DIR, 1,
                                    "2026-06-01T12:00:00+00:00"};
        config.screenDpi = static_cast<float>(width) / (68 / 25.4f);  // a phone's, 68 mm across
        engine_ = std::make_unique<engine::Engine>(
            config, log_,
            engine::EngineBackends{&platform_->GetRenderer(),
                                   std::make_unique<engine::HeadlessAudio>(log_),
                                   std::make_unique<engine::HeadlessHaptics>(),
                                   std::make_unique<engine::HeadlessUrlOpener>(log_)});
        scene_ = std::make_unique<GameScene>(*engine_);
        for (int i = 0; i < 900 && GameManager::State() != GameState::MainMenu; ++i) Step(false);
        ConfigStatistic::SetLevel(kLevel);
        GameManager::InitLevel();
        for (int i = 0; i < 900 && GameManager::State() != GameState::Play; ++i) Step(false);
        // Past the level's entrance and the first growth of every list.
        for (int i = 0; i < 120; ++i) Step(true);
    }
    ~RenderedGame() {
        scene_.reset();
        engine_.reset();
        platform_.reset();
    }

    bool Playing() const { return engine_ && GameManager::State() == GameState::Play; }
    void Step(bool draw = true) {
        engine_->BeginFrame(1.0 / 60.0);
        if (key_) engine_->input.PressKey(*key_);
        key_.reset();
        engine_->RunFrame(draw);
    }
    // A key pressed in the next frame.
    void PressKey(engine::Key key) { key_ = key; }
    engine::Engine& Engine() { return *engine_; }
    // The share of the screen the last frame drew again.
    double RedrawnShare() const {
        auto& renderer = static_cast<engine::SdlRenderer&>(platform_->GetRenderer());
        const engine::Vec2 size = renderer.OutputSize();
        return static_cast<double>(renderer.LastFramePixels()) / (size.x * size.y);
    }

    // `count` free board tiles fly down to the tray's row and back, for good.
    void FlyTiles(int count) {
        int flying = 0;
        for (Tile* tile : LevelManager::Instance()->Tiles()) {
            if (flying == count) break;
            if (tile->isLock()) continue;
            const engine::Vec3 from = tile->Tf->localPosition;
            engine_->tweens.Move(*tile->Tf, {from.x * 0.3f, from.y - 7, from.z}, 0.4)
                .SetLoops(-1, engine::LoopType::Yoyo);
            ++flying;
        }
    }

    // Picks free tiles, never a third of a picture, until the tray holds `count`.
    void FillTray(int count) {
        std::map<int, int> inTray;
        for (int picked = 0; picked < count; ++picked) {
            for (Tile* tile : LevelManager::Instance()->Tiles())
                if (!tile->isLock() && inTray[tile->ID()] < 2) {
                    ++inTray[tile->ID()];
                    LevelManager::PickTile(tile, false);
                    break;
                }
            for (int i = 0; i < 30; ++i) Step(false);
        }
    }
    // Three board tiles of one picture, picked together as quick taps would: free ones where a
    // picture has three free, else covered ones taken as the hint takes them, so the pops go on
    // for as long as the board lasts.
    void PickTriple() {
        std::map<int, std::vector<Tile*>> free, all;
        for (Tile* tile : LevelManager::Instance()->Tiles()) {
            if (!tile->isLock()) free[tile->ID()].push_back(tile);
            all[tile->ID()].push_back(tile);
        }
        for (auto* byPicture : {&free, &all})
            for (auto& [id, tiles] : *byPicture)
                if (tiles.size() >= 3) {
                    for (size_t i = 0; i < 3; ++i)
                        LevelManager::PickTile(tiles[i], byPicture == &all);
                    return;
                }
    }
    // A covered board tile, or null.
    Tile* CoveredTile() const {
        for (Tile* tile : LevelManager::Instance()->Tiles())
            if (tile->isLock()) return tile;
        return nullptr;
    }
    CoverGlow* Glow() {
        std::vector<CoverGlow*> found;
        for (engine::Node* root : engine_->scene.Roots()) root->GetComponentsInChildren(found);
        return found.empty() ? nullptr : found.front();
    }

  private:
    engine::test::TempDir dir_{"bench"};
    engine::Log log_;
    std::unique_ptr<engine::SdlPlatform> platform_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<GameScene> scene_;
    std::optional<engine::Key> key_;
};

// Runs frames, calling `perFrame(frameIndex)` before each; reports the heap allocations a frame
// and the slowest frame (wall time, ms).
template <class PerFrame>
void RunFrames(benchmark::State& state, PerFrame perFrame) {
    RenderedGame game(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!game.Playing()) {
        state.SkipWithError("the level did not start");
        return;
    }
    perFrame(game, -1);
    for (int i = 0; i < 60; ++i) {
        perFrame(game, i);
        game.Step();
    }
    int frame = 0;
    double redrawn = 0, worst = 0;
    const uint64_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        perFrame(game, frame++);
        game.Step();
        worst = std::max(worst, std::chrono::duration<double, std::milli>(
                                    std::chrono::steady_clock::now() - start)
                                    .count());
        redrawn += game.RedrawnShare();
    }
    state.counters["worst_ms"] = worst;
    state.counters["redrawn"] = redrawn / static_cast<double>(state.iterations());
    state.counters["allocs/frame"] =
        static_cast<double>(bench::AllocationCount() - allocationsBefore) /
        static_cast<double>(state.iterations());
    state.counters["tiles"] = static_cast<double>(LevelManager::Instance()->Tiles().size());
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->UseRealTime();
}

// Nothing moves but the level clock.
void RenderStillLevel(benchmark::State& state) {
    RunFrames(state, [](RenderedGame&, int) {});
}
BENCHMARK(RenderStillLevel)->Apply(Sizes);

void RenderOneTileFlying(benchmark::State& state) {
    RunFrames(state, [](RenderedGame& game, int frame) {
        if (frame < 0) game.FlyTiles(1);
    });
}
BENCHMARK(RenderOneTileFlying)->Apply(Sizes);

void RenderThreeTilesFlying(benchmark::State& state) {
    RunFrames(state, [](RenderedGame& game, int frame) {
        if (frame < 0) game.FlyTiles(3);
    });
}
BENCHMARK(RenderThreeTilesFlying)->Apply(Sizes);

// The pause popup fades and scales in over the level, then out again, every half second.
void RenderPopupOverLevel(benchmark::State& state) {
    RunFrames(state, [](RenderedGame&, int frame) {
        if (frame < 0 || frame % 30 != 0) return;
        if (GameManager::State() == GameState::Play)
            GameManager::Pause();
        else if (GameManager::State() == GameState::Pause)
            GameManager::UnPause();
    });
}
// Two pauses and their returns at either size, so the means compare.
BENCHMARK(RenderPopupOverLevel)->Apply(Sizes)->Iterations(120);

// The high-contrast look on (every covered tile hatched, every free one outlined) and the
// keyboard's ring on a tile; `moveEvery` > 0 moves the ring to the next free tile that often.
void HighContrastWithRing(benchmark::State& state, int moveEvery) {
    RunFrames(state, [moveEvery](RenderedGame& game, int frame) {
        if (frame < 0) {
            GameOptions::Set(TileContrast::kOptionKey, true);
            game.PressKey(engine::Key::Right);
        } else if (moveEvery > 0 && frame % moveEvery == 0) {
            game.PressKey(frame % (2 * moveEvery) == 0 ? engine::Key::Left : engine::Key::Right);
        }
    });
}
void RenderHighContrastWithRing(benchmark::State& state) {
    HighContrastWithRing(state, 0);
}
BENCHMARK(RenderHighContrastWithRing)->Apply(Sizes);
void RenderHighContrastRingMoving(benchmark::State& state) {
    HighContrastWithRing(state, 10);
}
BENCHMARK(RenderHighContrastRingMoving)->Apply(Sizes);

// Every frame shows another background theme behind the level: the whole screen changes.
void RenderWholeScreenChange(benchmark::State& state) {
    RunFrames(state, [](RenderedGame&, int frame) {
        if (frame < 0) return;
        auto* themes = ThemeManager::Items();
        if (themes && themes->size() > 1)
            ThemeManager::SetCurrent(&(*themes)[static_cast<size_t>(frame) % 2]);
    });
}
BENCHMARK(RenderWholeScreenChange)->Apply(Sizes);

// The level's helps all at once: six tiles in the tray (its red pulse and every tile's copies
// pips) and the tiles over a covered tile glowing, pressed again as each glow ends.
void RenderLevelWithWarnings(benchmark::State& state) {
    RunFrames(state, [](RenderedGame& game, int frame) {
        if (frame < 0) game.FillTray(6);
        if (frame % static_cast<int>(CoverGlow::kSeconds * 60) != 0) return;
        CoverGlow* glow = game.Glow();
        if (Tile* tile = game.CoveredTile(); glow && tile) glow->Glow(*tile);
    });
}
BENCHMARK(RenderLevelWithWarnings)->Apply(Sizes);

// A triple cleared every 0.6 s as a player would: three free tiles of one picture fly into the
// tray together and, once landed, slide together and pop with their burst of sparks.
void RenderTriplePopping(benchmark::State& state) {
    RunFrames(state, [](RenderedGame& game, int frame) {
        if (frame >= 0 && frame % 36 == 0) game.PickTriple();
    });
}
// As many frames at either size (40 triples), so their means and worst frames compare.
BENCHMARK(RenderTriplePopping)->Apply(Sizes)->Iterations(36 * 40);

// Large tiles on a board taller than its band, dragged slowly up and down as a finger reads
// it: the band redraws every frame, the rows beyond it are clipped away.
void RenderLargeTilesScrolling(benchmark::State& state) {
    // Found once: a list built every frame would count as the frame's allocations.
    GameCamera* camera = nullptr;
    RunFrames(state, [&camera](RenderedGame& game, int frame) {
        if (frame < 0) {
            GameOptions::Set("largeTiles", true);
            std::vector<GameCamera*> cameras;
            for (engine::Node* root : game.Engine().scene.Roots())
                root->GetComponentsInChildren(cameras);
            camera = cameras.empty() ? nullptr : cameras.front();
        }
        if (!camera || !camera->Scrolls()) return;
        camera->ScrollBy({0, frame % 120 < 60 ? 0.05f : -0.05f});
    });
}
BENCHMARK(RenderLargeTilesScrolling)->Apply(Sizes);

}  // namespace
