#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "GameFixture.h"
#include "board/BoardData.h"
#include "core/NoticeCenter.h"
#include "engine/data/Json.h"
#include "engine/render/Camera.h"
#include "rules/BoardModel.h"
#include "scene/GameCamera.h"
#include "scene/SceneSettings.h"

using namespace tessera;

namespace {

TEST(GameCamera, FitsTheBoardByTheTighterOfWidthAndHeight) {
    const engine::Vec2 ratio{0.8f, 0.5f}, screen{1080, 1920};
    struct Case {
        engine::Vec2 board;
        float size;
        bool byWidth;
    };
    // Width rule: 8 * 1920 / (2 * 0.8 * 1080) = 8.889; height rule: H / (2 * 0.5) = H.
    for (const Case c : {Case{{8, 2}, 8.8889f, true}, Case{{8, 8.8f}, 8.8889f, true},
                         Case{{8, 10}, 10, false}, Case{{4, 3}, 4.4444f, true}}) {
        const float size = GameCamera::FitSize(c.board, ratio, screen);
        EXPECT_NEAR(size, c.size, 1e-3) << c.board.x << "x" << c.board.y;
        const float visibleWidth = 2 * size * screen.x / screen.y;
        const float visibleHeight = 2 * size;
        if (c.byWidth) {
            EXPECT_NEAR(c.board.x / visibleWidth, ratio.x, 1e-4);
            EXPECT_LE(c.board.y / visibleHeight, ratio.y + 1e-4);
        } else {
            EXPECT_NEAR(c.board.y / visibleHeight, ratio.y, 1e-4);
            EXPECT_LT(c.board.x / visibleWidth, ratio.x);
        }
    }
}

TEST(GameCamera, RefitsOnEachBoardAndAnnouncesTheSizeItSet) {
    tessera::testing::HeadlessEngine engine;
    auto& node = engine->scene.CreateNode("camera");
    auto& camera = node.AddComponent<engine::Camera>(engine->renderer);
    auto& fitting = engine.Add<GameCamera>();
    fitting.gameCamera = &camera;
    std::vector<float> announced;
    auto subscription =
        NoticeCenter::OnCameraSizeChanged.Subscribe([&](float s) { announced.push_back(s); });

    NoticeCenter::OnBoardSizeChange.Raise({8, 10}, {});
    NoticeCenter::OnBoardSizeChange.Raise({8, 2}, {});
    NoticeCenter::OnBoardSizeChange.Raise({8, 2}, {1, 1});

    ASSERT_EQ(announced.size(), 3u);
    EXPECT_FLOAT_EQ(announced[0],
                    GameCamera::FitSize({8, 10}, fitting.maxBoardViewRatio, fitting.screenSize));
    EXPECT_FLOAT_EQ(announced[1], announced[2]);
    EXPECT_FLOAT_EQ(camera.orthographicSize, announced[2]);
}

// With the authored settings every shipped layout's tiles (edges included) fit across the view
// and within the board's share of its height.
TEST(GameCamera, EveryShippedLayoutFitsTheAuthoredView) {
    tessera::testing::HeadlessEngine engine;
    const SceneSettings settings = SceneSettings::Load(engine->resources, engine.log);
    const auto& c = settings.gameCamera;
    const engine::Vec2 ratio = c.maxBoardViewRatio;
    const engine::Vec2 screen = c.screenSize;
    int checked = 0;
    for (int n = 1;; ++n) {
        const auto text = engine->resources.LoadText("LevelConfigs/" + std::to_string(n));
        if (!text) break;
        const std::optional<BoardData> data = BoardLayout::Parse(*text);
        ASSERT_TRUE(data) << n;
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f, minOffsetY = 0, maxOffsetY = 0;
        for (const auto& board : data->boards)
            for (const auto& offset : board.tiles) {
                const ModelTile at = BoardModel::Place(board.origin, offset);
                minX = std::min(minX, at.x - 0.5f);
                maxX = std::max(maxX, at.x + 0.5f);
                minY = std::min(minY, at.y - 0.5f);
                maxY = std::max(maxY, at.y + 0.5f);
                const float offsetY = static_cast<float>(offset[1]) * 0.01f;
                minOffsetY = std::min(minOffsetY, offsetY);
                maxOffsetY = std::max(maxOffsetY, offsetY);
            }
        const float size = GameCamera::FitSize({8, maxOffsetY - minOffsetY + 1}, ratio, screen);
        const float visibleWidth = 2 * size * screen.x / screen.y;
        EXPECT_LE(maxX - minX, visibleWidth * ratio.x + 1e-3) << "layout " << n;
        EXPECT_LE(maxY - minY, 2 * size * (ratio.y + 0.05f)) << "layout " << n;
        ++checked;
    }
    EXPECT_GE(checked, 1550);
}

}  // namespace
