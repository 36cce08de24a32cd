#pragma once
// The start-up loading screen: a progress bar and "Loading...NN %" fed through OnUpdate with
// percentages 0 to 100. The start-up step sets OnComplete to hide it and go on.
#include <functional>

#include "engine/core/Event.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/UIBase.h"

namespace tessera {

class UILoading : public UIBase {
  public:
    engine::Event<float> OnUpdate;
    std::function<void()> OnComplete;
    engine::Text* textPercent = nullptr;
    engine::Slider* slider = nullptr;

    using UIBase::Show;
    // Resets the progress to 0 and follows OnUpdate, then shows as any element does.
    void Show(std::function<void()> onCompleted, bool force) override;
    void UpdatePercent(float p);

  private:
    engine::Subscription percentSubscription;
};

}  // namespace tessera
