#include "board/GameObjectManager.h"

#include <string>

#include "board/LevelManager.h"
#include "board/TileContrast.h"
#include "board/TileTray.h"
#include "board/WinnableDeals.h"
#include "core/GameManager.h"
#include "core/NoticeCenter.h"
#include "engine/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "rules/BoardModel.h"
#include "rules/LayoutBounds.h"
#include "rules/WinnableDeal.h"
#include "scene/PoolExtention.h"
#include "ui/UIManager.h"

namespace tessera {

GameObjectManager::GameObjectManager(TileLook look, engine::WorldRenderer& world,
                                     engine::Physics2D& physics)
    : look_(std::move(look)), world_(&world), physics_(&physics) {
    tilePrefab = std::make_unique<Prefab<Tile>>(
        "Tile", [this](engine::Scene& scene, engine::Node* parent) -> Tile& {
            return MakeTile(look_, scene, parent, *world_, *physics_);
        });
}

Tile& GameObjectManager::MakeTile(const TileLook& look, engine::Scene& scene, engine::Node* parent,
                                  engine::WorldRenderer& world, engine::Physics2D& physics) {
    engine::Node& node = scene.CreateNode("Tile", parent);
    std::vector<Tile::Part> parts;
    engine::SpriteRenderer* picture = nullptr;
    for (const TilePartLook& part : look.parts) {
        engine::Node& child = scene.CreateNode(part.name, &node);
        child.localPosition = {part.offset.x, part.offset.y, 0};
        auto& sprite = child.AddComponent<engine::SpriteRenderer>(world);
        sprite.size = part.size;
        sprite.sortingOrder = part.order;
        if (part.picture) {
            sprite.preserveAspect = true;
            picture = &sprite;
        } else {
            sprite.SetSprite(engine::Sprite::Shape(part.color, part.cornerRadius));
        }
        parts.push_back({&sprite, part.order, part.tinted});
    }
    // The high-contrast parts are the tile's too, drawn in its order, shown by TileContrast.
    auto contrastPart = [&](const TilePartLook& part) -> engine::SpriteRenderer& {
        engine::Node& child = scene.CreateNode(part.name, &node);
        child.localPosition = {part.offset.x, part.offset.y, 0};
        auto& sprite = child.AddComponent<engine::SpriteRenderer>(world);
        sprite.size = part.size;
        sprite.sortingOrder = part.order;
        sprite.enabled = false;
        parts.push_back({&sprite, part.order, false});
        return sprite;
    };
    engine::SpriteRenderer& outline = contrastPart(look.highContrast.outline);
    engine::SpriteRenderer& hatch = contrastPart(look.highContrast.hatch);
    auto& collider = node.AddComponent<engine::BoxCollider2D>(physics);
    collider.size = look.colliderSize;
    collider.layer = look.layer;
    Tile& tile = node.AddComponent<Tile>();
    tile.parts = std::move(parts);
    tile.render = picture;
    tile.lockColor = look.lockColor;
    node.AddComponent<TileContrast>().Setup(tile, look, outline, hatch);
    return tile;
}

void GameObjectManager::Awake() {
    if (!RegisterSingleton()) return;
    stateSubscription_ =
        GameManager::OnGameStateChanged.Subscribe([this](GameState s) { OnGameStateChanged(s); });
}

void GameObjectManager::OnGameStateChanged(GameState state) {
    if (state == GameState::LoadGame) Init();
}

void GameObjectManager::Init() {
    PoolExtention::AddPool(tilePrefab.get(), 0);
}

Tile* GameObjectManager::GetTile() {
    return PoolExtention::Create(tilePrefab.get());
}

void GameObjectManager::ResetObjects() {
    if (GameObjectManager* self = Instance()) PoolExtention::GCAllObject(self->tilePrefab.get());
}

void GameObjectManager::StartBuild() {
    GameObjectManager* self = Instance();
    if (!self) return;
    auto& routines = self->GetEngine().routines;
    routines.Stop(self->build_);
    self->build_ = routines.Start(self->InitLevel(), *self);
}

void GameObjectManager::GiveUpLevel(const std::string& why) {
    GetEngine().log.Error("Level: " + why + "; back to the main menu");
    GameManager::MainMenu();
    UIManager::ShowNotice(NoticeType::Error, ResponseType::Confirm, "Sorry!",
                          "This level could not be loaded.");
}

engine::Routine GameObjectManager::InitLevel() {
    // Where the layouts arrive after the start (the page downloads them after its first frame),
    // a level asked for before them waits; the player's level stays as it was if they fail.
    auto& resources = GetEngine().resources;
    const char* layouts = LevelManager::kLayoutFolder;
    if (resources.DeliveryOf(layouts) != engine::Delivery::Here) {
        // A download that failed earlier is tried once more for the level the player asked for.
        if (resources.DeliveryOf(layouts) == engine::Delivery::Failed)
            resources.RequestDeliveries();
        GetEngine().log.Info("Level: waiting for the layouts to arrive");
        const engine::Seconds began = GetEngine().time.unscaledTime();
        bool dimmed = false;
        while (resources.DeliveryOf(layouts) == engine::Delivery::Coming &&
               GameManager::State() == GameState::InitLevel &&
               GetEngine().time.unscaledTime() - began < kLongestLayoutWait) {
            // A wait of a few frames passes unseen; a longer one shows the waiting overlay.
            if (!dimmed && GetEngine().time.unscaledTime() - began >= kQuietLayoutWait) {
                UIManager::ShowUIWait(true);
                dimmed = true;
            }
            co_await engine::WaitFrame{};
        }
        if (dimmed) UIManager::ShowUIWait(false);
        if (GameManager::State() != GameState::InitLevel) co_return;
        const engine::Delivery delivery = resources.DeliveryOf(layouts);
        if (delivery != engine::Delivery::Here) {
            GiveUpLevel(delivery == engine::Delivery::Failed
                            ? "the layouts could not be downloaded"
                            : "the layouts have not arrived in time");
            co_return;
        }
    }
    if (!LevelManager::PrepareLevel()) {
        // PrepareLevel said why. The player is not left on an empty board: back to the menu,
        // once every manager has had this frame's level start.
        co_await engine::WaitFrame{};
        if (GameManager::State() != GameState::InitLevel) co_return;
        GiveUpLevel("no level can be built");
        co_return;
    }
    co_await engine::WaitFrame{};

    ResetObjects();
    if (LevelManager* levels = LevelManager::Instance(); levels && levels->tray)
        levels->tray->Reset();
    co_await engine::WaitFrame{};

    if (LevelManager* levels = LevelManager::Instance()) {
        if (WinnableDeals::IsOn()) {
            // Draws are dealt from the game's random source as the plain dealing would, so a
            // first draw proved at once is the very deal the switch off gives. The search takes
            // a slice a frame; the board appears once a draw is proved or the budget is spent.
            const TileTray* tray = levels->tray.Get();
            WinnableDeal deal(levels->boardData, levels->level.Difficulty,
                              tray ? tray->trayCapacity : 7, GetEngine().random);
            while (!deal.Run(WinnableDeals::kNodesPerFrame)) co_await engine::WaitFrame{};
            levels = LevelManager::Instance();
            if (!levels) co_return;
            if (!deal.Proved() && deal.Loaded())
                GetEngine().log.Warning("Deal: no draw proved winnable in " +
                                        std::to_string(deal.Draws()) + " draws (" +
                                        std::to_string(deal.Nodes()) +
                                        " solver nodes); the last draw is played");
            ShowBoards(levels->boardData, deal.TakeLevel(), deal.Loaded());
        } else {
            CreateBoards(levels->boardData, levels->level.Difficulty);
        }
    }
    co_await engine::WaitFrame{};

    if (LevelManager* levels = LevelManager::Instance()) levels->UpdateLockTiles();
    GameManager::GameReady(0);
}

std::vector<int> GameObjectManager::GetListAuto(int max, int total, int repeat) {
    return BoardModel::GetListAuto(max, total, repeat);
}

void GameObjectManager::CreateBoards(const BoardData& boardData, int difficulty) {
    LevelManager* levels = LevelManager::Instance();
    if (!levels) return;
    const TileTray* tray = levels->tray.Get();
    LevelModel rules(tray ? tray->trayCapacity : 7);
    const bool loaded = rules.Load(boardData, difficulty, GetEngine().random);
    ShowBoards(boardData, std::move(rules), loaded);
}

void GameObjectManager::ShowBoards(const BoardData& boardData, LevelModel dealt, bool loaded) {
    LevelManager* levels = LevelManager::Instance();
    if (!levels) return;
    auto& engine = GetEngine();
    LevelModel& rules = levels->Rules();
    levels->tileViews.clear();
    levels->history.Clear();
    // The layout was checked when it was read, so this refuses only a layout given directly.
    if (!loaded) {
        rules = LevelModel(dealt.Tray().Capacity());
        engine.log.Error("Board: the layout cannot be built (" + boardData.Unplayable() + ")");
        return;
    }
    rules = std::move(dealt);
    levels->history.Start(rules);
    const BoardModel& board = rules.Board();
    levels->tileViews.reserve(board.Tiles().size());
    // The rules' tiles are the layout's positions, boards in order and tiles in order.
    int index = 0;
    for (const ModelTile& placed : board.Tiles()) {
        Tile* tile = GetTile();
        if (!tile) {
            engine.log.Error("Board: no tile pool to build from");
            return;
        }
        tile->SetOrderInLayer(LevelManager::boardOrderInLayer);
        tile->Init();
        tile->Tf->SetParent(levels->boardParent, true);
        tile->boardLocalPosition = {placed.x, placed.y, placed.z};
        tile->Tf->localPosition = tile->boardLocalPosition;
        tile->SetID(placed.id);
        tile->boardIndex = placed.boardIndex;
        tile->index = index++;
        levels->tileViews.emplace_back(tile);
    }
    levels->maxBoardIndex = board.maxBoardIndex;
    // The real span of the tiles, so the camera can fit small boards closer and wide ones to the
    // width; the offset carries where the span's middle lies, so the camera can centre it.
    const LayoutBounds bounds = LayoutBounds::Of(boardData, levels->tileSize);
    levels->boardBounce = bounds.size;
    NoticeCenter::OnBoardSizeChange.Raise(levels->boardBounce,
                                          levels->bounceOffset + bounds.centre);
}

}  // namespace tessera
