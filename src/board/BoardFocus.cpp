#include "board/BoardFocus.h"

#include <algorithm>
#include <limits>

#include "board/LevelManager.h"
#include "board/TilePress.h"
#include "core/GameManager.h"
#include "engine/Engine.h"
#include "engine/ui/FocusNavigation.h"
#include "scene/LevelKeys.h"

namespace tessera {

namespace {

// Board space has y up.
std::optional<engine::Vec2> ArrowDirection(const engine::Input& input) {
    if (input.KeyPressed(engine::Key::Up)) return engine::Vec2{0, 1};
    if (input.KeyPressed(engine::Key::Down)) return engine::Vec2{0, -1};
    if (input.KeyPressed(engine::Key::Left)) return engine::Vec2{-1, 0};
    if (input.KeyPressed(engine::Key::Right)) return engine::Vec2{1, 0};
    return std::nullopt;
}

engine::Vec2 PlaceOf(const Tile& tile) {
    return tile.boardLocalPosition.xy();
}

// The tile of `tiles` nearest `point`; the earlier one on a tie.
Tile* Nearest(const std::vector<Tile*>& tiles, engine::Vec2 point) {
    Tile* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (Tile* tile : tiles)
        if (const float d = engine::Distance(PlaceOf(*tile), point); d < bestDistance) {
            best = tile;
            bestDistance = d;
        }
    return best;
}

// Where the ring starts: the free tile nearest the middle of the free tiles' spread.
Tile* StartTile(const std::vector<Tile*>& tiles) {
    if (tiles.empty()) return nullptr;
    engine::Vec2 low = PlaceOf(*tiles.front()), high = low;
    for (const Tile* tile : tiles) {
        const engine::Vec2 p = PlaceOf(*tile);
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return Nearest(tiles, {(low.x + high.x) / 2, (low.y + high.y) / 2});
}

}  // namespace

void BoardFocus::FindFreeTiles() {
    free_.clear();
    if (const LevelManager* levels = LevelManager::Instance())
        for (int index : levels->Rules().Board().BoardList())
            if (Tile* tile = levels->TileOf(index); tile && !tile->onTray && !tile->isLock())
                free_.push_back(tile);
}

void BoardFocus::Focus(Tile* tile) {
    focused_ = TileHandle(tile);
    if (tile) lastPlace_ = PlaceOf(*tile);
}

void BoardFocus::Update() {
    auto& engine = GetEngine();
    engine::UIFocus& ui = engine.ui.Focus();
    const bool front = LevelKeys::LevelInFront();
    ui.worldTakesArrows = front;
    if (!front) {
        ring.Show(engine, nullptr);
        // A new level starts with no ring and no memory of the last one's place; a popup over
        // the level (the pause, an offer) keeps both.
        const GameState state = GameManager::State();
        if (state != GameState::Play && state != GameState::Pause) {
            focused_ = {};
            lastPlace_.reset();
        }
        return;
    }
    // Touch play never uses the ring: it costs nothing until a key shows the focus.
    if (!ui.Visible()) {
        ring.Show(engine, nullptr);
        return;
    }
    FindFreeTiles();
    const std::vector<Tile*>& free = free_;
    Tile* tile = focused_.Get();
    if (tile && std::find(free.begin(), free.end(), tile) == free.end()) tile = nullptr;
    if (!tile && lastPlace_) tile = Nearest(free, *lastPlace_);
    Focus(tile);

    const engine::Input& input = engine.input;
    const bool submit = !ui.Focused() && (input.KeyPressed(engine::Key::Enter) ||
                                          input.KeyPressed(engine::Key::Space));
    if (const auto arrow = ArrowDirection(input)) {
        if (!tile) {
            tile = StartTile(free);
        } else {
            places_.clear();
            for (const Tile* t : free) places_.push_back(PlaceOf(*t));
            if (const auto next = engine::NearestInDirection(PlaceOf(*tile), places_, *arrow))
                tile = free[*next];
        }
        Focus(tile);
    } else if (submit) {
        if (!tile)
            Focus(StartTile(free));
        else {
            LevelManager::PickTile(tile, false);
            if (tile->onTray) TilePress::Play(*tile);
        }
    }
    Tile* shown = focused_.Get();
    ring.Show(engine, !ui.Focused() && shown && !shown->onTray ? shown : nullptr);
}

}  // namespace tessera
