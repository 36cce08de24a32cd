/*
 * Exercises GameConfigs through its static calls: star-change notices, default against supplied
 * values, and remote lookups. The first two tests put the component in a scene of their own before
 * reading it, while the lookup test calls the class with no component at all.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/NoticeCenter.h"
#include "services/GameConfigs.h"

using namespace tessera;

TEST(GameConfigs, StarChangeIsAnnouncedOnlyWhenTheCountDiffers) {
    engine::Scene scene;
    scene.CreateNode("configs").AddComponent<GameConfigs>();
    std::vector<int> raised;
    auto token = NoticeCenter::LevelStarChange.Subscribe([&](int v) { raised.push_back(v); });

    GameConfigs::SetLevelStar(3);
    // The count starts at 3, so the call above raises nothing. 3 to 2 raises 2, the repeated 2 is
    // silent, and 2 to 0 raises 0.
    GameConfigs::SetLevelStar(2);
    GameConfigs::SetLevelStar(2);
    GameConfigs::SetLevelStar(0);

    EXPECT_EQ(raised, (std::vector<int>{2, 0}));
    EXPECT_EQ(GameConfigs::levelStar(), 0);
}

TEST(GameConfigs, DefaultsAndConfiguredValuesAreReadThroughTheClass) {
    {
        engine::Scene scene;
        scene.CreateNode("configs").AddComponent<GameConfigs>();
        EXPECT_EQ(GameConfigs::AdsTime(), 60);
        EXPECT_EQ(GameConfigs::levelTime(), 180);
        EXPECT_EQ(GameConfigs::timeBonus(), 3);
        EXPECT_EQ(GameConfigs::RebornCount(), 2);
        EXPECT_EQ(GameConfigs::levelStar(), 3);
    }
    // The first scene ended with its block, so the static calls now answer for this component
    // alone.
    engine::Scene scene;
    GameConfigs::Values values;
    values.levelTime = 90;
    values.rebornCount = 1;
    scene.CreateNode("configs").AddComponent<GameConfigs>(values);
    EXPECT_EQ(GameConfigs::levelTime(), 90);
    EXPECT_EQ(GameConfigs::RebornCount(), 1);
    EXPECT_EQ(GameConfigs::AdsTime(), 60);
}

TEST(GameConfigs, RemoteLookupsAnswerNotFoundWithEmptyValues) {
    int i = 5;
    float f = 5;
    std::string s = "old";
    for (const char* key : {"", "levelTime", "any-key"}) {
        EXPECT_FALSE(GameConfigs::GetRemoteIntValue(key, i));
        EXPECT_FALSE(GameConfigs::GetRemoteFloatValue(key, f));
        EXPECT_FALSE(GameConfigs::GetRemoteStringValue(key, s));
        // The outputs began at 5 and "old", so the first pass proves that a failed lookup clears
        // them.
        EXPECT_EQ(i, 0);
        EXPECT_EQ(f, 0);
        EXPECT_TRUE(s.empty());
    }
}
