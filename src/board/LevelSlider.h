#pragma once
// The timer bar of the play screen: shows the level time left as a fraction of the full level
// time and turns that fraction into the level's star count (0 to 3) by three increasing
// thresholds. Widgets are borrowed from the screen that holds it.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace tessera {

class LevelSlider : public engine::Component {
  public:
    engine::Slider* slider = nullptr;
    std::vector<engine::Image*> Stars;  // index 0 first; each one's first child is the earned star
    std::vector<float> starPoints{0.2f, 0.45f, 0.7f};  // bar fractions of the stars, increasing
    engine::Text* textLevel = nullptr;

    // Moves each star mark to its fraction of the bar's width, keeping its height.
    void SetStarsPosition();
    void OnTimeTick(float time);
    void LevelStar(int n);
    void LevelChange(int value);

    // The star count a bar value earns with `points` (thresholds passed strictly).
    static int StarsFor(float value, const std::vector<float>& points);

  protected:
    void Awake() override;

  private:
    engine::Subscription tickSubscription_, starSubscription_, levelSubscription_;
};

}  // namespace tessera
