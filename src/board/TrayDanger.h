#pragma once
// Warns before the tray fills: with two free slots left the tray's panel turns amber; with one
// left it pulses red, and on coming into that state a heartbeat sounds once and the device gives
// a light tick (through the vibration switch). It calms step by step as slots free up. It
// follows the tray's count, drawing its own rim and tint around the tray's panel, and stays calm
// while the "trayWarning" option is off. While a screen covers the level (game over, pause, a
// popup) the red holds still, so nothing under the screen is drawn again each frame; the pulse
// comes back with play.
#include "board/TileTray.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/core/Tween.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldRenderer.h"

namespace tessera {

class TrayDanger : public engine::Component {
  public:
    enum class Level { Calm, Warn, Danger };
    static constexpr const char* kOption = "trayWarning";

    // `tray` and `world` must outlive the component.
    TrayDanger(TileTray& tray, engine::WorldRenderer& world);

    // Warn with two free slots, Danger with one or none.
    static Level LevelFor(int count, int capacity);
    static const char* Name(Level level);
    Level GetLevel() const { return level_; }
    // The red rim is breathing now.
    bool Pulsing() const;

  protected:
    void Awake() override;
    void Update() override;

  private:
    // Play with nothing over the level.
    static bool LevelInView();
    void StartPulse();
    void OnCount(int count);
    // Shows `level`; `arrived` says the tray has just come into it (not a switch turned on).
    void Show(Level level, bool arrived);
    void Paint(float pulse);

    TileTray* tray_;
    engine::WorldRenderer* world_;
    engine::SpriteRenderer* rim_ = nullptr;
    engine::SpriteRenderer* tint_ = nullptr;
    Level level_ = Level::Calm;
    int count_ = 0;
    engine::Color colour_{1, 1, 1, 0};  // the rim's colour now; the tint is a lighter share
    engine::TweenHandle fade_;
    engine::TweenHandle pulse_;
    float pulseValue_ = 0;
    bool held_ = false;  // a screen covers the level: no pulse
    engine::Subscription countSubscription_;
    engine::Subscription optionSubscription_;
};

}  // namespace tessera
