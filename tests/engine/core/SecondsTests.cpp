#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Tween.h"

using namespace engine;

namespace {
Routine WaitThenMark(WaitSeconds wait, long& frame, const Time& time) {
    co_await wait;
    frame = time.frameCount();
}

Routine WaitRealtimeThenMark(WaitRealtime wait, long& frame, const Time& time) {
    co_await wait;
    frame = time.frameCount();
}

struct LengthCase {
    float seconds;  // as the game gives its lengths: float
    int framesPerSecond;
    long frames;  // the first frame whose clock has reached the length
};
}  // namespace

// Every timer ends on the first frame that brings its length, whatever float makes of it: a
// tween, a tween's delay, a delayed call, and game- and real-time waits of a routine.
TEST(Seconds, EveryTimerEndsOnTheFrameThatBringsItsLength) {
    const LengthCase cases[] = {
        {0.4f, 60, 24},  {0.2f, 60, 12},  {0.3f, 60, 18},  {0.6f, 60, 36},    {0.8f, 60, 48},
        {0.25f, 60, 15}, {0.5f, 60, 30},  {0.08f, 60, 5},  {2.5f, 60, 150},   {0.4f, 30, 12},
        {0.4f, 144, 58}, {0.1f, 120, 12}, {0.41f, 60, 25}, {0.4001f, 60, 25}, {0, 60, 1},
    };
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s at " << c.framesPerSecond << " fps");
        Time time;
        TweenManager tweens;
        RoutineRunner routines(nullptr, &time);
        float value = 0;
        long tweenEnd = 0, delayEnd = 0, callEnd = 0, waitEnd = 0, realWaitEnd = 0;
        tweens.To([&] { return value; }, [&](float v) { value = v; }, 1, c.seconds).OnComplete([&] {
            tweenEnd = time.frameCount();
        });
        tweens.To([&] { return value; }, [&](float v) { value = v; }, 1, 0)
            .SetDelay(c.seconds)
            .OnComplete([&] { delayEnd = time.frameCount(); });
        tweens.DelayedCall(c.seconds, [&] { callEnd = time.frameCount(); });
        routines.Start(WaitThenMark(WaitSeconds{c.seconds}, waitEnd, time));
        routines.Start(WaitRealtimeThenMark(WaitRealtime{c.seconds}, realWaitEnd, time));
        for (long frame = 1; frame <= c.frames + 1; ++frame) {
            time.Advance(1.0 / c.framesPerSecond);
            routines.Tick(time);
            tweens.Update(time);
        }
        EXPECT_EQ(tweenEnd, c.frames);
        EXPECT_EQ(delayEnd, c.frames);
        EXPECT_EQ(callEnd, c.frames);
        EXPECT_EQ(waitEnd, c.frames);
        EXPECT_EQ(realWaitEnd, c.frames);
    }
}

// A repeated call keeps its rhythm: ending each period a hair short of its float length does
// not add up into a late frame.
TEST(Seconds, ARepeatedCallOfAFloatPeriodNeverDriftsALateFrame) {
    Time time;
    TweenManager tweens;
    std::vector<long> calls;
    tweens.DelayedCall(0.4f, [&] { calls.push_back(time.frameCount()); }).SetLoops(-1);
    for (int frame = 0; frame < 24 * 40; ++frame) {
        time.Advance(1.0 / 60);
        tweens.Update(time);
    }
    ASSERT_EQ(calls.size(), 40u);
    for (size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i], 24 * static_cast<long>(i + 1));
}
