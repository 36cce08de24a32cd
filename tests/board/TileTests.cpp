/*
 * Checks a single tile through its life: moving, lock tint, picture, shrinking and reuse from the
 * pool. Tiles are pooled, so much of this is about one use not leaking into the next: a tween, a
 * skin change or a handle from an earlier use must not affect or reach the tile once it is handed
 * out again.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "data/SkinManager.h"

using namespace tessera;
using tessera::testing::BoardFixture;

namespace {

class TileTest : public BoardFixture {
  protected:
    Tile& NewTile() {
        Tile* tile = Factory().GetTile();
        tile->Init();
        return *tile;
    }
};

TEST_F(TileTest, SecondMoveReplacesTheFirstWhoseCallbackNeverRuns) {
    Tile& tile = NewTile();
    int first = 0, second = 0;
    tile.MoveLocal({4, 0, 0}, 0.4f, [&] { ++first; });
    engine.Wait(0.2);
    const engine::Vec3 midway = tile.Tf->localPosition;
    EXPECT_GT(midway.x, 0);
    tile.MoveLocal({0, 4, 0}, 0.4f, [&] { ++second; });
    // Now 0.5 s in: the first move would have ended at 0.4 s, while the second runs until 0.6 s.
    engine.Wait(0.3);
    EXPECT_TRUE(tile.doSomething);
    engine.Wait(0.2);
    EXPECT_FALSE(tile.doSomething);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(tile.Tf->localPosition, (engine::Vec3{0, 4, 0}));
}

TEST_F(TileTest, LockTintsEdgeFaceAndPictureAndUnlockRestoresWhite) {
    Tile& tile = NewTile();
    tile.SetisLock(true);
    int tinted = 0;
    for (const Tile::Part& part : tile.parts) {
        if (part.tinted) {
            EXPECT_EQ(part.renderer->color, tile.lockColor);
            ++tinted;
        }
    }
    // The count also keeps the loop above from passing when no part is tinted.
    EXPECT_EQ(tinted, 3);
    // An odd colour set by hand shows that unlocking writes white and doesn't just undo the tint.
    tile.render->color = {0.1f, 0.2f, 0.3f, 0.4f};
    tile.SetisLock(false);
    for (const Tile::Part& part : tile.parts)
        EXPECT_EQ(part.renderer->color, (engine::Color{1, 1, 1, 1}));
}

TEST_F(TileTest, PictureFollowsIdAndSkinAndIsEmptyBeyondTheSkin) {
    Tile& tile = NewTile();
    tile.SetID(2);
    ASSERT_TRUE(SkinManager::GetTileSkin(2));
    EXPECT_EQ(tile.render->GetSprite().name, *SkinManager::GetTileSkin(2));

    // Resting in the pool, a tile ignores a new skin; a live one takes it at once.
    Tile& resting = NewTile();
    resting.SetID(2);
    // Back to the pool before the skin changes, while the other tile stays live.
    resting.GC();
    auto& skins = *SkinManager::Items();
    ASSERT_GE(skins.size(), 2u);
    SkinManager::SetCurrent(&skins[1]);
    EXPECT_EQ(tile.render->GetSprite().name, skins[1].tileSprite[2]);
    EXPECT_NE(resting.render->GetSprite().name, skins[1].tileSprite[2]);

    // Empties the log, so that the message expected below can only come from the unknown id.
    engine.log.TakeRecent();
    tile.SetID(10000);
    EXPECT_EQ(tile.render->GetSprite().kind, engine::Sprite::Kind::None);
    EXPECT_FALSE(engine.log.TakeRecent().empty());
}

TEST_F(TileTest, ReusedTileIsNotShrunkByTheTweenOfItsEarlierUse) {
    Tile& tile = NewTile();
    tile.Disappear(0.2f);
    engine.Wait(0.1);
    // Returns the tile halfway through its 0.2 s shrink, with the tween still unfinished.
    GameObjectManager::ResetObjects();
    Tile& again = NewTile();
    // The test only means something if the pool hands back the same object.
    ASSERT_EQ(&again, &tile);
    // Well past the time the old shrink would have ended and hidden the tile.
    engine.Wait(0.5);
    EXPECT_EQ(again.Tf->localScale, (engine::Vec3{1, 1, 1}));
    EXPECT_TRUE(again.Tf->ActiveInHierarchy());
}

}  // namespace

namespace {

TEST_F(TileTest, HandleOfAUseReadsNullOnceTheTileIsBackInThePoolAndAfterItsReuse) {
    Tile& tile = NewTile();
    const TileHandle handle(&tile);
    EXPECT_EQ(handle.Get(), &tile);
    tile.GC();
    EXPECT_EQ(handle.Get(), nullptr);
    // The pool hands the same tile out again for a new use: the old handle stays null.
    Tile& again = NewTile();
    ASSERT_EQ(&again, &tile);
    EXPECT_EQ(handle.Get(), nullptr);
    // A fresh handle to the same tile works, so a handle is bound to one use and not to the
    // object.
    EXPECT_EQ(TileHandle(&again).Get(), &again);
    // Every tile returned at once (a new level's build) ends the handles as well.
    const TileHandle live(&again);
    GameObjectManager::ResetObjects();
    EXPECT_EQ(live.Get(), nullptr);
}

}  // namespace
