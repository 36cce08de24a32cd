#include "app/App.h"

#include <chrono>
#include <iostream>
#include <limits>
#include <optional>

#include "app/AutoPlayer.h"
#include "app/Driver.h"
#include "app/ProcessClock.h"
#include "app/TerminationSignal.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/platform/headless/HeadlessAudio.h"
#include "engine/platform/headless/HeadlessHaptics.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/headless/HeadlessUrlOpener.h"
#include "engine/platform/headless/NullRenderer.h"
#include "engine/platform/sdl/SdlAudio.h"
#include "engine/platform/sdl/SdlHaptics.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/WebFullScreen.h"
#include "engine/platform/web/WebHaptics.h"
#include "engine/platform/web/WebPage.h"
#endif
#include "engine/platform/sdl/SdlFullScreen.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/platform/sdl/SdlUrlOpener.h"
#include "services/GameAdDefaults.h"

namespace tessera {

namespace {
// The longest the window loop sleeps with nothing scheduled: clock-driven screens (the gift
// offer after ten minutes) refresh within a minute, and a still screen costs one frame a minute.
constexpr double kLongestSleep = 60.0;

uint64_t ClockSeed() {
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// The headless screen stands for a phone: its width spread over a typical phone's 68 mm, unless
// --dpi says otherwise. A window asks its display; a display that cannot tell is taken for an
// ordinary desktop monitor.
constexpr double kPhoneWidthInches = 68 / 25.4;
constexpr double kDesktopDpi = 96;
double ScreenDpi(const Options& options, const engine::SdlPlatform* window) {
    if (options.headless) return options.dpi.value_or(options.screenWidth / kPhoneWidthInches);
    const double reported = window ? window->OutputDpi() : 0;
    return reported > 0 ? reported : kDesktopDpi;
}
}  // namespace

std::unique_ptr<App> App::Create(const Options& options) {
    const auto began = std::chrono::steady_clock::now();
    auto msSince = [](std::chrono::steady_clock::time_point from) {
        return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                                  std::chrono::steady_clock::now() - from)
                                  .count());
    };
    std::unique_ptr<App> app(new App());
    app->options_ = options;
    const auto saveDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    const auto assetsDir = FindAssetsDir(options.assetsDir, ExecutableDir());
    app->log_ = std::make_unique<engine::Log>(saveDir / "tessera.log");
    engine::Log& log = *app->log_;
    log.Info("Tessera starting: save folder " + saveDir.string() + ", assets " +
             assetsDir.string());
    if (!std::filesystem::exists(assetsDir))
        log.Error("Assets folder " + assetsDir.string() + " does not exist; pass --assets DIR");

    engine::EngineBackends backends;
    if (!options.headless || options.render) {
        engine::SdlPlatformOptions platformOptions;
        platformOptions.title = "Tessera";
        const engine::SdlWindowLook look{TESSERA_APP_ID, assetsDir / "icon.png",
                                         TESSERA_MIN_WINDOW_WIDTH, TESSERA_MIN_WINDOW_HEIGHT};
#ifdef __EMSCRIPTEN__
        platformOptions.windowKeepsPicture = engine::web::CanvasKeepsPicture();
#endif
        if (options.headless) {
            platformOptions.offscreen = true;
            platformOptions.width = options.screenWidth;
            platformOptions.height = options.screenHeight;
        }
        app->sdlPlatform_ = engine::SdlPlatform::Create(platformOptions, log, look);
        if (!app->sdlPlatform_) return nullptr;
        app->renders_ = true;
    }
    if (options.headless) {
        engine::Renderer* renderer = nullptr;
        if (app->sdlPlatform_) {
            renderer = &app->sdlPlatform_->GetRenderer();
        } else {
            app->nullRenderer_ = std::make_unique<engine::NullRenderer>(
                log, engine::Vec2{static_cast<float>(options.screenWidth),
                                  static_cast<float>(options.screenHeight)});
            renderer = app->nullRenderer_.get();
        }
        app->headlessPlatform_ = std::make_unique<engine::HeadlessPlatform>(*renderer);
        app->platform_ = app->headlessPlatform_.get();
        auto haptics = std::make_unique<engine::HeadlessHaptics>();
        app->headlessHaptics_ = haptics.get();
        auto urls = std::make_unique<engine::HeadlessUrlOpener>(log);
        app->headlessUrls_ = urls.get();
        backends = {renderer, std::make_unique<engine::HeadlessAudio>(log), std::move(haptics),
                    std::move(urls)};
    } else {
        app->platform_ = app->sdlPlatform_.get();
#ifdef __EMSCRIPTEN__
        // The page's sound device is its AudioContext, which closing throws away; a fresh one
        // started by a sound rather than a touch stays silent on phones until the next touch,
        // so the page keeps its device open.
        constexpr double audioRest = std::numeric_limits<double>::infinity();
#else
        constexpr double audioRest = engine::SdlAudio::kRestSeconds;
#endif
        backends = {&app->platform_->GetRenderer(),
                    std::make_unique<engine::SdlAudio>(log, audioRest),
#ifdef __EMSCRIPTEN__
                    std::make_unique<engine::WebHaptics>(),
#else
                    std::make_unique<engine::SdlHaptics>(log),
#endif
                    std::make_unique<engine::SdlUrlOpener>(log)};
    }

    // The driver reports what was heard from the same account in every mode.
    auto recorder = std::make_unique<engine::AudioRecorder>(std::move(backends.audio));
    app->audio_ = recorder.get();
    backends.audio = std::move(recorder);

    const std::string platformMs = msSince(began);
    const auto engineBegan = std::chrono::steady_clock::now();
    engine::EngineConfig config{saveDir, assetsDir, options.seed.value_or(ClockSeed()),
                                options.now};
    config.ads.fill = options.adFill;
    config.ads.latency = options.adLatency;
    config.ads.rewardedSeconds = options.adSeconds;
    config.ads.showFail = options.adShowFail;
    config.debugTools = options.debug;
    config.review.requestFails = options.reviewRequestFail;
    config.review.launchFails = options.reviewLaunchFail;
    config.adDefaults = GameAdDefaults();
    config.screenDpi = static_cast<float>(ScreenDpi(options, app->sdlPlatform_.get()));
    app->engine_ = std::make_unique<engine::Engine>(config, log, std::move(backends));
    const std::string engineMs = msSince(engineBegan);
    const auto sceneBegan = std::chrono::steady_clock::now();
    if (!options.headless) {
        engine::PrefStore& prefs = app->engine_->prefs;
        app->sdlPlatform_->RestorePlacement(prefs);
#ifdef __EMSCRIPTEN__
        app->fullScreen_ = engine::WebFullScreen::Create(prefs, log);
#else
        app->fullScreen_ =
            std::make_unique<engine::SdlFullScreen>(app->sdlPlatform_->window(), prefs, log);
#endif
        if (app->fullScreen_) app->fullScreen_->Restore();
        app->engine_->fullScreen = app->fullScreen_.get();
    }
#ifdef __EMSCRIPTEN__
    app->engine_->ui.SetSafeInsets(engine::web::CanvasSafeInsets());
#endif
    app->scene_ = std::make_unique<GameScene>(*app->engine_);
    log.Info("Start-up: platform " + platformMs + " ms, engine " + engineMs + " ms, scene " +
             msSince(sceneBegan) + " ms");
    return app;
}

App::~App() {
    scene_.reset();
    engine_.reset();
}

void App::StepFrame() {
    StepFrame([](engine::Input&) {});
}

void App::EndStep() {
    engine_->RunFrame(renders_);
}

void App::Quit() {
    if (quit_) return;
    quit_ = true;
    engine_->SetFocus(false);
    log_->Info("Quit");
}

bool App::ResizeScreen(int width, int height, engine::SafeInsets insets) {
    if (!options_.headless) return false;
    engine_->ui.SetSafeInsets(insets);
    if (sdlPlatform_)
        sdlPlatform_->ResizeOffscreen(width, height);
    else
        nullRenderer_->SetOutputSize({static_cast<float>(width), static_cast<float>(height)});
    engine_->ScreenResized();
    return true;
}

engine::NextFrame App::WindowFrame() {
    engine::Engine& engine = *engine_;
    const double delta = platform_->WaitForFrame(engine.time.targetFrameRate());
    const double began = platform_->Now();
    engine.BeginFrame(delta);
    const engine::PlatformEvents events = platform_->PollEvents(engine.input);
    if (autoplay_) autoplay_->BeforeFrame(platform_->Now());
    if (events.focusLost) engine.SetFocus(false);
    if (events.focusGained) engine.SetFocus(true);
    if (events.resized) {
#ifdef __EMSCRIPTEN__
        // A phone turned moves its notch and home indicator to other edges.
        engine.ui.SetSafeInsets(engine::web::CanvasSafeInsets());
#endif
        engine.ScreenResized();
    }
    if (events.switchFullScreen && engine.fullScreen)
        engine.fullScreen->Set(!engine.fullScreen->IsOn());
    if (events.quit) {
        Quit();
        return {};
    }
    engine.RunFrame(true);
    if (autoplay_) autoplay_->AfterFrame(platform_->Now());
    sdlPlatform_->AllowScreenSaver(engine.screenSaverAllowed);
    if (!painted_) {
        painted_ = true;
        log_->Info("First frame painted " +
                   std::to_string(static_cast<int>(SecondsSinceProcessStart() * 1000 + 0.5)) +
                   " ms after the process started");
        // What the first screen does not need comes after it.
        engine.resources.RequestDeliveries();
    }
    // Nothing animates: sleep until input or the next scheduled step instead of drawing the
    // same picture again, and run that step when it is due rather than at the next refresh (a
    // wait of a few milliseconds would otherwise last a whole frame). The sleep is capped so
    // clock-driven screens (the gift offer) still refresh now and then.
    double untilWork = engine.SecondsUntilWork();
    if (autoplay_) untilWork = std::min(untilWork, autoplay_->SecondsUntilTap(began));
    return engine::NextFrame::After(untilWork, platform_->Now() - began, kLongestSleep);
}

int App::RunWindow() {
    if (options_.autoplay)
        autoplay_.emplace(*engine_, *options_.autoplay, options_.seed.value_or(1));
    while (!quit_) {
        const engine::NextFrame next = WindowFrame();
        if (!next.onDisplay && !quit_) platform_->WaitForEvents(next.sleep);
    }
    if (autoplay_) autoplay_->Report();
    return 0;
}

int App::RunHeadless(std::istream& in, std::ostream& out) {
    // Installed here, after the platform: the offscreen renderer's SDL would otherwise turn the
    // signal into a window event nobody polls headless.
    CatchTermination();
    Driver driver(*this);
    std::string line;
    while (!quit_ && !TerminationRequested() && std::getline(in, line)) {
        out << driver.Execute(line) << '\n';
        out.flush();
    }
    if (TerminationRequested()) log_->Info("Asked to terminate; quitting");
    if (!quit_) Quit();  // the end of input is a normal quit too
    return 0;
}

}  // namespace tessera
