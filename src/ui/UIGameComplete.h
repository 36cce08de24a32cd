#pragma once
// The level complete screen: advances the stored level number as it shows, pays the new
// level's rewards once per level played, lets the earned stars pop in one after another, offers
// to double the rewards for a rewarded video, then offers the next level and the main menu.
// From its first frame it shows exactly what is paid: the reward tiles of the rewards paid (centred
// as a row, each saying its amount) under their caption, or neither when nothing is paid.
// Widgets are borrowed from the screen's own subtree and linked before the creation step.
#include <functional>
#include <string>
#include <vector>

#include "core/LevelReward.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Text.h"
#include "ui/UIBase.h"
#include "ui/UIItemReward.h"

namespace tessera {

class UIGameComplete : public UIBase {
  public:
    UIGameComplete() = default;
    // `link` fills the widget fields before the creation step.
    explicit UIGameComplete(const std::function<void(UIGameComplete&)>& link) { link(*this); }

    std::vector<engine::Image*> Stars;
    std::vector<engine::ParticleBurst*> starFxs;
    engine::ParticleBurst* otherFx = nullptr;
    engine::Button* clarmBtn = nullptr;
    engine::Button* nextBtn = nullptr;
    engine::Button* homeBtn = nullptr;
    // The tile for item id n sits at index n - 1.
    std::vector<UIItemReward*> uiItemRewards;
    engine::Node* rewardsCaption = nullptr;  // shown exactly when there are rewards
    engine::Text* clarmLabel = nullptr;      // says "Doubled!" once the doubling has paid
    std::vector<LevelReward> rewards;
    bool isShowClarm = false;

    void HideAllStar();
    engine::Routine IEAnimateStars();
    void UpdateUIReward();
    void WatchVideoX2Clarm();
    void Clarm();
    void Clarm2X();

  protected:
    void Awake() override;
    void OnStateChange(UIObjectState state) override;

  private:
    UIItemReward* TileFor(const LevelReward& reward) const;
    // Writes each paid tile's amount (`times` the reward) and places the paid tiles as one row
    // centred where the authored row is centred.
    void LayOutRewards(int times);

    std::vector<float> authoredX_;  // the tiles' authored x, taken before the first layout
    std::string clarmText_;         // the doubling offer's own label

    engine::RoutineHandle animation;
};

}  // namespace tessera
