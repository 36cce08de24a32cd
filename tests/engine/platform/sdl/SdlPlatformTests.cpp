/*
 * Checks how the SDL platform turns SDL events into touches, keys, hover and window reports, and
 * how it waits and paces frames. The helpers push hand-made events into SDL's own queue; Poll()
 * then starts a new input frame and drains them, and the test looks at that frame's result. Events
 * pushed before one Poll() therefore land in the same frame, in the order pushed. Pointer
 * positions are in the pixels of the 400x300 offscreen window.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <thread>

#include "engine/platform/sdl/OffscreenRenderer.h"

using namespace engine;

namespace {

class SdlPlatformTest : public engine::testing::OffscreenRenderer {
  protected:
    void SetUp() override {
        OffscreenRenderer::SetUp();
        // A failed ASSERT in the base SetUp() only leaves that function; without this check Poll()
        // would go through a null platform.
        if (HasFatalFailure()) return;
        Poll();  // whatever the new window announced
    }

    // BeginFrame() has to come first: it closes the previous frame, so ended touches and old key
    // presses do not show up again in the new one.
    PlatformEvents Poll() {
        input.BeginFrame(1.0 / 60);
        return platform->PollEvents(input);
    }

    // Motion and button events use different members of the SDL_Event union, so the fields filled
    // must match the type. `which` tells a real mouse from SDL's mouse copy of a touch.
    static void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }

    // SDL gives finger positions as fractions of the window: (0.5, 0.25) is 0.5 * 400 = 200 and
    // 0.25 * 300 = 75. `device` tells a touch screen from SDL's finger copy of a mouse.
    static void Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }

    static void Key(SDL_Scancode code, bool repeat = false, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = code;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat ? 1 : 0;
        SDL_PushEvent(&e);
    }

    static void Window(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(id);
        SDL_PushEvent(&e);
    }

    void ExpectOnlyTouch(int id, TouchPhase phase, Vec2 position) {
        // An ASSERT, so that GetTouch(0) is not reached when there is no touch; it ends this
        // helper only, not the calling test.
        ASSERT_EQ(input.touchCount(), 1);
        EXPECT_EQ(input.GetTouch(0).fingerId, id);
        EXPECT_EQ(input.GetTouch(0).phase, phase);
        EXPECT_EQ(input.GetTouch(0).position, position);
    }

    Input input;
};

}  // namespace

TEST_F(SdlPlatformTest, MouseDragIsTouchZero) {
    Mouse(SDL_MOUSEMOTION, 5, 5);  // hovering is not a touch
    Poll();
    EXPECT_EQ(input.touchCount(), 0);

    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    EXPECT_TRUE(Poll().input);
    ExpectOnlyTouch(0, TouchPhase::Began, {10, 20});
    Mouse(SDL_MOUSEMOTION, 30, 40);
    Poll();
    ExpectOnlyTouch(0, TouchPhase::Moved, {30, 40});
    Mouse(SDL_MOUSEBUTTONUP, 31, 41);
    Poll();
    ExpectOnlyTouch(0, TouchPhase::Ended, {31, 41});
    Mouse(SDL_MOUSEMOTION, 50, 50);
    Poll();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(SdlPlatformTest, ATouchIsTakenFromItsFingerEventsOnly) {
    // A real touch: the finger, then SDL's synthetic mouse copy of it.
    Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
    Mouse(SDL_MOUSEBUTTONDOWN, 200, 75, SDL_TOUCH_MOUSEID);
    Poll();
    ExpectOnlyTouch(0, TouchPhase::Began, {200, 75});
    Finger(SDL_FINGERMOTION, 77, 0.25f, 0.5f);
    Mouse(SDL_MOUSEMOTION, 100, 150, SDL_TOUCH_MOUSEID);
    Poll();
    ExpectOnlyTouch(0, TouchPhase::Moved, {100, 150});
    Finger(SDL_FINGERUP, 77, 0.25f, 0.5f);
    Mouse(SDL_MOUSEBUTTONUP, 100, 150, SDL_TOUCH_MOUSEID);
    Poll();
    ExpectOnlyTouch(0, TouchPhase::Ended, {100, 150});
}

TEST_F(SdlPlatformTest, AClickAlsoSentAsAFingerIsTakenFromTheMouseOnly) {
    // The finger copy falls on the same spot as the click, 0.1 * 400 = 40 and 0.1 * 300 = 30, so
    // it is the touch count of one that shows it was dropped.
    Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f, SDL_MOUSE_TOUCHID);
    Mouse(SDL_MOUSEBUTTONDOWN, 40, 30);
    Poll();
    ExpectOnlyTouch(0, TouchPhase::Began, {40, 30});
}

TEST_F(SdlPlatformTest, SimultaneousPressesGetDistinctIds) {
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    Finger(SDL_FINGERDOWN, 6, 0.75f, 0.5f);
    Poll();
    ASSERT_EQ(input.touchCount(), 3);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);
    EXPECT_EQ(input.GetTouch(2).fingerId, 2);
    // Finger 6 at (0.75, 0.5) of the window: 0.75 * 400 = 300, 0.5 * 300 = 150.
    EXPECT_EQ(input.GetTouch(2).position, (Vec2{300, 150}));
    // The mouse still holds id 0 and finger 6 id 2, so lifting finger 5 leaves 1 as the lowest
    // free id. The new press is last in the list.
    Finger(SDL_FINGERUP, 5, 0.5f, 0.5f);
    Poll();
    Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f);  // the freed id is reused
    Poll();
    EXPECT_EQ(input.GetTouch(input.touchCount() - 1).fingerId, 1);
}

TEST_F(SdlPlatformTest, EscapeAndTheBackButtonAreBack) {
    for (SDL_Scancode code : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
        Key(code);
        EXPECT_TRUE(Poll().input);
        EXPECT_TRUE(input.KeyPressed(Key::Back)) << code;
    }
    // Both keys fall in one frame: F5 has no key of its own and counts as Other, while the
    // repeated Escape must add nothing.
    Key(SDL_SCANCODE_F5);
    Key(SDL_SCANCODE_ESCAPE, true);  // auto-repeat is not another press
    Poll();
    EXPECT_TRUE(input.KeyPressed(Key::Other));
    EXPECT_FALSE(input.KeyPressed(Key::Back));
    Key(SDL_SCANCODE_F12);
    Poll();
    EXPECT_TRUE(input.KeyPressed(Key::DebugTools));
}

TEST_F(SdlPlatformTest, NavigationKeysAndLettersKeepShift) {
    const struct {
        SDL_Scancode code;
        Uint16 mod;
        engine::Key key;
        bool shift;
    } cases[] = {
        {SDL_SCANCODE_UP, KMOD_NONE, Key::Up, false},
        {SDL_SCANCODE_DOWN, KMOD_NONE, Key::Down, false},
        {SDL_SCANCODE_LEFT, KMOD_NONE, Key::Left, false},
        {SDL_SCANCODE_RIGHT, KMOD_NONE, Key::Right, false},
        {SDL_SCANCODE_TAB, KMOD_NONE, Key::Tab, false},
        {SDL_SCANCODE_TAB, KMOD_LSHIFT, Key::Tab, true},
        {SDL_SCANCODE_TAB, KMOD_RSHIFT, Key::Tab, true},
        {SDL_SCANCODE_RETURN, KMOD_NONE, Key::Enter, false},
        {SDL_SCANCODE_KP_ENTER, KMOD_NONE, Key::Enter, false},
        {SDL_SCANCODE_SPACE, KMOD_NONE, Key::Space, false},
        {SDL_SCANCODE_A, KMOD_NONE, Key::A, false},
        {SDL_SCANCODE_U, KMOD_NONE, Key::U, false},
        {SDL_SCANCODE_Z, KMOD_LSHIFT, Key::Z, true},
    };
    for (const auto& c : cases) {
        Key(c.code, false, c.mod);
        Poll();
        EXPECT_TRUE(input.KeyPressed(c.key, c.shift)) << c.code;
        // Shift has to match exactly: a plain Tab is not found when asked for with shift, nor a
        // shifted one without it.
        EXPECT_FALSE(input.KeyPressed(c.key, !c.shift)) << c.code;
    }
}

TEST_F(SdlPlatformTest, TheMouseHoversOnlyWhileNoButtonIsHeldAndItIsInTheWindow) {
    EXPECT_FALSE(input.Hover());
    Mouse(SDL_MOUSEMOTION, 40, 30);
    EXPECT_TRUE(Poll().input);
    EXPECT_EQ(input.touchCount(), 0);  // a hover is no touch
    ASSERT_TRUE(input.Hover());
    EXPECT_EQ(*input.Hover(), (Vec2{40, 30}));
    Poll();
    EXPECT_TRUE(input.Hover()) << "a resting pointer still hovers";
    Mouse(SDL_MOUSEBUTTONDOWN, 40, 30);
    Poll();
    EXPECT_FALSE(input.Hover());
    Mouse(SDL_MOUSEBUTTONUP, 40, 30);
    // The release and this motion arrive in the same frame; with the button up, the motion makes
    // the pointer hover again.
    Mouse(SDL_MOUSEMOTION, 50, 30);
    Poll();
    EXPECT_TRUE(input.Hover());
    Window(SDL_WINDOWEVENT_LEAVE);
    Poll();
    EXPECT_FALSE(input.Hover());
    Mouse(SDL_MOUSEMOTION, 50, 30);
    Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    Poll();
    EXPECT_FALSE(input.Hover()) << "a finger on the screen ends the mouse's hover";
}

TEST_F(SdlPlatformTest, WindowEventsAreReported) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_TRUE(Poll().quit);

    Window(SDL_WINDOWEVENT_SIZE_CHANGED);
    const PlatformEvents resized = Poll();
    EXPECT_TRUE(resized.resized);
    // A resize alone does not count as player input.
    EXPECT_FALSE(resized.input);

    // Going to the background and back is reported once per change, whichever of focus,
    // minimising and hiding the system reports.
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(Poll().focusLost);
    // The focus loss already put the game in the background, so minimising is no new change. After
    // the return it is the minimising that gets reported, and the hiding that stays silent.
    Window(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_FALSE(Poll().focusLost);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(Poll().focusGained);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_FALSE(Poll().focusGained);
    Window(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(Poll().focusLost);
    Window(SDL_WINDOWEVENT_HIDDEN);
    EXPECT_FALSE(Poll().focusLost);
}

TEST_F(SdlPlatformTest, LosingFocusCancelsHeldPresses) {
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    Poll();
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(Poll().focusLost);
    // The cancelled touch keeps the position where it was last held.
    ExpectOnlyTouch(0, TouchPhase::Canceled, {10, 20});
    Mouse(SDL_MOUSEBUTTONUP, 10, 20);  // the release of a cancelled press is nothing
    Poll();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(SdlPlatformTest, IdleWaitEndsWhenAnEventArrives) {
    // Nothing is queued, so the wait runs out its 0.02 seconds and says so with false.
    EXPECT_FALSE(platform->WaitForEvents(0.02));

    Key(SDL_SCANCODE_A);
    EXPECT_TRUE(platform->WaitForEvents(30));
    // The wait leaves the key in the queue; unless it is drained here, the next wait would end at
    // once without the thread's event.
    Poll();

    // The delay gives the main thread time to be inside its wait, so the event has to wake it. The
    // 30 seconds are only a limit for when that fails.
    std::thread pusher([] {
        SDL_Delay(50);
        Key(SDL_SCANCODE_B);
    });
    EXPECT_TRUE(platform->WaitForEvents(30));
    pusher.join();
    EXPECT_TRUE(Poll().input);
}

TEST_F(SdlPlatformTest, FrameDeltaClampsStallsButCountsIdleWaits) {
    // The first frame has no earlier one to measure from and counts as exactly one frame at the
    // asked rate.
    EXPECT_DOUBLE_EQ(platform->WaitForFrame(60), 1.0 / 60);
    SDL_Delay(300);
    // The 300 ms stall is cut to the largest step allowed; the tiny margin absorbs rounding.
    EXPECT_LE(platform->WaitForFrame(60), Platform::kMaxFrameDelta + 1e-9);
    // Time spent in an idle wait is meant to pass in the game, so it is not cut like a stall.
    platform->WaitForEvents(0.25);
    EXPECT_GT(platform->WaitForFrame(60), 0.2) << "more than a stall may count";
    const double before = platform->Now();
    platform->WaitForFrame(60);
    // A frame at 60 a second lasts about 16.7 ms; asking for only 10 leaves room for the time
    // already used since the last frame.
    EXPECT_GE(platform->Now() - before, 0.010) << "paced to the frame rate";
}
