#pragma once
// The two clocks of a frame. Game time is real time multiplied by the time scale, so it stops
// while the scale is 0; real (unscaled) time always runs.
#include <algorithm>

#include "engine/core/Seconds.h"

namespace engine {

class Time {
  public:
    // Starts a frame that follows `realDelta` seconds of real time.
    void Advance(double realDelta) {
        realDelta = std::max(0.0, realDelta);
        unscaledDeltaTime_ = realDelta;
        deltaTime_ = realDelta * timeScale_;
        unscaledTime_ += realDelta;
        time_ += deltaTime_;
        ++frameCount_;
    }

    Seconds time() const { return time_; }
    Seconds deltaTime() const { return deltaTime_; }
    Seconds unscaledTime() const { return unscaledTime_; }
    Seconds unscaledDeltaTime() const { return unscaledDeltaTime_; }
    long frameCount() const { return frameCount_; }

    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = std::max(0.0f, scale); }

    // A request to the platform loop; the headless loop always steps 1/60 s.
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : 60; }

  private:
    double time_ = 0, deltaTime_ = 0, unscaledTime_ = 0, unscaledDeltaTime_ = 0;
    long frameCount_ = 0;
    float timeScale_ = 1;
    int targetFrameRate_ = 60;
};

}  // namespace engine
