#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "rules/Bot.h"
#include "rules/LevelModel.h"
#include "rules/SavingSearch.h"
#include "rules/Solver.h"
#include "rules/WinnableDeal.h"

using namespace tessera;

namespace {

// A small random layout as stored: `boards` boards of tiles on a half-unit grid of a 4 x 4
// unit area, `tiles` positions in all (a multiple of 3), each board slightly nearer the viewer.
BoardData SmallLayout(uint64_t seed, int boards, int tiles) {
    engine::Random random(seed);
    std::vector<std::vector<std::string>> positions(static_cast<size_t>(boards));
    for (int i = 0; i < tiles; ++i) {
        const int x = random.Range(-4, 5) * 50, y = random.Range(-4, 5) * 50;
        positions[static_cast<size_t>(random.Range(0, boards))].push_back(
            "[" + std::to_string(x) + "," + std::to_string(y) + ",0]");
    }
    std::string text = "{\"p\":[0,0,0],\"l\":[";
    for (int k = 0; k < boards; ++k) {
        text += std::string(k ? "," : "") + "{\"p\":[0,0," + std::to_string(-10 * k) + "],\"t\":[";
        for (size_t i = 0; i < positions[static_cast<size_t>(k)].size(); ++i)
            text += (i ? "," : "") + positions[static_cast<size_t>(k)][i];
        text += "]}";
    }
    text += "]}";
    std::optional<BoardData> layout = BoardData::Parse(text);
    EXPECT_TRUE(layout) << text;
    return layout.value_or(BoardData{});
}

std::vector<int> SortedBoard(const LevelModel& level) {
    std::vector<int> board = level.Board().BoardList();
    std::sort(board.begin(), board.end());
    return board;
}

// The reference: every sequence of ordinary picks, played by the rules themselves with the tray
// settled after each, every board state looked at once.
bool WinnableByEverySequence(const LevelModel& level, std::set<std::vector<int>>& lost) {
    if (level.Result() == LevelResult::Won) return true;
    if (level.Result() == LevelResult::Lost) return false;
    std::vector<int> key = SortedBoard(level);
    if (lost.contains(key)) return false;
    for (int tile : level.Board().BoardList()) {
        if (level.Board().IsLock(tile)) continue;
        LevelModel next = level;
        if (next.PickTile(tile) != PickResult::Added) continue;
        next.Settle();
        if (WinnableByEverySequence(next, lost)) return true;
    }
    lost.insert(std::move(key));
    return false;
}

// Plays `line` through ordinary picks of the rules: whether every pick is taken and the level
// is won at its end.
bool LineWins(LevelModel level, const std::vector<int>& line) {
    for (int tile : line) {
        if (level.PickTile(tile) != PickResult::Added) return false;
        level.Settle();
    }
    return level.Result() == LevelResult::Won;
}

Solver::Verdict SolveFully(const LevelModel& level, std::vector<int>* line = nullptr) {
    Solver solver(Solver::Position::Of(level));
    const Solver::Verdict verdict = solver.Run(INT64_MAX);
    if (line) *line = solver.Line();
    return verdict;
}

}  // namespace

// Small deals of several shapes, tray sizes and starting points (fresh, a few picks in, after a
// refresh): the verdict is the one every sequence of picks gives, and a winning line wins when
// played through the rules.
TEST(Solver, VerdictMatchesEveryPickSequenceOnSmallDeals) {
    struct Case {
        int boards, tiles, difficulty, capacity, picksFirst;
        bool refresh;
    };
    const Case cases[] = {
        {2, 9, 3, 3, 0, false},  {3, 12, 4, 3, 0, false}, {3, 15, 5, 3, 0, false},
        {4, 15, 5, 3, 0, false}, {3, 15, 5, 3, 3, false}, {4, 18, 6, 3, 2, false},
        {3, 15, 5, 3, 0, true},  {4, 18, 6, 4, 1, true},  {5, 18, 6, 4, 0, false},
        {5, 18, 6, 7, 0, false},
    };
    int won = 0, lost = 0;
    for (const Case& c : cases) {
        for (uint64_t seed = 1; seed <= 25; ++seed) {
            SCOPED_TRACE("boards " + std::to_string(c.boards) + ", tiles " +
                         std::to_string(c.tiles) + ", tray " + std::to_string(c.capacity) +
                         ", seed " + std::to_string(seed));
            LevelModel level(c.capacity);
            engine::Random deal(seed);
            ASSERT_TRUE(level.Load(SmallLayout(seed * 31, c.boards, c.tiles), c.difficulty, deal));
            Bot bot(seed);
            for (int i = 0; i < c.picksFirst && level.Result() == LevelResult::Playing; ++i) {
                const int tile = bot.ChooseTile(level);
                if (tile < 0 || level.PickTile(tile) != PickResult::Added) break;
                level.Settle();
            }
            if (c.refresh) {
                level.SwapTiles(deal);
                level.UpdateLockTiles();
            }
            std::set<std::vector<int>> seen;
            const bool winnable = WinnableByEverySequence(level, seen);
            std::vector<int> line;
            const Solver::Verdict verdict = SolveFully(level, &line);
            EXPECT_EQ(verdict, winnable ? Solver::Verdict::Won : Solver::Verdict::Lost);
            if (verdict == Solver::Verdict::Won) {
                EXPECT_TRUE(LineWins(level, line));
            }
            (winnable ? won : lost)++;
        }
    }
    // The table reaches both verdicts often, or it would prove little.
    EXPECT_GT(won, 40);
    EXPECT_GT(lost, 40);
}

// A free tile completing a triple need not be the right pick: tile 1 of the same picture lies
// over the tiles the win needs first, and after clearing with tile 0 the picture falls a tile
// short later and the tray fills. Tray: A A S1 S2 S3 S4 of seven slots.
TEST(Solver, CompletingATripleAtOnceIsNotAlwaysSafe) {
    constexpr int A = 0, B = 1;
    Solver::Position position;
    position.tray = {A, A, 2, 3, 4, 5};
    position.board = {
        {0, A, {}},
        {1, A, {2}},
        {2, B, {3, 4}},
        {3, B, {}},
        {4, B, {5, 6}},
        {5, A, {7, 8, 9, 10}},
        {6, A, {11, 12, 13, 14}},
        {7, 2, {}},
        {8, 2, {}},
        {9, 3, {}},
        {10, 3, {}},
        {11, 4, {}},
        {12, 4, {}},
        {13, 5, {}},
        {14, 5, {}},
    };
    Solver solver(position);
    ASSERT_EQ(solver.Run(INT64_MAX), Solver::Verdict::Won);
    EXPECT_EQ(solver.Line().front(), 1);

    // The same position after the triple: u, v and then either B leave seven different tiles.
    Solver::Position afterTriple = position;
    afterTriple.tray = {2, 3, 4, 5};
    afterTriple.board.erase(afterTriple.board.begin());
    EXPECT_EQ(Solver(afterTriple).Run(INT64_MAX), Solver::Verdict::Lost);
}

// The verdict and the line depend on the nodes spent only: a search run in slices of a few
// nodes ends exactly as one run at once, and a budget too small says so.
TEST(Solver, SlicedSearchEndsAsOneRun) {
    LevelModel level;
    engine::Random deal(7);
    ASSERT_TRUE(level.Load(SmallLayout(99, 5, 60), 10, deal));
    Solver whole(Solver::Position::Of(level));
    const Solver::Verdict verdict = whole.Run(INT64_MAX);
    ASSERT_NE(verdict, Solver::Verdict::Searching);

    Solver sliced(Solver::Position::Of(level));
    EXPECT_EQ(sliced.Run(0), Solver::Verdict::Searching);
    while (sliced.Run(7) == Solver::Verdict::Searching) {
    }
    EXPECT_EQ(sliced.Result(), verdict);
    EXPECT_EQ(sliced.Line(), whole.Line());
    EXPECT_EQ(sliced.Nodes(), whole.Nodes());
    if (verdict == Solver::Verdict::Won) {
        EXPECT_TRUE(LineWins(level, whole.Line()));
    }
}

TEST(Solver, EndedLevelsNeedNoSearch) {
    LevelModel level(4);
    engine::Random deal(3);
    ASSERT_TRUE(level.Load(SmallLayout(5, 1, 12), 4, deal));
    // One board: every tile is free. Picks in list order until the level ends.
    while (level.Result() == LevelResult::Playing) {
        level.PickTile(level.Board().BoardList().front());
        level.Settle();
    }
    Solver ended(Solver::Position::Of(level));
    EXPECT_EQ(ended.Result(),
              level.Result() == LevelResult::Won ? Solver::Verdict::Won : Solver::Verdict::Lost);
    EXPECT_TRUE(ended.Line().empty());
    EXPECT_EQ(ended.Nodes(), 0);
}

// Draws come from the caller's random source one after another, exactly as the plain dealing
// takes them: a first draw proved is the plain deal itself, and a budget spent leaves the last
// draw dealt standing.
TEST(WinnableDeal, TriesDrawsInTurnAndKeepsTheLastWhenTheBudgetRunsOut) {
    const BoardData layout = SmallLayout(99, 5, 60);
    auto plainDeal = [&](uint64_t seed, int draws) {
        engine::Random random(seed);
        LevelModel level;
        for (int d = 0; d < draws; ++d) level.Load(layout, 10, random);
        return level.Board().Tiles();
    };
    auto ids = [](const std::vector<ModelTile>& tiles) {
        std::vector<int> out;
        for (const ModelTile& t : tiles) out.push_back(t.id);
        return out;
    };

    engine::Random random(4);
    WinnableDeal proved(layout, 10, 7, random);
    while (!proved.Run(100)) {
    }
    ASSERT_TRUE(proved.Proved());
    EXPECT_EQ(ids(proved.Level().Board().Tiles()), ids(plainDeal(4, proved.Draws())));
    EXPECT_TRUE(LineWins(proved.Level(), proved.Line()));

    engine::Random starved(4);
    WinnableDeal spent(layout, 10, 7, starved, {.nodesPerDraw = 5, .nodes = 20});
    EXPECT_TRUE(spent.Run(INT64_MAX));
    EXPECT_FALSE(spent.Proved());
    EXPECT_EQ(spent.Draws(), 4);
    EXPECT_EQ(ids(spent.Level().Board().Tiles()), ids(plainDeal(4, 4)));
}

// A level lost by careless picks: the position found is the last one from which some sequence
// of picks still wins, the line found wins from there, and a refresh on the way is looked back
// through on the places it made.
TEST(SavingSearch, FindsTheLastPositionThatStillWins) {
    int found = 0;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        LevelModel level(4);
        engine::Random random(seed);
        ASSERT_TRUE(level.Load(SmallLayout(seed * 7, 3, 15), 5, random));
        PlayHistory history;
        history.Start(level);
        std::vector<LevelModel> before;
        while (level.Result() == LevelResult::Playing) {
            if (before.size() == 2) {
                level.SwapTiles(random);
                level.UpdateLockTiles();
                history.Arranged(level);
            }
            std::vector<int> free;
            for (int tile : level.Board().BoardList())
                if (!level.Board().IsLock(tile)) free.push_back(tile);
            const int tile =
                free[static_cast<size_t>(random.Range(0, static_cast<int>(free.size())))];
            history.BeforePick(level, tile);
            before.push_back(level);
            level.PickTile(tile);
            level.Settle();
        }
        if (level.Result() == LevelResult::Won) continue;
        SavingSearch search(history);
        while (!search.Run(50)) {
        }
        const int step = search.Step();
        for (int later = std::max(step + 1, 0); later < history.Steps(); ++later) {
            std::set<std::vector<int>> seen;
            EXPECT_FALSE(WinnableByEverySequence(before[static_cast<size_t>(later)], seen))
                << later;
        }
        if (step < 0) continue;
        ++found;
        EXPECT_TRUE(LineWins(before[static_cast<size_t>(step)], search.Line()));
    }
    EXPECT_GT(found, 5);
}
