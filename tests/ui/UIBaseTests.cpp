/*
 * Builds one UIBase element at a time from a JSON snippet and checks how it moves through its show
 * and hide states, when its callbacks run, and how fade, scale and position animations start and
 * finish. The fixture subscribes to the element's state changes and appends them to a shared list.
 * Tests call Show, Hide or SetState, advance the headless engine with Step or Wait, then read the
 * list, the current state, the node's active flag or the animated values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UILoader.h"
#include "ui/UIBase.h"
#include "ui/UIComponentTypes.h"

namespace tessera {
namespace {

using S = UIObjectState;

// One element built from an authored snippet, with every state change it announces recorded.
class UIBaseTest : public ::testing::Test {
  protected:
    // Component types are registered before the text is loaded because the JSON names components
    // by type. The subscription starts after the load, so states entered while loading are not in
    // events. A second call in the same test points element and subscription at the newest panel
    // but leaves events as it was.
    UIBase& Build(const std::string& json) {
        RegisterUIComponentTypes(registry);
        engine::UILoader loader(registry, engine.log);
        engine::Node* root = loader.LoadText(engine->scene, json, "test");
        EXPECT_NE(root, nullptr);
        element = root->GetComponent<UIBase>();
        subscription = element->OnStateChangeEvent.Subscribe([this](S s) { events.push_back(s); });
        return *element;
    }
    // An element with a duration and no animation components, so the state timing stands alone.
    // std::to_string writes six decimals, which gives 0.200000 for 0.2f, a valid JSON number.
    UIBase& Plain(float duration) {
        return Build(R"({"name": "Panel", "components": [{"type": "UIBase", "duration": )" +
                     std::to_string(duration) + "}]}");
    }

    testing::HeadlessEngine engine;
    engine::UIComponentRegistry registry;
    UIBase* element = nullptr;
    std::vector<S> events;
    // Its handler writes into events through this. Being declared last, it is destroyed first,
    // while events and the engine still exist.
    engine::Subscription subscription;
};

TEST_F(UIBaseTest, WritingTheSameStateOnlyCopiesItIntoLastState) {
    UIBase& e = Plain(0.2f);
    e.SetState(S::Show);
    // A loaded element is in Init, so its first change leaves Init as the last state. The second
    // write of Show announces nothing, yet moves Show into the last state.
    ASSERT_EQ(e.LastState(), S::Init);
    events.clear();
    e.SetState(S::Show);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(e.LastState(), S::Show);
}

TEST_F(UIBaseTest, ZeroDurationShowEndsBeforeReturningButHideEndsAtTheNextUpdate) {
    UIBase& e = Plain(0);
    int shown = 0, hidden = 0;
    e.Show([&] { ++shown; }, false);
    // With duration 0 the whole sequence, callback included, runs inside the Show call, with no
    // engine step in between.
    EXPECT_EQ(events, (std::vector<S>{S::Show, S::WaitToDo, S::ShowComplete}));
    EXPECT_EQ(shown, 1);

    // Cleared so that the comparison below holds just what Hide announces.
    events.clear();
    e.Hide([&] { ++hidden; }, false);
    EXPECT_EQ(events, (std::vector<S>{S::Hide, S::WaitToDo}));
    // The node stays active until HideComplete, which takes one more engine step even with
    // duration 0.
    EXPECT_TRUE(e.GetNode().ActiveSelf());
    engine.Step();
    EXPECT_EQ(events.back(), S::HideComplete);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(e.GetNode().ActiveSelf());
}

TEST_F(UIBaseTest, TransitionsRunOnRealTimeWhileTheGameIsPaused) {
    UIBase& e = Build(R"({"name": "Panel", "components": [
        {"type": "CanvasGroup"},
        {"type": "UIBase", "duration": 0.3},
        {"type": "UIAnimationFade", "UIState": "Show", "useStartValue": true, "startValue": 0, "targetValue": 1}]})");
    // Scale 0 stops scaled game time, so a transition that counted on it would stay at alpha 0 and
    // never complete.
    engine->time.SetTimeScale(0);
    e.Show({}, false);
    // This is half of the 0.3 second duration. No ease is authored, so the test accepts a range of
    // values here; the next wait brings the total to 0.35, past the end.
    engine.Wait(0.15);
    const float alpha = e.GetNode().GetComponent<engine::CanvasGroup>()->alpha;
    EXPECT_GT(alpha, 0.2f);
    EXPECT_LT(alpha, 1.0f);
    EXPECT_EQ(e.State(), S::WaitToDo);
    engine.Wait(0.2);
    EXPECT_EQ(e.State(), S::ShowComplete);
    EXPECT_FLOAT_EQ(e.GetNode().GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
}

TEST_F(UIBaseTest, ShowAskedWhileHidingIsIgnoredAndTheElementEndsHidden) {
    UIBase& e = Plain(0.2f);
    // The forced show leaves the element free to accept the Hide on the next line, which a pending
    // transition would not.
    e.Show({}, true);
    e.Hide({}, false);
    bool called = false;
    e.Show([&] { called = true; }, false);
    engine.Wait(0.5);
    EXPECT_EQ(e.State(), S::HideComplete);
    EXPECT_FALSE(e.GetNode().ActiveSelf());
    // An ignored request is dropped, not queued: its callback does not run later either, even
    // though the wait outlasts the 0.2 second hide.
    EXPECT_FALSE(called);
}

TEST_F(UIBaseTest, DurationOverloadsKeepTheNewDurationOnlyWhenIdle) {
    struct Case {
        bool busy;
        bool show;
        float expected;
    };
    for (const Case c : {Case{false, true, 0.5f}, Case{false, false, 0.5f}, Case{true, true, 0.2f},
                         Case{true, false, 0.2f}}) {
        SCOPED_TRACE(std::string(c.busy ? "busy " : "idle ") + (c.show ? "show" : "hide"));
        UIBase& e = Plain(0.2f);
        // Leaves a 0.2 second show pending, so the overload called next finds the element busy and
        // its 0.5 is not stored.
        if (c.busy) e.Show({}, false);
        if (c.show)
            e.Show(0.5f);
        else
            e.Hide(0.5f);
        EXPECT_FLOAT_EQ(e.duration, c.expected);
        // Lets the longest transition, 0.5 seconds, run out before the next case builds another
        // panel in the same scene.
        engine.Wait(1.0);
    }
}

TEST_F(UIBaseTest, ForcedOperationsOverrideAPendingTransitionAndCallNothingBack) {
    UIBase& e = Plain(0.2f);
    std::vector<std::string> called;
    // The returned closure owns a copy of its label and refers to called, so a callback that runs
    // by mistake can be named in the failure message.
    auto note = [&](std::string what) { return [&called, what] { called.push_back(what); }; };
    e.Show(note("show"), false);
    // The forced hide replaces the pending show. Neither the show's callback nor the one passed
    // here may run.
    e.Hide(note("forced hide"), true);
    engine.Wait(0.5);
    EXPECT_EQ(e.State(), S::HideComplete);
    EXPECT_FALSE(e.GetNode().ActiveSelf());

    e.Show(note("forced show"), true);
    e.Hide(note("hide"), false);
    e.Show(note("forced show again"), true);
    engine.Wait(0.5);
    EXPECT_EQ(e.State(), S::ShowComplete);
    EXPECT_TRUE(e.GetNode().ActiveSelf());
    // The streamed part is evaluated just when the check fails, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(called.empty()) << called.front();
}

TEST_F(UIBaseTest, ScaleAlwaysStartsFromStartValueAndPositionFromWhereItIs) {
    UIBase& e = Build(R"({"name": "Panel", "rect": {"pos": [40, 0]}, "scale": 3, "components": [
        {"type": "UIBase", "duration": 0.2},
        {"type": "UIAnimationScale", "UIState": "Show", "startValue": 0.5, "targetValue": 1},
        {"type": "UIAnimationPosition", "UIState": "Show", "targetValue": [100, 0], "ease": "Linear"}]})");
    e.Show({}, false);
    // The authored scale of 3 is replaced by startValue as soon as Show is called. The position
    // has no startValue and moves from its authored x of 40, about 70 halfway along the linear
    // path to 100.
    EXPECT_FLOAT_EQ(e.GetNode().localScale.x, 0.5f);
    engine.Wait(0.1);
    EXPECT_GT(e.mRectTransform()->anchoredPosition.x, 40.0f);
    EXPECT_LT(e.mRectTransform()->anchoredPosition.x, 100.0f);
    EXPECT_GT(e.GetNode().localScale.x, 0.5f);
    EXPECT_LT(e.GetNode().localScale.x, 1.0f);
    engine.Wait(0.2);
    EXPECT_FLOAT_EQ(e.GetNode().localScale.x, 1.0f);
    EXPECT_FLOAT_EQ(e.mRectTransform()->anchoredPosition.x, 100.0f);
}

TEST_F(UIBaseTest, FadeJumpsToStartValueOnlyWhenAskedTo) {
    for (const bool useStart : {true, false}) {
        SCOPED_TRACE(useStart ? "useStartValue" : "from the current alpha");
        UIBase& e = Build(std::string(R"({"name": "Panel", "components": [
            {"type": "CanvasGroup", "alpha": 0.5},
            {"type": "UIBase", "duration": 0.2},
            {"type": "UIAnimationFade", "UIState": "Show", "startValue": 0, "targetValue": 1, "useStartValue": )") +
                          (useStart ? "true" : "false") + "}]}");
        // startValue 0 is authored in both runs. Without the flag it has no effect and the fade
        // starts from the group's own alpha of 0.5.
        e.Show({}, false);
        EXPECT_FLOAT_EQ(e.GetNode().GetComponent<engine::CanvasGroup>()->alpha,
                        useStart ? 0.0f : 0.5f);
        engine.Wait(0.5);
    }
}

TEST_F(UIBaseTest, FadeBoundToInitAppliesInitValueThenTweensToTarget) {
    UIBase& e = Build(R"({"name": "Panel", "components": [
        {"type": "CanvasGroup"},
        {"type": "UIBase", "duration": 0.2},
        {"type": "UIAnimationFade", "UIState": "Init", "initValue": 0.25, "targetValue": 1}]})");
    auto* group = e.GetNode().GetComponent<engine::CanvasGroup>();
    // The element is already in Init after loading, and writing the same state announces nothing.
    // Leaving through None makes the next write a real change that triggers the animation.
    e.SetState(S::None);
    e.SetState(S::Init);
    // The init value is applied inside SetState; the tween to 1 then needs the 0.2 second
    // duration.
    EXPECT_FLOAT_EQ(group->alpha, 0.25f);
    engine.Wait(0.3);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

}  // namespace
}  // namespace tessera
