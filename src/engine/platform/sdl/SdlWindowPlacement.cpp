#include "engine/platform/sdl/SdlWindowPlacement.h"

#include <algorithm>
#include <string>

namespace engine {

namespace {

// How much of a restored window must lie on a display for the player to reach and drag it.
constexpr int kReachable = 64;

// The usable area (without panels) of the display that holds most of `r`; -1 when none does.
int DisplayHolding(const SDL_Rect& r) {
    int best = -1;
    int bestArea = 0;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
        SDL_Rect overlap;
        if (!SDL_IntersectRect(&r, &bounds, &overlap)) continue;
        if (overlap.w < kReachable || overlap.h < kReachable) continue;
        if (overlap.w * overlap.h > bestArea) {
            best = i;
            bestArea = overlap.w * overlap.h;
        }
    }
    return best;
}

SDL_Rect Usable(int display) {
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        SDL_GetDisplayBounds(display, &usable);
    return usable;
}

// Shrinks `w` x `h` into `area` keeping its proportions, never below the window's minimum.
void FitInto(const SDL_Rect& area, int minW, int minH, int& w, int& h) {
    if (area.w <= 0 || area.h <= 0) return;
    const double scale =
        std::min({1.0, static_cast<double>(area.w) / w, static_cast<double>(area.h) / h});
    w = std::max(minW, static_cast<int>(w * scale));
    h = std::max(minH, static_cast<int>(h * scale));
}

}  // namespace

SdlWindowPlacement::SdlWindowPlacement(SDL_Window* window, PrefStore& prefs, Log& log)
    : window_(window), prefs_(prefs), log_(log) {}

void SdlWindowPlacement::Restore() {
    int minW = 0, minH = 0;
    SDL_GetWindowMinimumSize(window_, &minW, &minH);
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const bool sized = prefs_.HasKey(kWidth) && prefs_.HasKey(kHeight);
    if (sized) {
        w = std::max(minW, prefs_.GetInt(kWidth, w));
        h = std::max(minH, prefs_.GetInt(kHeight, h));
    }
    const bool placed = prefs_.HasKey(kX) && prefs_.HasKey(kY);
    SDL_Rect rect{prefs_.GetInt(kX, 0), prefs_.GetInt(kY, 0), w, h};
    int display = placed ? DisplayHolding(rect) : -1;
    if (placed && display < 0)
        log_.Info("Window: the stored place is on no display now; centred instead");
    const int fitDisplay = display >= 0 ? display : std::max(0, SDL_GetWindowDisplayIndex(window_));
    // A window taller than its display (the first run on a small screen, or a display that has
    // since shrunk) would hide the bottom of the board.
    FitInto(Usable(fitDisplay), minW, minH, rect.w, rect.h);
    SDL_SetWindowSize(window_, rect.w, rect.h);
    // Before the window shows, a window manager puts its frame where the window asks to be.
    if (display >= 0) {
        SDL_SetWindowPosition(window_, rect.x, rect.y);
    } else {
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(fitDisplay),
                              SDL_WINDOWPOS_CENTERED_DISPLAY(fitDisplay));
    }
    SDL_ShowWindow(window_);
    if (prefs_.GetInt(kMaximized, 0) != 0) SDL_MaximizeWindow(window_);
    log_.Info("Window: " + std::to_string(rect.w) + "x" + std::to_string(rect.h));
}

bool SdlWindowPlacement::Windowed() const {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    return (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED |
                     SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
}

void SdlWindowPlacement::Store(const char* key, int value) {
    // A drag reports every step; the store is written only when a value really changes.
    if (prefs_.HasKey(key) && prefs_.GetInt(key, value) == value) return;
    prefs_.SetInt(key, value);
}

void SdlWindowPlacement::OnWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_MOVED:
            if (Windowed()) {
                // The place of the frame, the window manager's title bar and border included:
                // that is where Restore asks the next window to be.
                int top = 0, left = 0;
                SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr);
                Store(kX, e.data1 - left);
                Store(kY, e.data2 - top);
            }
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (Windowed()) {
                Store(kWidth, e.data1);
                Store(kHeight, e.data2);
            }
            break;
        case SDL_WINDOWEVENT_MAXIMIZED:
            Store(kMaximized, 1);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            // Also sent when a minimised window comes back: only the flags tell what it is now.
            if (!(SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED)) Store(kMaximized, 0);
            break;
        default:
            break;
    }
}

}  // namespace engine
