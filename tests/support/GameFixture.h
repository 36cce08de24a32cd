#pragma once
// A real engine with the headless backends in a fresh save folder, for tests of game classes.
// Frames step exactly 1/60 s of real time, as in the headless game.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "TempDir.h"
#include "engine/Engine.h"
#include "engine/core/TypeName.h"
#include "engine/platform/headless/HeadlessAudio.h"
#include "engine/platform/headless/HeadlessHaptics.h"
#include "engine/platform/headless/HeadlessUrlOpener.h"
#include "engine/platform/headless/NullRenderer.h"

namespace tessera::testing {

class HeadlessEngine {
  public:
    struct Settings {
        uint64_t seed = 1;
        std::optional<std::string> now;
        std::filesystem::path saveDir;  // empty: a fresh temporary folder, removed afterwards
        engine::HouseAdOptions ads{};
        engine::HouseReviewSettings review{};
        bool debugTools = false;
        // A platform's full screen, borrowed; none by default, as headless.
        engine::FullScreen* fullScreen = nullptr;
    };

    HeadlessEngine() : HeadlessEngine(Settings{}) {}
    explicit HeadlessEngine(Settings settings)
        : ownDir_(settings.saveDir.empty() ? std::make_unique<engine::test::TempDir>() : nullptr),
          dir_(ownDir_ ? ownDir_->path() : settings.saveDir),
          renderer_(log) {
        log.SetEchoToStderr(false);
        auto audio = std::make_unique<engine::HeadlessAudio>(log);
        auto haptics = std::make_unique<engine::HeadlessHaptics>();
        audio_ = audio.get();
        haptics_ = haptics.get();
        auto urls = std::make_unique<engine::HeadlessUrlOpener>(log);
        urls_ = urls.get();
        engine::EngineConfig config{
            dir_,         TESSERA_ASSETS_DIR, settings.seed,      settings.now,
            settings.ads, settings.review,    settings.debugTools};
        engine_ = std::make_unique<engine::Engine>(
            config, log,
            engine::EngineBackends{&renderer_, std::move(audio), std::move(haptics),
                                   std::move(urls)});
        engine_->fullScreen = settings.fullScreen;
    }
    ~HeadlessEngine() { engine_.reset(); }

    engine::Engine& operator*() { return *engine_; }
    engine::Engine* operator->() { return engine_.get(); }
    engine::HeadlessAudio& audio() { return *audio_; }
    engine::HeadlessHaptics& haptics() { return *haptics_; }
    engine::HeadlessUrlOpener& urls() { return *urls_; }
    const std::filesystem::path& saveDir() const { return dir_; }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine_->BeginFrame(1.0 / 60.0);
            engine_->RunFrame(false);
        }
    }
    // Frames until `seconds` of real time have passed.
    void Wait(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }

    // A component on a new node of its own, the way the game scene holds its managers.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto& node = engine_->scene.CreateNode(std::string(engine::TypeName<T>()));
        return node.AddComponent<T>(std::forward<Args>(args)...);
    }

    engine::Log log;  // quiet by default; read lines with log.TakeRecent()

  private:
    std::unique_ptr<engine::test::TempDir> ownDir_;  // the save folder unless one was given
    std::filesystem::path dir_;
    engine::NullRenderer renderer_;
    engine::HeadlessAudio* audio_ = nullptr;
    engine::HeadlessHaptics* haptics_ = nullptr;
    engine::HeadlessUrlOpener* urls_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace tessera::testing
