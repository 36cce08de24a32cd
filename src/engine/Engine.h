#pragma once
// The engine object: every engine service, wired into one frame loop. The app builds one with
// the backends of its mode (window or headless) and passes it to the game; nothing in the engine
// is global. The destructor first destroys every scene object (so game components may still use
// any service while they go), then the members in reverse order.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Seconds.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/data/PrefStore.h"
#include "engine/data/Resources.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/services/AdSettings.h"
#include "engine/services/AnalyticsSink.h"
#include "engine/services/FullScreen.h"
#include "engine/services/Haptics.h"
#include "engine/services/HouseAdProvider.h"
#include "engine/services/HouseReviewService.h"
#include "engine/services/UrlOpener.h"
#include "engine/ui/UISystem.h"

namespace engine {

struct EngineConfig {
    std::filesystem::path saveDir;    // preferences and analytics live here
    std::filesystem::path assetsDir;  // authored and built assets
    uint64_t seed = 1;
    std::optional<std::string> now;  // fixes the device clock (ISO-8601 with offset)
    // The house ad network's behaviour; its seed and page come from `seed` and the ad settings.
    HouseAdOptions ads{};
    HouseReviewSettings review{};
    bool debugTools = false;  // the game may open its debug panel (the --debug option)
    // Pixels per inch of the screen the game is drawn on, for sizes a finger must hit; 0 when
    // the platform cannot tell.
    float screenDpi = 0;
    // The game's ad units, pages and store id, for what assets/ads.json lacks.
    AdSettings adDefaults{};
};

// What the platform supplies; every member is required.
struct EngineBackends {
    Renderer* renderer = nullptr;  // borrowed: owned by the platform
    std::unique_ptr<AudioBackend> audio;
    std::unique_ptr<Haptics> haptics;
    std::unique_ptr<UrlOpener> urls;
};

class Engine {
  public:
    // `log` is borrowed: the app makes it first, since the backends report through it too.
    Engine(const EngineConfig& config, Log& log, EngineBackends backends);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Frame start: both clocks, the device clock and the input advance by `realDelta` seconds.
    // The platform then feeds this frame's events into `input`.
    void BeginFrame(double realDelta);
    // The rest of the frame, in fixed order: UI input, component steps, routines, tweens and
    // delayed calls, audio, (when `draw`) the picture, and last the release of the nodes
    // destroyed during the frame.
    void RunFrame(bool draw);
    // Draws the current picture between the renderer's BeginFrame and EndFrame: the world
    // layers (registered by the game, in order), then the UI.
    void DrawScene();
    Event<> OnDrawWorld;

    // Focus changes and a normal quit (which counts as a loss of focus first).
    void SetFocus(bool focused);
    Event<bool> OnApplicationFocus;

    // The platform reports a change of the output's size or of its covered edges (a window
    // resized, a phone turned, a status bar gone in full screen): raises OnScreenSizeChanged with
    // the renderer's new size once for each change, so what was fitted to the old shape is
    // fitted again before the next frame.
    void ScreenResized();
    Event<Vec2> OnScreenSizeChanged;

    // Seconds of real time until the next frame has work to do: 0 while anything animates
    // (a tween, a routine waiting on frames, a component that asked to stay awake), the time
    // until the next scheduled delayed call, routine or sound upkeep otherwise, infinity when
    // nothing is scheduled. The window loop sleeps that long unless input arrives.
    double SecondsUntilWork() const;
    // Asks for the next frame to come at once (a running level timer, a drag in progress).
    void KeepAwake() { keepAwake_ = true; }
    // Whether the display may dim and blank while the game runs (the game clears it while a
    // level is in play); the window build passes it on to the system after every frame.
    bool screenSaverAllowed = true;

    const EngineConfig& Config() const { return config_; }

    Log& log;
    Time time;
    Random random;
    DeviceClock clock;
    Input input;
    Resources resources;
    PrefStore prefs;
    AnalyticsSink analytics;
    Renderer& renderer;
    AudioSystem audio;
    std::unique_ptr<Haptics> haptics;
    Scene scene;  // emptied first by the destructor, while every service still lives
    RoutineRunner routines;
    TweenManager tweens;
    UISystem ui;
    std::unique_ptr<UrlOpener> urls;
    // The platform's full screen, borrowed; null where it cannot go full screen (headless). Set
    // by the app before the game scene is made.
    FullScreen* fullScreen = nullptr;
    AdSettings adSettings;  // assets/ads.json, read once at start
    HouseAdProvider ads;
    HouseReviewService reviews;

    // Seconds of real time between tries at writing preference changes the save file did not take.
    static constexpr double kSaveRetrySeconds = 2.0;

  private:
    EngineConfig config_;
    bool keepAwake_ = false;
    // The output size and covered edges last announced (at first, those the engine began with).
    Vec2 screenSize_;
    SafeInsets screenInsets_;
    Seconds nextSaveRetry_;  // real time of the next such try
};

}  // namespace engine
