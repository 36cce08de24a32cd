#pragma once
// The debug panel: buttons that add boosters and drive the ads by hand, and the ad test-mode
// switch. The screen manager builds it only in a debug run (the --debug option), open from the
// start; F12 shows and hides it. It holds no state of its own: the panel's visibility is its
// node's, the test mode is the ad manager's. The widgets are linked before WireButtons and
// belong to its own subtree.
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace tessera {

class AdminTools : public engine::Component {
  public:
    engine::Node* panel = nullptr;  // what F12 and the close button show and hide
    engine::Button* addUndo = nullptr;
    engine::Button* addRefresh = nullptr;
    engine::Button* addHint = nullptr;
    engine::Button* showBanner = nullptr;
    engine::Button* showIntersitial = nullptr;
    engine::Button* loadIntersitial = nullptr;
    engine::Button* showVideoReward = nullptr;
    engine::Button* close = nullptr;
    engine::Toggle* testMode = nullptr;  // the ad manager's TestMode switch
    engine::Text* textMode = nullptr;    // "Test Mode: On" or "Test Mode: OFF"

    // Hooks the present buttons up once.
    void WireButtons();

    // Each raises that booster's stock by 1 through the statistics store, which announces it.
    static void AddUndo();
    static void AddRefresh();
    static void AddHint();
    // A new banner, created, loaded and shown.
    static void ShowBanner();
    // Subject to the interstitial gap, as any interstitial.
    static void ShowIntersitial();
    // Requests an interstitial 5 s of game time from now.
    static void LoadIntersitial();
    // A rewarded video that pays nothing.
    static void ShowVideoReward();

    bool IsOpen() const;
    void SetOpen(bool open);

  protected:
    // Binds the test-mode switch, which needs the ad manager, and opens the panel.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    bool isWired = false;
};

}  // namespace tessera
