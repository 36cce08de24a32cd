/*
 * Checks the options page: one row for each switch the platform offers, laid out inside its panel,
 * and kept in step with the stored choice. The tests press the switches with touches at their
 * place on screen, so layout and input are covered along with the logic. A second fixture runs the
 * same page on a platform with a fake full screen, which adds one more row. That fake must exist
 * before the engine is built, and this decides how the fixtures are put together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeFullScreen.h"
#include "MenuFixture.h"
#include "ui/UIOptions.h"

namespace tessera {
namespace {

// Settings for a fixture whose platform has `screen`, made before the fixture's engine.
testing::HeadlessEngine::Settings WithFullScreen(engine::FullScreen& screen) {
    // Only the address of `screen` is kept, so the object has to outlive the engine made from
    // these settings.
    testing::HeadlessEngine::Settings settings;
    settings.fullScreen = &screen;
    return settings;
}

class UIOptionsTest : public testing::MenuFixture {
  protected:
    UIOptionsTest() : UIOptionsTest(testing::HeadlessEngine::Settings{}) {}
    // Lets a derived fixture choose the platform; the default constructor passes plain settings
    // through here. The cast gives null if the screen is of another type, which the first test
    // asserts against.
    explicit UIOptionsTest(testing::HeadlessEngine::Settings settings)
        : MenuFixture(std::move(settings)) {
        options = dynamic_cast<UIOptions*>(ui->uiOptions);
    }
    void Tap(engine::Component& widget) {
        // Takes the centre of the widget on screen: x 100 with width 40 gives 120. The page must
        // be open and laid out by then, or the touch lands elsewhere.
        const engine::Rect r = widget.GetNode().GetComponent<engine::RectTransform>()->ScreenRect();
        const engine::Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
        Touch(engine::TouchPhase::Began, at);
        Touch(engine::TouchPhase::Ended, at);
    }
    UIOptions* options = nullptr;
};

TEST_F(UIOptionsTest, TheSettingsOpenAPageWithOneRowASwitchInListOrder) {
    ASSERT_TRUE(options);
    Open(ui->uiSetting);
    Press("optionsBtn");
    engine.Wait(1);
    EXPECT_EQ(options->State(), UIObjectState::ShowComplete);
    // Headless has no full screen: that switch has no row, greyed or otherwise.
    std::vector<GameOption> all;
    for (const GameOption& option : GameOptions::All())
        if (!option.fullScreen) all.push_back(option);
    ASSERT_EQ(options->rows.size(), all.size());
    const engine::Rect panel =
        options->list->GetNode().Parent()->GetComponent<engine::RectTransform>()->ScreenRect();
    // Holds the lowest point reached so far, starting at the top edge of the panel, so the first
    // row must begin below that edge.
    float lastTop = panel.y;
    for (size_t i = 0; i < all.size(); ++i) {
        UIOptionRow* row = options->rows[i];
        EXPECT_EQ(row->Key(), all[i].key);
        ASSERT_TRUE(row->label && row->toggle);
        EXPECT_EQ(row->label->text, all[i].label);
        EXPECT_EQ(row->toggle->IsOn(), all[i].defaultOn);
        EXPECT_EQ(row->toggle->GetNode().Name(), all[i].key);
        // Laid out one under the other, inside the panel.
        const engine::Rect r = row->GetNode().GetComponent<engine::RectTransform>()->ScreenRect();
        EXPECT_GT(r.y, lastTop);
        EXPECT_GT(r.h, 0);
        // One unit less than the row's bottom, so that rows may touch: a row from 100 with height
        // 50 gives 149, and a next row at 150 passes the strict comparison while one at 149 fails.
        lastTop = r.y + r.h - 1;
    }
    // The panel holds its rows, without an empty half below them.
    EXPECT_LT(lastTop, panel.y + panel.h);
    EXPECT_GT(lastTop, panel.y + panel.h * 0.7f);
}

TEST_F(UIOptionsTest, ASwitchStoresItsChoiceAndFollowsAChoiceMadeElsewhere) {
    Open(ui->uiOptions);
    ASSERT_FALSE(options->rows.empty());
    UIOptionRow* row = options->rows.front();
    const std::string key(row->Key());
    const bool before = GameOptions::IsOn(key);
    Tap(*row->toggle);
    EXPECT_EQ(GameOptions::IsOn(key), !before);
    // The default of -1 tells a value that was never stored from a stored 0, so the check fails if
    // the tap only changed the switch on screen.
    EXPECT_EQ(engine->prefs.GetInt(GameOptions::StoreKey(key), -1), before ? 0 : 1);
    EXPECT_EQ(row->toggle->IsOn(), !before);
    // Set announces the change, so the open row follows without being opened again, unlike the
    // direct write below.
    GameOptions::Set(key, before);
    EXPECT_EQ(row->toggle->IsOn(), before);
    // A write straight to the store shows at the next opening.
    engine->prefs.SetInt(GameOptions::StoreKey(key), before ? 0 : 1);
    ui->Back(true);
    engine.Wait(1);
    Open(ui->uiOptions);
    EXPECT_EQ(row->toggle->IsOn(), !before);
}

// A base class and not a member, because bases are built in the order they are listed and before
// any member. Listed first, it makes `screen` ready when UIOptionsTest receives its address, and
// destroys it after the engine.
struct ScreenHolder {
    testing::FakeFullScreen screen;
};

class UIOptionsFullScreenTest : protected ScreenHolder, public UIOptionsTest {
  protected:
    UIOptionsFullScreenTest() : UIOptionsTest(WithFullScreen(screen)) {}
};

TEST_F(UIOptionsFullScreenTest, TheFullScreenSwitchAsksThePlatformAndFollowsItsState) {
    Open(ui->uiOptions);
    // Here no option is left out, and the full screen switch is the last row.
    ASSERT_EQ(options->rows.size(), GameOptions::All().size());
    UIOptionRow* row = options->rows.back();
    ASSERT_EQ(row->Key(), "fullScreen");
    EXPECT_EQ(row->label->text, "Full screen");
    EXPECT_FALSE(row->toggle->IsOn());
    Tap(*row->toggle);
    EXPECT_EQ(screen.asked, std::vector<bool>{true});
    EXPECT_TRUE(row->toggle->IsOn());
    // The player leaves by the system's means (Esc): the switch goes off on the open page.
    screen.Leave();
    EXPECT_FALSE(row->toggle->IsOn());
    Tap(*row->toggle);
    Tap(*row->toggle);
    // Leaving by the system's means adds no request of its own. The first tap asked for true, and
    // the two taps after it for true and then false.
    EXPECT_EQ(screen.asked, (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(screen.on);
}

}  // namespace
}  // namespace tessera
