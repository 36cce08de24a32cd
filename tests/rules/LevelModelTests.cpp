/*
 * Plays whole levels through LevelModel: Load deals a layout, PickTile moves a tile from the board
 * to the tray, and Settle then completes the move and clears finished triples. Result tells
 * whether play goes on. Undo, Hint, SwapTiles and Continue are checked by what they leave on the
 * board and in the tray, and the last tests let Bot drive the same calls. Tiles are named by their
 * index in layout order, board after board.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "rules/Bot.h"
#include "rules/LevelModel.h"

using namespace tessera;

namespace {

// Two boards: board 0 a row of `lower` tiles at x = 0, 2, 4 ... (far apart), board 1 one tile
// over the first of them; pictures are dealt by the game's rule from `seed`.
BoardData Stack(int lower) {
    // The covering tile comes last, so its index equals `lower`: Stack(5) has tiles 0 to 4 in the
    // row and tile 5 over tile 0. For the deal to succeed, lower + 1 must be a multiple of 3.
    BoardData layout;
    layout.l.push_back({{0, 0, 0}, {}});
    for (int i = 0; i < lower; ++i) layout.l[0].t.push_back({i * 200, 0, 0});
    layout.l.push_back({{0, 0, -10}, {{50, 50, 0}}});
    return layout;
}

// Picks the free board tiles whose pictures are `ids`, in that order.
void PickPictures(LevelModel& level, std::initializer_list<int> ids) {
    for (int id : ids) {
        for (int tile : level.Board().BoardList()) {
            if (level.Board().Tile(tile).id == id && !level.Board().IsLock(tile)) {
                ASSERT_EQ(level.PickTile(tile), PickResult::Added);
                level.Settle();
                // The pick has changed BoardList, which the loop is walking, so the loop must end
                // here; the next picture starts a fresh walk.
                break;
            }
        }
    }
}

// A multiset ignores the order of the list but keeps duplicates, so two boards compare equal when
// they hold the same pictures equally often.
std::multiset<int> BoardPictures(const LevelModel& level) {
    std::multiset<int> ids;
    for (int tile : level.Board().BoardList()) ids.insert(level.Board().Tile(tile).id);
    return ids;
}

}  // namespace

TEST(LevelModel, CoveredTileIsRefusedUnlessForced) {
    LevelModel level;
    engine::Random random(5);
    ASSERT_TRUE(level.Load(Stack(5), 2, random));
    ASSERT_TRUE(level.Board().IsLock(0));
    EXPECT_EQ(level.PickTile(0), PickResult::Locked);
    EXPECT_EQ(level.Tray().Count(), 0);
    // The second argument overrides the cover: tile 0 leaves although tile 5 still lies on it, and
    // five of the six tiles remain.
    EXPECT_EQ(level.PickTile(0, true), PickResult::Added);
    EXPECT_EQ(level.Board().BoardList().size(), 5u);
}

TEST(LevelModel, TileRefusedByAFullTrayStaysOnTheBoardCoveringAndCountingForTheWin) {
    // Seven pictures, one triple each: seven different picks fill the tray.
    BoardData layout;
    layout.l.push_back({{0, 0, 0}, {}});
    for (int i = 0; i < 20; ++i) layout.l[0].t.push_back({(i % 5) * 200, (i / 5) * 200, 0});
    layout.l.push_back({{0, 0, -10}, {{0, 0, 0}}});  // over tile 0
    LevelModel level(2);                             // a tray of two makes it quick
    engine::Random random(9);
    ASSERT_TRUE(level.Load(layout, 7, random));
    const int top = 20;
    int first = -1, second = -1;
    // Tile 0 is covered, so the search starts at 1. It skips the top tile's picture and wants two
    // different ones, so the three picks can never form a triple and the third meets a full tray.
    for (int tile = 1; tile < 20; ++tile) {
        if (level.Board().Tile(tile).id == level.Board().Tile(top).id) continue;
        if (first < 0)
            first = tile;
        else if (level.Board().Tile(tile).id != level.Board().Tile(first).id) {
            second = tile;
            break;
        }
    }
    ASSERT_EQ(level.PickTile(first), PickResult::Added);
    ASSERT_EQ(level.PickTile(second), PickResult::Added);
    // A tray of 2 never reports full (the scan needs three), so play goes on and refuses.
    EXPECT_EQ(level.Result(), LevelResult::Playing);
    EXPECT_EQ(level.PickTile(top), PickResult::Refused);
    const auto& list = level.Board().BoardList();
    EXPECT_NE(std::find(list.begin(), list.end(), top), list.end());
    EXPECT_TRUE(level.Board().IsLock(0));
}

TEST(LevelModel, SevenDifferentPicturesLoseAndContinueSendsFourBack) {
    BoardData layout;
    layout.l.push_back({{0, 0, 0}, {}});
    // A grid of seven columns and three rows with no overlaps, so every tile is free. Seven
    // triples over seven pictures give each picture exactly three tiles.
    for (int i = 0; i < 21; ++i) layout.l[0].t.push_back({(i % 7) * 200, (i / 7) * 200, 0});
    LevelModel level;
    engine::Random random(2);
    ASSERT_TRUE(level.Load(layout, 7, random));
    PickPictures(level, {0, 1, 2, 3, 4, 5});
    EXPECT_EQ(level.Result(), LevelResult::Playing);
    PickPictures(level, {6});
    EXPECT_EQ(level.Result(), LevelResult::Lost);
    const int anyTile = level.Board().BoardList().front();
    EXPECT_EQ(level.PickTile(anyTile), PickResult::Refused);

    level.Continue();
    EXPECT_EQ(level.Result(), LevelResult::Playing);
    // Four of the seven tray tiles go back, leaving 3; the board had 21 - 7 = 14 tiles and now has
    // 18.
    EXPECT_EQ(level.Tray().Count(), 3);
    EXPECT_EQ(level.Board().BoardList().size(), 18u);
}

TEST(LevelModel, ClearingTheLastTripleWins) {
    LevelModel level;
    engine::Random random(4);
    BoardData layout;
    layout.l.push_back(
        {{0, 0, 0}, {{0, 0, 0}, {200, 0, 0}, {400, 0, 0}, {600, 0, 0}, {800, 0, 0}, {1000, 0, 0}}});
    ASSERT_TRUE(level.Load(layout, 2, random));
    // Two of each picture leave four tiles in the tray with no triple complete. The third 0 then
    // clears the first triple, and the last 1 clears the second and empties the board.
    PickPictures(level, {0, 0, 1, 1});
    EXPECT_EQ(level.Result(), LevelResult::Playing);  // a triple cleared, tiles remain
    PickPictures(level, {0});
    EXPECT_EQ(level.Result(), LevelResult::Playing);
    PickPictures(level, {1});
    EXPECT_EQ(level.Result(), LevelResult::Won);
    EXPECT_EQ(level.TriplesCleared(), 2);
}

TEST(LevelModel, HintTakesTheFirstTileOfTheHighestBoardAndTwoPartnersFromAnywhere) {
    LevelModel level;
    engine::Random random(11);
    ASSERT_TRUE(level.Load(Stack(8), 3, random));  // 9 tiles, three pictures
    const int top = 8;
    const int id = level.Board().Tile(top).id;
    ASSERT_TRUE(level.Hint());
    level.Settle();
    EXPECT_EQ(level.Tray().Count(), 0);  // the three cleared
    EXPECT_EQ(level.TriplesCleared(), 1);
    // Nine tiles over three pictures make one triple of each, so clearing it removes the picture
    // from the board altogether.
    for (int tile : level.Board().BoardList()) EXPECT_NE(level.Board().Tile(tile).id, id);

    // Board 1 is empty now: the next hint drops to board 0 and takes its first tile.
    const int first = level.Board().BoardList().front();
    const int firstId = level.Board().Tile(first).id;
    ASSERT_TRUE(level.Hint());
    level.Settle();
    EXPECT_EQ(level.Board().maxBoardIndex, 0);
    EXPECT_EQ(level.Board().Tile(first).place, TilePlace::Cleared);
    for (int tile : level.Board().BoardList()) EXPECT_NE(level.Board().Tile(tile).id, firstId);
}

TEST(LevelModel, HintCompletesTheLeftmostTrayPicture) {
    BoardData layout;
    layout.l.push_back({{0, 0, 0}, {}});
    for (int i = 0; i < 9; ++i) layout.l[0].t.push_back({i * 200, 0, 0});
    LevelModel level;
    engine::Random random(8);
    ASSERT_TRUE(level.Load(layout, 3, random));
    // The tray now holds 1 and then 2. The hint has to work on picture 1, so after settling only
    // the tile with picture 2 is left.
    PickPictures(level, {1, 2});
    const auto picks = level.Hint();
    ASSERT_TRUE(picks);
    EXPECT_EQ(picks->size(), 2u);  // the leftmost is in the tray already
    level.Settle();
    ASSERT_EQ(level.Tray().Count(), 1);
    EXPECT_EQ(level.Tray().Tiles()[0].id, 2);
}

TEST(LevelModel, UndoReturnsTheNewestArrivalToTheEndOfTheBoardList) {
    LevelModel level;
    engine::Random random(6);
    ASSERT_TRUE(level.Load(Stack(5), 2, random));
    ASSERT_EQ(level.PickTile(5), PickResult::Added);  // the top tile
    EXPECT_FALSE(level.Board().IsLock(0));
    ASSERT_EQ(level.Undo(), 5);
    EXPECT_EQ(level.Board().BoardList().back(), 5);
    // The tile under it may still be taken until the return has settled.
    EXPECT_FALSE(level.Board().IsLock(0));
    // The cover count follows the undo at once, while the lock changes only when UpdateLockTiles
    // runs.
    EXPECT_EQ(level.Board().CoverCount(0), 1);
    level.UpdateLockTiles();
    EXPECT_TRUE(level.Board().IsLock(0));
    // The single pick has been taken back, so there is nothing more to undo and the result is
    // empty.
    EXPECT_FALSE(level.Undo());
}

TEST(LevelModel, RefreshExchangesPairsAndKeepsThePictures) {
    BoardData layout;
    layout.l.push_back({{0, 0, 0}, {{0, 0, 0}, {200, 0, 0}, {400, 0, 0}}});
    layout.l.push_back({{0, 0, -10}, {{0, 0, 0}, {200, 0, 0}, {400, 0, 0}}});
    LevelModel level;
    engine::Random random(3);
    ASSERT_TRUE(level.Load(layout, 2, random));
    // PickPictures takes the first free tile with this picture, which may not be tile 5. The test
    // only needs an odd number of tiles left, so that one has no partner.
    PickPictures(level, {level.Board().Tile(5).id});
    ASSERT_EQ(level.Board().BoardList().size(), 5u);
    const auto before = BoardPictures(level);
    // Within this layout x and board index together identify a place, so the pair is enough to see
    // whether a tile has moved.
    std::vector<std::pair<float, int>> places;
    for (int tile : level.Board().BoardList())
        places.push_back({level.Board().Tile(tile).x, level.Board().Tile(tile).boardIndex});
    EXPECT_EQ(level.SwapTiles(random).size(), 2u);
    EXPECT_EQ(BoardPictures(level), before);
    int moved = 0;
    std::vector<std::pair<float, int>> after;
    for (size_t i = 0; i < level.Board().BoardList().size(); ++i) {
        const ModelTile& t = level.Board().Tile(level.Board().BoardList()[i]);
        after.push_back({t.x, t.boardIndex});
        moved += after.back() != places[i];
    }
    EXPECT_EQ(moved, 4);  // two pairs, one tile stays
    // Once sorted, both lists must be equal: tiles trade places among themselves, and no place is
    // lost, added or used twice.
    std::sort(places.begin(), places.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, places);
}

TEST(Bot, PlaysTheSameGameForTheSameSeedAndWinsAnEasyLevel) {
    BoardData layout;
    for (int k = 0; k < 3; ++k) {
        // Three boards of 25 tiles make 75, a multiple of 3. Boards 0 and 2 are shifted by 50 both
        // ways against board 1, so a tile can cover several below it.
        layout.l.push_back({{k % 2 ? 0 : 50, k % 2 ? 0 : 50, -10 * k}, {}});
        for (int y = -2; y <= 2; ++y)
            for (int x = -2; x <= 2; ++x) layout.l.back().t.push_back({x * 100, y * 100, 0});
    }
    auto play = [&](uint64_t seed) {
        LevelModel level;
        // The deal seed is fixed and `seed` reaches only the bot, so both runs face the same
        // board.
        engine::Random deal(42);
        // EXPECT is needed here, because ASSERT returns without a value and would not compile in a
        // lambda that returns one.
        EXPECT_TRUE(level.Load(layout, 4, deal));
        Bot bot(seed);
        std::vector<int> picks;
        while (level.Result() == LevelResult::Playing) {
            const int tile = bot.ChooseTile(level);
            // A negative index means the bot has no tile to choose. The level is still Playing
            // then, so without this exit the loop would go on with an invalid tile.
            if (tile < 0) break;
            picks.push_back(tile);
            level.PickTile(tile);
            level.Settle();
        }
        return std::make_pair(level.Result(), picks);
    };
    const auto a = play(1), b = play(1);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.first, LevelResult::Won);
}

TEST(LevelModel, BotWithBoostersWinsDealsItLosesWithout) {
    // Four boards of 30 tiles over 12 pictures: the bare bot loses many deals.
    BoardData layout;
    for (int k = 0; k < 4; ++k) {
        layout.l.push_back({{0, 0, -10 * k}, {}});
        for (int i = 0; i < 30; ++i)
            layout.l[static_cast<size_t>(k)].t.push_back(
                {(i % 6) * 100 + (k % 2) * 50, (i / 6) * 100 + (k % 2) * 50, 0});
    }
    int bare = 0, boosted = 0;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        LevelModel level;
        engine::Random deal(seed);
        ASSERT_TRUE(level.Load(layout, 12, deal));
        bare += Bot(seed).Play(level) == LevelResult::Won;
        // An equal seed repeats the deal just played, and Load starts the level over, so each pair
        // of games differs only in the boosters.
        engine::Random again(seed);
        ASSERT_TRUE(level.Load(layout, 12, again));
        boosted += Bot(seed).Play(level, {1, 1, 1, 2}) == LevelResult::Won;
    }
    // At least one loss without boosters is required; with 40 wins out of 40 the boosted count
    // could not be higher.
    EXPECT_LT(bare, 40);
    EXPECT_GT(boosted, bare);
}
