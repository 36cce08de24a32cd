/*
 * Builds boards through the factory and the level flow and checks what stands on them: tile
 * places, depth, pictures, locks and pool use. The first tests call CreateBoards directly on small
 * layouts whose results can be worked out by hand; another compares shipped levels with BoardModel
 * under the same random seed. The later ones start levels through the game's own states and step
 * the engine, covering timing, reuse of tiles, and layouts that are refused or arrive late.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "BoardFixture.h"
#include "core/NoticeCenter.h"
#include "rules/BoardModel.h"
#include "scene/PoolManager.h"
#include "ui/UIManager.h"
#include "ui/UINoticePopup.h"
#include "ui/UIWaiting.h"

using namespace tessera;
using tessera::testing::BoardFixture;

namespace {

// A row of three tiles under a second board shifted by half a tile in x and y. A hundred layout
// units make one world unit: the upper tile [100,-100,0] on the board at [50,50,-10] lands at
// (1.5, -0.5).
const char* kTwoBoards = R"({"p":[0,0,0],"l":[{"p":[0,0,0],"t":[[-100,0,0],[0,0,0],[100,0,0]]},)"
                         R"({"p":[50,50,-10],"t":[[0,0,0],[100,-100,0],[-100,-100,0]]}]})";

bool HasLine(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

class BoardBuildTest : public BoardFixture {};

TEST_F(BoardBuildTest, TwoBoardExamplePlacesTilesCoversTheLowerBoardAndAnnouncesItsSize) {
    std::vector<std::pair<engine::Vec2, engine::Vec2>> announced;
    auto sub =
        NoticeCenter::OnBoardSizeChange.Subscribe([&](engine::Vec2 size, engine::Vec2 offset) {
            announced.push_back({size, offset});
        });
    Factory().CreateBoards(Layout(kTwoBoards), 3);
    const std::vector<Tile*> tiles = Levels().Tiles();
    ASSERT_EQ(tiles.size(), 6u);

    // Depth is the board's z plus a small step per place: the values fit board z / 100 - 0.001 x +
    // 0.001 y, with x and y local to the board. For the upper tile at x 1, y -1 that is -0.1 -
    // 0.001 - 0.001 = -0.102.
    const engine::Vec3 expected[] = {{-1, 0, 0.001f},        {0, 0, 0},
                                     {1, 0, -0.001f},        {0.5f, 0.5f, -0.1f},
                                     {1.5f, -0.5f, -0.102f}, {-0.5f, -0.5f, -0.1f}};
    std::map<int, int> pictures;
    for (size_t i = 0; i < tiles.size(); ++i) {
        const engine::Vec3 p = tiles[i]->boardLocalPosition;
        EXPECT_NEAR(p.x, expected[i].x, 1e-6) << i;
        EXPECT_NEAR(p.y, expected[i].y, 1e-6) << i;
        EXPECT_NEAR(p.z, expected[i].z, 1e-6) << i;
        // Tiles hang directly under boardParent, so the board's own offset is already part of
        // their local position.
        EXPECT_EQ(tiles[i]->Tf->localPosition, p);
        EXPECT_EQ(tiles[i]->Tf->Parent(), Levels().boardParent);
        EXPECT_EQ(tiles[i]->boardIndex, i < 3 ? 0 : 1);
        EXPECT_EQ(tiles[i]->OrderInLayer(), LevelManager::boardOrderInLayer);
        ++pictures[tiles[i]->ID()];
    }
    // Six tiles are two triples, so the third of the three pictures allowed is not reached.
    EXPECT_EQ(pictures, (std::map<int, int>{{0, 3}, {1, 3}}));
    EXPECT_EQ(Levels().maxBoardIndex, 1);
    // The span of the tiles, the upper board's origin included, and where its middle lies.
    ASSERT_EQ(announced.size(), 1u);
    // Outer centres lie 2.5 apart in x, from -1 to 1.5, and 1 apart in y; one tile more gives 3.5
    // by 2. The middle in x is (-1 + 1.5) / 2 = 0.25.
    EXPECT_EQ(announced[0].first, (engine::Vec2{3.5f, 2}));
    EXPECT_EQ(announced[0].second, (engine::Vec2{0.25f, 0}));

    LevelManager::Instance()->UpdateLockTiles();
    // Each lower tile is overlapped by a corner of at least one upper tile, while nothing lies on
    // the upper three.
    for (size_t i = 0; i < tiles.size(); ++i) EXPECT_EQ(tiles[i]->isLock(), i < 3) << i;

    // The upper tile at (-0.5, -0.5) leaves for the tray: (-1, 0) is free before it lands,
    // (0, 0) stays under (0.5, 0.5).
    Tile* picked = tiles[5];
    LevelManager::PickTile(picked, false);
    // No frame is stepped after the pick, so the flags and the locks must change within PickTile
    // itself.
    EXPECT_TRUE(picked->onTray);
    EXPECT_TRUE(picked->doSomething);
    EXPECT_FALSE(tiles[0]->isLock());
    EXPECT_TRUE(tiles[1]->isLock());
}

TEST_F(BoardBuildTest, DealGivesWholeTriplesCyclingThroughThePictures) {
    struct Case {
        const char* layout;
        int difficulty;
        std::map<int, int> pictures;
    };
    // The number of pictures is the smaller of the triples and the difficulty. Six tiles at
    // difficulty 1 share one picture, nine at 5 use three, and twelve at 2 deal four triples over
    // two pictures, six tiles each.
    const Case cases[] = {
        {R"({"p":[0,0,0],"l":[{"p":[0,0,0],"t":[[0,0,0],[100,0,0],[200,0,0]]},)"
         R"({"p":[0,0,-10],"t":[[0,0,0],[100,0,0],[200,0,0]]}]})",
         1,
         {{0, 6}}},
        {R"({"p":[0,0,0],"l":[{"p":[0,0,0],"t":[[0,0,0],[100,0,0],[200,0,0],[300,0,0],)"
         R"([400,0,0],[500,0,0],[600,0,0],[700,0,0],[800,0,0]]}]})",
         5,
         {{0, 3}, {1, 3}, {2, 3}}},
        {R"({"p":[0,0,0],"l":[{"p":[0,0,0],"t":[[0,0,0],[100,0,0],[200,0,0],[300,0,0],)"
         R"([400,0,0],[500,0,0]]},{"p":[0,0,-10],"t":[]},{"p":[0,0,-20],"t":[[0,0,0],)"
         R"([100,0,0],[200,0,0],[300,0,0],[400,0,0],[500,0,0]]}]})",
         2,
         {{0, 6}, {1, 6}}},
    };
    for (const Case& c : cases) {
        const BoardData layout = Layout(c.layout);
        Factory().CreateBoards(layout, c.difficulty);
        std::map<int, int> pictures;
        for (Tile* tile : Levels().Tiles()) ++pictures[tile->ID()];
        EXPECT_EQ(pictures, c.pictures) << c.layout;
        // An empty board still counts.
        EXPECT_EQ(Levels().maxBoardIndex, static_cast<int>(layout.l.size()) - 1);
        // Tiles are listed board by board, lowest index first; the first test's split at index 3
        // relies on it.
        for (size_t i = 1; i < Levels().Tiles().size(); ++i)
            EXPECT_LE(Levels().Tiles()[i - 1]->boardIndex, Levels().Tiles()[i]->boardIndex);
    }
}

TEST_F(BoardBuildTest, ShippedLayoutsShowTheRulesDealPlacesAndCovering) {
    for (const int number : {1, 57, 400, 1550}) {
        const auto text = engine->resources.LoadText("LevelConfigs/" + std::to_string(number));
        ASSERT_TRUE(text);
        const auto layout = BoardData::Parse(*text);
        ASSERT_TRUE(layout);
        const int difficulty = Levels().LevelDatas[static_cast<size_t>(number - 1)].Difficulty;
        const uint64_t seed = 1000 + static_cast<uint64_t>(number);

        BoardModel model;
        engine::Random modelRandom(seed);
        ASSERT_TRUE(model.Build(*layout, difficulty, modelRandom));
        // Seeded right before the build: another draw from the engine's generator in between would
        // shift the deal away from the model's.
        engine->random.Seed(seed);
        Factory().CreateBoards(Layout(*text), difficulty);
        LevelManager::Instance()->UpdateLockTiles();

        const auto& tiles = Levels().Tiles();
        ASSERT_EQ(tiles.size(), model.Tiles().size()) << number;
        for (size_t i = 0; i < tiles.size(); ++i) {
            const ModelTile& m = model.Tiles()[i];
            const engine::Vec3 p = tiles[i]->boardLocalPosition;
            ASSERT_EQ(tiles[i]->ID(), m.id) << number << " tile " << i;
            ASSERT_EQ(tiles[i]->boardIndex, m.boardIndex) << number << " tile " << i;
            ASSERT_EQ(p, (engine::Vec3{m.x, m.y, m.z})) << number << " tile " << i;
            ASSERT_EQ(tiles[i]->isLock(), model.IsLock(static_cast<int>(i)))
                << number << " tile " << i;
        }
    }
}

TEST_F(BoardBuildTest, BuildReachesGameReadyThreeFramesAfterInitLevel) {
    int frames = 0;  // frames stepped since the broadcast
    std::vector<std::pair<GameState, int>> seen;
    auto sub = GameManager::OnGameStateChanged.Subscribe([&](GameState s) {
        seen.push_back({s, frames});
    });
    GameManager::InitLevel();
    while (frames < 10) {
        // Counted before Step, so a state raised inside the third step is recorded as 3, and 0
        // means raised within InitLevel itself.
        ++frames;
        engine.Step();
    }
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0], (std::pair{GameState::InitLevel, 0}));
    EXPECT_EQ(seen[1], (std::pair{GameState::GameReady, 3}));
    EXPECT_FALSE(Levels().Tiles().empty());
}

TEST_F(BoardBuildTest, NextBuildTakesEveryTileBackToThePoolFirst) {
    ASSERT_TRUE(StartLevel(30));
    const size_t first = Levels().Tiles().size();
    ASSERT_TRUE(StartLevel(2));
    // Only the tiles of the new board are out of the pool.
    EXPECT_EQ(static_cast<size_t>(PoolManager::Instance()->CreatedCount()),
              Levels().Tiles().size());
    // With boards of equal size the count above could match by chance, so the two levels must
    // differ.
    EXPECT_NE(first, Levels().Tiles().size());
    for (Tile* tile : Levels().Tiles()) {
        EXPECT_TRUE(tile->Tf->ActiveInHierarchy());
        EXPECT_EQ(tile->Tf->localScale, (engine::Vec3{1, 1, 1}));
        EXPECT_FALSE(tile->onTray);
    }
}

TEST_F(BoardBuildTest, MissingLayoutsFallBackToTheNearestOneBelowAndTheLevelStarts) {
    Levels().maxCurrentLevel = 1552;
    // Empties the log, so the lines searched below come from this start alone.
    engine.log.TakeRecent();
    ASSERT_TRUE(StartLevel(1552));
    const auto lines = engine.log.TakeRecent();
    EXPECT_TRUE(HasLine(lines, "Layout 1552 refused"));
    EXPECT_TRUE(HasLine(lines, "Layout 1551 refused"));
    // 1552 and 1551 are refused in turn, so the tile count must be that of 1550.
    const auto text = engine->resources.LoadText("LevelConfigs/1550");
    ASSERT_TRUE(text);
    EXPECT_EQ(static_cast<int>(Levels().Tiles().size()), Layout(*text).TileCount());
}

// Where the layouts arrive after the start (the page), a level asked for before them waits
// behind the waiting overlay and starts once they are in. A download that failed is asked for
// once more; when that fails too, or nothing answers in time, the player is back on the main
// menu with a notice and the same level still to play.
TEST_F(BoardBuildTest, LevelAskedForBeforeItsLayoutsArriveWaitsForThem) {
    using S = UIObjectState;
    struct Case {
        const char* name;
        bool failedBefore;           // the first download had failed when the level was asked for
        std::optional<bool> answer;  // the download's outcome a second into the wait; none: never
        GameState end;
        int fetches;
    };
    // The request made before the level counts as the first fetch; a download that had already
    // failed adds a second. A success then leads to play, while a failure or silence ends on the
    // main menu.
    for (const Case& c : {Case{"arrive", false, true, GameState::Play, 1},
                          Case{"failed, then arrive", true, true, GameState::Play, 2},
                          Case{"fail twice", true, false, GameState::MainMenu, 2},
                          Case{"never come", false, std::nullopt, GameState::MainMenu, 1}}) {
        SCOPED_TRACE(c.name);
        int fetches = 0;
        engine->resources.DeliverLater(LevelManager::kLayoutFolder, [&] { ++fetches; });
        engine->resources.RequestDeliveries();
        if (c.failedBefore) engine->resources.Delivered(LevelManager::kLayoutFolder, false);
        ConfigStatistic::SetLevel(7);
        engine.log.TakeRecent();
        GameManager::InitLevel();
        engine.Wait(1);
        EXPECT_EQ(GameManager::State(), GameState::InitLevel);
        EXPECT_TRUE(Levels().Tiles().empty());
        UIWaiting* overlay = UIManager::Instance()->uiWait;
        EXPECT_TRUE(overlay->State() == S::Show || overlay->State() == S::ShowComplete);
        if (c.answer) engine->resources.Delivered(LevelManager::kLayoutFolder, *c.answer);
        // At most 1200 steps, twenty seconds at sixty a second, so a wait that does not end fails
        // the state check below instead of hanging the test.
        for (int i = 0; i < 60 * 20 && GameManager::State() == GameState::InitLevel; ++i)
            engine.Step();
        engine.Wait(1);
        EXPECT_EQ(GameManager::State(), c.end);
        EXPECT_EQ(fetches, c.fetches);
        EXPECT_TRUE(overlay->State() == S::Hide || overlay->State() == S::HideComplete);
        EXPECT_EQ(ConfigStatistic::Level(), 7);
        const auto lines = engine.log.TakeRecent();
        EXPECT_TRUE(HasLine(lines, "Level: waiting for the layouts to arrive"));
        if (c.end == GameState::Play) {
            EXPECT_EQ(Levels().layoutNumber, 7);
            EXPECT_FALSE(Levels().Tiles().empty());
        } else {
            EXPECT_TRUE(HasLine(lines, c.answer ? "Level: the layouts could not be downloaded"
                                                : "Level: the layouts have not arrived in time"));
            auto* notice = dynamic_cast<UINoticePopup*>(UIManager::Instance()->Popups.back().Get());
            ASSERT_NE(notice, nullptr);
            EXPECT_EQ(notice->textTile->text, "Sorry!");
            // Answers the notice as a tap would, so it is not left waiting when the next case
            // begins.
            notice->yesBtn->onClick.Raise();
        }
        // Leaves the layouts delivered and the game on the main menu whatever the case did, so the
        // next one does not start from a failed or open download.
        engine->resources.Delivered(LevelManager::kLayoutFolder, true);
        GameManager::MainMenu();
        engine.Wait(1);
    }
}

}  // namespace
