#pragma once
// Short tips while a level is played, one at a time in the tip line over the board:
// - level 1: a hand points at a free tile with "Tap a tile with nothing on top of it" until the
//   first pick;
// - level 2: "Three alike clear" when the tray first holds a pair, until a triple clears or a
//   few seconds pass;
// - the first time each booster is on screen with stock, a line naming it; shown once ever and
//   remembered in the preference store under "tip-" + the booster + "-".
// Nothing shows while the "tips" option is off.
#include <string>
#include <vector>

#include "board/TileTray.h"
#include "core/GameState.h"
#include "core/ItemType.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/core/Tween.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldRenderer.h"

namespace tessera {

class PlayTips : public engine::Component {
  public:
    static constexpr const char* kOption = "tips";
    enum class Kind { None, FirstPick, Pair, Booster };
    static constexpr double kPairSeconds = 4;
    static constexpr double kBoosterSeconds = 3.5;

    // `tray` and `world` must outlive the component.
    PlayTips(TileTray& tray, engine::WorldRenderer& world) : tray_(&tray), world_(&world) {}

    Kind Showing() const { return showing_; }
    static const char* Name(Kind kind);
    const std::string& Line() const { return line_; }
    bool HandShown() const;
    // The store key remembering that the tip of booster `item` was shown.
    static std::string SeenKey(ItemType item);

  protected:
    void Awake() override;

  private:
    void OnState(GameState state);
    void OnTrayCount(int count);
    // Shows the first booster tip not yet seen whose booster has stock, if nothing else shows.
    void NextBoosterTip();
    void Say(Kind kind, const std::string& line, const std::string& emoji, double seconds);
    void Quiet();
    void PointAtFreeTile();

    TileTray* tray_;
    engine::WorldRenderer* world_;
    Kind showing_ = Kind::None;
    std::string line_;
    bool picked_ = false;    // this level has had its first pick
    bool pairTold_ = false;  // this level's pair tip was shown
    engine::Node* hand_ = nullptr;
    engine::TweenHandle handTween_;
    engine::TweenHandle timer_;
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace tessera
