/*
 * Tests the game's on/off options: the fixed list that describes them, their reading and writing
 * through the preference store, the change notice, and the full-screen switch, whose state lies
 * with the platform. The calls are static but need an engine that has had GameOptions added, so
 * the tests add it before setting anything. Without such an engine a read falls back to the
 * option's default, which the last test relies on between its two runs.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "FakeFullScreen.h"
#include "GameFixture.h"
#include "TempDir.h"
#include "data/GameOptions.h"

using namespace tessera;

namespace {

struct GameOptionsTest : ::testing::Test {
    // The engine member is already constructed when this body runs, although it is declared below.
    GameOptionsTest() { engine.Add<GameOptions>(); }
    tessera::testing::HeadlessEngine engine;
};

// Taking the lines also empties the log's recent list, so a second call returns only what was
// logged in between.
std::string LogText(engine::Log& log) {
    std::string text;
    for (const std::string& line : log.TakeRecent()) text += line + "\n";
    return text;
}

}  // namespace

TEST(GameOptionsList, KeysAreUniqueAndEveryEntryHasALabel) {
    std::set<std::string_view> keys;
    for (const GameOption& option : GameOptions::All()) {
        EXPECT_FALSE(option.label.empty()) << option.key;
        EXPECT_TRUE(keys.insert(option.key).second) << "twice: " << option.key;
        // Compares addresses: Find must hand back the list's own entry, not an equal copy.
        EXPECT_EQ(GameOptions::Find(option.key), &option);
    }
    // Without this an empty list would pass, since the loop would check nothing.
    EXPECT_FALSE(keys.empty());
}

TEST_F(GameOptionsTest, ASwitchReadsItsDefaultUntilSetAndIsStoredTheMomentItChanges) {
    for (const GameOption& option : GameOptions::All()) {
        if (option.fullScreen) continue;  // the platform's, below
        SCOPED_TRACE(std::string(option.key));
        const std::string key = GameOptions::StoreKey(option.key);
        EXPECT_EQ(GameOptions::IsOn(option.key), option.defaultOn);
        EXPECT_FALSE(engine->prefs.HasKey(key));

        std::vector<std::pair<std::string, bool>> told;
        // Declared after the vector it fills, so the subscription is destroyed first at the end of
        // each round and cannot write to a dead vector.
        auto subscription = GameOptions::OnChanged.Subscribe(
            [&](std::string_view k, bool on) { told.emplace_back(std::string(k), on); });
        GameOptions::Set(option.key, option.defaultOn);  // no change: nothing stored or told
        EXPECT_FALSE(engine->prefs.HasKey(key));
        GameOptions::Set(option.key, !option.defaultOn);
        EXPECT_EQ(GameOptions::IsOn(option.key), !option.defaultOn);
        // The fallback -1 tells a missing key from a stored 0. An option that is on by default is
        // stored as 0 once switched off.
        EXPECT_EQ(engine->prefs.GetInt(key, -1), option.defaultOn ? 0 : 1);
        // A size of one also proves that the earlier Set to the default told nobody. It must stop
        // here on failure, because the next line indexes the vector.
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0], std::make_pair(std::string(option.key), !option.defaultOn));
        // Whoever writes the store, the next read sees it.
        engine->prefs.SetInt(key, option.defaultOn ? 1 : 0);
        EXPECT_EQ(GameOptions::IsOn(option.key), option.defaultOn);
        engine->prefs.SetInt(key, option.defaultOn ? 0 : 1);
        EXPECT_EQ(GameOptions::IsOn(option.key), !option.defaultOn);
        // Besides bringing the default back, this empties the store for the next option's HasKey
        // checks.
        engine->prefs.DeleteAll();
        EXPECT_EQ(GameOptions::IsOn(option.key), option.defaultOn);
    }
}

TEST_F(GameOptionsTest, AnUnknownKeyIsOffAndLoggedOnce) {
    GameOptions::Set("noSuchSwitch", true);
    EXPECT_FALSE(GameOptions::IsOn("noSuchSwitch"));
    EXPECT_FALSE(GameOptions::IsOn("noSuchSwitch"));
    const std::string log = LogText(engine.log);
    const std::string line = "GameOptions: no switch named noSuchSwitch";
    ASSERT_NE(log.find(line), std::string::npos) << log;
    // First and last match at the same place means one line for three calls. The assertion before
    // it rules out both being npos.
    EXPECT_EQ(log.find(line), log.rfind(line)) << log;
    EXPECT_FALSE(engine->prefs.HasKey(GameOptions::StoreKey("noSuchSwitch")));
}

TEST(GameOptionsFullScreen, IsThePlatformsStateAndOfferedOnlyWhereThereIsOne) {
    const GameOption* option = GameOptions::Find("fullScreen");
    ASSERT_TRUE(option);
    {
        // Settings left alone give this engine no full-screen support: the option is not offered,
        // and setting it has no effect. The block destroys this engine before the second one is
        // built.
        tessera::testing::HeadlessEngine engine;
        engine.Add<GameOptions>();
        EXPECT_FALSE(GameOptions::Offered(*option));
        GameOptions::Set("fullScreen", true);
        EXPECT_FALSE(GameOptions::IsOn("fullScreen"));
    }
    tessera::testing::FakeFullScreen screen;
    tessera::testing::HeadlessEngine::Settings settings;
    // Only a pointer is passed, so the screen is declared before the engine and outlives it.
    settings.fullScreen = &screen;
    tessera::testing::HeadlessEngine engine(settings);
    engine.Add<GameOptions>();
    EXPECT_TRUE(GameOptions::Offered(*option));
    std::vector<std::pair<std::string, bool>> told;
    auto subscription = GameOptions::OnChanged.Subscribe(
        [&](std::string_view k, bool on) { told.emplace_back(std::string(k), on); });
    GameOptions::Set("fullScreen", true);
    // Exactly one request reaches the platform for one Set.
    EXPECT_EQ(screen.asked, std::vector<bool>{true});
    EXPECT_TRUE(GameOptions::IsOn("fullScreen"));
    // Left by the system's means: the switch follows, and nothing of it is in the game's store.
    screen.Leave();
    EXPECT_FALSE(GameOptions::IsOn("fullScreen"));
    // The second notice comes from Leave() alone, with no Set call behind it.
    EXPECT_EQ(told, (std::vector<std::pair<std::string, bool>>{{"fullScreen", true},
                                                               {"fullScreen", false}}));
    EXPECT_FALSE(engine->prefs.HasKey(GameOptions::StoreKey("fullScreen")));
}

TEST(GameOptionsStore, AChoiceOutlivesTheRunInTheSqliteFile) {
    const GameOption& option = GameOptions::All().front();
    const engine::test::TempDir saves("options");
    const std::filesystem::path& dir = saves.path();
    tessera::testing::HeadlessEngine::Settings settings;
    settings.saveDir = dir;
    {
        // Destroyed at the end of the block, so the second run opens the folder only after the
        // first has finished with it.
        tessera::testing::HeadlessEngine engine(settings);
        engine.Add<GameOptions>();
        GameOptions::Set(option.key, !option.defaultOn);
    }
    // No instance between runs: the default again, nothing cached.
    EXPECT_EQ(GameOptions::IsOn(option.key), option.defaultOn);
    {
        tessera::testing::HeadlessEngine engine(settings);
        engine.Add<GameOptions>();
        // This engine has never been told of the choice, so the value can only come from the saved
        // file.
        EXPECT_EQ(GameOptions::IsOn(option.key), !option.defaultOn);
        EXPECT_TRUE(std::filesystem::exists(dir / engine::PrefStore::kFileName));
    }
}
