#pragma once
// The row of slots picked tiles fly into: equal pictures side by side, the leftmost run of three
// landed equal pictures cleared, the gap closed, every cleared triple announced, and a full tray
// with nothing to clear ending the level. The tray borrows its tiles; cleared ones go back to
// the pool. It stands near the bottom of the view, placed again whenever the camera is refitted.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/data/Json.h"
#include "engine/render/WorldRenderer.h"

namespace tessera {

class Tile;

enum class PickTileState : int32_t { None = 0, Add = 1, Dispose = 2 };

class TileTray : public engine::Component {
  public:
    // The tray's look and place, authored in the scene settings (colours RGBA 0..1, sizes in
    // world units).
    struct Look {
        engine::Color panelColor{1, 1, 1, 0.55f};
        engine::Vec2 panelSize{7.6f, 1.36f};
        float panelCornerRadius = 0.3f;
        engine::Color slotColor{0.35f, 0.27f, 0.2f, 0.14f};
        engine::Vec2 slotSize{0.92f, 0.92f};
        float slotCornerRadius = 0.16f;
        float viewBottom = 0.16f;  // tray centre above the view's bottom, fraction of its height
        float depth = -5;          // world z: nearer than any board
        TESSERA_JSON_MEMBERS(panelColor, panelSize, panelCornerRadius, slotColor, slotSize,
                             slotCornerRadius, viewBottom, depth)
    };
    struct Settings {
        int trayCapacity = 7;
        float tileSpace = 1;
        float tileMoveDuration = 0.4f;
        float tileDisappearDuration = 0.2f;
        Look look;
        TESSERA_JSON_MEMBERS(trayCapacity, tileSpace, tileMoveDuration, tileDisappearDuration, look)
    };

    // `world` draws the panel and slot marks and must outlive the tray.
    TileTray(const Settings& settings, engine::WorldRenderer& world);

    engine::Node* render = nullptr;     // the panel and slot marks
    std::vector<Tile*> tiles;           // slot order, left to right
    engine::Node* container = nullptr;  // tray tiles hang here; slot positions are local to it
    int trayCapacity = 7;
    float tileSpace = 1;
    float tileMoveDuration = 0.4f;
    float tileDisappearDuration = 0.2f;
    std::vector<Tile*> stackTiles;  // arrival order, oldest first
    engine::RoutineHandle disposeTask;
    std::array<Tile*, 3> processTiles{};

    // Takes `tile` into its slot unless the tray is full or holds it already (then the tile is
    // left as it is, onTray false). Always returns None.
    PickTileState AddTile(Tile* tile);
    int GetTileIDIndex(int id) const;
    void SetTilesPosition(float duration);
    engine::Vec3 GetTileLocalPosition(int tileIndex) const;
    void DisposeTiles();
    engine::Routine IEDisposeTiles();
    void FullTray();
    void ProcessTileMatched();
    // Takes back the latest arrival still in the tray (not moved), or null.
    Tile* Undo();
    // Empties the lists and stops a clearing in progress; the tiles go back to the pool through
    // whoever resets the board.
    void Reset();

    // Places the tray for a view of orthographic size `size` seen from `camera`.
    void Place(float size, engine::Vec3 camera);

  protected:
    void Awake() override;

  private:
    Look look_;
    engine::WorldRenderer* world_;
    bool disposing_ = false;  // the clearing routine runs or waits
    engine::Subscription cameraSubscription_;
};

}  // namespace tessera
