// The world layer's per-frame and per-tap work on a full board: 300 tiles on five boards, each
// tile five sprites (1,500), drawn through the camera into a renderer that draws nothing; and
// point queries over the tiles' 300 colliders.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/headless/NullRenderer.h"
#include "engine/render/WorldRenderer.h"

namespace {
using namespace engine;

// Spread over the five boards this gives 60 tiles a board, in rows of eight with a last row of
// four.
constexpr int kTiles = 300;
constexpr int kBoards = 5;
// A layer number, not a mask: queries shift it into a bit, 1 << 8 = 256.
constexpr int kTileLayer = 8;

// The order of the members matters. The renderer comes before the texture cache and the world
// renderer built on it, and the scene comes last, so its nodes and their components are destroyed
// while the renderer, world and physics they were given still exist.
struct Board {
    Log log;
    NullRenderer renderer{log};
    TextureCache textures{renderer, log};
    WorldRenderer world{renderer, textures};
    Physics2D physics;
    Scene scene;

    Board() {
        Node& cameraNode = scene.CreateNode("camera");
        // The boards lie at z 0 to -4, so the camera at -10 stands clear of them all.
        cameraNode.localPosition = {0, 0, -10};
        Camera& camera = cameraNode.AddComponent<Camera>(renderer);
        camera.orthographicSize = 7;
        world.SetCamera(&camera);
        const char* pictures[] = {"\U0001F34E", "\U0001F347", "\U0001F34B", "\U0001F352"};
        for (int i = 0; i < kTiles; ++i) {
            // Neighbouring indices go to different boards. Tile 123 is on board 3 in slot 24,
            // which is column 0 of row 3; with a shift of 1.5 it lands at x -2.75, y -0.25, z -3.
            // Each board therefore sits 0.25 further along both axes than the one before, so the
            // stacks overlap without lining up.
            const int board = i % kBoards, slot = i / kBoards;
            const float shift = static_cast<float>(board) * 0.5f;
            Node& tile = scene.CreateNode("tile " + std::to_string(i));
            tile.localPosition = {static_cast<float>(slot % 8) - 3.5f + shift * 0.5f,
                                  static_cast<float>(slot / 8) - 4.0f + shift * 0.5f,
                                  -static_cast<float>(board)};
            // Four shapes with sorting orders 0 to 3, and the picture after them with 4, make the
            // tile's five sprites. Only part 0 is moved sideways, by 0.04.
            for (int part = 0; part < 4; ++part) {
                Node& node = scene.CreateNode("part", &tile);
                node.localPosition = {0.04f * static_cast<float>(part == 0), -0.06f, 0};
                auto& sprite = node.AddComponent<SpriteRenderer>(world);
                sprite.SetSprite(Sprite::Shape({1, 1, 1, 0.5f}, 0.16f));
                sprite.sortingOrder = part;
            }
            Node& pictureNode = scene.CreateNode("picture", &tile);
            auto& picture = pictureNode.AddComponent<SpriteRenderer>(world);
            picture.SetSprite(Sprite::Emoji(pictures[i % 4]));
            picture.preserveAspect = true;
            picture.sortingOrder = 4;
            // The collider sits on the tile's root node and not on its parts, which keeps the
            // count at one a tile.
            tile.AddComponent<BoxCollider2D>(physics).layer = kTileLayer;
        }
    }
};

void BM_WorldDraw1500Sprites(benchmark::State& state) {
    Board board;
    // One draw before the timing starts, so work done only on a first draw stays out of the
    // result.
    board.world.Draw();
    for (auto _ : state) {
        board.world.Draw();
        benchmark::DoNotOptimize(board.world.DrawnCount());
    }
    state.counters["sprites"] = static_cast<double>(board.world.DrawnCount());
}
BENCHMARK(BM_WorldDraw1500Sprites)->Unit(benchmark::kMicrosecond);

void BM_OverlapPoint1000Queries300Colliders(benchmark::State& state) {
    Board board;
    size_t hits = 0;
    for (auto _ : state) {
        // The taps form a grid of 50 by 20, from -5 to 4.8 across and -5 to 4.5 up. Query 523, for
        // example, is column 23 of row 10 and taps at (-0.4, 0). The points are the same in each
        // iteration, so runs compare.
        for (int q = 0; q < 1000; ++q) {
            // A fixed spread of taps over the board and a little beyond it.
            const Vec2 tap{static_cast<float>(q % 50) * 0.2f - 5.0f,
                           static_cast<float>(q / 50) * 0.5f - 5.0f};
            if (board.physics.OverlapPoint(tap, 1u << kTileLayer)) ++hits;
        }
        benchmark::DoNotOptimize(hits);
    }
}
// An iteration is 1,000 queries, so the milliseconds reported read directly as microseconds a
// query.
BENCHMARK(BM_OverlapPoint1000Queries300Colliders)->Unit(benchmark::kMillisecond);

}  // namespace
