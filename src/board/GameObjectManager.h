#pragma once
// The tile factory and the board construction: keeps the tile pool and runs the level build
// over four frames (layout, reset, tiles, covering). The rules deal and place the tiles; the
// factory gives each tile of the rules its view. The prefab lives as long as the manager; tiles
// belong to the pool.
#include <memory>
#include <string>
#include <vector>

#include "board/Tile.h"
#include "board/TileLook.h"
#include "core/BaseSingleton.h"
#include "core/GameState.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/WorldRenderer.h"
#include "rules/BoardData.h"
#include "rules/LevelModel.h"
#include "scene/Prefab.h"

namespace tessera {

class GameObjectManager : public BaseSingleton<GameObjectManager> {
  public:
    // `world` and `physics` draw and pick the tiles and must outlive every tile.
    GameObjectManager(TileLook look, engine::WorldRenderer& world, engine::Physics2D& physics);

    std::unique_ptr<Prefab<Tile>> tilePrefab;

    // One tile put together from `look` under `parent`, drawn by `world`, tapped through
    // `physics`: what the tile prefab makes.
    static Tile& MakeTile(const TileLook& look, engine::Scene& scene, engine::Node* parent,
                          engine::WorldRenderer& world, engine::Physics2D& physics);

    // Registers the tile pool (nothing made in advance).
    void Init();
    // A ready tile from the pool at the scene root, or null without a pool manager.
    Tile* GetTile();
    // Returns every tile to the pool.
    static void ResetObjects();

    // Starts the level build (stopping one that still runs); called when InitLevel begins.
    static void StartBuild();
    // The build routine: layout; reset of tiles and tray; tiles; covering and GameReady(0), one
    // frame apart. When no layout can be read it goes back to the main menu a frame later, with
    // an error line and a notice. Layouts still being delivered are waited for first, at most
    // kLongestLayoutWait seconds of real time.
    engine::Routine InitLevel();
    // Loads the level's rules from the layout (the pictures dealt at random from GetListAuto),
    // puts one tile per tile of the rules under the board parent and announces the board size.
    void CreateBoards(const BoardData& boardData, int difficulty);
    // Makes `dealt` (a level of `boardData` dealt already, `loaded` when it could be built) the
    // level's rules and puts one tile per tile of the rules under the board parent.
    void ShowBoards(const BoardData& boardData, LevelModel dealt, bool loaded);
    static std::vector<int> GetListAuto(int max, int total, int repeat);

  protected:
    void Awake() override;

  private:
    static constexpr double kQuietLayoutWait = 0.25;
    static constexpr double kLongestLayoutWait = 15;

    void OnGameStateChanged(GameState state);
    // Back to the main menu with an error line saying `why` and a notice for the player.
    void GiveUpLevel(const std::string& why);

    TileLook look_;
    engine::WorldRenderer* world_;
    engine::Physics2D* physics_;
    engine::RoutineHandle build_;
    engine::Subscription stateSubscription_;
};

}  // namespace tessera
