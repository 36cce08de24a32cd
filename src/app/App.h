#pragma once
// Builds the engine with the backends of the chosen mode, the game scene on it, and runs the
// frame loop: paced and event-driven in the window, stepped by driver commands headless.
#include <iosfwd>
#include <memory>
#include <optional>

#include "app/AutoPlayer.h"
#include "app/Options.h"
#include "engine/Engine.h"
#include "engine/core/NextFrame.h"
#include "engine/render/Platform.h"
#include "scene/GameScene.h"

namespace engine {
class AudioRecorder;
class HeadlessHaptics;
class HeadlessUrlOpener;
class NullRenderer;
class SdlPlatform;
}  // namespace engine

namespace tessera {

class App {
  public:
    // Returns null (after logging why) when the platform cannot start.
    static std::unique_ptr<App> Create(const Options& options);
    ~App();

    // The window loop until the player quits; returns the exit code.
    int RunWindow();
    // One frame of the window loop: events, the frame, its picture. Returns when the loop runs
    // the next one: with the display, or after a sleep that input may end early.
    engine::NextFrame WindowFrame();
    // Reads driver commands from `in` until `quit` or the end of input, one JSON answer a line.
    int RunHeadless(std::istream& in, std::ostream& out);

    // One frame of 1/60 s (headless): `feed` adds this frame's input after the frame has begun.
    template <class Feed>
    void StepFrame(Feed&& feed);
    void StepFrame();
    // A normal quit: counts as a loss of focus first.
    void Quit();
    // Headless: the screen becomes `width` x `height` pixels with `insets` covered, as a window
    // resized or a phone turned would have it, and the game hears of it. False in a window,
    // whose size is the player's.
    bool ResizeScreen(int width, int height, engine::SafeInsets insets);

    engine::Engine& GetEngine() { return *engine_; }
    engine::Platform& GetPlatform() { return *platform_; }
    engine::AudioRecorder& Audio() { return *audio_; }
    engine::HeadlessHaptics* Haptics() { return headlessHaptics_; }
    engine::HeadlessUrlOpener* Urls() { return headlessUrls_; }
    bool Renders() const { return renders_; }
    bool Quitting() const { return quit_; }
    engine::Log& GetLog() { return *log_; }

  private:
    App() = default;
    void EndStep();

    Options options_;
    std::unique_ptr<engine::Log> log_;
    std::unique_ptr<engine::SdlPlatform> sdlPlatform_;    // window or offscreen renderer
    std::unique_ptr<engine::NullRenderer> nullRenderer_;  // headless without --render
    std::unique_ptr<engine::Platform> headlessPlatform_;  // headless stepping
    std::unique_ptr<engine::FullScreen> fullScreen_;      // a window's or a page's; none headless
    engine::Platform* platform_ = nullptr;
    engine::AudioRecorder* audio_ = nullptr;  // owned by the engine
    engine::HeadlessHaptics* headlessHaptics_ = nullptr;
    engine::HeadlessUrlOpener* headlessUrls_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<GameScene> scene_;
    bool renders_ = false;
    bool quit_ = false;
    bool painted_ = false;
    std::optional<AutoPlayer> autoplay_;  // --autoplay: taps for the window figures
};

template <class Feed>
void App::StepFrame(Feed&& feed) {
    engine_->BeginFrame(1.0 / 60.0);
    feed(engine_->input);
    EndStep();
}

}  // namespace tessera
