#pragma once
// The platform of headless runs: no window and no events (the driver feeds Input itself), a
// clock that advances exactly 1/60 s a frame so runs repeat under a seed. It draws with a
// renderer from outside (a NullRenderer, or an offscreen SDL renderer for pictures), borrowed
// for the platform's lifetime.
#include "engine/render/Platform.h"

namespace engine {

class HeadlessPlatform final : public Platform {
  public:
    static constexpr double kFrameDelta = 1.0 / 60.0;

    explicit HeadlessPlatform(Renderer& renderer) : renderer_(renderer) {}

    Renderer& GetRenderer() override { return renderer_; }
    // Never waits; every frame is kFrameDelta whatever rate is asked for.
    double WaitForFrame(int targetFrameRate) override;
    PlatformEvents PollEvents(Input&) override { return {}; }
    // Returns at once: nothing can arrive while the driver is the one waiting.
    bool WaitForEvents(double) override { return false; }
    double Now() const override { return now_; }

  private:
    Renderer& renderer_;
    double now_ = 0;
};

}  // namespace engine
