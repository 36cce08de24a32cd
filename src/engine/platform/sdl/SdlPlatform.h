#pragma once
// The window build's platform: an SDL window (or an offscreen one for headless pictures) with
// its renderer, the event pump that turns mouse, touch and keys into engine::Input, and frame
// pacing. Starts and stops SDL's video subsystem; one at a time per process.
#include <SDL.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/PrefStore.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/platform/sdl/SdlWindowPlacement.h"
#include "engine/render/Platform.h"

namespace engine {

struct SdlPlatformOptions {
    std::string title;              // the window's title
    int width = 540, height = 960;  // window size in screen coordinates (offscreen: pixels)
    // Draw into an offscreen window through SDL's offscreen video driver: no display needed,
    // no events from the system.
    bool offscreen = false;
    // The window keeps its picture between frames whatever draws it (a page's canvas that
    // preserves its buffer): frames draw only what changed.
    bool windowKeepsPicture = false;
};

// How the game's window presents itself to the desktop.
struct SdlWindowLook {
    // The desktop's name for the game (its menu entry's id), so the shell shows the menu
    // entry's name and icon for the window; empty: the binary's name.
    std::string appId;
    std::filesystem::path icon;       // PNG shown in the title bar and task switcher; empty: none
    int minWidth = 0, minHeight = 0;  // the smallest window the player can make
};

class SdlPlatform final : public Platform {
  public:
    // Null (and logged) when SDL video, the window or its renderer cannot start. `log` must
    // outlive the platform.
    static std::unique_ptr<SdlPlatform> Create(const SdlPlatformOptions& options, Log& log,
                                               const SdlWindowLook& look = {});
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    Renderer& GetRenderer() override { return *renderer_; }
    double WaitForFrame(int targetFrameRate) override;
    PlatformEvents PollEvents(Input& input) override;
    bool WaitForEvents(double maxSeconds) override;
    double Now() const override;

    SDL_Window* window() const { return window_; }
    // Renderer output pixels per inch on the window's display, as the system reports it (and
    // scaled to the renderer's pixels on a high-density screen); 0 when it cannot tell.
    float OutputDpi() const;

    // Puts the window where the player left it and shows it; from then on every move and resize
    // is remembered in `prefs`, which must outlive the platform. Until then the window stays
    // hidden.
    void RestorePlacement(PrefStore& prefs);
    // Whether the display may blank while the game runs; passed to the system on a change only.
    void AllowScreenSaver(bool allowed);
    // Offscreen: the window, and with it the renderer's output, becomes `width` x `height`
    // pixels, drawn whole in the next frame as a resized window is.
    void ResizeOffscreen(int width, int height);

  private:
    SdlPlatform(SDL_Window* window, Log& log);
    void HandleEvent(const SDL_Event& e, Input& input, PlatformEvents& events);
    void CancelPointers(Input& input);
    // The window went to the background (lost focus, minimised, hidden) or came back: reported
    // once per change, however many of those events the system sends.
    void Background(bool background, Input& input, PlatformEvents& events);
    bool FullscreenKey(const SDL_KeyboardEvent& key) const;
    // Window coordinates to renderer output pixels (they differ on high-DPI screens).
    Vec2 ToOutput(float x, float y) const;
    int FreeFingerId() const;

    SDL_Window* window_;
    Log& log_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SdlWindowPlacement> placement_;
    bool background_ = false;
    bool screenSaverAllowed_ = true;
    Uint64 counterStart_;
    double frameStart_ = -1;  // Now() when the previous frame began; negative before the first
    double nextFrameDue_ = 0;
    double idle_ = 0;         // seconds spent in WaitForEvents since the previous frame began
    double sleptSince_ = -1;  // in a page: when the browser's loop began to sleep, or negative
    bool mouseDown_ = false;
    Vec2 mousePosition_;
    std::map<SDL_FingerID, std::pair<int, Vec2>> fingers_;  // SDL finger -> our id, last position
};

}  // namespace engine
