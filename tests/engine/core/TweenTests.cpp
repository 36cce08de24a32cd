/*
 * Drives a tween manager by hand, frame by frame, and checks the values, callbacks and handles it
 * leaves behind. The fixture owns the clock, a scene and one float that many tests animate, and
 * its step moves the clock before it updates the manager. Frame counts therefore turn straight
 * into seconds: 30 default steps are half a second. Tests may stop game time, use coarser steps or
 * change a value between steps, then look at what the next update makes of it. The easing curves
 * are checked apart, without a clock.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Tween.h"

using namespace engine;

namespace {
constexpr double kFrame = 1.0 / 60;

class TweenTest : public testing::Test {
  protected:
    // The clock has to move first: the manager takes its time from the clock it is handed, so the
    // other order would show a new tween the time of the frame before.
    void Step(double realDelta = kFrame) {
        time.Advance(realDelta);
        tweens.Update(time);
    }
    void Steps(int count, double realDelta = kFrame) {
        for (int i = 0; i < count; ++i) Step(realDelta);
    }
    // Names the address of the value as the tween's target, which is how a test can later kill
    // these tweens as a group. No start value is passed; the getter supplies it when the tween
    // starts.
    Tweener Value(float end, double duration) {
        return tweens.To([this] { return value; }, [this](float v) { value = v; }, end, duration,
                         TweenTarget::Object(&value));
    }

    // Members are destroyed in reverse order, so the manager goes first, while the value, scene
    // and clock its tweens may refer to still exist.
    float value = 0;
    Scene scene;
    Time time;
    TweenManager tweens;
};

struct EaseCase {
    Ease ease;
    float t, expected;
};
}  // namespace

// The expected values follow from the curve formulas: in-out-cubic at 0.25 is 4 * 0.25^3 = 0.0625,
// and in-out-quint at 0.75 is 1 - 16 * 0.25^5 = 0.984375.
TEST(Easing, CurvesMatchPennersValues) {
    const EaseCase cases[] = {
        {Ease::Linear, 0.5f, 0.5f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InSine, 0.5f, 0.2928932f},   {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::InExpo, 0.5f, 0.03125f},     {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InOutQuint, 0.75f, 0.984375f},
        {Ease::OutQuad, 2.0f, 1.0f},  // progress is clamped
    };
    for (const auto& c : cases)
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease);
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so it relies on the curves being numbered without gaps from 0 and
    // on InOutBounce being the last; a curve added after that one would go unchecked.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        // The tolerance is tight enough to demand a real zero: the bare exponential formula gives
        // 2^-10, about 0.001, at the start and would fail here.
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 0), 0, 1e-5f) << e;
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 1), 1, 1e-5f) << e;
    }
}

TEST_F(TweenTest, TweenReachesItsTargetExactlyOnItsLastFrame) {
    value = 0.1f;
    int completed = 0;
    const TweenHandle h = Value(0.7f, 0.5).OnComplete([&] { ++completed; });
    Steps(15);
    EXPECT_NEAR(value, 0.1f + 0.6f * 0.75f, 1e-5f);  // default ease: out-quad at half time
    Steps(14);
    EXPECT_LT(value, 0.7f);
    EXPECT_TRUE(tweens.IsActive(h));
    Step();
    // Compared exactly, because the last frame has to deliver the end value itself, not start plus
    // difference with its rounding.
    EXPECT_EQ(value, 0.7f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tweens.IsActive(h));
    Steps(3);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
    struct Case {
        LoopType type;
        std::vector<float> values;
    };
    // A leg lasts 1 s and a step 0.25 s, so two legs take eight steps; the ninth value shows that
    // a finished tween no longer writes. The fourth value is 1 in both cases: a leg shows its end
    // before the next one begins. Quarters are exact in binary, which permits comparing the floats
    // for equality.
    const Case cases[] = {
        {LoopType::Restart, {0.25f, 0.5f, 0.75f, 1, 0.25f, 0.5f, 0.75f, 1, 1}},
        {LoopType::Yoyo, {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0, 0}},
    };
    for (const auto& c : cases) {
        value = 0;
        int steps = 0, completed = 0;
        Value(1, 1)
            .SetEase(Ease::Linear)
            .SetLoops(2, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completed; });
        std::vector<float> seen;
        for (size_t i = 0; i < c.values.size(); ++i) {
            Step(0.25);
            seen.push_back(value);
        }
        EXPECT_EQ(seen, c.values) << static_cast<int>(c.type);
        // The step callback also runs for the last leg, beside the completion callback.
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(TweenTest, EndlessYoyoKeepsGoing) {
    const TweenHandle h = Value(1, 0.5).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::Linear);
    Steps(1000, 0.125);  // 125 s: 250 legs, an even number, so back at the start
    EXPECT_TRUE(tweens.IsActive(h));
    EXPECT_EQ(value, 0);
    Step(0.25);
    EXPECT_NEAR(value, 0.5f, 1e-5f);
}

TEST_F(TweenTest, DelayedCallOfZeroSecondsRunsAtTheNextUpdateNeverInsideItsCaller) {
    std::vector<int> calls;
    tweens.DelayedCall(0, [&] {
        calls.push_back(1);
        // Made during an update: first runs at the following one.
        tweens.DelayedCall(0, [&] { calls.push_back(2); });
    });
    EXPECT_TRUE(calls.empty());
    // With game time stopped the clock brings no game seconds, yet a call of zero length is still
    // due at the next update.
    time.SetTimeScale(0);
    Step();
    EXPECT_EQ(calls, std::vector<int>{1});
    Step();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

TEST_F(TweenTest, EndlessRealTimeDelayedCallPausesAndResumes) {
    int turns = 0;
    const TweenHandle spin = tweens
                                 .DelayedCall(
                                     0.1, [&] { ++turns; }, true)
                                 .SetLoops(-1);
    time.SetTimeScale(0);  // a real-time call ignores the pause of the game
    // Ten steps of 0.05 s make 0.5 s, which is five periods of 0.1 s.
    Steps(10, 0.05);
    EXPECT_EQ(turns, 5);
    tweens.Pause(spin);
    EXPECT_TRUE(tweens.IsActive(spin));
    EXPECT_FALSE(tweens.IsPlaying(spin));
    Steps(10, 0.05);
    EXPECT_EQ(turns, 5);
    tweens.Play(spin);
    Steps(4, 0.05);
    // Four steps bring two more periods, 5 + 2 = 7. The half second spent paused is not caught up
    // on.
    EXPECT_EQ(turns, 7);
}

TEST_F(TweenTest, RealTimeTweensAdvanceAtTimeScaleZeroAndGameTimeOnesWait) {
    float real = 0;
    const TweenHandle h =
        tweens.To([&] { return real; }, [&](float v) { real = v; }, 1, 0.5).SetUpdate(true);
    const TweenHandle game = Value(1, 0.5);
    time.SetTimeScale(0);
    // Thirty frames are exactly the 0.5 s both tweens ask for, so only the kind of time they
    // follow separates the results.
    Steps(30);
    EXPECT_EQ(real, 1);
    EXPECT_FALSE(tweens.IsActive(h));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(tweens.IsActive(game));
}

TEST_F(TweenTest, KillingATargetEitherCompletesItsTweensOrLeavesThemWhereTheyAre) {
    for (const bool complete : {true, false}) {
        value = 0;
        float other = 0;
        int completed = 0;
        Value(1, 1).OnComplete([&] { ++completed; });
        // Three yoyo legs run 0 to 1, 1 to 0 and 0 to 1, so completing this tween gives 1; an even
        // number of legs would end at 0.
        Value(1, 1).SetLoops(3, LoopType::Yoyo).SetDelay(5);  // not started: still ends at 1
        const TweenHandle untouched =
            tweens.To([&] { return other; }, [&](float v) { other = v; }, 1, 1);
        Steps(6);
        const float midway = value;
        // Both tweens of the value count, including the one still in its delay. The third tween
        // names no target and is left running.
        EXPECT_EQ(tweens.Kill(TweenTarget::Object(&value), complete), 2);
        EXPECT_EQ(value, complete ? 1.0f : midway);
        EXPECT_EQ(completed, complete ? 1 : 0);
        EXPECT_TRUE(tweens.IsActive(untouched));
        // Two more seconds would finish any tween that had survived the kill, so an unchanged
        // completion count shows that none did.
        Steps(120);
        EXPECT_EQ(completed, complete ? 1 : 0);
        EXPECT_EQ(other, 1);
    }
}

TEST_F(TweenTest, KillByHandleEndsOnlyThatTween) {
    int calls = 0;
    const TweenHandle a = tweens.DelayedCall(0.1, [&] { ++calls; });
    // Adding 10 instead of 1 makes the total tell which of the two calls ran.
    const TweenHandle b = tweens.DelayedCall(0.1, [&] { calls += 10; });
    EXPECT_TRUE(tweens.Kill(a));
    EXPECT_FALSE(tweens.Kill(a));
    EXPECT_EQ(tweens.Kill(TweenTarget{}), 0);  // untargeted calls are not one shared target
    Steps(10);
    EXPECT_EQ(calls, 10);
    EXPECT_FALSE(tweens.IsActive(b));
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, DelayHoldsTheTweenAndItsStartValueIsReadWhenItStarts) {
    Value(1, 0.5).SetDelay(0.5).SetEase(Ease::Linear);
    Steps(15);
    EXPECT_EQ(value, 0);
    value = 0.5f;  // changed during the delay: the tween starts from here
    Steps(15);
    Step(0.25);
    // Halfway from 0.5 to 1 is 0.75; a start value read at creation would have given 0.5.
    EXPECT_NEAR(value, 0.75f, 1e-5f);
}

// A node moved from outside mid-way (its parent refitted, its world place kept) carries on from
// where it now is, at an even pace over the time left, and lands on its end on time; a tween
// still in its delay reads its start value when it starts, as ever.
TEST_F(TweenTest, ARebasedTweenCarriesOnFromItsNewValueAndLandsOnTime) {
    Node& node = scene.CreateNode("node");
    int completed = 0;
    tweens.Move(node, {4, 0}, 0.4).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    tweens.Scale(node, {2, 2, 1}, 0.4).SetDelay(1);
    Steps(6);  // a quarter of the way: x = 1
    node.localPosition.x = 2;
    // The count is 1 because the delayed scale tween has no start value to replace yet. The move
    // has 18 of its 24 frames left for the 2 units from x = 2 to 4, hence 2/18 a frame in the
    // checks below.
    EXPECT_EQ(tweens.Rebase(node), 1);
    EXPECT_EQ(node.localPosition.x, 2);
    Step();
    EXPECT_NEAR(node.localPosition.x, 2 + 2.0f / 18, 1e-4f);
    Steps(16);
    EXPECT_NEAR(node.localPosition.x, 4 - 2.0f / 18, 1e-4f);
    EXPECT_EQ(completed, 0);
    Step();
    EXPECT_EQ(node.localPosition, Vec3(4, 0, 0));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.Rebase(TweenTarget{}), 0);
}

TEST_F(TweenTest, NodeTweensMoveScaleAndTurnTheirNode) {
    Node& parent = scene.CreateNode("parent");
    parent.localPosition = {10, 0};
    Node& node = scene.CreateNode("node", &parent);
    Node& world = scene.CreateNode("world", &parent);
    tweens.Move(node, {1, 2, 3}, 0.2);
    tweens.Scale(node, {2, 2, 1}, 0.2).SetEase(Ease::OutBack);
    tweens.Rotate(node, {0, 0, -90}, 0.2);
    tweens.MoveWorld(world, {0, 5}, 0.2);
    Steps(12);
    EXPECT_EQ(node.localPosition, Vec3(1, 2, 3));
    EXPECT_EQ(node.localScale, Vec3(2, 2, 1));
    EXPECT_EQ(node.localEulerAngles, Vec3(0, 0, -90));
    // The parent stands at x = 10, so the world place (0, 5) is (-10, 5) in local terms.
    EXPECT_EQ(world.localPosition, Vec3(-10, 5));
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, TweensOfADestroyedNodeAreDroppedWithoutTouchingIt) {
    Node& node = scene.CreateNode("node");
    int completed = 0;
    const TweenHandle h = tweens.Move(node, {1, 1}, 0.5).OnComplete([&] { ++completed; });
    Steps(3);
    scene.Destroy(node);
    scene.CollectGarbage();  // the node's memory is gone: any access would be caught
    // Asked before any further update: the handle must already read as inactive once the node is
    // gone, not just after the manager's next pass.
    EXPECT_FALSE(tweens.IsActive(h));
    EXPECT_EQ(tweens.Kill(TweenTarget::Object(&value), true), 0);
    Steps(60);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, CallbacksMayKillTheirOwnTweenOthersAndMakeNewOnes) {
    int updates = 0, spins = 0, replaced = 0;
    // Declared ahead of the callbacks, which capture them by reference. They are assigned before
    // the first step, so each callback finds its handle filled in.
    TweenHandle self, spin, victim;
    self = Value(1, 1).OnUpdate([&] {
        ++updates;
        tweens.Kill(self);
    });
    spin = tweens
               .DelayedCall(0,
                            [&] {
                                ++spins;
                                tweens.Kill(spin);
                                tweens.Kill(victim);
                                tweens.DelayedCall(0, [&] { ++replaced; });
                            })
               .SetLoops(-1);
    // Due after three frames, but the endless call kills it during the first one.
    victim = tweens.DelayedCall(0.05, [&] { ADD_FAILURE() << "killed before its time"; });
    Steps(10);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(spins, 1);
    EXPECT_EQ(replaced, 1);
    // Reaches zero only if the endless call really ended itself from inside its own callback.
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}
