#pragma once
// The whole game scene on a headless engine, loaded to the main menu, with helpers to start a
// level and to read the board. Only the scene and its authored settings are used.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "GameFixture.h"
#include "board/GameObjectManager.h"
#include "board/LevelManager.h"
#include "board/Tile.h"
#include "board/TileTray.h"
#include "core/GameManager.h"
#include "data/ConfigStatistic.h"
#include "rules/BoardData.h"
#include "scene/GameScene.h"

namespace tessera::testing {

class BoardFixture : public ::testing::Test {
  protected:
    explicit BoardFixture(uint64_t seed = 1) : engine(HeadlessEngine::Settings{seed, {}, {}}) {}

    void SetUp() override {
        scene = std::make_unique<GameScene>(*engine);
        for (int i = 0; i < 600 && GameManager::State() != GameState::MainMenu; ++i) engine.Step();
        ASSERT_EQ(GameManager::State(), GameState::MainMenu);
    }
    void TearDown() override { scene.reset(); }

    // Plays player level `level` up to Play; false when it never gets there.
    bool StartLevel(int level) {
        ConfigStatistic::SetLevel(level);
        GameManager::InitLevel();
        for (int i = 0; i < 300 && GameManager::State() != GameState::Play; ++i) engine.Step();
        return GameManager::State() == GameState::Play;
    }

    // The layout given as stored text.
    static BoardData Layout(const std::string& stored) {
        std::optional<BoardData> data = BoardData::Parse(stored);
        EXPECT_TRUE(data);
        return data.value_or(BoardData{});
    }

    LevelManager& Levels() { return *LevelManager::Instance(); }
    TileTray& Tray() { return *Levels().tray.Get(); }
    GameObjectManager& Factory() { return *GameObjectManager::Instance(); }

    HeadlessEngine engine;
    std::unique_ptr<GameScene> scene;
};

}  // namespace tessera::testing
