#pragma once
// Starts the game: before its first frame it enters the loading state with the start-up
// routine, which reports progress to the loading screen and loads the catalogues.
#include <functional>

#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace tessera {

class Launcher : public engine::Component {
  public:
    // The start-up routine: progress 1 to 100, the skin, theme and daily reward catalogues in that
    // order, the level catalogue, a short settle, then completion and the background music.
    engine::Routine Loading(std::function<void(float)> OnUpdate, std::function<void()> OnComplete);

  protected:
    void Start() override;
};

}  // namespace tessera
