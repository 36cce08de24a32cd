#pragma once
// The level controller: loads the level catalogue, chooses and reads each level's layout, owns
// the level's rules (board, tray, covering) and its running time, turns picks into tray moves,
// grants the time bonus of each cleared triple, declares the win, continues a lost level, runs
// the boosters and answers the level-reward questions. Every rule is the rules library's; this
// controller asks it and animates what it reports. Tiles belong to the tile pool; the controller
// names them through TileHandles, one per tile of the rules.
#include <functional>
#include <string>
#include <vector>

#include "board/Level.h"
#include "board/SavingReplay.h"
#include "board/Tile.h"
#include "core/BaseController.h"
#include "core/GameState.h"
#include "core/LevelManagerState.h"
#include "core/LevelReward.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "rules/BoardData.h"
#include "rules/LevelModel.h"
#include "rules/PlayHistory.h"

namespace tessera {

class TileTray;

class LevelManager : public BaseController<LevelManager, LevelManagerState> {
  public:
    // The assets folder of the layouts, "LevelConfigs/<n>".
    static constexpr const char* kLayoutFolder = "LevelConfigs";

    // Scene settings.
    int DebugLevel = -1;         // development override of the player's level; <= 0: none
    int maxCurrentLevel = 1550;  // highest layout number that exists
    std::string configlevelPath = "LevelConfigs";
    engine::Node* boardParent = nullptr;  // board tiles hang here; their positions are local to it
    engine::Ref<TileTray> tray;           // the level's tray
    engine::Vec2 bounceOffset;            // passed on with the board size

    std::vector<Level> LevelDatas;  // the catalogue, in file order
    Level level;                    // the record of the level being played
    BoardData boardData;            // the layout of the level being played
    int layoutNumber = 0;           // the layout number read for it (after any fallback)

    std::vector<TileHandle> tileViews;  // the tile showing each tile of the rules, by its index
    engine::Vec2 boardBounce;           // the board size last announced, world units
    engine::Vec2 tileSize{1, 1};
    static inline int boardOrderInLayer = 0;
    static inline int TrayOrderInLayer = 1;
    // Raised with a covered tile a player tried to pick.
    static inline engine::Event<const Tile&> OnTileLocked;
    // Raised after every publishing of the covering (UpdateLockTiles).
    static inline engine::Event<> OnLocksUpdated;

    PlayHistory history;         // the level's positions before each ordinary pick
    SavingReplay replay{*this};  // "Show me" after a loss

    float levelTime = 0;            // seconds left in the level
    float tileSwapDuration = 0.2f;  // seconds of a refresh move and of its settle delay
    bool isDoAcction = false;       // a booster's or a continue's tiles have not settled yet
    int maxBoardIndex = 0;          // the board the hint looks at first

    // Reads the catalogue "Level" and announces the stocks (undo, hint, refresh) and the level.
    static void LoadGameData();

    // The first step of a level build: clears the busy flag, sets three stars and the full
    // level time, chooses the record and reads its layout into `level` and `boardData`. A
    // layout that cannot be built is refused with an error line and the nearest valid one below
    // it is used instead. False only when the catalogue is empty.
    static bool PrepareLevel();
    // Whether player level `playerLevel` is a hard one: its catalogue record says so. A level
    // past the catalogue replays a record drawn as it starts, so only the one being played is
    // known. False without a level controller.
    static bool IsHardLevel(int playerLevel);
    // The layout number for the player's level number (record number `recordNumber`): its own
    // up to maxCurrentLevel, else a random one of the last 501, clamped to 1..maxCurrentLevel.
    int ChooseLayoutNumber(int recordNumber);
    // The catalogue record number for player level `playerLevel`: its own while the catalogue
    // holds it, else a random replay clamped to the catalogue.
    int ChooseRecordNumber(int playerLevel);
    // Reads layout `number`; on failure logs the layout number and the reason and returns false.
    bool ReadLayout(int number, BoardData& out);

    // The level's rules; a new level is loaded into them by the board construction.
    LevelModel& Rules() { return rules_; }
    const LevelModel& Rules() const { return rules_; }
    // The tile showing tile `index` of the rules, or null when there is none (any more).
    Tile* TileOf(int index) const;
    // The tiles on the board (not in the tray), in the board list's order: for reading now.
    std::vector<Tile*> Tiles() const;

    // Moves `tile` into the tray unless it is covered (and not forced) or the tray refuses it.
    static void PickTile(Tile* tile, bool isForce);
    void AddTileToTray(Tile* tile, bool isForce);

    // Publishes the covering of the board as it stands and tints the covered tiles.
    void UpdateLockTiles();
    // Whether `tile` is covered by a board tile right now.
    bool IsLockTile(const Tile& tile) const;
    // Whether the board places of the two tiles lie less than one unit apart.
    static bool TsTileUpper(const Tile& root, const Tile& check);

    void Continue();
    static void NextLevel();

    static std::vector<LevelReward> GetCurrentLevelRewards();
    static std::vector<LevelReward> GetLevelReward(int level);
    static bool IsGetRewardCurrenLevel();
    static void SetClarmCurrenLevelReward();
    static void SetItems(int id, int amount);

    // Boosters, pressed on the HUD in Play: each pays one of its stock when it ran, or offers a
    // rewarded video for one more when the stock is empty. True when it ran (and made its sound).
    static bool UseHint();
    static bool UseUndo();
    static bool UseRefresh();
    bool Hint();
    bool Undo(bool isForce);
    bool SwapTiles();

    void GameManager_OnGameStateChanged(GameState state);
    void OnTileCollected(int id, int count);

  protected:
    void Awake() override;
    void Update() override;

  private:
    // Calls `done` after `seconds` of real time, unless this controller is gone by then.
    void AfterRealtime(float seconds, std::function<void()> done);
    // The end of a settle delay: recomputes the covering and releases the busy flag unless a
    // later booster, continue or level start took it meanwhile.
    void Settle(int token);
    float TrayMoveDuration() const;
    // The view of a tile the rules sent back from the tray: it flies to its board place.
    void ReturnToBoard(Tile* tile);

    LevelModel rules_;
    int busyToken_ = 0;

    engine::Subscription stateSubscription_;
    engine::Subscription collectedSubscription_;
};

}  // namespace tessera
