#include "scene/GameScene.h"

#include "board/LevelManager.h"
#include "core/GameManager.h"
#include "core/Launcher.h"
#include "data/ConfigStatistic.h"
#include "data/DailyRewardManager.h"
#include "data/PlayerDataManager.h"
#include "data/SkinManager.h"
#include "data/ThemeManager.h"
#include "scene/BackKeyListener.h"
#include "scene/PoolManager.h"
#include "services/AdsManager.h"
#include "services/AnalyticManager.h"
#include "services/GameConfigs.h"
#include "services/ReviewManager.h"
#include "services/SoundManager.h"
#include "services/VibrationManager.h"
#include "ui/UIManager.h"

namespace tessera {

template <class T, class... Args>
T& GameScene::Create(Args&&... args) {
    auto& node = engine_.scene.CreateNode(typeid(T).name(), root_);
    return node.AddComponent<T>(std::forward<Args>(args)...);
}

GameScene::GameScene(engine::Engine& engine)
    : engine_(engine),
      settings_(SceneSettings::Load(engine.resources, engine.log)),
      root_(&engine.scene.CreateNode("Game")) {
    Create<GameManager>();
    Create<ConfigStatistic>();
    Create<GameConfigs>(settings_.gameConfigs);
    Create<PoolManager>(engine.log);
    Create<SoundManager>().soundPath = settings_.soundManager.soundPath;
    Create<VibrationManager>();
    Create<AnalyticManager>();
    Create<AdsManager>();
    Create<ReviewManager>();
    Create<UIManager>();
    auto& levels = Create<LevelManager>();
    levels.DebugLevel = settings_.levelManager.DebugLevel;
    levels.maxCurrentLevel = settings_.levelManager.maxCurrentLevel;
    Create<SkinManager>();
    Create<ThemeManager>();
    Create<DailyRewardManager>();
    Create<PlayerDataManager>();
    Create<BackKeyListener>();
    Create<Launcher>();
}

GameScene::~GameScene() { engine_.scene.Destroy(*root_); }

}  // namespace tessera
