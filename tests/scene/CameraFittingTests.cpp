#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "GameFixture.h"
#include "core/NoticeCenter.h"
#include "engine/data/Json.h"
#include "engine/render/Camera.h"
#include "rules/BoardData.h"
#include "rules/LayoutBounds.h"
#include "scene/CameraFit.h"
#include "scene/GameCamera.h"
#include "scene/SceneSettings.h"

using namespace tessera;

namespace {

TEST(GameCamera, FitsTheBoardByTheTighterOfWidthAndHeightButNoCloserThanTheLeast) {
    const engine::Vec2 ratio{0.8f, 0.5f}, screen{1080, 1920};
    enum class Rule { Width, Height, Least };
    struct Case {
        engine::Vec2 board;
        float size;
        Rule rule;
    };
    // Width rule: W * 1920 / (2 * 0.8 * 1080) = W * 1.1111; height rule: H / (2 * 0.5) = H;
    // least size 3.
    for (const Case c : {Case{{8, 2}, 8.8889f, Rule::Width}, Case{{8, 8.8f}, 8.8889f, Rule::Width},
                         Case{{8, 10}, 10, Rule::Height}, Case{{4, 3}, 4.4444f, Rule::Width},
                         Case{{2, 2}, 3, Rule::Least}, Case{{0, 0}, 3, Rule::Least}}) {
        const float size = FitOrthographicSize(c.board, ratio, screen, 3);
        EXPECT_NEAR(size, c.size, 1e-3) << c.board.x << "x" << c.board.y;
        const float visibleWidth = 2 * size * screen.x / screen.y;
        const float visibleHeight = 2 * size;
        EXPECT_LE(c.board.x / visibleWidth, ratio.x + 1e-4);
        EXPECT_LE(c.board.y / visibleHeight, ratio.y + 1e-4);
        if (c.rule == Rule::Width) {
            EXPECT_NEAR(c.board.x / visibleWidth, ratio.x, 1e-4);
        } else if (c.rule == Rule::Height) {
            EXPECT_NEAR(c.board.y / visibleHeight, ratio.y, 1e-4);
        }
    }
    EXPECT_FLOAT_EQ(PixelsPerUnit(8, 1920), 120);
}

TEST(GameCamera, RefitsOnEachBoardCentresItsTilesInTheBandAndAnnouncesTheSizeItSet) {
    tessera::testing::HeadlessEngine engine;
    auto& node = engine->scene.CreateNode("camera");
    node.SetWorldPosition({0, 0, -10});
    auto& camera = node.AddComponent<engine::Camera>(engine->renderer);
    auto& board = engine->scene.CreateNode("board");
    auto& fitting = engine.Add<GameCamera>();
    fitting.gameCamera = &camera;
    fitting.boardCenter = &board;
    std::vector<float> announced;
    auto subscription =
        NoticeCenter::OnCameraSizeChanged.Subscribe([&](float s) { announced.push_back(s); });

    NoticeCenter::OnBoardSizeChange.Raise({8, 10}, {});
    NoticeCenter::OnBoardSizeChange.Raise({8, 2}, {});
    NoticeCenter::OnBoardSizeChange.Raise({8, 2}, {1, -0.5f});

    ASSERT_EQ(announced.size(), 3u);
    EXPECT_FLOAT_EQ(announced[0],
                    FitOrthographicSize({8, 10}, fitting.maxBoardViewRatio, fitting.screenSize,
                                        fitting.minOrthographicSize));
    EXPECT_FLOAT_EQ(announced[1], announced[2]);
    EXPECT_FLOAT_EQ(camera.orthographicSize, announced[2]);
    // The middle of the tiles, one unit right of and half a unit below the board node, lands
    // straight above the camera at the band's height, however often the same board comes.
    const engine::Vec3 placed = board.WorldPosition();
    EXPECT_FLOAT_EQ(placed.x, -1);
    EXPECT_FLOAT_EQ(placed.y, fitting.boardCenterInView * announced[2] + 0.5f);
}

// A phone narrower than the design screen still shows the whole width of a wide board; a wider
// screen keeps the design's fit.
TEST(GameCamera, AWideBoardStaysInsideANarrowerScreenThanTheDesign) {
    struct Case {
        engine::Vec2 screen;
        bool narrower;
    };
    for (const Case c : {Case{{780, 1688}, true}, Case{{1280, 720}, false}}) {
        tessera::testing::HeadlessEngine engine;
        dynamic_cast<engine::NullRenderer&>(engine->renderer).SetOutputSize(c.screen);
        auto& camera =
            engine->scene.CreateNode("camera").AddComponent<engine::Camera>(engine->renderer);
        auto& fitting = engine.Add<GameCamera>();
        fitting.gameCamera = &camera;
        const engine::Vec2 board{8, 2};
        NoticeCenter::OnBoardSizeChange.Raise(board, {});
        const float visibleWidth = 2 * camera.orthographicSize * c.screen.x / c.screen.y;
        EXPECT_GE(visibleWidth * fitting.maxBoardViewRatio.x, board.x * 0.9999f) << c.screen.x;
        const float designFit = FitOrthographicSize(
            board, fitting.maxBoardViewRatio, fitting.screenSize, fitting.minOrthographicSize);
        if (c.narrower) {
            EXPECT_GT(camera.orthographicSize, designFit);
        } else {
            EXPECT_FLOAT_EQ(camera.orthographicSize, designFit);
        }
    }
}

// The fit every level gets on the design screen with the authored settings: at least 120 px a
// tile at 1080 pixels across for every shipped layout, every tile inside the board's band of
// the view, and level 1 at about twice the size every small board had before (121.5 px).
TEST(GameCamera, EveryShippedLayoutGetsTilesOfAtLeast120PixelsInsideTheBand) {
    tessera::testing::HeadlessEngine engine;
    const SceneSettings settings = SceneSettings::Load(engine->resources, engine.log);
    const auto& c = settings.gameCamera;
    ASSERT_EQ(c.screenSize, (engine::Vec2{1080, 1920}));
    int checked = 0;
    float smallest = 1e9f;
    for (int n = 1;; ++n) {
        const auto text = engine->resources.LoadText("LevelConfigs/" + std::to_string(n));
        if (!text) break;
        const std::optional<BoardData> data = BoardData::Parse(*text);
        ASSERT_TRUE(data) << n;
        const LayoutBounds bounds = LayoutBounds::Of(*data);
        const float size = FitOrthographicSize(bounds.size, c.maxBoardViewRatio, c.screenSize,
                                               c.minOrthographicSize);
        const float tile = PixelsPerUnit(size, c.screenSize.y);
        smallest = std::min(smallest, tile);
        EXPECT_GE(tile, 120) << "layout " << n << " is " << bounds.size.x << " x " << bounds.size.y
                             << " tiles";
        if (n == 1) {
            EXPECT_NEAR(tile / 121.5f, 2, 0.05);
        }
        const float visibleWidth = 2 * size * c.screenSize.x / c.screenSize.y;
        EXPECT_LE(bounds.size.x, visibleWidth * c.maxBoardViewRatio.x + 1e-3) << "layout " << n;
        EXPECT_LE(bounds.size.y, 2 * size * c.maxBoardViewRatio.y + 1e-3) << "layout " << n;
        ++checked;
    }
    EXPECT_GE(checked, 1550);
    RecordProperty("SmallestTilePixels", std::to_string(smallest));
}

}  // namespace
