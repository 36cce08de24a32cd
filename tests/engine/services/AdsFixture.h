#pragma once
// The pieces a platform service runs on, without an engine: a scene with a UI system over a
// null renderer, both clocks, the tween step, our assets and a recording URL opener. Frame()
// runs one 1/60 s frame in the engine's order; Tap presses a named button where a player would.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/data/Resources.h"
#include "engine/input/Input.h"
#include "engine/platform/headless/HeadlessUrlOpener.h"
#include "engine/platform/headless/NullRenderer.h"
#include "engine/services/HouseAdProvider.h"
#include "engine/ui/UISystem.h"

namespace engine::test {

class AdsFixture : public ::testing::Test {
  protected:
    AdsFixture() { log.SetEchoToStderr(false); }

    // `componentStep` runs where the game's components run, between the UI and the tweens.
    void Frame(std::optional<TouchPhase> phase = std::nullopt, Vec2 at = {},
               const std::function<void()>& componentStep = {}) {
        time.Advance(1.0 / 60);
        input.BeginFrame(1.0 / 60);
        if (phase) input.Pointer(0, *phase, at);
        ui.Update(input, time.unscaledDeltaTime().count());
        if (componentStep) componentStep();
        tweens.Update(time);
        scene.CollectGarbage();
    }
    // Whole frames until `seconds` of real time have passed.
    void Run(double seconds) {
        const Seconds end = time.unscaledTime() + seconds - 1e-9;
        while (time.unscaledTime() < end) Frame();
    }
    bool Tap(const std::string& button) {
        const std::optional<ButtonTarget> target = ui.FindButton(button);
        if (!target) return false;
        Frame(TouchPhase::Began, target->screenCentre);
        Frame(TouchPhase::Ended, target->screenCentre);
        return true;
    }
    bool OnScreen(const std::string& button) { return ui.FindButton(button).has_value(); }

    static HouseAdOptions Opts(double fill = 1, double latency = 0.5, double rewardedSeconds = 5,
                               bool showFail = false, uint64_t seed = 1) {
        HouseAdOptions options;
        options.fill = fill;
        options.latency = latency;
        options.rewardedSeconds = rewardedSeconds;
        options.showFail = showFail;
        options.seed = seed;
        return options;
    }
    HouseAdProvider& Provider(HouseAdOptions options) {
        options.houseAdUrl = "https://tessera.example/more-games";
        provider.emplace(scene, tweens, time, log, resources, urls, options);
        return *provider;
    }

    Log log;
    Scene scene;
    Time time;
    TweenManager tweens;
    Input input;
    NullRenderer renderer{log};
    UISystem ui{scene, renderer, log};
    Resources resources{TESSERA_ASSETS_DIR, log};
    HeadlessUrlOpener urls{log};
    std::optional<HouseAdProvider> provider;
};

}  // namespace engine::test
