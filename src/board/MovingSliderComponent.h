#pragma once
// A bar fill: slides the `bar` rectangle left by the unfilled part of its own width, so a fill
// of 1 shows it whole and 0 hides it to the left.
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"

namespace tessera {

class MovingSliderComponent : public engine::Component {
  public:
    engine::RectTransform* bar = nullptr;
    engine::RectTransform* rectTransform = nullptr;  // own rectangle; looked up on first use

    float fillValue() const { return _fillValue; }
    // Clamped to 0..1.
    void SetfillValue(float value);
    void UpdatePosition();

  private:
    float _fillValue = 0;
};

}  // namespace tessera
