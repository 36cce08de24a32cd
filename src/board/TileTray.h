#pragma once
// The row of slots picked tiles fly into: the view of the rules' tray. It flies each tray tile to
// its slot (a tile already resting there, or on its way, is left alone), and once the flights
// have landed lets the rules clear the leftmost run of three equal pictures, announces the
// triple, slides the three together and pops them back into the pool with a burst of sparks,
// closes the gap with a slide, counts quick successive triples as a combo, and ends the level
// when the rules find the tray full with nothing to clear. With the "matchEffects" option off the
// triple still slides together and shrinks away, without the sparks and the swell. It stands
// near the bottom of the view, placed again whenever the camera is refitted.
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "board/ComboCounter.h"
#include "board/Tile.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/data/Json.h"
#include "engine/render/SparkEmitter.h"
#include "engine/render/WorldRenderer.h"
#include "rules/TrayModel.h"

namespace tessera {

enum class PickTileState : int32_t { None = 0, Add = 1, Dispose = 2 };

class TileTray : public engine::Component {
  public:
    // The switch for the pop's sparks and swell and the combo badge, for players who want less
    // motion.
    static constexpr const char* kEffectsOption = "matchEffects";

    // The tray's look and place, authored in the scene settings (colours RGBA 0..1, sizes in
    // world units).
    struct Look {
        engine::Color panelColor{1, 1, 1, 0.55f};
        engine::Vec2 panelSize{7.6f, 1.36f};
        float panelCornerRadius = 0.3f;
        engine::Color slotColor{0.35f, 0.27f, 0.2f, 0.14f};
        engine::Vec2 slotSize{0.92f, 0.92f};
        float slotCornerRadius = 0.16f;
        // Tray centre above the design screen's bottom, fraction of its height (the design
        // screen as the UI stands on the real one: a taller screen's middle).
        float viewBottom = 0.16f;
        // The design screen's half height, world units, the sizes above are drawn for: at any
        // other fit the tray is scaled so it keeps its size on the screen, whatever the board's.
        float viewSize = 7.9012f;
        float depth = -5;  // world z: nearer than any board
        ENGINE_JSON_MEMBERS(panelColor, panelSize, panelCornerRadius, slotColor, slotSize,
                            slotCornerRadius, viewBottom, viewSize, depth)
    };
    struct Settings {
        int trayCapacity = 7;
        float tileSpace = 1;
        float tileMoveDuration = 0.4f;
        float tileDisappearDuration = 0.2f;
        // A cleared triple first slides together for this long (seconds), then pops; the pop of
        // the "Collect" sound is timed to land as they meet.
        float gatherDuration = 0.08f;
        // Triples cleared at most this many seconds of game time apart make a combo.
        float comboWindow = 3;
        engine::SparkEmitter::Settings sparks;
        Look look;
        ENGINE_JSON_MEMBERS(trayCapacity, tileSpace, tileMoveDuration, tileDisappearDuration,
                            gatherDuration, comboWindow, sparks, look)
    };

    // `world` draws the panel and slot marks and must outlive the tray.
    TileTray(const Settings& settings, engine::WorldRenderer& world);

    engine::Node* render = nullptr;     // the panel and slot marks
    engine::Node* container = nullptr;  // tray tiles hang here; slot positions are local to it
    int trayCapacity = 7;               // slots; the rules' tray of each level gets as many
    float tileSpace = 1;
    float tileMoveDuration = 0.4f;
    float tileDisappearDuration = 0.2f;
    float gatherDuration = 0.08f;
    engine::RoutineHandle disposeTask;
    std::array<TileHandle, 3> processTiles{};  // the triple cleared last
    // Raised with the number of tiles in the tray whenever a tile comes in, goes back or is
    // cleared, and with 0 at a reset.
    engine::Event<int> OnCountChanged;

    // The tray's tiles in slot order, left to right, and in order of arrival, oldest first: for
    // reading now.
    std::vector<Tile*> Tiles() const;
    std::vector<Tile*> StackTiles() const;

    // Shows a tile the rules have just put into the tray: it hangs under the container and every
    // tray tile flies to its slot. Always returns None.
    PickTileState AddTile(Tile* tile);
    // Where the rules would insert picture `id`: just behind its first run, or -1.
    int GetTileIDIndex(int id) const;
    // Sends every tray tile to its slot over `duration` seconds, but for a tile already resting
    // there or flying there no later than it would land now.
    void SetTilesPosition(float duration);
    engine::Vec3 GetTileLocalPosition(int tileIndex) const;
    void DisposeTiles();
    engine::Routine IEDisposeTiles();
    void FullTray();
    // Shows the triple the rules cleared: it is counted for the combo and announced, then slides
    // together and pops into the pool.
    void ProcessTileMatched(const TrayModel::Step& cleared);
    // The combo the latest triple made: 1 for a lone triple, 2 and up for quick successive ones;
    // 0 before the level's first triple.
    int Combo() const { return combo_.Current(); }
    // Raised with the combo of each triple that makes one (2 and up), before it is announced.
    static inline engine::Event<int> OnCombo;
    // Takes back the latest arrival still in the tray (not moved), or null.
    Tile* Undo();
    // Raises OnCountChanged with the rules' count; also for tiles the rules took back without
    // the tray (a continue).
    void AnnounceCount();
    // Stops a clearing in progress; the rules' tray is emptied with the level.
    void Reset();

    // Sparks of the latest pops still in flight.
    int SparksAlive() const { return sparks_ ? sparks_->Alive() : 0; }

    // Places the tray for a view of orthographic size `size` seen from `camera`.
    void Place(float size, engine::Vec3 camera);
    const Look& GetLook() const { return look_; }

  protected:
    void Awake() override;

  private:
    // Where a tray tile was last sent and when it lands there, game seconds.
    struct Flight {
        engine::Vec3 to;
        double landsAt = 0;
    };
    // `tile` rests in `slot`, or flies there and lands by `landsBy`.
    bool GoesTo(const Tile& tile, engine::Vec3 slot, double landsBy) const;
    // The triple's own motion: the outer two slide onto the middle one, then all three swell a
    // little and shrink to nothing with a burst of sparks (or, with the effects off, just shrink),
    // and go back to the pool.
    void PlayClear(const std::array<Tile*, 3>& triple);

    Look look_;
    engine::SparkEmitter::Settings sparkSettings_;
    engine::SparkEmitter* sparks_ = nullptr;
    ComboCounter combo_;
    engine::WorldRenderer* world_;
    bool disposing_ = false;                   // the clearing routine runs or waits
    std::unordered_map<int, Flight> flights_;  // by the rules' tile index
    engine::Subscription cameraSubscription_;
};

}  // namespace tessera
