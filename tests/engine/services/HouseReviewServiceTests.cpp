/*
 * Drives a HouseReviewService through request and launch on a hand-stepped clock, with no real
 * waiting. Each frame advances `time`, runs an optional component step and then updates `tweens`,
 * and the service's callbacks arrive during those frames. A successful request yields a ReviewInfo
 * that the launch has to present. The services borrow the fixture's clock, tweens and log, which
 * outlive any service local to a test body.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/services/HouseReviewService.h"

using namespace engine;

namespace {

class HouseReview : public ::testing::Test {
  protected:
    HouseReview() { log.SetEchoToStderr(false); }

    // `componentStep` runs where the game's components run, before the tween step.
    void Frame(const std::function<void()>& componentStep = {}) {
        time.Advance(1.0 / 60);
        if (componentStep) componentStep();
        tweens.Update(time);
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) Frame();
    }

    // Runs request then launch; each outcome is "ok" or the error name, unset if never reported.
    struct Flow {
        std::optional<std::string> request, launch;
    };
    // The callbacks write to the local `flow` by reference, so both steps have to report before
    // this returns: two latencies of 0.25 s end well inside the 1 s run.
    Flow RunFlow(HouseReviewService& service) {
        Flow flow;
        service.RequestReviewFlow([&](bool success, const std::string& error, ReviewInfo info) {
            flow.request = success ? "ok" : error;
            if (!success) return;
            EXPECT_NE(info.id, 0u);
            service.LaunchReviewFlow(info, [&](bool launched, const std::string& launchError) {
                flow.launch = launched ? "ok" : launchError;
            });
            EXPECT_FALSE(flow.launch) << "reported inside the launch call";
        });
        EXPECT_FALSE(flow.request) << "reported inside the request call";
        Run(1);
        return flow;
    }

    Log log;
    Time time;
    TweenManager tweens;
};

TEST_F(HouseReview, FlowSucceedsOrFailsAtTheStepItsSettingsSay) {
    struct Case {
        bool requestFails, launchFails;
        std::optional<std::string> request, launch;
        int completed;
    };
    const Case cases[] = {
        {false, false, "ok", "ok", 1},
        {true, false, "RequestFailed", std::nullopt, 0},
        {false, true, "ok", "LaunchFailed", 0},
    };
    for (const Case& c : cases) {
        HouseReviewService service(tweens, time, log, {c.requestFails, c.launchFails, 0.25});
        const Flow flow = RunFlow(service);
        EXPECT_EQ(flow.request, c.request);
        EXPECT_EQ(flow.launch, c.launch);
        EXPECT_EQ(service.CompletedLaunches(), c.completed);
    }
}

TEST_F(HouseReview, ResultsWaitForTheLatencyAndALaterFrame) {
    HouseReviewService service(tweens, time, log, {false, false, 0});
    long askedIn = -1, answeredIn = -1;
    // The request is made before this frame's tween step, so even with zero latency the answer
    // must sit out that step and come in the next frame.
    Frame([&] {
        askedIn = time.frameCount();
        service.RequestReviewFlow(
            [&](bool, const std::string&, ReviewInfo) { answeredIn = time.frameCount(); });
    });
    EXPECT_EQ(answeredIn, -1);
    Frame();
    EXPECT_GT(answeredIn, askedIn);

    HouseReviewService slow(tweens, time, log, {false, false, 0.5});
    bool answered = false;
    slow.RequestReviewFlow([&](bool, const std::string&, ReviewInfo) { answered = true; });
    // About 27 frames pass here, short of the 0.5 s latency; the next 0.1 s brings the total to
    // about 0.55 s, past it. The margins absorb the rounding of repeatedly adding 1/60.
    Run(0.45);
    EXPECT_FALSE(answered);
    Run(0.1);
    EXPECT_TRUE(answered);
}

TEST_F(HouseReview, AHandleLaunchesOnceAndAnUnknownOneIsRefused) {
    HouseReviewService service(tweens, time, log, {});
    ReviewInfo info;
    service.RequestReviewFlow([&](bool, const std::string&, ReviewInfo given) { info = given; });
    Run(0.5);
    std::vector<std::string> outcomes;
    auto record = [&](bool ok, const std::string& error) { outcomes.push_back(ok ? "ok" : error); };
    service.LaunchReviewFlow(info, record);
    Run(0.5);
    // The first launch used up the handle, so presenting it again is refused just like a default
    // ReviewInfo.
    service.LaunchReviewFlow(info, record);
    service.LaunchReviewFlow(ReviewInfo{}, record);
    Run(0.5);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"ok", "InvalidRequest", "InvalidRequest"}));
    EXPECT_EQ(service.CompletedLaunches(), 1);
}

TEST_F(HouseReview, DestroyingTheServiceDropsPendingResults) {
    bool answered = false;
    {
        // The service dies before a single frame runs while `tweens` lives on, so the later frames
        // would expose a delayed callback left behind.
        HouseReviewService service(tweens, time, log, {});
        service.RequestReviewFlow([&](bool, const std::string&, ReviewInfo) { answered = true; });
    }
    Run(1);
    EXPECT_FALSE(answered);
}

}  // namespace
