#include <gtest/gtest.h>

#include <string>

#include "MenuFixture.h"
#include "ui/UIOptions.h"

namespace tessera {
namespace {

class UIOptionsTest : public testing::MenuFixture {
  protected:
    UIOptionsTest() { options = dynamic_cast<UIOptions*>(ui->uiOptions); }
    void Tap(engine::Component& widget) {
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
    const auto all = GameOptions::All();
    ASSERT_EQ(options->rows.size(), all.size());
    const engine::Rect panel =
        options->list->GetNode().Parent()->GetComponent<engine::RectTransform>()->ScreenRect();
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
    EXPECT_EQ(engine->prefs.GetInt(GameOptions::StoreKey(key), -1), before ? 0 : 1);
    EXPECT_EQ(row->toggle->IsOn(), !before);
    GameOptions::Set(key, before);
    EXPECT_EQ(row->toggle->IsOn(), before);
    // A write straight to the store shows at the next opening.
    engine->prefs.SetInt(GameOptions::StoreKey(key), before ? 0 : 1);
    ui->Back(true);
    engine.Wait(1);
    Open(ui->uiOptions);
    EXPECT_EQ(row->toggle->IsOn(), !before);
}

}  // namespace
}  // namespace tessera
