/*
 * Builds the running game by code: components go on nodes under root_, and the references that
 * creation returns are used to wire them together. The constructor loads the scene settings first,
 * then creates the world view ahead of the tray, board and glow components that are handed its
 * world. CreatePlay then adds the parts that turn a touch into a pick or a scroll, so it needs the
 * world view and the glow to exist already. The pointers set here are borrowed between components
 * that are torn down together with root_.
 */
#include "scene/GameScene.h"

#include "board/BoardFocus.h"
#include "board/CopiesLeft.h"
#include "board/CoverGlow.h"
#include "board/GameObjectManager.h"
#include "board/LevelManager.h"
#include "board/Tile.h"
#include "board/TileHover.h"
#include "board/TileTray.h"
#include "board/TrayDanger.h"
#include "core/AppLifecycle.h"
#include "core/GameManager.h"
#include "core/Launcher.h"
#include "data/ConfigStatistic.h"
#include "data/DailyRewardManager.h"
#include "data/GameOptions.h"
#include "data/PlayerDataManager.h"
#include "data/SaveWarning.h"
#include "data/SkinManager.h"
#include "data/ThemeManager.h"
#include "engine/core/TypeName.h"
#include "scene/BackKeyListener.h"
#include "scene/Background.h"
#include "scene/GameCamera.h"
#include "scene/InputModule.h"
#include "scene/LevelKeys.h"
#include "scene/PlayerController.h"
#include "scene/PoolManager.h"
#include "scene/WorldView.h"
#include "services/AdsManager.h"
#include "services/AnalyticManager.h"
#include "services/GameConfigs.h"
#include "services/ReviewManager.h"
#include "services/SoundManager.h"
#include "services/VibrationManager.h"
#include "ui/LinkNotice.h"
#include "ui/PlayTips.h"
#include "ui/UIManager.h"

namespace tessera {

// Names the node after the component's type and forwards the arguments to its constructor. Fields
// assigned through the returned reference are set only after construction, so a constructor cannot
// read them.
template <class T, class... Args>
T& GameScene::Create(Args&&... args) {
    auto& node = engine_.scene.CreateNode(std::string(engine::TypeName<T>()), root_);
    return node.AddComponent<T>(std::forward<Args>(args)...);
}

GameScene::GameScene(engine::Engine& engine)
    : engine_(engine),
      settings_(SceneSettings::Load(engine.resources, engine.log)),
      root_(&engine.scene.CreateNode("Game")) {
    // Screens name their pictures by their path under the assets folder.
    engine.ui.Textures().SetFileLoader([&engine](const std::string& name) {
        // A relative name is joined to the resource root, while an absolute path is used as it
        // stands. The loader captures the engine and not this scene, so it does not depend on the
        // scene's lifetime.
        const std::filesystem::path path(name);
        return engine.renderer.LoadTexture(path.is_absolute() ? path
                                                              : engine.resources.Root() / path);
    });
    Create<GameManager>();
    Create<ConfigStatistic>();
    Create<GameOptions>();
    Create<GameConfigs>(settings_.gameConfigs);
    Create<PoolManager>(engine.log);
    Create<SoundManager>().soundPath = settings_.soundManager.soundPath;
    Create<VibrationManager>();
    Create<AnalyticManager>();
    Create<AdsManager>();
    Create<ReviewManager>();
    Create<UIManager>();
    auto& world = Create<WorldView>(settings_.worldView);
    auto& tray = Create<TileTray>(settings_.tileTray, world.World());
    Create<TrayDanger>(tray, world.World());
    Create<CopiesLeft>(tray, world.World());
    // The reference is kept because TileHover, created later in CreatePlay, drives this same glow.
    auto& glow = Create<CoverGlow>(world.World());
    Create<PlayTips>(tray, world.World());
    auto& levels = Create<LevelManager>();
    // The level manager has no constructor arguments, so the board's parent node and the tray
    // reach it as plain pointers.
    levels.boardParent = &world.BoardParent();
    levels.tray = &tray;
    levels.DebugLevel = settings_.levelManager.DebugLevel;
    levels.maxCurrentLevel = settings_.levelManager.maxCurrentLevel;
    Create<GameObjectManager>(settings_.tile, world.World(), world.Physics());
    Create<SkinManager>();
    Create<ThemeManager>();
    Create<DailyRewardManager>();
    CreatePlay(world, glow);
    Create<PlayerDataManager>();
    Create<SaveWarning>();
    Create<BackKeyListener>();
    Create<AppLifecycle>();
    Create<LinkNotice>();
    Create<Launcher>();
}

void GameScene::CreatePlay(WorldView& world, CoverGlow& glow) {
    auto& input = Create<InputModule>();
    input._camera = &world.MainCamera();
    auto& player = Create<PlayerController>();
    // Replaces the default mask in PlayerController with the authored one. The value is a bit mask
    // of physics layers, not a layer index.
    player.tileLayer = static_cast<uint32_t>(settings_.playerController.tileLayer);
    player.physics = &world.Physics();
    Create<LevelKeys>();
    auto& focus = Create<BoardFocus>();
    auto& hover = Create<TileHover>();
    hover.physics = &world.Physics();
    hover.camera = &world.MainCamera();
    // Hovering and picking share one mask and one physics world, so both look for tiles among the
    // same colliders.
    hover.tileLayer = player.tileLayer;
    hover.glow = &glow;
    // The focus ring and the hover ring get the same board, world and tile settings, so a change
    // made here reaches both.
    for (BoardRing* ring : {&focus.ring, &hover.ring}) {
        ring->board = &world.BoardParent();
        ring->world = &world.World();
        ring->look = settings_.tile;
    }

    auto& fitting = Create<GameCamera>();
    fitting.gameCamera = &world.MainCamera();
    fitting.boardCenter = &world.BoardParent();
    fitting.world = &world.World();
    const auto& cameraSettings = settings_.gameCamera;
    fitting.maxBoardViewRatio = cameraSettings.maxBoardViewRatio;
    fitting.screenSize = cameraSettings.screenSize;
    fitting.boardCenterInView = cameraSettings.boardCenterInView;
    fitting.minOrthographicSize = cameraSettings.minOrthographicSize;
    // A node counts as in flight only when it carries a Tile whose doSomething is set; a node
    // without a Tile gives false.
    fitting.inFlight = [](const engine::Node& node) {
        const Tile* tile = node.GetComponent<Tile>();
        return tile && tile->doSomething;
    };
    // With a null camera the player controller picks at touch-down and ignores moves, so this link
    // is what makes a scrolling board draggable.
    player.camera = &fitting;

    // Made without Create, which adds the component as soon as the node exists; here the node is
    // placed first. It takes the camera's x and y and the authored depth: a camera at (2, 3) with
    // depth 10 puts it at (2, 3, 10).
    auto& node = engine_.scene.CreateNode("Background", root_);
    const engine::Vec3 camera = world.MainCamera().GetNode().WorldPosition();
    node.SetWorldPosition({camera.x, camera.y, settings_.background.depth});
    auto& background = node.AddComponent<Background>();
    background.spriteRenderer = &node.AddComponent<engine::SpriteRenderer>(world.World());
    background.world = &world.World();
    background.scaleType = Background::ParseScaleType(settings_.background.scaleType);
    background.pixelsPerUnit = settings_.background.pixelsPerUnit;
    background.fillView = settings_.background.fillView;
}

GameScene::~GameScene() {
    engine_.scene.Destroy(*root_);
}

}  // namespace tessera
