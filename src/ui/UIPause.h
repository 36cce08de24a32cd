#pragma once
// The pause popup, shown on the game state Pause over the level: continue, restart, home and
// the settings. Whatever hides it while the game is still paused resumes play.
#include <vector>

#include "engine/ui/Button.h"
#include "ui/UIBase.h"

namespace tessera {

class UIPause : public UIBase {
  public:
    // Buttons that close the popup (resume when paused, else go back).
    std::vector<engine::Button*> BackBtn;
    engine::Button* settingBtn = nullptr;
    engine::Button* continueBtn = nullptr;
    engine::Button* restartBtn = nullptr;
    engine::Button* homeBtn = nullptr;

    // Hooks the present buttons up once; the screen file sets the links first.
    void WireButtons();

  protected:
    void OnStateChange(UIObjectState state) override;

  private:
    bool isWired = false;
};

}  // namespace tessera
