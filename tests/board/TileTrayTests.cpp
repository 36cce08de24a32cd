#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "core/NoticeCenter.h"
#include "data/ConfigStatistic.h"
#include "data/GameOptions.h"
#include "engine/platform/headless/NullRenderer.h"
#include "engine/ui/Canvas.h"
#include "scene/CameraFit.h"
#include "scene/WorldView.h"

using namespace tessera;
using tessera::testing::BoardFixture;

namespace {

// A level in Play on a board of known pictures, each of 0 to 6 on six tiles: 39 tiles on board 0
// and three of board 1 lying over three of them.
class TileTrayTest : public BoardFixture {
  protected:
    void SetUp() override {
        BoardFixture::SetUp();
        ASSERT_TRUE(StartLevel(5));
        BoardData layout;
        layout.l.push_back({{-400, -300, 0}, {}});
        for (int i = 0; i < 39; ++i) layout.l[0].t.push_back({(i % 7) * 130, (i / 7) * 130, 0});
        layout.l.push_back({{-400, -300, -10}, {{50, 50, 0}, {310, 50, 0}, {570, 50, 0}}});
        GameObjectManager::ResetObjects();
        Factory().CreateBoards(layout, 7);
        Levels().UpdateLockTiles();
        collected = NoticeCenter::OnTileCollected.Subscribe([this](int id, int count) {
            collects.push_back({id, count});
        });
    }

    // Picks the first free board tile showing `id`.
    Tile* Add(int id) {
        for (Tile* tile : Levels().Tiles()) {
            if (tile->ID() == id && !tile->isLock()) {
                LevelManager::PickTile(tile, false);
                return tile;
            }
        }
        ADD_FAILURE() << "no free tile of picture " << id;
        return nullptr;
    }
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (Tile* tile : LevelManager::Instance()->tray->Tiles()) ids.push_back(tile->ID());
        return ids;
    }

    engine::NullRenderer& Renderer() {
        return dynamic_cast<engine::NullRenderer&>(engine->renderer);
    }
    // The screen becomes `screen` pixels with `insets` covered, and the game hears of it.
    void Resize(engine::Vec2 screen, engine::SafeInsets insets = {}) {
        engine->ui.SetSafeInsets(insets);
        Renderer().SetOutputSize(screen);
        engine->ScreenResized();
    }
    // A point of the world in the UI's design pixels, the design area fitted to the screen as the
    // UI fits it.
    engine::Vec2 DesignPoint(engine::Vec3 world) {
        const engine::Canvas::Fit fit = engine::Canvas::FitOf(
            engine::Canvas::kDesignSize, Renderer().OutputSize(), engine->ui.Insets());
        const engine::Vec2 at = WorldView::Instance()->MainCamera().WorldToScreen(world);
        return {(at.x - fit.offset.x) / fit.scale, (at.y - fit.offset.y) / fit.scale};
    }
    // Each board tile's top left and bottom right corners, then the two end slots' centres, in
    // design pixels.
    std::vector<engine::Vec2> DesignPlaces() {
        std::vector<engine::Vec2> points;
        for (Tile* tile : Levels().Tiles()) {
            const engine::Affine2 world = tile->GetNode().LocalToWorld();
            const engine::Vec3 c = world.Origin();
            const float halfW = world.ScaleX() / 2, halfH = world.ScaleY() / 2;
            points.push_back(DesignPoint({c.x - halfW, c.y + halfH, c.z}));
            points.push_back(DesignPoint({c.x + halfW, c.y - halfH, c.z}));
        }
        const engine::Affine2 tray = Tray().container->LocalToWorld();
        for (const int slot : {0, Tray().trayCapacity - 1}) {
            const engine::Vec3 local = Tray().GetTileLocalPosition(slot);
            const engine::Vec2 at = tray.Apply({local.x, local.y});
            points.push_back(DesignPoint({at.x, at.y, 0}));
        }
        return points;
    }
    void ExpectHudPlaces(const std::vector<engine::Vec2>& design, bool grows);
    // `tile`, in flight to `target` (local to `parent`) when the screen changed, is still at
    // `before` in the world, and the next frame takes it part of the straight way there.
    void ExpectFliesOnFrom(Tile& tile, engine::Vec3 before, const engine::Node& parent,
                           engine::Vec3 target) {
        const engine::Vec3 after = tile.Tf->WorldPosition();
        EXPECT_NEAR(after.x, before.x, 1e-4f);
        EXPECT_NEAR(after.y, before.y, 1e-4f);
        const engine::Vec2 to = parent.LocalToWorld().Apply({target.x, target.y});
        engine.Step(1);
        const engine::Vec3 next = tile.Tf->WorldPosition();
        const engine::Vec2 way{to.x - before.x, to.y - before.y};
        const engine::Vec2 went{next.x - before.x, next.y - before.y};
        const float length = std::hypot(way.x, way.y);
        ASSERT_GT(length, 0.1f);
        EXPECT_NEAR((way.x * went.y - way.y * went.x) / length, 0, 1e-3f) << "off the way";
        const float along = (way.x * went.x + way.y * went.y) / length;
        EXPECT_GT(along, 0);
        EXPECT_LT(along, length);
    }

    std::vector<std::pair<int, int>> collects;
    engine::Subscription collected;
};

struct TrayCase {
    const char* name;
    std::vector<int> added;
    std::vector<int> afterInsert;
    std::vector<int> settled;
    std::vector<std::pair<int, int>> collects;
    bool lost;
};

// Each case on a fresh scene.
class TrayCaseTest : public TileTrayTest, public ::testing::WithParamInterface<TrayCase> {};

TEST_P(TrayCaseTest, InsertsBesideEqualPicturesClearsLeftmostTripleAndLosesOnAFullTray) {
    const TrayCase& c = GetParam();
    for (int id : c.added) Add(id);
    EXPECT_EQ(Ids(), c.afterInsert);
    EXPECT_EQ(Tray().StackTiles().size(), c.added.size());
    engine.Wait(2);
    EXPECT_EQ(Ids(), c.settled);
    EXPECT_EQ(collects, c.collects);
    EXPECT_EQ(GameManager::State(), c.lost ? GameState::GameOver : GameState::Play);
    // Cleared tiles went back to the pool.
    for (Tile* tile : Tray().Tiles()) EXPECT_TRUE(tile->Tf->ActiveInHierarchy());
    EXPECT_EQ(Tray().StackTiles().size(), c.settled.size());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrayCaseTest,
    ::testing::Values(
        TrayCase{
            "insertion", {0, 1, 2, 1, 3, 0}, {0, 0, 1, 1, 2, 3}, {0, 0, 1, 1, 2, 3}, {}, false},
        TrayCase{"seven_different",
                 {0, 1, 2, 3, 4, 5, 6},
                 {0, 1, 2, 3, 4, 5, 6},
                 {0, 1, 2, 3, 4, 5, 6},
                 {},
                 true},
        TrayCase{"seventh_completes",
                 {0, 0, 1, 2, 3, 4, 0},
                 {0, 0, 0, 1, 2, 3, 4},
                 {1, 2, 3, 4},
                 {{0, 4}},
                 false},
        TrayCase{"four_equal", {0, 0, 0, 0}, {0, 0, 0, 0}, {0}, {{0, 1}}, false},
        TrayCase{"one_triple", {2, 2, 2}, {2, 2, 2}, {}, {{2, 0}}, false},
        TrayCase{"two_tiles", {1, 1}, {1, 1}, {1, 1}, {}, false},
        TrayCase{
            "two_triples", {3, 4, 3, 4, 3, 4}, {3, 3, 3, 4, 4, 4}, {}, {{3, 3}, {4, 0}}, false}),
    [](const ::testing::TestParamInfo<TrayCase>& param) { return std::string(param.param.name); });

TEST_F(TileTrayTest, ThirdEqualTileClearsOnlyAfterLanding) {
    Add(6);
    engine.Step(5);
    Add(6);
    engine.Step(5);
    Tile* third = Add(6);
    engine.Wait(0.3);
    EXPECT_TRUE(third->doSomething);
    EXPECT_EQ(Ids(), (std::vector<int>{6, 6, 6}));
    EXPECT_TRUE(collects.empty());
    engine.Wait(0.15);
    EXPECT_EQ(collects, (std::vector<std::pair<int, int>>{{6, 0}}));
    EXPECT_TRUE(Ids().empty());
    // The triple shrinks where it stands, then rests in the pool.
    EXPECT_TRUE(third->Tf->ActiveInHierarchy());
    engine.Wait(0.3);
    EXPECT_FALSE(third->Tf->ActiveInHierarchy());
    engine.Wait(1);
    EXPECT_EQ(collects.size(), 1u);
}

TEST_F(TileTrayTest, MatchEffectsOffTakesTheSwellAndSparksButKeepsTheSlideTogether) {
    // Two triples of different pictures on one board: one with the effects, one without.
    for (const auto& [effects, id] : {std::pair{true, 5}, std::pair{false, 4}}) {
        SCOPED_TRACE(effects ? "effects on" : "effects off");
        GameOptions::Set(TileTray::kEffectsOption, effects);
        std::vector<Tile*> triple;
        for (int i = 0; i < 3; ++i) {
            triple.push_back(Add(id));
            if (i < 2) engine.Wait(0.5);
        }
        ASSERT_EQ(triple.size(), 3u);
        float largest = 0, closest = 1e9f;
        int sparks = 0;
        for (int frame = 0; frame < 60; ++frame) {
            for (Tile* tile : triple) largest = std::max(largest, tile->Tf->localScale.x);
            closest = std::min(
                closest, std::abs(triple[0]->Tf->localPosition.x - triple[2]->Tf->localPosition.x));
            sparks = std::max(sparks, Tray().SparksAlive());
            engine.Step();
        }
        EXPECT_EQ(collects.size(), effects ? 1u : 2u);
        EXPECT_LT(closest, 0.01f) << "the outer two meet the middle one";
        if (effects) {
            EXPECT_GT(largest, 1.1f);
            EXPECT_GT(sparks, 0);
        } else {
            EXPECT_LE(largest, 1.0f);
            EXPECT_EQ(sparks, 0);
        }
        for (Tile* tile : triple) EXPECT_FALSE(tile->Tf->ActiveInHierarchy());
    }
}

TEST_F(TileTrayTest, QuickPicksBehindALandedTripleDoNotHoldItsClearBack) {
    // A pick every 0.1 s: three equal pictures, then three others behind them.
    const std::vector<int> picks = {6, 6, 6, 0, 1, 2};
    for (size_t i = 0; i < picks.size(); ++i) {
        if (i > 0) engine.Wait(0.1);
        Add(picks[i]);
    }
    // The third is still in the air (it flies 0.4 s from its pick at 0.2 s).
    engine.Wait(0.05);
    EXPECT_TRUE(collects.empty());
    // It has landed: the triple clears at once, not 0.4 s after the latest pick.
    engine.Wait(0.1);
    EXPECT_EQ(collects, (std::vector<std::pair<int, int>>{{6, 3}}));
    EXPECT_EQ(Ids(), (std::vector<int>{0, 1, 2}));
}

TEST_F(TileTrayTest, RefusedTileStaysOnTheBoardStillCoveringAndCounting) {
    Tile* doubled = Add(0);
    LevelManager::PickTile(doubled, false);
    EXPECT_EQ(Tray().Tiles().size(), 1u);
    EXPECT_EQ(Tray().StackTiles().size(), 1u);
    for (int id = 1; id < 7; ++id) Add(id);

    // A free board tile that covers another one, picked while the tray is full.
    const std::vector<Tile*> board = Levels().Tiles();
    Tile* coverer = nullptr;
    Tile* covered = nullptr;
    for (Tile* upper : board)
        for (Tile* lower : board)
            if (!coverer && !upper->isLock() && lower->boardIndex < upper->boardIndex &&
                LevelManager::TsTileUpper(*lower, *upper)) {
                coverer = upper;
                covered = lower;
            }
    ASSERT_NE(coverer, nullptr);
    const engine::Vec3 where = coverer->Tf->localPosition;
    LevelManager::PickTile(coverer, false);
    EXPECT_FALSE(coverer->onTray);
    EXPECT_EQ(coverer->Tf->Parent(), Levels().boardParent);
    EXPECT_EQ(coverer->Tf->localPosition, where);
    EXPECT_EQ(Levels().Tiles(), board);
    EXPECT_TRUE(covered->isLock());
    EXPECT_TRUE(Levels().IsLockTile(*covered));
    EXPECT_EQ(Tray().Tiles().size(), 7u);
}

TEST_F(TileTrayTest, UndoTakesTheLatestArrivalAndLeavesAGapUntilTheNextAdd) {
    EXPECT_EQ(Tray().Undo(), nullptr);
    Add(0);
    Add(2);
    Tile* latest = Add(0);
    engine.Wait(0.6);
    Tile* two = Tray().Tiles()[2];
    const engine::Vec3 slot2 = two->Tf->localPosition;
    EXPECT_EQ(Tray().Undo(), latest);
    EXPECT_EQ(Ids(), (std::vector<int>{0, 2}));
    engine.Wait(0.6);
    EXPECT_EQ(two->Tf->localPosition, slot2);
    Add(5);
    engine.Wait(0.6);
    EXPECT_EQ(two->Tf->localPosition, Tray().GetTileLocalPosition(1));
    EXPECT_EQ(Tray().StackTiles().size(), 3u);
}

TEST_F(TileTrayTest, TrayTilesFlyOverTheBoardIntoEvenlySpacedSlots) {
    // The level's own board, which the camera was fitted to.
    ASSERT_TRUE(StartLevel(5));
    Tile* tile = Levels().Tiles().back();
    LevelManager::PickTile(tile, true);
    float nearestBoard = 1e9f;
    for (Tile* t : Levels().Tiles())
        nearestBoard = std::min(nearestBoard, t->Tf->WorldPosition().z);
    EXPECT_LT(tile->Tf->WorldPosition().z, nearestBoard);
    EXPECT_GT(tile->OrderInLayer(), LevelManager::boardOrderInLayer);
    engine.Wait(0.5);
    EXPECT_FALSE(tile->doSomething);
    EXPECT_EQ(tile->Tf->localPosition, (engine::Vec3{-3, 0, 0}));
    EXPECT_EQ(Tray().GetTileLocalPosition(6), (engine::Vec3{3, 0, -0.006f}));
    // The tray (its panel half 0.7 tray units high, at the tray's scale) lies in the lower part
    // of the view, above the banner strip (150 of 1920 design pixels) and below every board tile.
    const engine::Rect view = WorldView::Instance()->MainCamera().ViewRect();
    const float trayY = tile->Tf->WorldPosition().y;
    const float halfPanel = 0.7f * Tray().GetNode().localScale.y;
    EXPECT_GT(trayY - halfPanel, view.y + view.h * 150 / 1920);
    for (Tile* t : Levels().Tiles()) EXPECT_GT(t->Tf->WorldPosition().y - 0.5f, trayY + halfPanel);
}

// Boards are fitted closer or farther, the tray keeps its size on the screen: a tile flies from
// a small board's large tiles (level 1) or a tall board's small ones (level 800), lands at the
// tray's own size and is back at the board's size after an undo.
TEST_F(TileTrayTest, KeepsItsScreenSizeWhateverTheBoardsFit) {
    const engine::Camera& camera = WorldView::Instance()->MainCamera();
    const float screenHeight = engine->renderer.OutputSize().y;
    auto pixels = [&](const Tile& tile) {
        return tile.Tf->LocalToWorld().ScaleX() *
               PixelsPerUnit(camera.orthographicSize, screenHeight);
    };
    const float trayTile = PixelsPerUnit(7.9012f, screenHeight);
    for (const int level : {1, 800}) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(StartLevel(level));
        const float boardTile = PixelsPerUnit(camera.orthographicSize, screenHeight);
        Tile* tile = Levels().Tiles().back();
        EXPECT_NEAR(pixels(*tile), boardTile, 0.01f);
        LevelManager::PickTile(tile, true);
        engine.Wait(0.5);
        EXPECT_NEAR(pixels(*tile), trayTile, 0.01f);
        ConfigStatistic::SetUndo(1);
        LevelManager::UseUndo();
        engine.Wait(0.5);
        EXPECT_FALSE(tile->onTray);
        EXPECT_NEAR(pixels(*tile), boardTile, 0.01f);
    }
}

// How the places of a level at 9:16 (`design`, from DesignPlaces) move on the screen as it is
// now. The HUD's span (design pixels, the design area fitted into the safe area) reaches `above`
// over the design area's top and `below` under its bottom: 0 where the design fills the safe
// area's height, the extra height about the safe area's middle on a taller screen. The tray's
// slots follow the boosters at the span's bottom; the board keeps its middle in the band between
// the top bar and the boosters, its tiles no smaller than at 9:16, larger where the height held
// them back, and stays inside the band and the width.
void TileTrayTest::ExpectHudPlaces(const std::vector<engine::Vec2>& design, bool grows) {
    const engine::Rect span = engine::Canvas::FullHeightArea(
        engine::Canvas::kDesignSize, Renderer().OutputSize(), engine->ui.Insets());
    const float above = -span.y, below = span.y + span.h - 1920;
    const std::vector<engine::Vec2> got = DesignPlaces();
    ASSERT_EQ(got.size(), design.size());
    const size_t slots = got.size() - 2;
    for (size_t i = slots; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, design[i].x, 0.5f) << i;
        EXPECT_NEAR(got[i].y, design[i].y + below, 0.5f) << i;
    }
    auto bounds = [slots](const std::vector<engine::Vec2>& points) {
        engine::Vec2 lo = points[0], hi = points[0];
        for (size_t i = 0; i < slots; ++i) {
            lo = {std::min(lo.x, points[i].x), std::min(lo.y, points[i].y)};
            hi = {std::max(hi.x, points[i].x), std::max(hi.y, points[i].y)};
        }
        return engine::Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    };
    const engine::Rect was = bounds(design), now = bounds(got);
    EXPECT_NEAR(now.x + now.w / 2, was.x + was.w / 2, 0.5f);
    EXPECT_NEAR(now.y + now.h / 2, was.y + was.h / 2 + (below - above) / 2, 0.5f);
    if (grows)
        EXPECT_GT(now.h, was.h + 1);
    else
        EXPECT_NEAR(now.h, was.h, 0.5f);
    EXPECT_GE(now.x, 27 - 0.5f);
    EXPECT_LE(now.x + now.w, 1080 - 27 + 0.5f);
    // The board's room on the design screen (its middle 0.1724 half heights above the screen's,
    // at most 0.475 of the height), grown by as much as the top bar and the boosters moved out.
    const float middle = 960 * (1 - 0.1724f) + (below - above) / 2;
    const float half = 0.475f * 960 + (above + below) / 2;
    EXPECT_GE(now.y, middle - half - 0.5f);
    EXPECT_LE(now.y + now.h, middle + half + 0.5f);
}

// The UI stands on the design screen fitted to the real one, inside its safe area; the HUD's top
// bar keeps to the top of the safe area and its boosters, with the tray, to the bottom. At 9:16
// and in landscape the board and the tray lie exactly where they lie on the design screen, also
// where a notch, rounded corners or a home indicator make the design screen smaller or push it
// aside; on a taller phone a board held back by the height (a tower three tiles wide) grows into
// the band between the top bar and the boosters, and one held by the width (level 800) or the
// closest fit (level 1) stays as it was, in the band's middle.
TEST_F(TileTrayTest, BoardAndTrayFollowTheHudOnEveryScreenShape) {
    BoardData tower;
    tower.l.push_back({{-200, -600, 0}, {}});
    for (int i = 0; i < 36; ++i) tower.l[0].t.push_back({(i % 3) * 130, (i / 3) * 130, 0});
    auto build = [&](int level) {
        if (level > 0) return StartLevel(level);
        GameObjectManager::ResetObjects();
        Factory().CreateBoards(tower, 7);
        return true;
    };
    struct Shape {
        engine::Vec2 screen;
        engine::SafeInsets insets;
    };
    const Shape shapes[] = {
        {{540, 960}, {}},
        {{540, 960}, {47, 0, 34, 0}},  // a notch and a home indicator on a 9:16 phone
        {{1280, 720}, {}},
        {{1280, 720}, {0, 0, 21, 47}},   // turned, the notch on the left
        {{1080, 1920}, {0, 40, 0, 40}},  // rounded corners at the sides
        {{390, 844}, {}},
        {{1080, 2340}, {}},
        {{1080, 2340}, {130, 0, 94, 0}},
        {{1080, 2520}, {}},
    };
    for (const int level : {1, 800, 0}) {
        SCOPED_TRACE(level);
        Resize({1080, 1920});
        ASSERT_TRUE(build(level));
        const std::vector<engine::Vec2> expected = DesignPlaces();
        for (const Shape& shape : shapes) {
            SCOPED_TRACE(::testing::Message()
                         << shape.screen.x << "x" << shape.screen.y << " insets "
                         << shape.insets.top << " " << shape.insets.right << " "
                         << shape.insets.bottom << " " << shape.insets.left);
            Resize(shape.screen, shape.insets);
            ASSERT_TRUE(build(level));
            const engine::Rect span = engine::Canvas::FullHeightArea(engine::Canvas::kDesignSize,
                                                                     shape.screen, shape.insets);
            ExpectHudPlaces(expected, level == 0 && span.h > 1920 + 1);
        }
    }
}

// A window resized or a phone turned in the middle of a level: the board and the tray are
// fitted to the new shape there and then, and a tile picked just before flies on from where it
// is (it does not jump to where its path lies in the refitted tray) and lands in its slot of the
// refitted tray on time; one taken back by an undo flies on the same way to its board spot.
TEST_F(TileTrayTest, AResizeMidLevelRefitsTheBoardAndTheTrayAndAFlyingTileStillLands) {
    Resize({1080, 1920});
    ASSERT_TRUE(StartLevel(800));
    Tile* picked = nullptr;
    for (Tile* tile : Levels().Tiles())
        if (!tile->isLock()) picked = tile;
    ASSERT_NE(picked, nullptr);
    LevelManager::PickTile(picked, false);
    engine.Step(3);
    const std::vector<engine::Vec2> expected = DesignPlaces();
    const std::pair<engine::Vec2, engine::SafeInsets> shapes[] = {
        {{1280, 720}, {}}, {{1080, 2340}, {}}, {{390, 844}, {}}, {{540, 960}, {47, 0, 34, 0}}};
    for (const auto& [screen, insets] : shapes) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        ASSERT_TRUE(picked->doSomething) << "the tile should still be flying";
        const engine::Vec3 before = picked->Tf->WorldPosition();
        Resize(screen, insets);
        ExpectHudPlaces(expected, false);
        ExpectFliesOnFrom(*picked, before, *Tray().container, Tray().GetTileLocalPosition(0));
        engine.Step(2);
    }
    // Picked 15 frames ago, it lands after 24.
    engine.Step(8);
    EXPECT_TRUE(picked->doSomething);
    engine.Step(1);
    EXPECT_FALSE(picked->doSomething);
    // Alone in the tray, in its first slot: the first of the end slots DesignPlaces gives.
    const std::vector<engine::Vec2> now = DesignPlaces();
    const engine::Vec2 slot = now[now.size() - 2];
    const engine::Vec2 landed = DesignPoint(picked->GetNode().LocalToWorld().Origin());
    EXPECT_NEAR(landed.x, slot.x, 0.5f);
    EXPECT_NEAR(landed.y, slot.y, 0.5f);

    ConfigStatistic::SetUndo(1);
    LevelManager::UseUndo();
    engine.Step(3);
    ASSERT_TRUE(picked->doSomething) << "the tile should be flying back";
    const engine::Vec3 before = picked->Tf->WorldPosition();
    Resize({1080, 1920});
    ExpectFliesOnFrom(*picked, before, *picked->Tf->Parent(), picked->boardLocalPosition);
    engine.Wait(0.5);
    EXPECT_FALSE(picked->doSomething);
    EXPECT_EQ(picked->Tf->localPosition, picked->boardLocalPosition);
}

}  // namespace
