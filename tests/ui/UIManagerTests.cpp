/*
 * Runs the screen manager headlessly and checks which screens are on its stack, in which order,
 * and how far each transition has got. The fixture loads the game to its main menu. A test then
 * issues a request through UIManager or GameManager, advances engine time and compares the
 * `Popups` stack with each element's State. Several checks are made before any wait, because the
 * point is what has changed at once and what still waits for a transition. Notices and toasts come
 * from the pool, so their end is checked by their node hanging under PoolManager again.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "GameFixture.h"
#include "core/GameManager.h"
#include "engine/ui/Text.h"
#include "scene/PoolManager.h"
#include "services/AdsManager.h"
#include "ui/UILoading.h"
#include "ui/UIManager.h"
#include "ui/UINoticePopup.h"
#include "ui/UIToast.h"
#include "ui/UIWaiting.h"

namespace tessera {
namespace {

using S = UIObjectState;

// The screen manager with the game's authored screens, the state machine and the pools, with
// the game loaded to its main menu.
class UIManagerTest : public ::testing::Test {
  protected:
    // LoadGame comes after all the managers have been added, since it has to find a screen manager
    // to show the main menu. The wait lets that menu finish showing, so a test body starts with a
    // settled stack of one entry.
    UIManagerTest() {
        engine.Add<GameManager>();
        engine.Add<PoolManager>(engine.log);
        engine.Add<AdsManager>();
        ui = &engine.Add<UIManager>();
        GameManager::LoadGame();
        engine.Wait(1);
    }

    // Copies the stack as plain pointers, bottom entry first, so that it can be compared with a
    // literal list; the last element is the screen on top.
    std::vector<UIBase*> Stack() const {
        std::vector<UIBase*> out;
        for (const auto& entry : ui->Popups) out.push_back(entry.Get());
        return out;
    }
    // Opens `element` and lets every transition end.
    void Open(UIBase* element) {
        ui->ShowPopup(element);
        engine.Wait(1);
    }
    // Needs a stack that is not empty. The result is null when the top element is some other kind
    // of screen, so callers assert it before use where a notice might be missing.
    UINoticePopup* TopNotice() const {
        return dynamic_cast<UINoticePopup*>(ui->Popups.back().Get());
    }

    testing::HeadlessEngine engine;
    UIManager* ui = nullptr;
};

TEST_F(UIManagerTest, HudGameOverAndRateGoFromNoneStraightToHiddenTheOthersThroughInit) {
    // The second value is the state expected just before HideComplete: None for elements that were
    // hidden directly, Init for those that were initialised first.
    const std::pair<UIBase*, S> cases[] = {
        {ui->uiGameplay, S::None}, {ui->uiGameOver, S::None}, {ui->uiRate, S::None},
        {ui->uiSetting, S::Init},  {ui->uiPause, S::Init},    {ui->uiGameComplete, S::Init}};
    for (const auto& [element, before] : cases) {
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->State(), S::HideComplete) << element->GetNode().Name();
        EXPECT_EQ(element->LastState(), before) << element->GetNode().Name();
    }
}

TEST_F(UIManagerTest, LoadedGameShowsTheMainMenuAlone) {
    EXPECT_EQ(Stack(), std::vector<UIBase*>{ui->uiMainMenu});
    EXPECT_EQ(ui->uiMainMenu->State(), S::ShowComplete);
    // The cast gives the braced list a single element type, which the range-for needs; `uiWait` is
    // a UIWaiting pointer, unlike the others.
    for (UIBase* other :
         {ui->uiGameplay, ui->uiSetting, ui->uiGameOver, static_cast<UIBase*>(ui->uiWait)})
        EXPECT_FALSE(other->GetNode().ActiveSelf()) << other->GetNode().Name();
}

TEST_F(UIManagerTest, ContinueThenGameReadyDropsTheSecondShowWhileTheFirstWaits) {
    // Plays up to a lost level, which leaves the game over screen on top of the gameplay screen.
    GameManager::InitLevel();
    GameManager::GameReady(0);
    engine.Wait(1);
    GameManager::GameOver();
    engine.Wait(1);
    ASSERT_EQ(Stack(), (std::vector<UIBase*>{ui->uiGameplay, ui->uiGameOver}));

    GameManager::Continue();
    // The manager is already busy when Continue returns, and has to be free again once the
    // transitions end. Gameplay must then be on the stack exactly once, so a second show that got
    // through would break the comparison below.
    EXPECT_TRUE(ui->isDoing);
    engine.Wait(1);
    EXPECT_FALSE(ui->isDoing);
    EXPECT_EQ(Stack(), std::vector<UIBase*>{ui->uiGameplay});
    EXPECT_EQ(ui->uiGameplay->State(), S::ShowComplete);
    EXPECT_EQ(ui->uiGameOver->State(), S::HideComplete);
}

TEST_F(UIManagerTest, OpeningOverAnElementDependsOnItsRole) {
    struct Case {
        const char* name;
        // A pointer to member, resolved against `ui` for each case, so the table can name a screen
        // without touching the fixture.
        UIBase* UIManager::*beneath;
        bool staysShown;
        bool staysInStack;
    };
    const Case cases[] = {
        {"full screen", &UIManager::uiMainMenu, true, true},
        {"overide", &UIManager::uiGameplay, false, true},
        {"ordinary", &UIManager::uiGameOver, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the stack first; otherwise the main menu from loading, or the screens of the
        // previous case, would lie beneath the pair under test.
        ui->HideAllPopups();
        UIBase* beneath = ui->*c.beneath;
        Open(beneath);
        Open(ui->uiSetting);
        // State and node activity are checked separately: a screen that stays in the stack may
        // still be hidden, as the gameplay case shows with false for shown and true for in stack.
        EXPECT_EQ(beneath->State() == S::ShowComplete, c.staysShown);
        EXPECT_EQ(beneath->GetNode().ActiveSelf(), c.staysShown);
        const std::vector<UIBase*> expected = c.staysInStack
                                                  ? std::vector<UIBase*>{beneath, ui->uiSetting}
                                                  : std::vector<UIBase*>{ui->uiSetting};
        EXPECT_EQ(Stack(), expected);
    }
}

TEST_F(UIManagerTest, FullScreenHidesPopupsAtOnceAndOthersOneAfterAnother) {
    ui->HideAllPopups();
    // An ordinary screen that stays on the stack under a popup (the level complete screen is
    // authored as a full screen).
    ui->uiGameComplete->type = UIObjectType::Normal;
    Open(ui->uiGameplay);
    Open(ui->uiGameComplete);
    Open(ui->uiRate);
    ASSERT_EQ(Stack(), (std::vector<UIBase*>{ui->uiGameplay, ui->uiGameComplete, ui->uiRate}));
    ui->uiGameComplete->Show(
        {}, false);  // up again, as when the level complete screen stays under rate
    engine.Wait(1);

    // Looked at without any wait. The popup on top is already gone, the ordinary screen has only
    // begun to hide, and the full screen has not started to show because it comes after the hides.
    ui->ShowPopup(ui->uiMainMenu);
    EXPECT_EQ(ui->uiRate->State(), S::HideComplete);
    EXPECT_EQ(ui->uiGameComplete->State(), S::WaitToDo);
    EXPECT_EQ(ui->uiMainMenu->State(), S::HideComplete);
    // Each ordinary hide is followed by 70 % of its duration before the next step.
    engine.Wait(ui->uiGameComplete->duration * ui->prePopup + 0.05);
    // Just 0.05 s past the first gap the menu is still hidden, so one such gap is not enough to
    // start it; the following second covers the remaining steps and its own show.
    EXPECT_EQ(ui->uiMainMenu->State(), S::HideComplete);
    engine.Wait(1);
    EXPECT_EQ(Stack(), std::vector<UIBase*>{ui->uiMainMenu});
    EXPECT_EQ(ui->uiMainMenu->State(), S::ShowComplete);
    EXPECT_EQ(ui->uiGameComplete->State(), S::HideComplete);
}

TEST_F(UIManagerTest, BackPressWaitsForTheNoticeToBeShownButItsButtonsWorkAtOnce) {
    int yes = 0, no = 0;
    UIManager::ShowNotice(
        NoticeType::Item3, ResponseType::YesNo, "Get More", "Watch a video and get rewards",
        [&] { ++yes; }, [&] { ++no; });
    // The notice is on the stack as soon as ShowNotice returns, so it can be fetched before its
    // transition has run.
    UINoticePopup* notice = TopNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->textTile->text, "Get More");
    EXPECT_TRUE(notice->icon->GetNode().ActiveSelf());
    // Item3 takes the sixth picture of `sprites`; the index is not the number in the type's name.
    EXPECT_EQ(notice->icon->emoji, notice->sprites[5]);

    // The notice is still in WaitToDo here, so the back press must leave it in place.
    UIManager::BackPress();
    EXPECT_EQ(notice->State(), S::WaitToDo);
    EXPECT_EQ(Stack().back(), notice);

    // The callback runs even during the transition, but the notice stays on the stack: closing
    // goes by the same rule as the back press above.
    notice->yesBtn->onClick.Raise();
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(Stack().back(), notice);

    engine.Wait(1);
    notice->noBtn->onClick.Raise();
    EXPECT_EQ(no, 1);
    // The stack loses the notice at once, while its State reaches HideComplete only after the wait
    // below. Only then is the node back under the pool.
    EXPECT_EQ(Stack(), std::vector<UIBase*>{ui->uiMainMenu});
    engine.Wait(1);
    EXPECT_EQ(notice->State(), S::HideComplete);
    EXPECT_EQ(notice->GetNode().Parent(), &PoolManager::Instance()->GetNode());
}

TEST_F(UIManagerTest, ConfirmNoticeClosesOnItsOnlyButtonAndRunsNoAction) {
    int yes = 0;
    // A callback is passed on purpose, although a Confirm notice must not run it; the counter has
    // to stay at 0 after the button closes the notice.
    UIManager::ShowNotice(NoticeType::TextOnly, ResponseType::Confirm, "Success!", "Get x2",
                          [&] { ++yes; });
    UINoticePopup* notice = TopNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->noBtn->GetNode().ActiveSelf());
    EXPECT_FALSE(notice->icon->GetNode().ActiveSelf());
    engine.Wait(1);
    notice->yesBtn->onClick.Raise();
    engine.Wait(1);
    EXPECT_EQ(yes, 0);
    EXPECT_EQ(notice->State(), S::HideComplete);
    EXPECT_EQ(Stack(), std::vector<UIBase*>{ui->uiMainMenu});
}

TEST_F(UIManagerTest, FullScreenOnTopBlocksBackPress) {
    // The main menu is a full screen and the only entry, so the press has nothing it may close.
    UIManager::BackPress();
    engine.Wait(1);
    EXPECT_EQ(Stack(), std::vector<UIBase*>{ui->uiMainMenu});
    EXPECT_EQ(ui->uiMainMenu->State(), S::ShowComplete);
}

TEST_F(UIManagerTest, BackPressClosesTheTopAndShowsTheBackableElementBeneath) {
    ui->HideAllPopups();
    Open(ui->uiThemes);
    Open(ui->uiSetting);  // themes is backable but not kept: it leaves the stack
    UIManager::BackPress();
    engine.Wait(1);
    EXPECT_TRUE(Stack().empty());

    // With `overide` set, themes stays on the stack while hidden under the settings. The same back
    // press that found nothing beneath in the first half now brings it back.
    ui->uiThemes->overide = true;
    Open(ui->uiThemes);
    Open(ui->uiSetting);
    UIManager::BackPress();
    engine.Wait(1);
    EXPECT_EQ(Stack(), std::vector<UIBase*>{ui->uiThemes});
    EXPECT_EQ(ui->uiThemes->State(), S::ShowComplete);
    EXPECT_EQ(ui->uiSetting->State(), S::HideComplete);
}

TEST_F(UIManagerTest, QuickToastsShareTheSpotAndTheLaterDrawsOnTop) {
    // The last argument is the time on screen in seconds: 5 for the first toast and 1 for the
    // second, so the later one leaves first.
    UIManager::ShowToast("x2 Reward!", ToastType::Normal, 5);
    UIManager::ShowToast("Load Video Failed!", ToastType::Warning, 1);
    std::vector<UIToast*> toasts;
    // Children without a UIToast and inactive ones are skipped. Those left are in sibling order,
    // so index 0 is the older toast.
    for (engine::Node* child : ui->toastParent->GetNode().Children())
        if (auto* toast = child->GetComponent<UIToast>(); toast && child->ActiveSelf())
            toasts.push_back(toast);
    ASSERT_EQ(toasts.size(), 2u);
    EXPECT_EQ(toasts[0]->toastText->text, "x2 Reward!");
    EXPECT_EQ(toasts[1]->toastText->text, "Load Video Failed!");
    EXPECT_EQ(toasts[1]->icon->emoji, toasts[1]->iconSprites[1]);
    EXPECT_EQ(toasts[0]->GetNode().localPosition, toasts[1]->GetNode().localPosition);
    EXPECT_GT(toasts[1]->GetNode().SiblingIndex(), toasts[0]->GetNode().SiblingIndex());

    // After 1.5 s the one-second toast is back in the pool and the five-second one is still out.
    // The next wait brings the total to 5.5 s, past the longer time as well.
    engine.Wait(1.5);
    EXPECT_EQ(toasts[1]->GetNode().Parent(), &PoolManager::Instance()->GetNode());
    EXPECT_EQ(toasts[0]->State(), S::Init);
    engine.Wait(4);
    EXPECT_EQ(toasts[0]->GetNode().Parent(), &PoolManager::Instance()->GetNode());
}

TEST_F(UIManagerTest, WaitingOverlaySpinsOnRealTimeAndResumesTheSameLoop) {
    UIWaiting* wait = ui->uiWait;
    UIManager::ShowUIWait(true);
    const engine::TweenHandle loop = wait->Tween;
    // A second request while the first is still fading in must not disturb it: the state stays at
    // WaitToDo.
    UIManager::ShowUIWait(true);
    EXPECT_EQ(wait->State(), S::WaitToDo);
    // Game time is stopped, so the turn measured below can only come from real time.
    engine->time.SetTimeScale(0);
    engine.Wait(1.02);
    EXPECT_NEAR(wait->iconRect->GetNode().localEulerAngles.z, -360.0f, 0.01f);

    UIManager::ShowUIWait(false);
    engine.Wait(1);
    const float stopped = wait->iconRect->GetNode().localEulerAngles.z;
    engine.Wait(0.5);
    // Exact equality is meant: once the overlay is hidden, the angle may not move at all.
    EXPECT_EQ(wait->iconRect->GetNode().localEulerAngles.z, stopped);

    UIManager::ShowUIWait(true);
    // The same handle shows that the spin was resumed and not built anew. The icon turns towards
    // negative z, so a smaller angle below means that it is moving again.
    EXPECT_EQ(wait->Tween, loop);
    engine.Wait(0.55);
    EXPECT_LT(wait->iconRect->GetNode().localEulerAngles.z, stopped);
}

TEST_F(UIManagerTest, WaitingOverlayHiddenDuringItsFadeInStillGoesAway) {
    UIWaiting* wait = ui->uiWait;
    UIManager::ShowUIWait(true);
    engine.Wait(0.05);
    // Makes sure that the hide really arrives in the middle of the fade-in; without this the test
    // could pass on an overlay that was already fully shown.
    ASSERT_EQ(wait->State(), S::WaitToDo);
    UIManager::ShowUIWait(false);
    engine.Wait(0.5);
    EXPECT_EQ(wait->State(), S::HideComplete);
    EXPECT_FALSE(wait->GetNode().ActiveInHierarchy());
    // The spin has to end with the overlay, also when the fade-in was cut short.
    const float stopped = wait->iconRect->GetNode().localEulerAngles.z;
    engine.Wait(0.5);
    EXPECT_EQ(wait->iconRect->GetNode().localEulerAngles.z, stopped);
}

TEST_F(UIManagerTest, FailedVideoOfferClosesAndWarnsWithoutPaying) {
    AdsManager::Instance()->androidRewardAUID = "unknown-unit";  // the network fails its loads
    int paid = 0;
    UIManager::ShowVideoPopup(
        NoticeType::Item1, "Get More", "Watch a video and get rewards", [&] { ++paid; }, 1);
    UINoticePopup* offer = TopNotice();
    engine.Wait(1);
    offer->yesBtn->onClick.Raise();
    engine.Wait(0.7);  // the load fails after the network's half-second round trip
    EXPECT_EQ(paid, 0);
    bool warned = false;
    for (engine::Node* child : ui->toastParent->GetNode().Children())
        if (auto* toast = child->GetComponent<UIToast>(); toast && child->ActiveSelf())
            warned =
                toast->showText == "Load Video Failed!" && toast->toatType == ToastType::Warning;
    EXPECT_TRUE(warned);
    engine.Wait(1);
    EXPECT_EQ(offer->State(), S::HideComplete);
}

TEST_F(UIManagerTest, LoadingTextShowsAtLeastTwoDigits) {
    UILoading* loading = UIManager::Loading();
    ASSERT_NE(loading, nullptr);
    loading->Show({}, false);
    EXPECT_EQ(loading->textPercent->text, "Loading...00 %");
    struct Case {
        float percent;
        const char* text;
    };
    for (const Case c : {Case{1, "Loading...01 %"}, Case{5, "Loading...05 %"},
                         Case{42, "Loading...42 %"}, Case{100, "Loading...100 %"}}) {
        // Raising the event by hand stands in for real loading progress. The value runs from 0 to
        // 100 and the slider from 0 to 1: 42 gives "Loading...42 %" and 0.42, while 5 is padded to
        // "05" and 100 keeps its three digits.
        loading->OnUpdate.Raise(c.percent);
        EXPECT_EQ(loading->textPercent->text, c.text);
        EXPECT_FLOAT_EQ(loading->slider->Value(), c.percent / 100);
    }
}

}  // namespace
}  // namespace tessera
