/*
 * Checks the daily reward calendar from the stored day to the cells, the payment and the notice.
 * The fixture fixes the device clock, loads the calendar data and brings the game to its main
 * menu. Tests open the popup, collect by a button or a cell, and move the clock a day on to see
 * the next cell offered. What was paid is read from ConfigStatistic, and what was shown from the
 * 28 cell states and the notice on top of the stack. Some tests write the last collection time and
 * day index directly to reach a late cell without playing through the days.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "core/GameManager.h"
#include "core/NoticeCenter.h"
#include "data/ConfigStatistic.h"
#include "data/DailyRewardManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFields.h"
#include "scene/PoolManager.h"
#include "services/AdsManager.h"
#include "ui/UIMainMenu.h"
#include "ui/UIManager.h"
#include "ui/UINoticePopup.h"
#include "ui/UIPopupDailyReward.h"

namespace tessera {
namespace {

// The game's screens and calendar at the main menu, the device clock at 2026-03-10.
class DailyPopupTest : public ::testing::Test {
  protected:
    DailyPopupTest() {
        // Set before the managers are added, so whatever they read from the clock while loading
        // already belongs to this day.
        engine->clock.Set("2026-03-10T09:00:00+01:00");
        engine.Add<GameManager>();
        engine.Add<ConfigStatistic>();
        engine.Add<PoolManager>(engine.log);
        engine.Add<AdsManager>();
        ui = &engine.Add<UIManager>();
        daily = &engine.Add<DailyRewardManager>();
        // LoadData is a routine, so it has to be started on the engine; the wait below gives it
        // time to run before a test opens the calendar.
        engine->routines.Start(daily->LoadData(), *daily);
        GameManager::LoadGame();
        engine.Wait(1);
        popup = dynamic_cast<UIPopupDailyReward*>(ui->uiDailyReward);
    }

    void Open() {
        UIManager::DailyReward();
        engine.Wait(1);
    }
    void Close() {
        // Goes back one screen at a time until only the bottom entry is left, which is the main
        // menu here. Notices lying over the calendar are closed on the way.
        while (ui->Popups.size() > 1) {
            UIManager::BackPress();
            engine.Wait(1);
        }
    }
    // The clock counts in seconds: 24 * 3600 is 86400, one full day.
    void NextDay() { engine->clock.Add(24 * 3600); }
    std::vector<int> States() const {
        std::vector<int> out;
        for (const UIDailyItem* item : popup->items) out.push_back(item->Stt());
        return out;
    }
    // States with cells before `today` at 0, `today` at `todayState`, the rest at 1.
    static std::vector<int> Expected(int today, int todayState) {
        std::vector<int> out(28, UIDailyItem::kFuture);
        for (int i = 0; i < today; ++i) out[static_cast<size_t>(i)] = UIDailyItem::kPast;
        out[static_cast<size_t>(today)] = todayState;
        return out;
    }
    UINoticePopup* TopNotice() const {
        return dynamic_cast<UINoticePopup*>(ui->Popups.back().Get());
    }
    void Press(engine::Button* button) {
        ASSERT_TRUE(button);
        // Raising onClick directly would get past a disabled button, so the helper checks
        // Interactable itself, as a real press would need it.
        if (button->Interactable()) button->onClick.Raise();
        engine.Wait(1);
    }

    testing::HeadlessEngine engine;
    UIManager* ui = nullptr;
    DailyRewardManager* daily = nullptr;
    UIPopupDailyReward* popup = nullptr;
};

TEST_F(DailyPopupTest, FirstOpeningOffersOnlyTheFirstCell) {
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->items.size(), 28u);
    Open();
    EXPECT_EQ(ui->Popups.back().Get(), popup);
    // Compares all 28 states at once, so a second cell on offer would fail here too.
    EXPECT_EQ(States(), Expected(0, UIDailyItem::kToday));
    const UIDailyItem& first = *popup->items[0];
    EXPECT_TRUE(first.clamp->interactable);
    EXPECT_TRUE(first.nextDay->ActiveSelf());
    EXPECT_FALSE(first.clearImage->ActiveSelf());
    EXPECT_EQ(first.dayText->text, "Day 1");
    EXPECT_EQ(first.amountText->text, "1");
    EXPECT_FALSE(popup->items[1]->clamp->interactable);
    EXPECT_TRUE(popup->collectBtn->GetNode().ActiveSelf());
    EXPECT_FALSE(popup->collectedNote->ActiveSelf());
}

TEST_F(DailyPopupTest, MainMenuHighlightIsLitExactlyWhileTodaysCellWaits) {
    auto* menu = dynamic_cast<UIMainMenu*>(ui->uiMainMenu);
    ASSERT_TRUE(menu && menu->dailyHighLight);
    GameManager::MainMenu();
    // Lets the menu settle before its highlight is read for the first time.
    engine.Wait(1);
    EXPECT_TRUE(menu->dailyHighLight->ActiveSelf());
    Open();
    Press(popup->collectBtn);
    EXPECT_FALSE(menu->dailyHighLight->ActiveSelf());  // at once, under the calendar
    Close();
    GameManager::InitLevel();  // the menu hides and shows again the same day
    engine.Wait(1);
    GameManager::MainMenu();
    engine.Wait(1);
    EXPECT_FALSE(menu->dailyHighLight->ActiveSelf());
    // The day changes while the menu is up; the highlight is read only after the menu has been
    // hidden and shown again.
    NextDay();
    GameManager::InitLevel();
    engine.Wait(1);
    GameManager::MainMenu();
    engine.Wait(1);
    EXPECT_TRUE(menu->dailyHighLight->ActiveSelf());
}

TEST_F(DailyPopupTest, SeventhCellOfEachRowHasTheSecondBackground) {
    Open();
    for (size_t i = 0; i < 28; ++i) {
        const engine::Image& bg = *popup->items[i]->background;
        const auto expected =
            engine::UIFields::ParseColour(popup->spritesItemBackground[i % 7 == 6]);
        ASSERT_TRUE(expected);
        EXPECT_EQ(bg.color, *expected) << i;
    }
}

TEST_F(DailyPopupTest, CollectingPaysOncePerDay) {
    Open();
    Press(popup->collectBtn);
    // The first cell pays one Undo. The checks below then cover what the player sees: the notice,
    // the mark on the cell, and the collect button replaced by a note.
    EXPECT_EQ(ConfigStatistic::Undo(), 1);
    ASSERT_TRUE(TopNotice());
    EXPECT_EQ(TopNotice()->textTile->text, "Success!");
    EXPECT_EQ(TopNotice()->textDescription->text, "Getx1");
    const UIDailyItem& first = *popup->items[0];
    EXPECT_EQ(first.Stt(), UIDailyItem::kTodayCollected);
    EXPECT_TRUE(first.clearImage->ActiveSelf());
    EXPECT_TRUE(first.nextDay->ActiveSelf());
    EXPECT_FALSE(first.clamp->interactable);
    EXPECT_FALSE(popup->collectBtn->GetNode().ActiveSelf());
    EXPECT_TRUE(popup->collectedNote->ActiveSelf());

    // Called directly because the cell's button is already disabled; the guard against paying
    // twice must therefore hold inside GetReward.
    popup->items[0]->GetReward();  // a stray second press
    Close();
    Open();
    EXPECT_EQ(States(), Expected(0, UIDailyItem::kTodayCollected));
    // Tried again after reopening, when the cells have been set up afresh, so the guard cannot
    // rest on the state of the old page alone.
    popup->items[0]->GetReward();
    EXPECT_EQ(ConfigStatistic::Undo(), 1);
}

TEST_F(DailyPopupTest, NextDayOffersTheFollowingCell) {
    Open();
    // Presses the cell itself and not the collect button; both ways have to collect.
    Press(popup->items[0]->clamp);
    Close();
    NextDay();
    Open();
    EXPECT_EQ(States(), Expected(1, UIDailyItem::kToday));
    Press(popup->items[1]->clamp);
    EXPECT_EQ(ConfigStatistic::Refresh(), 1);
    EXPECT_EQ(TopNotice()->textDescription->text, "Getx1");
}

TEST_F(DailyPopupTest, AfterTheLastCellTheCycleStartsAgain) {
    // One less than now counts as an earlier day, so a new cell is due. Day index 27 is the last
    // of the cells 0 to 27, and the next one wraps round to 0.
    DailyRewardManager::SetLastTime(DailyRewardManager::GetNow() - 1);
    daily->Datas().dayIndex.SetValue(27, engine->prefs, engine->log);
    Open();
    EXPECT_EQ(States(), Expected(0, UIDailyItem::kToday));
}

TEST_F(DailyPopupTest, PackPaysEachBoosterInHintRefreshUndoOrder) {
    DailyRewardManager::SetLastTime(DailyRewardManager::GetNow() - 1);
    // The index names the cell collected last, so 12 puts the offer on cell 13.
    daily->Datas().dayIndex.SetValue(12, engine->prefs, engine->log);
    std::vector<int> order;
    // Records the item ids in the order they are announced, since the totals alone could not show
    // the order of payment.
    const auto subscription = NoticeCenter::OnItemChanged.Subscribe(
        [&](LevelReward reward) { order.push_back(reward.id); });
    Open();
    ASSERT_EQ(popup->items[13]->data.type, ItemType::Pack3);
    ASSERT_EQ(popup->items[13]->data.Amount, 2);
    Press(popup->collectBtn);
    EXPECT_EQ(ConfigStatistic::Hint(), 2);
    EXPECT_EQ(ConfigStatistic::Refresh(), 2);
    EXPECT_EQ(ConfigStatistic::Undo(), 2);
    EXPECT_EQ(order, (std::vector<int>{static_cast<int>(ItemType::Hint),
                                       static_cast<int>(ItemType::Refresh),
                                       static_cast<int>(ItemType::Undo)}));
    // The text gives the amount of each booster, 2, and not the sum of 6 over the three kinds.
    EXPECT_EQ(TopNotice()->textDescription->text, "Getx2");
    EXPECT_EQ(TopNotice()->icon->emoji,
              TopNotice()->sprites[static_cast<size_t>(NoticeType::Item4)]);
}

TEST_F(DailyPopupTest, CoinCellIsMarkedButPaysNothing) {
    // Changed before the popup opens, so that the cell is set up with the new type.
    daily->Datas().items[0].type = ItemType::Coin;
    Open();
    const size_t stackBefore = ui->Popups.size();
    Press(popup->collectBtn);
    EXPECT_EQ(popup->items[0]->Stt(), UIDailyItem::kTodayCollected);
    // An unchanged stack size means that no notice was opened for this cell.
    EXPECT_EQ(ui->Popups.size(), stackBefore);
    EXPECT_EQ(ConfigStatistic::Undo() + ConfigStatistic::Refresh() + ConfigStatistic::Hint(), 0);
    bool collected = false;
    // Fills `collected` as well as returning the day: still day 0, now marked as collected,
    // although nothing was paid.
    EXPECT_EQ(DailyRewardManager::GetTodayDay(collected), 0);
    EXPECT_TRUE(collected);
}

TEST_F(DailyPopupTest, CloseButtonGoesBack) {
    Open();
    Press(popup->close);
    EXPECT_EQ(ui->Popups.back().Get(), ui->uiMainMenu);
    EXPECT_EQ(popup->State(), UIObjectState::HideComplete);
}

}  // namespace
}  // namespace tessera
