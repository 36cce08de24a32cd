/*
 * Wires the engine services together and steps them through each frame. BeginFrame advances the
 * clocks and input, the platform adds its events, and RunFrame updates the services, draws if
 * asked and retries unsaved preferences. SecondsUntilWork then tells the loop how long it can
 * sleep, using the same retry time and keep-awake flag that the frame methods maintain.
 */
#include "engine/Engine.h"

#include <algorithm>

namespace engine {

namespace {
HouseAdOptions HouseAds(HouseAdOptions options, uint64_t seed, const AdSettings& settings) {
    options.seed = seed;
    options.houseAdUrl = settings.houseAdUrl;
    return options;
}
}  // namespace

// Members are built in the order the class declares them, whatever this list says. `urls` and
// `adSettings` must stay declared before `ads`, and `renderer` before `screenSize_`, because the
// later ones read them.
Engine::Engine(const EngineConfig& config, Log& sharedLog, EngineBackends backends)
    : log(sharedLog),
      random(config.seed),
      resources(config.assetsDir, log),
      prefs(config.saveDir / "prefs.sqlite", log),
      analytics(config.saveDir / "analytics.jsonl", log,
                [this] { return clock.Now().ToIso8601(clock.UtcOffsetMinutes()); }),
      renderer(*backends.renderer),
      audio(std::move(backends.audio), log),
      haptics(std::move(backends.haptics)),
      scene(this),
      routines(&log, &time),
      ui(scene, renderer, log),
      urls(std::move(backends.urls)),
      adSettings(LoadAdSettings(resources, log, config.adDefaults)),
      ads(scene, tweens, time, log, resources, *urls,
          HouseAds(config.ads, config.seed, adSettings)),
      reviews(tweens, time, log, config.review),
      config_(config),
      screenSize_(renderer.OutputSize()) {
    if (config.now && !clock.Set(*config.now))
        log.Error("Clock: cannot read '" + *config.now +
                  "' as ISO-8601 with offset; using the system clock");
}

Engine::~Engine() {
    scene.Clear();
}

void Engine::BeginFrame(double realDelta) {
    time.Advance(realDelta);
    clock.Advance(realDelta);
    input.BeginFrame(realDelta);
    // Cleared each frame, so whoever needs continuous frames must call KeepAwake again every time.
    keepAwake_ = false;
}

void Engine::RunFrame(bool draw) {
    ui.Update(input, time.unscaledDeltaTime().count());
    scene.UpdateComponents();
    routines.Tick(time);
    tweens.Update(time);
    audio.Update(time.unscaledDeltaTime().count());
    if (draw) {
        renderer.BeginFrame(Color{0, 0, 0, 1});
        DrawScene();
        renderer.EndFrame();
    }
    // Spaces the tries out: one made at 10.0 seconds sets the next to 12.0, and a frame at 11.5
    // skips it.
    if (prefs.HasUnsaved() && time.unscaledTime() >= nextSaveRetry_) {
        prefs.RetryUnsaved();
        nextSaveRetry_ = time.unscaledTime() + kSaveRetrySeconds;
    }
    scene.CollectGarbage();
}

void Engine::DrawScene() {
    OnDrawWorld.Raise();
    ui.Draw();
}

void Engine::SetFocus(bool focused) {
    // Listeners run before the retry, so preference changes they make on losing focus are covered
    // by it.
    OnApplicationFocus.Raise(focused);
    // Losing focus may be the last moment the app gets: a phone can end it in the background.
    if (!focused) prefs.RetryUnsaved();
}

void Engine::ScreenResized() {
    const Vec2 size = renderer.OutputSize();
    const SafeInsets insets = ui.Insets();
    if (size == screenSize_ && insets == screenInsets_) return;
    // Recorded before the event is raised, so a listener that causes another report of the same
    // shape does not raise it again.
    screenSize_ = size;
    screenInsets_ = insets;
    const auto pixels = [](float v) { return std::to_string(static_cast<int>(v)); };
    std::string line = "Screen: " + pixels(size.x) + "x" + pixels(size.y);
    if (insets != SafeInsets{})
        line += ", covered edges " + pixels(insets.top) + " " + pixels(insets.right) + " " +
                pixels(insets.bottom) + " " + pixels(insets.left);
    log.Info(line);
    OnScreenSizeChanged.Raise(size);
}

double Engine::SecondsUntilWork() const {
    if (keepAwake_ || input.touchCount() > 0) return 0;
    double wait = std::min({tweens.SecondsUntilNextStep(time.timeScale()),
                            routines.SecondsUntilNextResume(time), audio.SecondsUntilUpdate()});
    // Without this the loop could sleep past the retry. With the next try at 12.0, the wait at
    // 11.5 is at most 0.5; at 12.3 it is clamped to 0.
    if (prefs.HasUnsaved())
        wait = std::min(wait, std::max(0.0, (nextSaveRetry_ - time.unscaledTime()).count()));
    return wait;
}

}  // namespace engine
