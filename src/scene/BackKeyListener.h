#pragma once
// The device back key (Escape on the desktop) acts as the screen manager's back press.
#include "engine/core/Scene.h"

namespace tessera {

class BackKeyListener : public engine::Component {
protected:
    void Update() override;
};

}  // namespace tessera
