#pragma once
// Small pips under each tray tile: one for every tile of its picture still on the board, filled
// for each of those that is free right now, so a player sees whether the third of a pair can be
// had. Its pips are its own sprites under the tray's tiles node, following each tray tile; they
// are counted again whenever the tray's count or the board's covering changes. Nothing shows
// while the "copiesLeft" option is off.
#include <vector>

#include "board/TileTray.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldRenderer.h"

namespace tessera {

class CopiesLeft : public engine::Component {
  public:
    static constexpr const char* kOption = "copiesLeft";
    // Pips a tile shows at most; with more copies the last place shows a plus.
    static constexpr int kMaxPips = 6;

    struct Count {
        int left = 0;  // tiles of the picture on the board
        int free = 0;  // of those, not covered now
    };

    // `tray` and `world` must outlive the component.
    CopiesLeft(TileTray& tray, engine::WorldRenderer& world) : tray_(&tray), world_(&world) {}

    // The board's copies of picture `id` right now.
    static Count CountOf(int id);
    // What the pips under `tile` show, or nothing when it has none.
    const Count* Shown(const Tile& tile) const;

  protected:
    void Awake() override;
    void Update() override;

  private:
    struct Group {
        engine::Node* node = nullptr;
        std::vector<engine::SpriteRenderer*> pips;  // kMaxPips, then the plus's two bars
        TileHandle tile;
        Count count;
    };
    void Refresh();
    Group& GroupAt(size_t i);
    void Draw(Group& group);

    TileTray* tray_;
    engine::WorldRenderer* world_;
    std::vector<Group> groups_;
    size_t shown_ = 0;
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace tessera
