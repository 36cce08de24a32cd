#include "board/SavingReplay.h"

#include "board/GameObjectManager.h"
#include "board/LevelManager.h"
#include "board/TileTray.h"
#include "board/WinnableDeals.h"
#include "engine/Engine.h"
#include "rules/SavingSearch.h"

namespace tessera {

namespace {
constexpr float kFlightSeconds = 0.4f;
constexpr float kShrinkSeconds = 0.2f;
}  // namespace

bool SavingReplay::Available() const {
    return levels_.history.Steps() > 0;
}

void SavingReplay::Play(std::function<void(bool)> done) {
    // A call during a running replay is dropped along with its `done`. The flag is set before the
    // search starts, so the search frames count as playing too.
    if (playing_) return;
    playing_ = true;
    routine_ = levels_.GetEngine().routines.Start(Run(std::move(done)), levels_);
}

Tile* SavingReplay::Ghost(int index) const {
    const auto at = ghosts_.find(index);
    return at != ghosts_.end() ? at->second.Get() : nullptr;
}

Tile* SavingReplay::MakeGhost(int index) {
    // One ghost per tile index; asking again gives the same one. Null means no tile could be had,
    // and the callers then skip that tile.
    if (Tile* ghost = Ghost(index)) return ghost;
    GameObjectManager* factory = GameObjectManager::Instance();
    Tile* tile = factory ? factory->GetTile() : nullptr;
    if (!tile) return nullptr;
    tile->Init();
    tile->index = -1;  // the rules' tile it stands for is shown by the level's own tile
    ghosts_.emplace(index, TileHandle(tile));
    return tile;
}

void SavingReplay::Stop() {
    if (!playing_) return;
    // The coroutine is stopped before its ghosts are taken away, so it cannot resume on them. Its
    // `done` is not called in this case.
    levels_.GetEngine().routines.Stop(routine_);
    End();
}

void SavingReplay::End() {
    for (auto& [index, handle] : ghosts_)
        if (Tile* tile = handle.Get()) {
            // A flight or pulse may still be running on the ghost and must not carry on once the
            // tile is back in the pool.
            levels_.GetEngine().tweens.Kill(*tile->Tf);
            tile->GC();
        }
    ghosts_.clear();
    // The saved scale is put back rather than 1, since a tile may have been caught in the middle
    // of a shrink.
    for (const Hidden& hidden : hidden_)
        if (Tile* tile = hidden.tile.Get()) tile->Tf->localScale = hidden.scale;
    hidden_.clear();
    playing_ = false;
}

engine::Routine SavingReplay::Run(std::function<void(bool)> done) {
    auto& engine = levels_.GetEngine();
    // The search is spread over frames as the level build's is; it reads the history only.
    SavingSearch search(levels_.history);
    while (!search.Run(WinnableDeals::kNodesPerFrame)) co_await engine::WaitFrame{};
    TileTray* tray = levels_.tray.Get();
    const int step = search.Step();
    if (step < 0 || !tray) {
        // Nothing has been drawn or hidden yet, so clearing the flag is enough. It is cleared
        // before `done`, which may therefore start another replay.
        playing_ = false;
        done(false);
        co_return;
    }
    const PlayHistory::Step& at = levels_.history.At(step);
    const std::vector<ModelTile>& places = levels_.history.TilesAt(step);
    const Solver::Position position = levels_.history.PositionAt(step);
    // `covers` lists the tiles under each tile, and coveredBy counts the tiles lying on each one.
    // If tiles 3 and 5 both lie on tile 7, its count starts at 2 and it is freed when the second
    // of them is picked.
    std::unordered_map<int, int> coveredBy;
    std::unordered_map<int, std::vector<int>> covers;
    for (const auto& tile : position.board) {
        covers[tile.tile] = tile.covers;
        for (int under : tile.covers) ++coveredBy[under];
    }

    // Every tile of the position starts where the level shows it now (a cleared one grows from
    // nothing at its place) and goes back to where it was.
    auto rewind = [&](int index, engine::Node* parent, engine::Vec3 target, int order) {
        Tile* ghost = MakeGhost(index);
        if (!ghost) return;
        ghost->SetID(places[static_cast<size_t>(index)].id);
        ghost->boardIndex = places[static_cast<size_t>(index)].boardIndex;
        ghost->SetOrderInLayer(order);
        ghost->Tf->SetParent(parent, false);
        const Tile* live = levels_.TileOf(index);
        if (live && live->Tf->localScale.x > 0) {
            // Set after the parent, so the ghost starts exactly over the live tile and the move
            // below runs in the new parent's coordinates.
            ghost->Tf->SetWorldPosition(live->Tf->WorldPosition());
            // Only a ghost that crosses between board and tray is raised for its flight.
            if (live->onTray != (parent == tray->container)) ghost->Raise();
        } else {
            ghost->Tf->localPosition = target;
            ghost->Tf->localScale = {0, 0, 0};
            engine.tweens.Scale(*ghost->Tf, {1, 1, 1}, kRewindSeconds);
        }
        ghost->MoveLocal(target, kRewindSeconds);
    };
    for (int index : at.board) {
        const ModelTile& place = places[static_cast<size_t>(index)];
        rewind(index, levels_.boardParent, {place.x, place.y, place.z},
               LevelManager::boardOrderInLayer);
        if (Tile* ghost = Ghost(index)) ghost->SetisLock(coveredBy[index] > 0);
    }
    // A separate model lets the line add and clear tiles without touching the level's tray. It is
    // filled in slot order, so its order matches the slots shown.
    TrayModel model(tray->trayCapacity);
    for (size_t slot = 0; slot < at.tray.size(); ++slot) {
        rewind(at.tray[slot].tile, tray->container,
               tray->GetTileLocalPosition(static_cast<int>(slot)), LevelManager::TrayOrderInLayer);
        model.AddTile(at.tray[slot].tile, at.tray[slot].id);
    }
    // Has to come after the rewinds: they read each live tile's position and take a zero scale to
    // mean a cleared tile, so hiding first would make every ghost grow from nothing.
    for (TileHandle& handle : levels_.tileViews)
        if (Tile* tile = handle.Get()) {
            hidden_.push_back({handle, tile->Tf->localScale});
            tile->Tf->localScale = {0, 0, 0};
        }
    co_await engine::WaitSeconds{kRewindSeconds};

    auto layOut = [&](float seconds) {
        for (size_t slot = 0; slot < model.Tiles().size(); ++slot)
            if (Tile* ghost = Ghost(model.Tiles()[slot].tile))
                ghost->MoveLocal(tray->GetTileLocalPosition(static_cast<int>(slot)), seconds);
    };
    auto clearTriples = [&] {
        for (TrayModel::Step cleared = model.ClearStep();
             cleared.kind == TrayModel::Step::Kind::Cleared; cleared = model.ClearStep()) {
            for (int tile : cleared.tiles) {
                if (Tile* ghost = Ghost(tile)) ghost->Disappear(kShrinkSeconds);
                // Disappear returns the ghost to the pool by itself when the shrink ends.
                // Forgetting it here keeps End from returning it a second time.
                ghosts_.erase(tile);
            }
            layOut(kShrinkSeconds);
        }
    };
    // A triple already complete in the rewound tray goes before the first pick is shown.
    clearTriples();

    // The pick that saves the level swells twice.
    const std::vector<int>& line = search.Line();
    // Relies on a found step coming with at least one pick in its line.
    if (Tile* saving = Ghost(line.front())) {
        for (int pulse = 0; pulse < 2; ++pulse) {
            engine.tweens.Scale(*saving->Tf, {1.25f, 1.25f, 1}, kPulseSeconds);
            co_await engine::WaitSeconds{kPulseSeconds};
            engine.tweens.Scale(*saving->Tf, {1, 1, 1}, kPulseSeconds);
            co_await engine::WaitSeconds{kPulseSeconds};
        }
    }

    const size_t shown = std::min(line.size(), static_cast<size_t>(kMovesShown));
    for (size_t i = 0; i < shown; ++i) {
        const int pick = line[i];
        Tile* ghost = Ghost(pick);
        if (!ghost) break;
        ghost->Tf->SetParent(tray->container, true);
        ghost->SetOrderInLayer(LevelManager::TrayOrderInLayer);
        ghost->Raise();
        ghost->SetisLock(false);
        // The model takes the tile before layOut, which then flies the picked ghost to its slot
        // and shifts the others to theirs in the same move.
        model.AddTile(pick, places[static_cast<size_t>(pick)].id);
        for (int under : covers[pick])
            if (--coveredBy[under] == 0)
                if (Tile* freed = Ghost(under)) freed->SetisLock(false);
        layOut(kFlightSeconds);
        co_await engine::WaitSeconds{kFlightSeconds};
        clearTriples();
        co_await engine::WaitSeconds{kMoveSeconds - kFlightSeconds};
    }
    co_await engine::WaitSeconds{kMoveSeconds};
    // Ends first, so that `done` finds the loss on screen again and playing_ already false.
    End();
    done(true);
}

}  // namespace tessera
