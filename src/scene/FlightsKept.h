#pragma once
// A node on its way somewhere (a tile flying to the tray or back to the board) hangs from a
// parent that a refit moves when the screen turns; moved with it, it would jump for a frame off
// its path. Kept where it stands in the world instead, its flight carries on from there to its
// own end, landing on time.
#include <functional>
#include <span>

#include "engine/core/Scene.h"
#include "engine/core/Tween.h"

namespace tessera {

// Runs `move` (which moves what `flying` hang from), then puts each of `flying` back at its world
// place and rebases its tweens from there.
void MoveKeepingFlights(engine::TweenManager& tweens, std::span<engine::Node* const> flying,
                        const std::function<void()>& move);

}  // namespace tessera
