/*
 * Feeds pointer events to Input and checks which touches a frame sees. BeginFrame moves the phases
 * on, so it comes before the events of each frame.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"

using namespace engine;

TEST(Input, ATouchLivesFromBeganThroughStationaryToEnded) {
    Input input;
    input.BeginFrame(1 / 60.0);
    input.Pointer(0, TouchPhase::Began, {10, 20});
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    input.BeginFrame(1 / 60.0);
    // Began lasts for one frame; with no new event the finger counts as resting.
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    input.Pointer(0, TouchPhase::Moved, {15, 25});
    EXPECT_EQ(input.GetTouch(0).position, (Vec2{15, 25}));
    input.BeginFrame(1 / 60.0);
    input.Pointer(0, TouchPhase::Ended, {15, 25});
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    input.BeginFrame(1 / 60.0);
    // An ended touch stays visible for the rest of its frame and goes at the next BeginFrame.
    EXPECT_EQ(input.touchCount(), 0);
}

TEST(Input, APressAndReleaseInOneFrameIsSeenAsBeganThenEnded) {
    Input input;
    input.BeginFrame(1 / 60.0);
    input.Pointer(0, TouchPhase::Began, {10, 20});
    input.Pointer(0, TouchPhase::Ended, {11, 21});
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    // The release is held back together with its position, so the first frame still reports where
    // the press began and the next shows {11, 21}.
    EXPECT_EQ(input.GetTouch(0).position, (Vec2{10, 20}));
    input.BeginFrame(1 / 60.0);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(0).position, (Vec2{11, 21}));
    input.BeginFrame(1 / 60.0);
    EXPECT_EQ(input.touchCount(), 0);
}
