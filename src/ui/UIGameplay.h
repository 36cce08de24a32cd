#pragma once
// The HUD while a level is played: level caption, booster buttons with their stock and an
// empty-stock badge, the pause button and the periodic gift button. It follows the level and
// stock notifications whether shown or not, so its numbers stay right whatever changes them.
// The widgets are linked before the creation step runs and are borrowed from its own subtree.
#include <functional>
#include <vector>

#include "core/LevelReward.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UIBase.h"
#include "ui/UIItemReward.h"

namespace tessera {

class UIGameplay : public UIBase {
  public:
    UIGameplay();
    // `link` fills the widget fields before the creation step.
    explicit UIGameplay(const std::function<void(UIGameplay&)>& link);

    engine::Button* pauseBtn = nullptr;
    engine::Text* textLevel = nullptr;
    engine::Text* scoreText = nullptr;
    // The tile of booster id n sits at index n - 1 (undo, refresh, hint).
    std::vector<UIItemReward*> uiItems;
    // The HUD's copy of the stock, one entry per booster id; amounts are the last announced.
    std::vector<LevelReward> items;
    engine::Button* undoBtn = nullptr;
    engine::Button* refreshBtn = nullptr;
    engine::Button* hintBtn = nullptr;
    engine::Button* giftBtn = nullptr;
    engine::Node* hardTag = nullptr;  // shown while the level is a hard one
    int lastValue = 0;

    void Init() override;
    // Writes "Level <value>" and shows the hard tag when level `value` is a hard one.
    void SetTextLevel(int value);
    void SetItems(LevelReward obj);
    void UpdateUIItems();
    void CheckGift();
    void GetGift();
    // Counts the score text from lastValue to `value` over 0.1 s of game time.
    void ConfigStatisties_ScoreUpdateEvent(int value);

  protected:
    void Awake() override;
    void OnStateChange(UIObjectState state) override;

  private:
    void ShowItem(const LevelReward& entry);

    engine::Subscription levelSubscription;
    engine::Subscription itemSubscription;
    engine::TweenHandle scoreTween;
};

}  // namespace tessera
