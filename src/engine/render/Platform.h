#pragma once
// The outside world as the frame loop sees it: a renderer to draw with, window and input events
// in, frame pacing and a clock. The window build and the headless build each implement it; the
// platform object owns (or borrows, headless) the renderer for its whole lifetime.
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"

namespace engine {

// What happened outside the game since the previous poll.
struct PlatformEvents {
    bool quit = false;  // the window was closed or the system asked the app to end
    bool focusLost = false;
    bool focusGained = false;
    bool resized = false;           // the output size changed: read the new one from the renderer
    bool input = false;             // a pointer or key event arrived, so this frame is not idle
    bool switchFullScreen = false;  // the player pressed the full-screen key (F11, Alt+Enter)
};

class Platform {
  public:
    // The longest real delta a frame reports after a stall, in seconds.
    static constexpr double kMaxFrameDelta = 0.1;

    virtual ~Platform() = default;

    virtual Renderer& GetRenderer() = 0;

    // Blocks until the next frame is due at `targetFrameRate` frames a second and returns the
    // real seconds since the previous frame began: a stall counts at most kMaxFrameDelta, time
    // spent in WaitForEvents counts in full (nothing was animating then).
    virtual double WaitForFrame(int targetFrameRate) = 0;

    // Moves this frame's pointer and key events into `input` (call after Input::BeginFrame) and
    // reports the rest. Positions are renderer output pixels.
    virtual PlatformEvents PollEvents(Input& input) = 0;

    // For idle frames: sleeps until an event arrives or `maxSeconds` pass (the caller passes the
    // time until its next scheduled work). True when an event is waiting.
    virtual bool WaitForEvents(double maxSeconds) = 0;

    // Monotonic seconds on this platform's clock (headless: the stepped time).
    virtual double Now() const = 0;
};

}  // namespace engine
