/*
 * Drives the theme screen through a fixture that opens it, then checks its two pages of buttons
 * and the tab strip that moves between them. Some tests press buttons by node name or send touches
 * through the engine, while others call the drag handlers directly to read the strip in mid-drag.
 * Selection is checked in three places: the manager's current item, the marks on the buttons and
 * the stored preference. Distances are given in design pixels and converted with the scale taken
 * from the tab view, so the numbers do not depend on the screen size. The waits let a page
 * movement finish before its resting position is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuFixture.h"
#include "ui/UITabs.h"
#include "ui/UITheme.h"

namespace tessera {
namespace {

// The constructor opens the screen before it measures the tab view, as the centre and scale come
// from the view's on-screen rectangle. Each test therefore starts with the theme screen showing.
class UIThemeTest : public testing::MenuFixture {
  protected:
    UIThemeTest() {
        screen = dynamic_cast<UITheme*>(ui->uiThemes);
        Open(ui->uiThemes);
        tabs = screen->Tab;
        const engine::Rect r = tabs->tabView->ScreenRect();
        centre = r.Center();
        // Screen pixels per design pixel: a view 1000 design units wide shown 500 pixels wide
        // gives 0.5, so a 300 unit swipe travels 150 screen pixels.
        scale = r.w / tabs->tabView->Size().x;
    }

    // Returns the ids in list order, so comparing with a one-element vector proves both that the
    // right button is marked and that no other one is.
    std::vector<std::string> Marked(const std::vector<UIThumbButton*>& list) const {
        std::vector<std::string> out;
        for (const UIThumbButton* b : list)
            if (b->IsSelected()) out.push_back(b->id);
        return out;
    }
    // A drag over the view by `dx` design pixels, in `steps` moves, then the release.
    void Swipe(float dx, int steps = 4) {
        // The moves divide the distance evenly: -300 in 4 steps visits -75, -150, -225 and -300.
        // The release repeats the last position, and the wait gives the strip time to settle.
        Touch(engine::TouchPhase::Began, centre);
        for (int i = 1; i <= steps; ++i)
            Touch(engine::TouchPhase::Moved,
                  {centre.x + dx * scale * static_cast<float>(i) / static_cast<float>(steps),
                   centre.y});
        Touch(engine::TouchPhase::Ended, {centre.x + dx * scale, centre.y});
        engine.Wait(1);
    }
    // Carries the view's centre as the second position, so the handlers called directly get a drag
    // of `dx` design pixels from there without any touch being sent.
    engine::PointerEvent At(float dx) const {
        return {{centre.x + dx * scale, centre.y}, centre, {}};
    }

    UITheme* screen = nullptr;
    UITabs* tabs = nullptr;
    engine::Vec2 centre;
    float scale = 1;
};

TEST_F(UIThemeTest, FirstShowBuildsOneButtonPerItemAndMarksTheCurrentOnes) {
    ASSERT_TRUE(screen && tabs);
    ASSERT_EQ(screen->themeButtonList.size(), ThemeManager::Items()->size());
    ASSERT_EQ(screen->skinButtonList.size(), SkinManager::Items()->size());
    // The item button itself stays hidden; the buttons counted above are separate ones in the
    // list.
    EXPECT_FALSE(screen->themeItemButton->GetNode().ActiveSelf());
    EXPECT_EQ(screen->themeButtonList[1]->GetNode().Name(), "theme1");
    EXPECT_EQ(screen->skinButtonList[2]->GetNode().Name(), "skin2");
    EXPECT_EQ(Marked(screen->themeButtonList), std::vector<std::string>{"0"});
    EXPECT_EQ(Marked(screen->skinButtonList), std::vector<std::string>{"0"});
    // Themes show their small picture file, skins their emoji.
    EXPECT_NE(screen->themeButtonList[0]->image->textureFile.find("Meadow_thumb.png"),
              std::string::npos);
    EXPECT_EQ(screen->skinButtonList[0]->image->emoji, (*SkinManager::Items())[0].sprite);

    // Opening the screen a second time must reuse or replace the buttons, not add another set to
    // the list.
    ui->Back(true);
    engine.Wait(1);
    Open(ui->uiThemes);
    EXPECT_EQ(screen->themeButtonList.size(), ThemeManager::Items()->size());
}

TEST_F(UIThemeTest, TappingAThemeMakesItCurrentStoresItAndMovesTheMark) {
    int changes = 0;
    auto counting = ThemeManager::OnChanged.Subscribe([&](ThemeItem*, ThemeItem*) { ++changes; });
    // The theme with id 0 is already current, so pressing it must announce nothing.
    Press("theme0");
    EXPECT_EQ(changes, 0);

    Press("theme2");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(ThemeManager::CurrentItem()->id, "2");
    EXPECT_EQ(Marked(screen->themeButtonList), std::vector<std::string>{"2"});
    EXPECT_EQ(engine->prefs.GetString("theme_current", ""), "2");
}

TEST_F(UIThemeTest, SkinsSitOnTheSecondPageAndTappingOneMakesItCurrent) {
    // A button on the page out of view cannot be found for pressing, which is how the test tells
    // which page shows.
    EXPECT_FALSE(engine->ui.FindButton("skin3"));
    Press("skinTab");
    engine.Wait(1);
    EXPECT_EQ(tabs->activeIndex, 1);
    EXPECT_FALSE(engine->ui.FindButton("theme0"));
    Press("skin3");
    EXPECT_EQ(SkinManager::CurrentItem()->id, "3");
    EXPECT_EQ(Marked(screen->skinButtonList), std::vector<std::string>{"3"});
    EXPECT_EQ(engine->prefs.GetString("skin_current", ""), "3");
}

TEST_F(UIThemeTest, MarksFollowChangesMadeWhileTheScreenIsHidden) {
    ui->Back(true);
    engine.Wait(1);
    // The change goes straight to the manager while the screen is closed, and the marks are read
    // without opening it again.
    SkinManager::SetCurrent(&(*SkinManager::Items())[4]);
    EXPECT_EQ(Marked(screen->skinButtonList), std::vector<std::string>{"4"});
}

TEST_F(UIThemeTest, ASwipePastTheThresholdTurnsThePageAndAShortOneSlidesBack) {
    std::vector<int> announced;
    tabs->OnTabChanged = [&](int page) { announced.push_back(page); };
    Swipe(-300);
    EXPECT_EQ(tabs->activeIndex, 1);
    EXPECT_FLOAT_EQ(tabs->tabContents->anchoredPosition.x, -tabs->tabSize);
    EXPECT_TRUE(engine->ui.FindButton("skin0"));
    Swipe(-300);  // already on the last page
    EXPECT_EQ(tabs->activeIndex, 1);
    // 60 units is short of the turning distance, so the page stays and the strip returns to its
    // resting place at minus one tab size.
    Swipe(60);
    EXPECT_EQ(tabs->activeIndex, 1);
    EXPECT_FLOAT_EQ(tabs->tabContents->anchoredPosition.x, -tabs->tabSize);
    Swipe(300);
    EXPECT_EQ(tabs->activeIndex, 0);
    EXPECT_FLOAT_EQ(tabs->tabContents->anchoredPosition.x, 0);
    Swipe(300);  // already on the first page
    EXPECT_EQ(tabs->activeIndex, 0);
    // Five swipes give only two announcements: the two against the ends and the short one leave
    // the page as it was.
    EXPECT_EQ(announced, (std::vector<int>{1, 0}));
}

TEST_F(UIThemeTest, DraggedStripLagsTheFingerByAQuarterUpTo150) {
    struct Case {
        float finger, strip;
    };
    // A quarter of 40 is 10 and a quarter of 600 is exactly the limit of 150; 900 would give 225
    // and -1000 would give -250, so both are held at 150 in their own direction.
    for (const Case c :
         {Case{40, 10}, Case{-40, -10}, Case{600, 150}, Case{900, 150}, Case{-1000, -150}}) {
        SCOPED_TRACE(c.finger);
        // Each case starts from a settled first page, or the strip offset left by the case before
        // would enter the reading.
        tabs->MoveToTab(0);
        engine.Wait(1);
        tabs->OnBeginDrag(At(0));
        tabs->OnDrag(At(c.finger));
        EXPECT_NEAR(tabs->tabContents->anchoredPosition.x, c.strip, 1e-3);
        tabs->OnEndDrag(At(c.finger));
    }
}

TEST_F(UIThemeTest, ReleaseMustPassOneHundredUnitsToTurnThePage) {
    // The limit itself does not count: -100 stays on page 0 and -100.5 turns to page 1. No drag
    // event comes between, so the release position alone decides.
    for (const float release : {-100.0f, -100.5f}) {
        SCOPED_TRACE(release);
        tabs->MoveToTab(0);
        tabs->OnBeginDrag(At(0));
        tabs->OnEndDrag(At(release));
        EXPECT_EQ(tabs->activeIndex, release < -100 ? 1 : 0);
    }
}

TEST_F(UIThemeTest, TabButtonMovesThePageAndSwipesStepFromIt) {
    std::vector<int> announced;
    tabs->OnTabChanged = [&](int page) { announced.push_back(page); };
    Press("skinTab");
    // The second press asks for the page already showing, so the list below must hold a single
    // announcement.
    Press("skinTab");
    engine.Wait(1);
    EXPECT_EQ(announced, std::vector<int>{1});
    const engine::Vec2 focus = tabs->tabFocus->anchoredPosition;
    const auto* skinTab = tabs->tabButtons[1]->GetNode().GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(focus.x, skinTab->anchoredPosition.x);
    // Swiping back from page 1 to page 0 shows that a swipe counts from the page the button chose.
    Swipe(300);
    EXPECT_EQ(tabs->activeIndex, 0);
}

}  // namespace
}  // namespace tessera
