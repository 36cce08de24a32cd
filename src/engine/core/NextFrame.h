#pragma once
// When a frame loop runs its next frame, decided after each frame. While anything animates the
// frames follow the display, one a refresh; otherwise the loop sleeps until the earliest work
// the engine has scheduled (a real-time wait, a delayed call) and runs that frame when it is
// due, sooner than the next refresh if it comes sooner. Input ends any sleep early.
namespace engine {

struct NextFrame {
    bool onDisplay = true;  // something animates: the next frame comes with the display's next
    double sleep = 0;       // otherwise: seconds from now until the frame is due (0: at once)

    // `untilWork`: the engine's seconds until its next work as the frame that just ran saw
    // them (Engine::SecondsUntilWork: 0 while anything animates, counted from the frame's
    // start); `spent`: real seconds since that frame began, which the wait has already used;
    // `longest`: the longest sleep, for work nothing schedules (a clock-driven screen).
    static NextFrame After(double untilWork, double spent, double longest);
};

}  // namespace engine
