/*
 * Checks which catalogue record and which layout a player level gets, and what happens when a
 * layout cannot be used. The first part draws numbers many times from a LevelManager whose
 * catalogue is filled in memory and compares them with an inclusive range. The second part writes
 * level resources to a temporary folder, starts an engine over it and prepares a level, then reads
 * the level, the board data and the log. Resources have to be written before Start, which ends by
 * loading the game data.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "TempDir.h"
#include "board/LevelManager.h"
#include "data/ConfigStatistic.h"
#include "engine/Engine.h"
#include "services/GameConfigs.h"

using namespace tessera;

namespace {

struct Range {
    int low, high;  // inclusive
};

// Every draw of `choose` over many tries lies in `range`; a range of up to 501 numbers is also
// reached at both ends.
template <class Choose>
void ExpectDrawsCover(Choose choose, Range range) {
    // Both begin outside the range on the opposite side, so the first draw replaces them: for {1,
    // 300} lowest starts at 301 and highest at 0.
    int lowest = range.high + 1, highest = range.low - 1;
    // With an even draw from 501 numbers, 4000 tries miss a given end about once in 3000 runs.
    for (int i = 0; i < 4000; ++i) {
        const int n = choose();
        ASSERT_GE(n, range.low);
        ASSERT_LE(n, range.high);
        lowest = std::min(lowest, n);
        highest = std::max(highest, n);
    }
    // Ranges such as {500, 4999} are too wide for 4000 tries to reach both ends reliably, so just
    // their bounds are checked.
    if (range.high - range.low > 500) return;
    EXPECT_EQ(lowest, range.low);
    EXPECT_EQ(highest, range.high);
}

TEST(LayoutChoice, RecordAndLayoutNumbersStayWithinWhatExists) {
    tessera::testing::HeadlessEngine engine;
    auto& levels = engine.Add<LevelManager>();
    struct Case {
        int catalogue, maxLayout, playerLevel;
        Range record, layout;
    };
    // Level 1551 lies within the 5000 records, so its record is fixed, but it is past the 1550
    // layouts, so the layout is drawn from 1550 - 500 = 1050 upwards. Level 6000 is past both, so
    // its record is drawn as well.
    for (const Case& c : {
             Case{5000, 1550, 1, {1, 1}, {1, 1}},
             Case{5000, 1550, 1550, {1550, 1550}, {1550, 1550}},
             Case{5000, 1550, 1551, {1551, 1551}, {1050, 1550}},
             Case{5000, 1550, 6000, {500, 4999}, {500, 1550}},
             Case{800, 1550, 900, {500, 800}, {500, 800}},  // replay draws clamped to the records
             Case{120, 1550, 121, {120, 120}, {120, 120}},
             Case{5000, 300, 400, {400, 400}, {1, 300}},  // fewer layouts than the usual 500 back
         }) {
        levels.LevelDatas.assign(static_cast<size_t>(c.catalogue), Level{});
        levels.maxCurrentLevel = c.maxLayout;
        SCOPED_TRACE(c.playerLevel);
        ExpectDrawsCover([&] { return levels.ChooseRecordNumber(c.playerLevel); }, c.record);
        ExpectDrawsCover(
            [&] { return levels.ChooseLayoutNumber(levels.ChooseRecordNumber(c.playerLevel)); },
            c.layout);
    }
}

// An engine over a folder of hand-written level resources.
class BrokenLayoutTest : public ::testing::Test {
  protected:
    BrokenLayoutTest() : dir("layouts"), root(dir.path()) {
        std::filesystem::create_directories(root / "assets" / "LevelConfigs");
        std::filesystem::create_directories(root / "save");
    }
    // Destroys the engine while the renderer, the log and the folder it was given still exist.
    ~BrokenLayoutTest() override { levelsEngine.reset(); }

    // The name may hold a folder, as in LevelConfigs/1, but that folder must exist already, since
    // ofstream creates none.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(root / "assets" / (name + ".json")) << text;
    }
    void Start() {
        renderer = std::make_unique<engine::NullRenderer>(log);
        log.SetEchoToStderr(false);
        engine::EngineConfig config{root / "save", root / "assets", 1, std::nullopt};
        levelsEngine = std::make_unique<engine::Engine>(
            config, log,
            engine::EngineBackends{renderer.get(), std::make_unique<engine::HeadlessAudio>(log),
                                   std::make_unique<engine::HeadlessHaptics>(),
                                   std::make_unique<engine::HeadlessUrlOpener>(log)});
        levelsEngine->scene.CreateNode("stats").AddComponent<ConfigStatistic>();
        levelsEngine->scene.CreateNode("configs").AddComponent<GameConfigs>();
        levels = &levelsEngine->scene.CreateNode("levels").AddComponent<LevelManager>();
        LevelManager::LoadGameData();
    }

    // The order of declaration matters: root is initialised from dir, so dir has to come first.
    engine::test::TempDir dir;
    std::filesystem::path root;
    engine::Log log;
    std::unique_ptr<engine::NullRenderer> renderer;
    std::unique_ptr<engine::Engine> levelsEngine;
    LevelManager* levels = nullptr;
};

TEST_F(BrokenLayoutTest, UnbuildableLayoutsFallBackToTheNearestValidOneBelow) {
    Write("Level",
          "[{\"ID\":1},{\"ID\":2},{\"ID\":3},{\"ID\":4},{\"ID\":5},{\"ID\":6},{\"ID\":7},"
          "{\"ID\":8}]");
    Write("LevelConfigs/1",
          R"({"p":[0,0,0],"l":[{"p":[0,0,0],"t":[[-100,0,0],[0,0,0],[100,0,0]]}]})");
    // The nearest usable layout below numbers 3 to 8, which is why those cases expect 6 tiles.
    Write(
        "LevelConfigs/2",
        R"({"p":[0,0,0],"l":[{"p":[0,0,0],"t":[[0,0,0],[100,0,0],[200,0,0],[300,0,0],[400,0,0],[500,0,0]]}]})");
    Write("LevelConfigs/3",
          R"({"p":[0,0,0],"l":[{"p":[0,0,0],"t":[[0,0,0],[100,0,0],[200,0,0],[300,0,0]]}]})");
    Write("LevelConfigs/4", R"({"p":[0,0],"l":[{"p":[0,0],"t":[[0,0,0],[100,0,0],[200,0,0]]}]})");
    Write("LevelConfigs/5", R"({"p":[0,0,0],"l":[{"p":[0,0,0],"t":[[0,0],[100,0,0],[200,0,0]]}]})");
    // The text stops inside the second tile, so it is not complete JSON.
    Write("LevelConfigs/6", R"({"p":[0,0,0],"l":[{"p":[0,0,0],"t":[[0,0,0],[100,0,0)");
    // Layout 7 is missing; layout 8 holds more tiles than a board may.
    BoardData huge;
    huge.l.push_back({});
    // With the limit of 3000 this makes 3003 tiles, still a multiple of 3, so the refusal can come
    // from the size limit and not from the triple rule.
    for (int i = 0; i < BoardData::kMaxTiles + 3; ++i) huge.l[0].t.push_back({i, 0, 0});
    Write("LevelConfigs/8", huge.Write());
    Start();
    // With the limit at 8, each level from 1 to 8 asks first for the layout of its own number.
    levels->maxCurrentLevel = 8;

    struct Case {
        int level;
        int tiles;                          // of the layout used
        std::vector<std::string> refusals;  // the error lines' starts, in order
    };
    for (const Case& c :
         {Case{1, 3, {}}, Case{2, 6, {}},
          Case{3, 6, {"Layout 3 refused: its 4 tiles are not a multiple of 3"}},
          Case{
              4, 6, {"Layout 4 refused: board 0 has fewer than three numbers", "Layout 3 refused"}},
          Case{5,
               6,
               {"Layout 5 refused: tile 0 of board 0 has fewer than three", "Layout 4 refused",
                "Layout 3 refused"}},
          Case{6, 6, {"Layout 6 refused: it does not parse", "Layout 5 refused"}},
          Case{7, 6, {"Layout 7 refused: the resource is missing", "Layout 6 refused"}},
          Case{8,
               6,
               {"Layout 8 refused: it holds more than the 3000 tiles a board may hold",
                "Layout 7 refused"}}}) {
        SCOPED_TRACE(c.level);
        ConfigStatistic::SetLevel(c.level);
        // Drops the lines of earlier cases, so the refusals read below belong to this level.
        log.TakeRecent();
        ASSERT_TRUE(LevelManager::PrepareLevel());
        EXPECT_EQ(levels->boardData.TileCount(), c.tiles);
        // Falling back changes the board but not the level: level 5 plays the tiles of layout 2
        // and still has ID and LevelID 5.
        EXPECT_EQ(levels->level.ID, c.level);
        EXPECT_EQ(levels->level.LevelID, c.level);
        std::vector<std::string> errors;
        for (const auto& line : log.TakeRecent())
            if (line.find("refused") != std::string::npos) errors.push_back(line);
        // More refusals than listed are allowed, since some cases name just the first ones: level
        // 6 lists two, though layouts 4 and 3 are refused after them.
        ASSERT_GE(errors.size(), c.refusals.size());
        for (size_t i = 0; i < c.refusals.size(); ++i)
            EXPECT_NE(errors[i].find(c.refusals[i]), std::string::npos) << errors[i];
    }
}

// Catalogues written before levels were marked read as not hard. A level past the catalogue is
// known only once its replay is drawn.
TEST_F(BrokenLayoutTest, HardLevelsAreTheOnesTheirRecordsMark) {
    Write("Level", R"([{"ID":1},{"ID":2,"Hard":false},{"ID":3,"Hard":true}])");
    for (const char* n : {"1", "2", "3"})
        Write(std::string("LevelConfigs/") + n,
              R"({"p":[0,0,0],"l":[{"p":[0,0,0],"t":[[-100,0,0],[0,0,0],[100,0,0]]}]})");
    Start();
    EXPECT_FALSE(LevelManager::IsHardLevel(1));
    EXPECT_FALSE(LevelManager::IsHardLevel(2));
    EXPECT_TRUE(LevelManager::IsHardLevel(3));
    EXPECT_FALSE(LevelManager::IsHardLevel(4));
    ConfigStatistic::SetLevel(4);  // replays record 3, the only one a catalogue of three draws
    ASSERT_TRUE(LevelManager::PrepareLevel());
    EXPECT_TRUE(LevelManager::IsHardLevel(4));
    // The replay drawn for level 4 tells nothing about level 5, which has not been prepared.
    EXPECT_FALSE(LevelManager::IsHardLevel(5));
}

TEST_F(BrokenLayoutTest, LevelStartResetsTimeStarsAndBusyFlag) {
    Write("Level", "[{\"ID\":1}]");
    Write("LevelConfigs/1",
          R"({"p":[0,0,0],"l":[{"p":[0,0,0],"t":[[-100,0,0],[0,0,0],[100,0,0]]}]})");
    Start();
    // Values left over from play, each different from what a fresh level must have, so that a
    // missed reset shows.
    levels->isDoAcction = true;
    levels->levelTime = 3;
    GameConfigs::SetLevelStar(1);
    ASSERT_TRUE(LevelManager::PrepareLevel());
    EXPECT_FALSE(levels->isDoAcction);
    EXPECT_EQ(levels->levelTime, GameConfigs::levelTime());
    EXPECT_EQ(GameConfigs::levelStar(), 3);
}

}  // namespace
