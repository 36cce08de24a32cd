#pragma once
// The tile skins: which picture each tile ID shows. The current skin's pictures are shuffled
// at the start of every level, so a tile ID shows another picture from level to level.
#include <optional>

#include "core/GameState.h"
#include "data/DataAssetManager.h"
#include "data/SkinDatas.h"

namespace tessera {

class SkinManager : public DataItemAssetManager<SkinManager, SkinDatas, SkinItem> {
  public:
    SkinManager() : DataItemAssetManager("skins") {}

    // The picture of tile ID `id`, or none (with an error line) outside the current skin.
    static std::optional<Sprite> GetTileSkin(int id);
    // A uniform random permutation of the current skin's pictures (the working copy only).
    static void MixCurrentSkin();

  protected:
    void Awake() override;

  private:
    engine::Subscription gameState_;
};

}  // namespace tessera
