// One frame of the engine's timing work: the routine tick and the tween update, with 1,000 live
// node tweens and 1,000 waiting routines.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Routine.h"
#include "engine/core/Tween.h"

namespace {
using namespace engine;

constexpr int kCount = 1000;

Routine EveryFrame(Node& node) {
    for (;;) {
        node.localEulerAngles.z += 1;
        co_await WaitFrame{};
    }
}

Routine Breathe(Node& node) {
    for (;;) {
        co_await WaitSeconds{0.25};
        node.SetActive(!node.ActiveSelf());
        co_await WaitRealtime{0.25};
    }
}

struct FrameFixture {
    Scene scene;
    Time time;
    RoutineRunner routines;
    TweenManager tweens;

    // `resumeEveryFrame`: the routines resume every frame; otherwise they sit in timed waits.
    explicit FrameFixture(bool resumeEveryFrame) {
        for (int i = 0; i < kCount; ++i) {
            Node& node = scene.CreateNode("tile" + std::to_string(i));
            tweens.Move(node, {static_cast<float>(i % 40), 5}, 0.4)
                .SetEase(Ease::OutBack)
                .SetLoops(-1, LoopType::Yoyo);
            routines.Start(resumeEveryFrame ? EveryFrame(node) : Breathe(node), node);
        }
    }
    void Frame() {
        time.Advance(1.0 / 60);
        routines.Tick(time);
        tweens.Update(time);
    }
};

void RunFrames(benchmark::State& state, bool resumeEveryFrame) {
    FrameFixture fixture(resumeEveryFrame);
    for (int i = 0; i < 120; ++i) fixture.Frame();  // past the first growth of every list
    for (auto _ : state) fixture.Frame();
    state.counters["tweens"] = static_cast<double>(fixture.tweens.ActiveCount());
    state.counters["routines"] = static_cast<double>(fixture.routines.RunningCount());
}

void BM_FrameTimedWaits(benchmark::State& state) {
    RunFrames(state, false);
}
void BM_FrameResumeEveryFrame(benchmark::State& state) {
    RunFrames(state, true);
}
BENCHMARK(BM_FrameTimedWaits)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameResumeEveryFrame)->Unit(benchmark::kMicrosecond);
}  // namespace
