/*
 * Drives the debug panel the way a user does, by key, by button name and by touch, on a headless
 * engine holding the managers the panel acts on. The debugTools setting decides whether a panel
 * exists at all, so the fixture looks for it in the scene after one frame and keeps null when
 * there is none. The effects are then read from ConfigStatistic, the engine's ads view, AdsManager
 * and the log.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "core/GameManager.h"
#include "core/ItemType.h"
#include "core/NoticeCenter.h"
#include "data/ConfigStatistic.h"
#include "scene/PoolManager.h"
#include "services/AdminTools.h"
#include "services/AdsManager.h"
#include "services/GameConfigs.h"
#include "services/SoundManager.h"
#include "ui/MenuFixture.h"
#include "ui/UIManager.h"

namespace tessera {
namespace {

testing::HeadlessEngine::Settings DebugTools(bool debugTools) {
    testing::HeadlessEngine::Settings settings;
    settings.debugTools = debugTools;
    return settings;
}

// The screen manager and what the panel drives, in a debug run unless told otherwise.
class AdminToolsTest : public ::testing::Test {
  protected:
    // The default argument lets TEST_F build the fixture without arguments, while NormalRun passes
    // false.
    explicit AdminToolsTest(bool debugTools = true) : engine(DebugTools(debugTools)) {
        engine.Add<GameManager>();
        engine.Add<ConfigStatistic>();
        engine.Add<GameConfigs>();
        engine.Add<PoolManager>(engine.log);
        engine.Add<SoundManager>();
        ads = &engine.Add<AdsManager>();
        engine.Add<UIManager>();
        // The fixture never adds the panel itself, so a frame has to run before the scene is
        // searched for it.
        engine.Step();
        std::vector<AdminTools*> found;
        for (engine::Node* root : engine->scene.Roots()) root->GetComponentsInChildren(found);
        tools = found.empty() ? nullptr : found.front();
        // Drops the start-up lines so that Logged sees only what the test itself causes.
        engine.log.TakeRecent();
    }
    // The key goes in between BeginFrame and RunFrame so that it belongs to the frame being run.
    void Frame(engine::Key key) {
        engine->BeginFrame(1.0 / 60.0);
        engine->input.PressKey(key);
        engine->RunFrame(false);
    }
    void Press(const std::string& name) { testing::Press(engine, name); }
    // Draining the log means each call sees only lines written since the last one, and lines that
    // don't match are gone as well. Comparing the end of the line leaves any prefix out of
    // account.
    bool Logged(const std::string& text) {
        for (const auto& line : engine.log.TakeRecent())
            if (line.ends_with(text)) return true;
        return false;
    }

    testing::HeadlessEngine engine;
    AdsManager* ads = nullptr;
    AdminTools* tools = nullptr;
};

class NormalRun : public AdminToolsTest {
  protected:
    NormalRun() : AdminToolsTest(false) {}
};

TEST_F(NormalRun, HasNoPanelAndTheKeyOpensNothing) {
    EXPECT_EQ(tools, nullptr);
    Frame(engine::Key::DebugTools);
    EXPECT_FALSE(engine->ui.FindButton("adminAddHint"));
}

TEST_F(AdminToolsTest, DebugRunOpensThePanelWhichF12AndItsCloseButtonHide) {
    ASSERT_NE(tools, nullptr);
    EXPECT_TRUE(tools->IsOpen());
    Frame(engine::Key::DebugTools);
    EXPECT_FALSE(tools->IsOpen());
    EXPECT_FALSE(engine->ui.FindButton("adminAddHint"));
    // Any other key must leave the panel closed, so it isn't simply toggled by every key press.
    Frame(engine::Key::Other);
    EXPECT_FALSE(tools->IsOpen());
    Frame(engine::Key::DebugTools);
    EXPECT_TRUE(tools->IsOpen());
    Press("adminCloseBtn");
    EXPECT_FALSE(tools->IsOpen());
}

TEST_F(AdminToolsTest, BoosterButtonsAddOneEachThroughTheAnnouncedStore) {
    std::vector<LevelReward> announced;
    auto sub =
        NoticeCenter::OnItemChanged.Subscribe([&](LevelReward r) { announced.push_back(r); });
    ConfigStatistic::SetHint(4);
    // Forgets whatever SetHint announced, leaving only the four presses to be counted.
    announced.clear();
    for (const char* name : {"adminAddUndo", "adminAddRefresh", "adminAddHint", "adminAddHint"})
        Press(name);
    EXPECT_EQ(ConfigStatistic::Undo(), 1);
    EXPECT_EQ(ConfigStatistic::Refresh(), 1);
    EXPECT_EQ(ConfigStatistic::Hint(), 6);
    ASSERT_EQ(announced.size(), 4u);
    // An announcement carries the new total and not the amount added: 4 hints plus two presses
    // gives 6.
    EXPECT_EQ(announced.back().id, static_cast<int>(ItemType::Hint));
    EXPECT_EQ(announced.back().amount, 6);
}

TEST_F(AdminToolsTest, AdButtonsRunTheAdvertisingOperations) {
    Press("adminLoadInterstitial");
    EXPECT_TRUE(Logged("Request Interstital"));
    engine.Wait(6);  // five seconds of game time, then the load
    EXPECT_EQ(engine->ads.View().interstitial, engine::AdState::Loaded);
    Press("adminShowInterstitial");  // the gap since start has not passed
    // 53.9333 is 60 s less 6.0667 s: the six seconds waited and 0.0667 s of other frames.
    EXPECT_TRUE(Logged("interstitialAd Time left: 53.9333"));

    Press("adminShowBanner");
    engine.Wait(1);
    EXPECT_TRUE(Logged("HandleAdLoaded event received"));

    Press("adminShowVideo");
    engine.Wait(1);
    const engine::AdsView view = engine->ads.View();
    EXPECT_TRUE(view.fullScreenShowing);
    EXPECT_EQ(view.fullScreenFormat, engine::AdFormat::Rewarded);
}

TEST_F(AdminToolsTest, TestModeSwitchChangesTheNextRequestsAndItsLabel) {
    // The chain stops at a missing panel before its members are read.
    ASSERT_TRUE(tools && tools->testMode && tools->textMode);
    EXPECT_EQ(tools->textMode->text, "Test Mode: OFF");
    EXPECT_EQ(ads->RewardAdID(), ads->androidRewardAUID);
    // Stays empty when the switch isn't visible on screen, which ends the test before a touch is
    // sent.
    std::optional<engine::Vec2> centre;
    engine->ui.VisitElements([&](const engine::UIElementInfo& info) {
        // The element is recognised by the address of its node, and half the width and height
        // added to the corner give the point to touch.
        if (&info.node == &tools->testMode->GetNode() && info.visible)
            centre = engine::Vec2{info.screenRect.x + info.screenRect.w / 2,
                                  info.screenRect.y + info.screenRect.h / 2};
    });
    ASSERT_TRUE(centre);
    // Began and Ended at the same point make one tap, which flips the switch.
    testing::Touch(engine, engine::TouchPhase::Began, *centre);
    testing::Touch(engine, engine::TouchPhase::Ended, *centre);
    EXPECT_TRUE(ads->TestMode);
    EXPECT_EQ(tools->textMode->text, "Test Mode: On");
    EXPECT_EQ(ads->RewardAdID(), engine->adSettings.testRewardAUID);
}

}  // namespace
}  // namespace tessera
