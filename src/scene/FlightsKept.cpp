/*
 * Reads the flying nodes' world places before `move` runs, since afterwards they would already be
 * shifted, and restores each place before rebasing that node's tweens.
 */
#include "scene/FlightsKept.h"

#include <vector>

namespace tessera {

void MoveKeepingFlights(engine::TweenManager& tweens, std::span<engine::Node* const> flying,
                        const std::function<void()>& move) {
    std::vector<engine::Vec3> places;
    places.reserve(flying.size());
    for (const engine::Node* node : flying) places.push_back(node->WorldPosition());
    move();
    for (size_t i = 0; i < flying.size(); ++i) {
        flying[i]->SetWorldPosition(places[i]);
        tweens.Rebase(*flying[i]);
    }
}

}  // namespace tessera
