#pragma once
// The device back key (Escape on the desktop): pauses a level in play when nothing covers
// it, else closes the top popup.
#include "engine/core/Scene.h"

namespace tessera {

class BackKeyListener : public engine::Component {
  protected:
    void Update() override;
};

}  // namespace tessera
