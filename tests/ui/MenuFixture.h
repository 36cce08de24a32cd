#pragma once
// The game's managers and authored screens on a real headless engine, loaded to the main menu,
// with taps that go through the UI system the way a finger does.
#include <gtest/gtest.h>

#include <string>

#include "GameFixture.h"
#include "core/GameManager.h"
#include "data/GameOptions.h"
#include "data/SkinManager.h"
#include "data/ThemeManager.h"
#include "scene/PoolManager.h"
#include "services/AdsManager.h"
#include "services/ReviewManager.h"
#include "services/SoundManager.h"
#include "services/VibrationManager.h"
#include "ui/UIManager.h"

namespace tessera::testing {

// One frame in which the first finger is at `at` in `phase`.
inline void Touch(HeadlessEngine& engine, engine::TouchPhase phase, engine::Vec2 at) {
    engine->BeginFrame(1.0 / 60.0);
    engine->input.Pointer(0, phase, at);
    engine->RunFrame(false);
}

// Presses the visible, interactable button `name` with a touch down and up.
inline void Press(HeadlessEngine& engine, const std::string& name) {
    const auto target = engine->ui.FindButton(name);
    ASSERT_TRUE(target) << "no button " << name;
    Touch(engine, engine::TouchPhase::Began, target->screenCentre);
    Touch(engine, engine::TouchPhase::Ended, target->screenCentre);
}

class MenuFixture : public ::testing::Test {
  protected:
    MenuFixture() : MenuFixture(HeadlessEngine::Settings{}) {}
    explicit MenuFixture(HeadlessEngine::Settings settings) : engine(std::move(settings)) {
        engine.Add<GameManager>();
        engine.Add<GameOptions>();
        engine.Add<PoolManager>(engine.log);
        engine.Add<SoundManager>();
        engine.Add<VibrationManager>();
        engine.Add<AdsManager>();
        engine.Add<ReviewManager>();
        ui = &engine.Add<UIManager>();
        skins = &engine.Add<SkinManager>();
        themes = &engine.Add<ThemeManager>();
        engine.Step();
        engine->routines.Start(skins->LoadData(), *skins);
        engine->routines.Start(themes->LoadData(), *themes);
        GameManager::LoadGame();
        engine.Wait(1);
    }

    void Press(const std::string& name) { testing::Press(engine, name); }
    void Touch(engine::TouchPhase phase, engine::Vec2 at) { testing::Touch(engine, phase, at); }
    // Opens `element` through the stack and lets its transition end.
    void Open(UIBase* element) {
        ui->ShowPopup(element);
        engine.Wait(1);
    }
    // A level in play, its HUD up.
    void Play() {
        GameManager::InitLevel();
        GameManager::GameReady(0);
        engine.Wait(1);
    }

    HeadlessEngine engine;
    UIManager* ui = nullptr;
    SkinManager* skins = nullptr;
    ThemeManager* themes = nullptr;
};

}  // namespace tessera::testing
