/*
 * Finds the current skin's picture for a tile id and reshuffles those pictures when the game state
 * becomes InitLevel. The shuffle reorders the skin's own list, so a picture fetched before it may
 * no longer match its id.
 */
#include "data/SkinManager.h"

#include "core/GameManager.h"

namespace tessera {

void SkinManager::Awake() {
    DataItemAssetManager::Awake();
    // The handler is static, so a second manager subscribing as well would shuffle twice per
    // level.
    if (Instance() != this) return;
    gameState_ = GameManager::OnGameStateChanged.Subscribe([](GameState state) {
        if (state == GameState::InitLevel) MixCurrentSkin();
    });
}

std::optional<Sprite> SkinManager::GetTileSkin(int id) {
    auto* self = Instance();
    SkinItem* skin = CurrentItem();
    if (!self || !skin) return std::nullopt;
    const int count = static_cast<int>(skin->tileSprite.size());
    if (id >= 0 && id < count) return skin->tileSprite[static_cast<size_t>(id)];
    self->GetEngine().log.Error("ID: " + std::to_string(id) +
                                " < 0 || > current data count: " + std::to_string(count));
    return std::nullopt;
}

void SkinManager::MixCurrentSkin() {
    auto* self = Instance();
    SkinItem* skin = CurrentItem();
    if (!self || !skin || skin->tileSprite.empty()) return;
    auto& random = self->GetEngine().random;
    std::vector<Sprite> shuffled;
    shuffled.reserve(skin->tileSprite.size());
    auto& remaining = skin->tileSprite;
    // Each pick is removed, so no picture repeats; three pictures have 3 x 2 x 1 = 6 possible
    // orders.
    while (!remaining.empty()) {
        const int r = random.Range(0, static_cast<int>(remaining.size()));
        shuffled.push_back(std::move(remaining[static_cast<size_t>(r)]));
        remaining.erase(remaining.begin() + r);
    }
    // `remaining` refers to the skin's list, now drained; without this assignment the skin would
    // stay empty.
    remaining = std::move(shuffled);
}

}  // namespace tessera
