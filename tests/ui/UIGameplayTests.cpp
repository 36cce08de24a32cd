/*
 * Checks what the HUD and the main menu show and how their buttons act: booster counts, level
 * caption, hard tag, gift button, score, popups and the slide-in of the bars. Widgets are fed in
 * two ways. Stock and level writes reach the HUD at once, even while it is hidden, whereas the
 * gift button is decided when its screen is shown. Tests therefore write stored data first, then
 * move between menu and play and read the widgets. The fixture starts in the main menu, and
 * EnterPlay takes the game into a level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "GameFixture.h"
#include "board/LevelManager.h"
#include "core/GameManager.h"
#include "core/NoticeCenter.h"
#include "data/ConfigStatistic.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scene/PoolManager.h"
#include "services/AdsManager.h"
#include "services/SoundManager.h"
#include "ui/GiftOffer.h"
#include "ui/UIGameplay.h"
#include "ui/UIMainMenu.h"
#include "ui/UIManager.h"
#include "ui/UINoticePopup.h"

namespace tessera {
namespace {

// A set instant makes the gift tests independent of the day they run on.
constexpr const char* kNow = "2026-06-01T12:00:00+02:00";

// A function, so the settings are complete when the constructor's initializer list builds the
// engine with them.
testing::HeadlessEngine::Settings FixedClock() {
    testing::HeadlessEngine::Settings settings;
    settings.now = kNow;
    return settings;
}

// The authored HUD and main menu under the real screen manager, the game loaded to its menu on
// a fixed device clock.
class HudTest : public ::testing::Test {
  protected:
    HudTest() : engine(FixedClock()) {
        // The data, pool, sound and ad services are added before UIManager, whose screens are read
        // straight after it. LoadGame comes last, so those screens are in place when the game
        // enters its menu.
        engine.Add<GameManager>();
        engine.Add<ConfigStatistic>();
        engine.Add<PoolManager>(engine.log);
        engine.Add<SoundManager>();
        engine.Add<AdsManager>();
        ui = &engine.Add<UIManager>();
        hud = dynamic_cast<UIGameplay*>(ui->uiGameplay);
        menu = dynamic_cast<UIMainMenu*>(ui->uiMainMenu);
        GameManager::LoadGame();
        engine.Wait(1);
        // Discards the clips started while loading, so the first call to Sounds in a test returns
        // just what that test caused.
        engine.audio().TakeStartedClips();
    }

    // Raises the click event directly instead of sending a pointer press, so buttons on a hidden
    // screen can be pressed too. The name is that of the node, not of the C++ field.
    engine::Button& Press(UIBase* screen, const std::string& name) {
        engine::Node* node = screen->GetNode().Find(name);
        EXPECT_NE(node, nullptr) << name;
        auto* button = node->GetComponent<engine::Button>();
        button->onClick.Raise();
        return *button;
    }
    // The booster tile of item id `id` (1 undo, 2 refresh, 3 hint).
    UIItemReward& Tile(int id) { return *hud->uiItems.at(static_cast<size_t>(id - 1)); }
    // InitLevel must come before GameReady, and the wait lets the HUD finish showing. A failed
    // ASSERT returns from this helper only; the calling test goes on.
    void EnterPlay() {
        GameManager::InitLevel();
        GameManager::GameReady(0);
        engine.Wait(1);
        ASSERT_EQ(GameManager::State(), GameState::Play);
    }
    // Reading also empties the list, so a bare call serves to forget earlier sounds.
    std::vector<std::string> Sounds() { return engine.audio().TakeStartedClips(); }

    // Declared first and so destroyed last; the raw pointers below refer to objects it holds.
    testing::HeadlessEngine engine;
    UIManager* ui = nullptr;
    UIGameplay* hud = nullptr;
    UIMainMenu* menu = nullptr;
};

TEST_F(HudTest, AuthoredScreensLinkEveryWidget) {
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(menu, nullptr);
    for (auto* button : {hud->pauseBtn, hud->undoBtn, hud->refreshBtn, hud->hintBtn, hud->giftBtn,
                         menu->tapTopPlay, menu->settingButton, menu->rateButton, menu->giftButton,
                         menu->dailyRewardButton, menu->themeButton})
        EXPECT_NE(button, nullptr);
    EXPECT_NE(hud->textLevel, nullptr);
    ASSERT_EQ(hud->uiItems.size(), 3u);
    EXPECT_EQ(hud->items, (std::vector<LevelReward>{{1, 0}, {2, 0}, {3, 0}}));
    // Each booster's button and its tile sit on the same node, and the tiles stand in item id
    // order, which the Tile helper relies on.
    EXPECT_EQ(&hud->uiItems[0]->GetNode(), &hud->undoBtn->GetNode());
    EXPECT_EQ(&hud->uiItems[1]->GetNode(), &hud->refreshBtn->GetNode());
    EXPECT_EQ(&hud->uiItems[2]->GetNode(), &hud->hintBtn->GetNode());
}

TEST_F(HudTest, StockCountsAndEmptyBadgesFollowEveryStockChangeEvenWhileHidden) {
    // The menu is on display here, so the updates below must come from the stock events and not
    // from showing the HUD.
    ASSERT_FALSE(hud->GetNode().ActiveSelf());
    struct Case {
        void (*write)(int);
        int id;
        int amount;
        bool badge;
    };
    // The badge marks an amount of zero or less: it shows at 0 and -1 and is off at 1, 3 and 5.
    // The text prints the amount unchanged, even -1.
    const Case cases[] = {
        {&ConfigStatistic::SetUndo, 1, 0, true},     {&ConfigStatistic::SetUndo, 1, 3, false},
        {&ConfigStatistic::SetRefresh, 2, 1, false}, {&ConfigStatistic::SetRefresh, 2, 0, true},
        {&ConfigStatistic::SetHint, 3, 5, false},    {&ConfigStatistic::SetHint, 3, -1, true},
    };
    for (const Case& c : cases) {
        c.write(c.amount);
        EXPECT_EQ(Tile(c.id).textValue->text, std::to_string(c.amount)) << c.id;
        EXPECT_EQ(Tile(c.id).bonus->ActiveSelf(), c.badge) << c.id << " at " << c.amount;
    }
    // Only the named booster's tile changes; an id the HUD has no entry for changes nothing.
    EXPECT_EQ(Tile(1).textValue->text, "3");
    NoticeCenter::OnItemChanged.Raise({4, 9});
    // What remains is the last amount written for each booster: 3 undo, 0 refresh and -1 hint.
    // Item 4 was not added.
    EXPECT_EQ(hud->items, (std::vector<LevelReward>{{1, 3}, {2, 0}, {3, -1}}));

    // Showing the HUD redraws the amounts last announced, not the store.
    EnterPlay();
    EXPECT_EQ(Tile(1).textValue->text, "3");
    EXPECT_FALSE(Tile(1).bonus->ActiveSelf());
    EXPECT_TRUE(Tile(2).bonus->ActiveSelf());
}

TEST_F(HudTest, CaptionFollowsEveryLevelWrite) {
    ConfigStatistic::SetLevel(12);
    // Read while the HUD is still hidden, so the caption must follow the write itself. It is read
    // again after the show and after a write during play.
    EXPECT_EQ(hud->textLevel->text, "Level 12");
    EnterPlay();
    EXPECT_EQ(hud->textLevel->text, "Level 12");
    ConfigStatistic::SetLevel(13);
    EXPECT_EQ(hud->textLevel->text, "Level 13");
}

TEST_F(HudTest, HardTagOnTheLevelCardAndTheHudFollowsTheLevel) {
    ASSERT_NE(hud->hardTag, nullptr);
    ASSERT_NE(menu->hardTag, nullptr);
    auto& levels = engine.Add<LevelManager>();
    // Filled before any SetLevel below, because the tag is looked up as the level is written.
    // Levels count from 1, so index 1 is level 2, the hard one.
    levels.LevelDatas.assign(3, Level{});
    levels.LevelDatas[1].Hard = true;
    // From a hard level to a plain one as well, so a tag left showing is caught.
    for (const auto& [level, hard] :
         {std::pair{2, true}, std::pair{3, false}, std::pair{2, true}, std::pair{1, false}}) {
        SCOPED_TRACE(level);
        ConfigStatistic::SetLevel(level);
        // Checked before the level is entered, then again once the HUD has shown, since either
        // step could set the tag wrongly.
        EXPECT_EQ(hud->hardTag->ActiveSelf(), hard);
        EnterPlay();
        EXPECT_EQ(hud->hardTag->ActiveSelf(), hard);
        GameManager::MainMenu();
        engine.Wait(1);
        EXPECT_EQ(menu->hardTag->ActiveSelf(), hard);
    }
}

namespace {

// The node at `path` ("TopBar/HardTag": each name found below the one before) under `screen`.
engine::Node& At(UIBase* screen, const std::string& path) {
    engine::Node* node = &screen->GetNode();
    // For "TopBar/HardTag" the first round takes characters 0 to 6 and finds TopBar; the next
    // starts at 7, finds no slash, and min turns that into the length, 14. from then becomes 15
    // and the loop ends. A name that is not found makes node null and stops the walk.
    for (size_t from = 0; node && from <= path.size();) {
        const size_t to = std::min(path.find('/', from), path.size());
        node = node->Find(std::string_view(path).substr(from, to - from));
        from = to + 1;
    }
    EXPECT_NE(node, nullptr) << path;
    // The screen's root stands in for a missing node, so callers get a valid reference and the
    // test can go on after the recorded failure.
    return node ? *node : screen->GetNode();
}

engine::Rect CanvasRectOf(UIBase* screen, const std::string& path) {
    auto* rect = At(screen, path).GetComponent<engine::RectTransform>();
    return rect ? rect->CanvasRect() : engine::Rect{};
}

// Where a text's letters are drawn: a line its font size tall, in the middle of its rect; the
// whole rect for anything else.
engine::Rect DrawnRectOf(UIBase* screen, const std::string& path) {
    const engine::Rect r = CanvasRectOf(screen, path);
    const auto* text = At(screen, path).GetComponent<engine::Text>();
    if (!text) return r;
    // A rect at y 50 and 100 tall with font size 40 gives a line from y 80 to 120. The width stays
    // that of the whole rect, so a short text counts as wider than its letters.
    return {r.x, r.y + (r.h - text->fontSize) / 2, r.w, text->fontSize};
}

// The comparisons are strict, so rects that merely share an edge do not overlap: one from x 0 to
// 10 and another starting at x 10 are clear of each other.
bool Overlap(engine::Rect a, engine::Rect b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

TEST_F(HudTest, HardTagSitsOnTheDesignScreenClearOfTheLevelNumberAndTheTimer) {
    struct Near {
        UIBase* screen;
        const char* tag;
        std::vector<std::string> clearOf;
    };
    const std::vector<Near> cases = {
        {hud,
         "TopBar/HardTag",
         {"TopBar/LevelPill/LevelText", "TopBar/Timer/Clock", "TopBar/Timer/Star0",
          "TopBar/Timer/Star1", "TopBar/Timer/Star2"}},
        {menu, "LevelCard/HardTag", {"LevelCard/Caption", "LevelCard/LevelNumber"}},
    };
    auto& levels = engine.Add<LevelManager>();
    levels.LevelDatas.assign(2, Level{});
    levels.LevelDatas[1].Hard = true;
    ConfigStatistic::SetLevel(2);
    for (const bool inPlay : {false, true}) {
        if (inPlay) EnterPlay();
        // The first pass runs in the menu and takes the second case; the pass after EnterPlay
        // takes the HUD's. Each tag is thus measured while its screen is on display.
        const Near& near = cases[inPlay ? 0 : 1];
        SCOPED_TRACE(near.tag);
        const engine::Rect tag = CanvasRectOf(near.screen, near.tag);
        // The whole tag must lie inside the 1080 by 1920 design screen.
        EXPECT_GE(tag.x, 0);
        EXPECT_GE(tag.y, 0);
        EXPECT_LE(tag.x + tag.w, 1080);
        EXPECT_LE(tag.y + tag.h, 1920);
        for (const std::string& other : near.clearOf) {
            const engine::Rect r = DrawnRectOf(near.screen, other);
            EXPECT_FALSE(Overlap(tag, r)) << other << " at " << r.y << ".." << r.y + r.h
                                          << ", the tag at " << tag.y << ".." << tag.y + tag.h;
        }
        // The word fits its tag with room at the ends.
        const auto* label =
            At(near.screen, std::string(near.tag) + "/Label").GetComponent<engine::Text>();
        ASSERT_NE(label, nullptr);
        engine::TextStyle style;
        style.size = label->fontSize;
        style.bold = true;
        // At least a fifth of the tag's width must stay free beside the word.
        EXPECT_LT(engine->renderer.MeasureText("Hard", style).x, tag.w * 0.8f);
    }
}

TEST_F(HudTest, PauseAndBoostersActOnlyInPlayButAlwaysClick) {
    // The game is still in the menu and the HUD hidden, so a press may click but must not change
    // the game state.
    for (const char* name : {"pauseBtn", "hintBtn", "undoBtn", "refreshBtn"}) {
        Press(hud, name);
        EXPECT_EQ(GameManager::State(), GameState::MainMenu) << name;
        EXPECT_EQ(Sounds(), std::vector<std::string>{"button-click"}) << name;
    }
    EnterPlay();
    // Forgets the sounds of entering the level, so the check after the pause press sees its click
    // alone.
    Sounds();
    Press(hud, "pauseBtn");
    EXPECT_EQ(GameManager::State(), GameState::Pause);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"button-click"});
    // A second press while paused does not pause again.
    Press(hud, "pauseBtn");
    EXPECT_EQ(GameManager::State(), GameState::Pause);
    // Still the state from before the first press, so the second press did not write Pause over
    // it.
    EXPECT_EQ(GameManager::LastState(), GameState::Play);
}

TEST(GiftRule, DueAfterTenMinutesOrWhenTheClockWentBackMoreThanADay) {
    const engine::DateTime now = *engine::DateTime::FromCivil(2026, 6, 1, 12, 0, 0);
    struct Case {
        double minutesAgo;
        bool due;
    };
    // A negative number puts the stored time in the future. Exactly 10 minutes is not yet due and
    // 11 is; a stored time exactly one day ahead is still accepted, while two days ahead makes the
    // gift due.
    const Case cases[] = {
        {9, false},    {10, false},       {11, true},           {0, false},
        {-120, false}, {-24 * 60, false}, {-2 * 24 * 60, true}, {1e7, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GiftOffer::IsDue(now.AddSeconds(-c.minutesAgo * 60), now), c.due)
            << c.minutesAgo << " minutes ago";
    EXPECT_TRUE(GiftOffer::IsDue(engine::DateTime{}, now)) << "never offered";
}

TEST_F(HudTest, GiftButtonsOfMenuAndHudFollowTheStoredGiftTimeAtEachShow) {
    struct Case {
        double minutesAgo;
        bool shown;
    };
    const Case cases[] = {{9, false}, {11, true}, {-2 * 24 * 60, true}, {-120, false}};
    for (const Case& c : cases) {
        // EnterPlay and the waits use up a few seconds at most, so 9 and 11 minutes stay clearly
        // on their sides of the ten minute limit when the buttons are decided.
        ConfigStatistic::SetGiftTime(engine->clock.Now().AddSeconds(-c.minutesAgo * 60));
        EnterPlay();
        EXPECT_EQ(hud->giftBtn->GetNode().ActiveSelf(), c.shown) << c.minutesAgo;
        GameManager::MainMenu();
        engine.Wait(1);
        EXPECT_EQ(menu->giftButton->GetNode().ActiveSelf(), c.shown) << c.minutesAgo;
    }
}

TEST_F(HudTest, GiftOfferRenewsTheGiftTimeAsItOpensEvenWhenDeclined) {
    EnterPlay();
    ASSERT_TRUE(hud->giftBtn->GetNode().ActiveSelf()) << "never offered before";
    Sounds();
    Press(hud, "giftBtn");
    EXPECT_EQ(Sounds(), std::vector<std::string>{"button-click"});
    // Checked right after the press, before the popup is answered, so the renewal cannot depend on
    // the answer.
    EXPECT_EQ(ConfigStatistic::GetGiftTime(), engine->clock.Now());
    engine.Wait(1);
    // The back of the list is the screen opened last, here the offer on top of the HUD.
    auto* notice = dynamic_cast<UINoticePopup*>(ui->Popups.back().Get());
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->textTile->text, "Gift!");
    EXPECT_EQ(notice->textDescription->text, "Watch Video to get x2 items");

    // Closing the offer shows the HUD beneath again (it is backable), which checks the gift
    // anew: the offer renewed the time, so the button hides.
    notice->noBtn->onClick.Raise();
    engine.Wait(1);
    EXPECT_FALSE(hud->giftBtn->GetNode().ActiveSelf());
}

TEST_F(HudTest, ScoreCountWritesItsEndValueAlsoFromZeroToZero) {
    // The test adds its own text node and links it to the HUD, so the count has somewhere to
    // write.
    auto& node = engine->scene.CreateNode("Score", &hud->GetNode());
    hud->scoreText = &node.AddComponent<engine::Text>();
    // A placeholder that no count would produce. If counting from 0 to 0 wrote nothing, the text
    // would still read "x".
    hud->scoreText->text = "x";
    hud->ConfigStatisties_ScoreUpdateEvent(0);
    engine.Wait(0.2);
    EXPECT_EQ(hud->scoreText->text, "0");
    hud->ConfigStatisties_ScoreUpdateEvent(40);
    engine.Wait(0.2);
    EXPECT_EQ(hud->scoreText->text, "40");
    // The number reached is kept along with the text it wrote.
    EXPECT_EQ(hud->lastValue, 40);
}

TEST_F(HudTest, MainMenuShowsTheStoredLevelAndPlayStartsIt) {
    // Leaves the menu first, so that returning to it is a fresh show that has to pick up the new
    // level.
    EnterPlay();
    ConfigStatistic::SetLevel(7);
    GameManager::MainMenu();
    engine.Wait(1);
    EXPECT_EQ(menu->levelText->text, "7");
    Press(menu, "playBtn");
    EXPECT_EQ(GameManager::State(), GameState::InitLevel);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"button-click"});
}

TEST_F(HudTest, MainMenuButtonsOpenTheirScreensOverTheMenu) {
    const std::pair<const char*, UIBase*> cases[] = {
        {"settingBtn", ui->uiSetting}, {"themeBtn", ui->uiThemes}, {"dailyBtn", ui->uiDailyReward}};
    for (const auto& [name, screen] : cases) {
        Press(menu, name);
        engine.Wait(1);
        ASSERT_FALSE(ui->Popups.empty());
        EXPECT_EQ(ui->Popups.back().Get(), screen) << name;
        // The menu stays at the bottom of the list while another screen lies over it.
        EXPECT_EQ(ui->Popups.front().Get(), menu) << name;
        // Closes the screen again, so the next case starts with the menu on top.
        UIManager::BackPress();
        engine.Wait(1);
    }
}

TEST_F(HudTest, BarsSlideInFromOffTheirPlacesAtEveryShow) {
    // A bar rests at place and starts its slide from away, 60 units off: TopBar runs from y -60 to
    // 0, Boosters from -570 to -630.
    struct Bar {
        const char* name;
        engine::Vec2 place;
        engine::Vec2 away;
    };
    const Bar bars[] = {{"TopBar", {0, 0}, {0, -60}}, {"Boosters", {0, -630}, {0, -570}}};
    auto position = [&](const Bar& bar) {
        engine::Node* node = hud->GetNode().Find(bar.name);
        EXPECT_NE(node, nullptr) << bar.name;
        return node->GetComponent<engine::RectTransform>()->anchoredPosition;
    };
    // The first show, then one after a level ended by a forced hide, then one after the menu's
    // ordinary hide.
    for (int show = 0; show < 3; ++show) {
        SCOPED_TRACE(show);
        if (show == 2) {
            GameManager::MainMenu();
            engine.Wait(1);
        }
        GameManager::InitLevel();
        engine.Wait(1);
        // After InitLevel the bars must already wait at their starting points; left at their
        // places by the previous show, they would have nothing to slide.
        for (const Bar& bar : bars) EXPECT_EQ(position(bar), bar.away) << bar.name;
        GameManager::GameReady(0);
        // A few steps land inside the slide, where a bar is at neither end. A bar that jumped
        // straight to its place would fail here.
        engine.Step(4);
        for (const Bar& bar : bars) {
            const engine::Vec2 p = position(bar);
            EXPECT_NE(p, bar.place) << bar.name;
            EXPECT_NE(p, bar.away) << bar.name;
        }
        engine.Wait(1);
        // The slide must end exactly on the place, with no small remainder that could build up
        // from one show to the next.
        for (const Bar& bar : bars) EXPECT_EQ(position(bar), bar.place) << bar.name;
    }
}

}  // namespace
}  // namespace tessera
