#include "engine/platform/sdl/SdlPlatform.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/platform/sdl/PngSurface.h"

namespace engine {

namespace {

constexpr double kLongestWait = 3600;  // seconds; keeps the millisecond count in range

// Without a GPU render node any OpenGL would be Mesa's software rasterizer: about 100 ms to
// start, some 100 MB and a thread a core, to draw what SDL's own software renderer draws at once.
// A player's machine with a GPU has one (Linux); SDL_RENDER_DRIVER still overrides the choice.
bool HasGpu() {
#ifdef __EMSCRIPTEN__
    return true;  // the browser's WebGL, whatever draws it
#endif
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().starts_with("renderD")) return true;
    return false;
}

Key KeyOf(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return LetterKey(static_cast<char>('A' + (code - SDL_SCANCODE_A)));
    switch (code) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            return Key::Back;
        case SDL_SCANCODE_F12:
            return Key::DebugTools;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        default:
            return Key::Other;
    }
}

}  // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const SdlPlatformOptions& options, Log& log,
                                                 const SdlWindowLook& look) {
    const bool software = options.offscreen || (!SDL_GetHint(SDL_HINT_RENDER_DRIVER) && !HasGpu());
    if (options.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Otherwise SDL backs the software window with a GL texture, loading Mesa for nothing.
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A back button press should reach the game rather than close the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // The game keeps the screen awake itself, only while a level is in play.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_SCREENSAVER_INHIBIT_ACTIVITY_NAME, "Playing a level");
    // Sharp on high-density screens: the canvas is drawn at the window's pixel size.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    // SDL 2.26 reads the window class (X11) and app id (Wayland) from its environment only.
    if (!look.appId.empty()) {
        setenv("SDL_VIDEO_X11_WMCLASS", look.appId.c_str(), 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", look.appId.c_str(), 0);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log.Error(std::string("Platform: cannot start SDL video: ") + SDL_GetError());
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    // Hidden until RestorePlacement has put it where the player left it.
    if (!options.offscreen) flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN;
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(1, options.width), std::max(1, options.height), flags);
    if (!window) {
        log.Error(std::string("Platform: cannot open the window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // The smallest window is the player's; an offscreen one stands for a screen of any shape,
    // also one lower than that (a phone turned), and keeps the size asked.
    if (!options.offscreen && look.minWidth > 0 && look.minHeight > 0)
        SDL_SetWindowMinimumSize(window, look.minWidth, look.minHeight);
    if (!look.icon.empty()) {
        std::string error;
        if (SDL_Surface* icon = ReadPng(look.icon, error)) {
            SDL_SetWindowIcon(window, icon);
            SDL_FreeSurface(icon);
        } else {
            log.Warning("Platform: no window icon: " + error);
        }
    }
    std::unique_ptr<SdlPlatform> platform(new SdlPlatform(window, log));
    platform->renderer_ = SdlRenderer::Create(window, log, software, options.windowKeepsPicture);
    if (!platform->renderer_) return nullptr;
    log.Info(std::string("Platform: video driver ") + SDL_GetCurrentVideoDriver());
    return platform;
}

SdlPlatform::SdlPlatform(SDL_Window* window, Log& log)
    : window_(window), log_(log), counterStart_(SDL_GetPerformanceCounter()) {}

SdlPlatform::~SdlPlatform() {
    placement_.reset();
    renderer_.reset();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlPlatform::RestorePlacement(PrefStore& prefs) {
    placement_ = std::make_unique<SdlWindowPlacement>(window_, prefs, log_);
    placement_->Restore();
}

void SdlPlatform::AllowScreenSaver(bool allowed) {
    if (allowed == screenSaverAllowed_) return;
    screenSaverAllowed_ = allowed;
    if (allowed) {
        SDL_EnableScreenSaver();
    } else {
        SDL_DisableScreenSaver();
    }
    log_.Info(allowed ? "Platform: screen saver allowed" : "Platform: screen saver inhibited");
}

void SdlPlatform::ResizeOffscreen(int width, int height) {
    SDL_SetWindowSize(window_, width, height);
    renderer_->Invalidate();
}

float SdlPlatform::OutputDpi() const {
    float diagonal = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &diagonal, nullptr, nullptr) != 0 ||
        diagonal <= 0)
        return 0;
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    const Vec2 output = renderer_->OutputSize();
    return windowWidth > 0 ? diagonal * output.x / static_cast<float>(windowWidth) : diagonal;
}

double SdlPlatform::Now() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - counterStart_) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

double SdlPlatform::WaitForFrame(int targetFrameRate) {
    const double period = 1.0 / std::max(1, targetFrameRate);
    double now = Now();
    if (frameStart_ < 0) {
        frameStart_ = now;
        nextFrameDue_ = now + period;
        idle_ = 0;
        return period;
    }
#ifdef __EMSCRIPTEN__
    // The page's loop paces it, on animation frames or a timeout (SDL_Delay would spin there),
    // and the time the page slept for counts as idle.
    if (sleptSince_ >= 0) idle_ += now - sleptSince_;
    sleptSince_ = -1;
#else
    if (now < nextFrameDue_) {
        SDL_Delay(static_cast<Uint32>((nextFrameDue_ - now) * 1000));
        now = Now();
    }
#endif
    // Keep to the schedule, unless we are a whole frame late: then start a new one from now.
    nextFrameDue_ = now - nextFrameDue_ > period ? now + period : nextFrameDue_ + period;
    const double busy = std::max(0.0, now - frameStart_ - idle_);
    const double delta = std::min(busy, kMaxFrameDelta) + idle_;
    frameStart_ = now;
    idle_ = 0;
    return delta;
}

bool SdlPlatform::WaitForEvents(double maxSeconds) {
#ifdef __EMSCRIPTEN__
    // A page cannot block: the browser's loop sleeps instead, from now until the next frame.
    (void)maxSeconds;
    sleptSince_ = Now();
    return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
#endif
    const double start = Now();
    const int ms = static_cast<int>(std::ceil(std::clamp(maxSeconds, 0.0, kLongestWait) * 1000));
    const bool arrived = SDL_WaitEventTimeout(nullptr, ms) == 1;
    idle_ += Now() - start;
    // The wait ends the schedule: the next frame is due at once.
    nextFrameDue_ = Now();
    return arrived;
}

PlatformEvents SdlPlatform::PollEvents(Input& input) {
    PlatformEvents events;
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e, input, events);
    return events;
}

void SdlPlatform::HandleEvent(const SDL_Event& e, Input& input, PlatformEvents& events) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            events.quit = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            Background(true, input, events);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            Background(false, input, events);
            break;
        case SDL_WINDOWEVENT:
            if (placement_) placement_->OnWindowEvent(e.window);
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    Background(true, input, events);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    Background(false, input, events);
                    break;
                case SDL_WINDOWEVENT_LEAVE:
                    input.SetHover(std::nullopt);
                    events.input = true;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    events.resized = true;
                    renderer_->Invalidate();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_RESTORED:
                    // The window lost its picture: the next frame draws all of it again.
                    renderer_->Invalidate();
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: {
            // Touches arrive again as mouse events: those are taken from the finger events.
            const Uint32 which = e.type == SDL_MOUSEMOTION ? e.motion.which : e.button.which;
            if (which == SDL_TOUCH_MOUSEID) break;
            if (e.type == SDL_MOUSEMOTION) {
                mousePosition_ =
                    ToOutput(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                if (!mouseDown_) {
                    input.SetHover(mousePosition_);
                    events.input = true;
                    break;
                }
                input.Pointer(0, TouchPhase::Moved, mousePosition_);
            } else if (e.button.button == SDL_BUTTON_LEFT) {
                const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                if (down == mouseDown_) break;
                const bool fingerHoldsZero =
                    std::any_of(fingers_.begin(), fingers_.end(),
                                [](const auto& f) { return f.second.first == 0; });
                if (down && fingerHoldsZero) break;
                mouseDown_ = down;
                mousePosition_ =
                    ToOutput(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                input.Pointer(0, down ? TouchPhase::Began : TouchPhase::Ended, mousePosition_);
            } else {
                break;
            }
            events.input = true;
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // With SDL_MOUSE_TOUCH_EVENTS a click also comes as a finger: the mouse event wins.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            const Vec2 output = renderer_->OutputSize();
            const Vec2 position{e.tfinger.x * output.x, e.tfinger.y * output.y};
            auto it = fingers_.find(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                if (it != fingers_.end()) break;
                const int id = FreeFingerId();
                fingers_[e.tfinger.fingerId] = {id, position};
                input.Pointer(id, TouchPhase::Began, position);
            } else {
                if (it == fingers_.end()) break;
                const bool up = e.type == SDL_FINGERUP;
                input.Pointer(it->second.first, up ? TouchPhase::Ended : TouchPhase::Moved,
                              position);
                if (up) {
                    fingers_.erase(it);
                } else {
                    it->second.second = position;
                }
            }
            events.input = true;
            break;
        }
        case SDL_KEYDOWN: {
            if (e.key.repeat) break;
            if (FullscreenKey(e.key)) {
                events.switchFullScreen = true;
                break;
            }
            input.PressKey(KeyOf(e.key.keysym.scancode), (e.key.keysym.mod & KMOD_SHIFT) != 0);
            events.input = true;
            break;
        }
        default:
            break;
    }
}

void SdlPlatform::Background(bool background, Input& input, PlatformEvents& events) {
    if (background == background_) return;
    background_ = background;
    log_.Info(background ? "Platform: the window went to the background"
                         : "Platform: the window came back");
    if (background) {
        events.focusLost = true;
        CancelPointers(input);
    } else {
        events.focusGained = true;
    }
}

bool SdlPlatform::FullscreenKey(const SDL_KeyboardEvent& key) const {
    const SDL_Scancode code = key.keysym.scancode;
    if (code == SDL_SCANCODE_F11) return true;
    const bool enter = code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER;
    return enter && (key.keysym.mod & KMOD_ALT) != 0;
}

// A press that loses the window cannot end normally: its release goes to someone else.
void SdlPlatform::CancelPointers(Input& input) {
    if (mouseDown_) input.Pointer(0, TouchPhase::Canceled, mousePosition_);
    mouseDown_ = false;
    for (const auto& [sdlId, finger] : fingers_) {
        input.Pointer(finger.first, TouchPhase::Canceled, finger.second);
    }
    fingers_.clear();
}

Vec2 SdlPlatform::ToOutput(float x, float y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const Vec2 output = renderer_->OutputSize();
    if (w <= 0 || h <= 0) return {x, y};
    return {x * output.x / static_cast<float>(w), y * output.y / static_cast<float>(h)};
}

// The lowest id not held by another finger or by the mouse (always 0).
int SdlPlatform::FreeFingerId() const {
    for (int id = 0;; ++id) {
        if (id == 0 && mouseDown_) continue;
        const bool taken = std::any_of(fingers_.begin(), fingers_.end(),
                                       [&](const auto& f) { return f.second.first == id; });
        if (!taken) return id;
    }
}

}  // namespace engine
