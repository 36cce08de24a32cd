/*
 * Turns the tray's tile count into a coloured rim and tint around its panel. Awake builds both
 * sprites hidden and subscribes to the count and the options; either event ends in Show, which
 * starts the fade and, for Danger, the pulse. The two tweens share colour_ and pulseValue_ and
 * both draw through Paint, so neither overwrites the other's part. Update watches whether the
 * level is in view and stops or restarts the pulse. Awake has to run before Show or Paint, which
 * use the sprites it makes.
 */
#include "board/TrayDanger.h"

#include <algorithm>

#include "core/GameManager.h"
#include "data/GameOptions.h"
#include "engine/Engine.h"
#include "services/SoundManager.h"
#include "services/VibrationManager.h"
#include "ui/UIManager.h"

namespace tessera {

namespace {
constexpr engine::Color kAmber{1.0f, 0.7f, 0.25f, 0.9f};
constexpr engine::Color kRed{0.93f, 0.3f, 0.32f, 0.95f};
// Behind the panel (rim) and between the panel and the slot marks (tint), local to the tray's
// render node, whose panel lies at 0.02 and slots at 0.01.
constexpr float kRimDepth = 0.025f;
constexpr float kTintDepth = 0.015f;
constexpr float kRimWidth = 0.09f;   // world units around the panel
constexpr float kTintShare = 0.35f;  // of the rim's alpha
constexpr double kFadeSeconds = 0.25;
constexpr double kBeatSeconds = 0.4;  // one way of the pulse: about 75 beats a minute
}  // namespace

TrayDanger::TrayDanger(TileTray& tray, engine::WorldRenderer& world)
    : tray_(&tray), world_(&world) {}

// Danger is tested first because its counts also pass the Warn test. With seven slots, 4 tiles are
// Calm, 5 are Warn, and 6 or 7 are Danger.
TrayDanger::Level TrayDanger::LevelFor(int count, int capacity) {
    if (count >= capacity - 1) return Level::Danger;
    if (count >= capacity - 2) return Level::Warn;
    return Level::Calm;
}

const char* TrayDanger::Name(Level level) {
    switch (level) {
        case Level::Warn:
            return "warn";
        case Level::Danger:
            return "danger";
        default:
            return "calm";
    }
}

void TrayDanger::Awake() {
    engine::Node* parent = tray_->render ? tray_->render : &tray_->GetNode();
    const TileTray::Look& look = tray_->GetLook();
    auto shape = [&](const char* name, engine::Vec2 size, float depth) {
        engine::Node& node = GetScene().CreateNode(name, parent);
        node.localPosition = {0, 0, depth};
        auto& sprite = node.AddComponent<engine::SpriteRenderer>(*world_);
        const float shorter = std::min(size.x, size.y);
        // The corner is worked out in world units from the panel and then divided by each shape's
        // own shorter side, so rim and panel keep the same radius. With the default look that is
        // 0.3 * 1.36 = 0.408, which is about 0.265 of the rim's 1.54.
        const float corner = look.panelCornerRadius * std::min(look.panelSize.x, look.panelSize.y);
        sprite.SetSprite(engine::Sprite::Shape({1, 1, 1, 1}, shorter > 0 ? corner / shorter : 0));
        sprite.size = size;
        sprite.color = {1, 1, 1, 0};
        node.SetActive(false);
        return &sprite;
    };
    rim_ =
        shape("DangerRim", look.panelSize + engine::Vec2{2 * kRimWidth, 2 * kRimWidth}, kRimDepth);
    tint_ = shape("DangerTint", look.panelSize, kTintDepth);
    countSubscription_ = tray_->OnCountChanged.Subscribe([this](int count) { OnCount(count); });
    optionSubscription_ = GameOptions::OnChanged.Subscribe([this](std::string_view key, bool) {
        if (key == kOption)
            Show(GameOptions::IsOn(kOption) ? LevelFor(count_, tray_->trayCapacity) : Level::Calm,
                 false);
    });
}

void TrayDanger::OnCount(int count) {
    // Kept even while the option is off, so that turning it on can show the right level at once.
    count_ = count;
    if (!GameOptions::IsOn(kOption)) return Show(Level::Calm, false);
    Show(LevelFor(count, tray_->trayCapacity), true);
}

void TrayDanger::Show(Level level, bool arrived) {
    // A further tile within the same level neither restarts the fade nor repeats the heartbeat.
    if (level == level_) return;
    const Level before = level_;
    level_ = level;
    engine::TweenManager& tweens = GetEngine().tweens;
    tweens.Kill(pulse_);
    tweens.Kill(fade_);
    pulse_ = {};
    pulseValue_ = 0;

    // Calm keeps the present colour and only drops its alpha, so the rim fades out without
    // changing hue.
    const engine::Color target = level == Level::Danger ? kRed
                                 : level == Level::Warn
                                     ? kAmber
                                     : engine::Color{colour_.r, colour_.g, colour_.b, 0};
    if (level != Level::Calm) {
        // A calm tray fades in from its new colour, not from the last one.
        if (before == Level::Calm) colour_ = {target.r, target.g, target.b, 0};
        rim_->GetNode().SetActive(true);
        tint_->GetNode().SetActive(true);
    }
    // Starts from whatever colour_ holds, so a level change in mid-fade goes on from the colour on
    // screen.
    fade_ = tweens
                .To([this] { return colour_; },
                    [this](engine::Color c) {
                        colour_ = c;
                        Paint(pulseValue_);
                    },
                    target, kFadeSeconds, *this)
                .OnComplete([this] {
                    // The nodes stay active until the fade to Calm has ended; switched off
                    // earlier, they would vanish at once.
                    if (level_ == Level::Calm) {
                        rim_->GetNode().SetActive(false);
                        tint_->GetNode().SetActive(false);
                    }
                });

    if (level != Level::Danger) return;
    // While a screen covers the level the pulse is left out here; Update starts it when the view
    // is free again.
    if (!held_) StartPulse();
    if (arrived && before != Level::Danger) {
        SoundManager::Play("heartbeat");
        VibrationManager::TriggerLightImpact();
    }
}

bool TrayDanger::Pulsing() const {
    return GetEngine().tweens.IsActive(pulse_);
}

bool TrayDanger::LevelInView() {
    if (GameManager::State() != GameState::Play) return false;
    const UIManager* ui = UIManager::Instance();
    return !ui || ui->Popups.empty() || ui->Popups.back().Get() == ui->uiGameplay;
}

void TrayDanger::Update() {
    const bool held = !LevelInView();
    // Acts only when the covered state changes, so the pulse is not restarted each frame.
    if (held == held_) return;
    held_ = held;
    if (level_ != Level::Danger) return;
    if (!held) return StartPulse();
    GetEngine().tweens.Kill(pulse_);
    pulse_ = {};
    // Holds the red at its strongest while covered; StartPulse then breathes down from there.
    pulseValue_ = 1;
    Paint(pulseValue_);
}

// Runs from the current pulseValue_ to the far end and back without end: from 0 it heads for 1,
// from a held 1 it heads for 0.
void TrayDanger::StartPulse() {
    pulse_ = GetEngine()
                 .tweens
                 .To([this] { return pulseValue_; },
                     [this](float p) {
                         pulseValue_ = p;
                         Paint(p);
                     },
                     pulseValue_ < 1 ? 1.0f : 0.0f, kBeatSeconds, *this)
                 .SetEase(engine::Ease::InOutSine)
                 .SetLoops(-1, engine::LoopType::Yoyo);
}

void TrayDanger::Paint(float pulse) {
    // The pulse breathes the rim's alpha and width a little; amber holds still.
    const float strength = 0.6f + 0.4f * pulse;
    const float alpha = colour_.a * (level_ == Level::Danger ? strength : 1.0f);
    rim_->color = {colour_.r, colour_.g, colour_.b, alpha};
    tint_->color = {colour_.r, colour_.g, colour_.b, alpha * kTintShare};
    const TileTray::Look& look = tray_->GetLook();
    // In Danger the rim's width swings between 0.063 and 0.117 world units, 0.7 to 1.3 times
    // kRimWidth. Only the rim is resized; the tint keeps the panel's size.
    const float width = kRimWidth * (level_ == Level::Danger ? 0.7f + 0.6f * pulse : 1.0f);
    rim_->size = look.panelSize + engine::Vec2{2 * width, 2 * width};
}

}  // namespace tessera
