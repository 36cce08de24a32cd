#include "board/GameObjectManager.h"

#include <algorithm>
#include <string>

#include "board/LevelManager.h"
#include "board/TileTray.h"
#include "rules/BoardModel.h"
#include "rules/Deal.h"
#include "core/GameManager.h"
#include "core/NoticeCenter.h"
#include "engine/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "scene/PoolExtention.h"
#include "ui/UIManager.h"

namespace tessera {

namespace {
// The announced board width, world units, whatever the layout.
constexpr float kBoardWidth = 8;
}  // namespace

GameObjectManager::GameObjectManager(TileLook look, engine::WorldRenderer& world,
                                     engine::Physics2D& physics)
    : look_(std::move(look)), world_(&world), physics_(&physics) {
    tilePrefab = std::make_unique<Prefab<Tile>>(
        "Tile", [this](engine::Scene& scene, engine::Node* parent) -> Tile& {
            engine::Node& node = scene.CreateNode("Tile", parent);
            std::vector<Tile::Part> parts;
            engine::SpriteRenderer* picture = nullptr;
            for (const TilePartLook& part : look_.parts) {
                engine::Node& child = scene.CreateNode(part.name, &node);
                child.localPosition = {part.offset.x, part.offset.y, 0};
                auto& sprite = child.AddComponent<engine::SpriteRenderer>(*world_);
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
            auto& collider = node.AddComponent<engine::BoxCollider2D>(*physics_);
            collider.size = look_.colliderSize;
            collider.layer = look_.layer;
            Tile& tile = node.AddComponent<Tile>();
            tile.parts = std::move(parts);
            tile.render = picture;
            tile.lockColor = look_.lockColor;
            return tile;
        });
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

engine::Routine GameObjectManager::InitLevel() {
    if (!LevelManager::PrepareLevel()) {
        // PrepareLevel said why. The player is not left on an empty board: back to the menu,
        // once every manager has had this frame's level start.
        co_await engine::WaitFrame{};
        if (GameManager::State() != GameState::InitLevel) co_return;
        GetEngine().log.Error("Level: no level can be built; back to the main menu");
        GameManager::MainMenu();
        UIManager::ShowNotice(NoticeType::Error, ResponseType::Confirm, "Sorry!",
                              "This level could not be loaded.");
        co_return;
    }
    co_await engine::WaitFrame{};

    ResetObjects();
    if (LevelManager* levels = LevelManager::Instance(); levels && levels->tray)
        levels->tray->Reset();
    co_await engine::WaitFrame{};

    if (LevelManager* levels = LevelManager::Instance())
        CreateBoards(levels->boardData, levels->level.Difficulty);
    co_await engine::WaitFrame{};

    if (LevelManager* levels = LevelManager::Instance()) UpdateLockTiles(levels->tiles);
    GameManager::GameReady(0);
}

std::vector<int> GameObjectManager::GetListAuto(int max, int total, int repeat) {
    return BoardModel::GetListAuto(max, total, repeat);
}

void GameObjectManager::CreateBoards(const BoardData& boardData, int difficulty) {
    LevelManager* levels = LevelManager::Instance();
    if (!levels) return;
    auto& engine = GetEngine();
    Deal deal(GetListAuto(difficulty, boardData.TileCount() / 3, 3));
    levels->tiles.clear();
    float minY = 0, maxY = 0;
    for (size_t k = 0; k < boardData.boards.size(); ++k) {
        const BoardLayout::Board& board = boardData.boards[k];
        for (const auto& offset : board.tiles) {
            // A layout whose tile count is no multiple of 3 is refused when it is read; the
            // deal list then never runs dry.
            if (deal.Remaining() == 0) {
                engine.log.Error("Board: the deal ran out at board " + std::to_string(k));
                break;
            }
            Tile* tile = GetTile();
            if (!tile) {
                engine.log.Error("Board: no tile pool to build from");
                return;
            }
            tile->SetOrderInLayer(LevelManager::boardOrderInLayer);
            tile->Init();
            tile->Tf->SetParent(levels->boardParent, true);
            const ModelTile placed = BoardModel::Place(board.origin, offset);
            const engine::Vec3 local{placed.x, placed.y, placed.z};
            tile->boardLocalPosition = local;
            tile->Tf->localPosition = local;
            levels->tiles.push_back(tile);
            tile->SetID(deal.Take(engine.random));
            tile->boardIndex = static_cast<int>(k);
            const float offsetY = static_cast<float>(offset[1]) * 0.01f;
            minY = std::min(minY, offsetY);
            maxY = std::max(maxY, offsetY);
        }
    }
    levels->maxBoardIndex = static_cast<int>(boardData.boards.size()) - 1;
    levels->boardBounce = {kBoardWidth, maxY - minY + levels->tileSize.y};
    NoticeCenter::OnBoardSizeChange.Raise(levels->boardBounce, levels->bounceOffset);
}

void GameObjectManager::UpdateLockTiles(const std::vector<Tile*>& boardTiles) {
    GameObjectManager* self = Instance();
    TileLockGrid localGrid;
    std::vector<TileLockGrid::Entry> localEntries;
    std::vector<uint8_t> localCovered;
    TileLockGrid& grid = self ? self->grid_ : localGrid;
    std::vector<TileLockGrid::Entry>& entries = self ? self->entries_ : localEntries;
    std::vector<uint8_t>& covered = self ? self->covered_ : localCovered;

    entries.resize(boardTiles.size());
    for (size_t i = 0; i < boardTiles.size(); ++i) {
        const Tile& tile = *boardTiles[i];
        entries[i] = {tile.boardLocalPosition.x, tile.boardLocalPosition.y, tile.boardIndex};
    }
    grid.Compute(entries, covered);
    for (size_t i = 0; i < boardTiles.size(); ++i) boardTiles[i]->SetisLock(covered[i] != 0);
}

bool GameObjectManager::IsLockTile(const Tile& tile, const std::vector<Tile*>& boardTiles) {
    for (const Tile* other : boardTiles)
        if (other != &tile && other->boardIndex > tile.boardIndex && TsTileUpper(tile, *other))
            return true;
    return false;
}

bool GameObjectManager::TsTileUpper(const Tile& root, const Tile& check) {
    const float dx = root.boardLocalPosition.x - check.boardLocalPosition.x;
    const float dy = root.boardLocalPosition.y - check.boardLocalPosition.y;
    // For floats, sqrt(s) < 1 exactly when s < 1: the squared test is the distance test.
    return dx * dx + dy * dy < 1.0f;
}

}  // namespace tessera
