/*
 * Picks a tile by scoring each free one against the tray, without looking any further ahead.
 * Choose counts the pictures in the tray and among the free tiles, gives each tile a base score
 * from the first case that fits, then adds bonuses for what it uncovers and a random part below
 * them. The counts are members refilled by each call. HintFits stands apart and reads only the
 * view.
 */
#include "rules/GreedyChoice.h"

#include <algorithm>

namespace tessera {
namespace {

// Weights of the greedy choice; only their order of magnitude matters.
constexpr double kTriple = 1e6;
// Choose reports stuck below half of this, -500000, so the small bonuses for uncovering do not
// hide a fatal pick.
constexpr double kFatal = -1e6;
constexpr double kPair = 1000;
constexpr double kPairWithFreePartner = 500;
constexpr double kNewWithFreeTriple = 400;
constexpr double kNewWithFreePair = 100;
constexpr double kNewPerTrayTile = -60;
constexpr double kUncover = 30;
constexpr double kUncoverMatchingTray = 40;

size_t Slot(int id) {
    return static_cast<size_t>(std::max(0, id));
}

}  // namespace

GreedyChoice::Choice GreedyChoice::Choose(const BotView& view, engine::Random& random) {
    size_t pictures = 1;
    for (const BotView::FreeTile& t : view.free) pictures = std::max(pictures, Slot(t.id) + 1);
    for (int id : view.uncovered) pictures = std::max(pictures, Slot(id) + 1);
    for (int id : view.tray) pictures = std::max(pictures, Slot(id) + 1);
    trayCount_.assign(pictures, 0);
    freeCount_.assign(pictures, 0);
    for (int id : view.tray) ++trayCount_[Slot(id)];
    for (const BotView::FreeTile& t : view.free) ++freeCount_[Slot(t.id)];

    const int trayTiles = static_cast<int>(view.tray.size());
    Choice best;
    double bestScore = 0;
    for (const BotView::FreeTile& t : view.free) {
        const size_t id = Slot(t.id);
        double score = 0;
        // Tested before the tray's room: a third tile clears its triple, so it may take the last
        // slot.
        if (trayCount_[id] >= 2) {
            score = kTriple;
        } else if (trayTiles + 1 >= view.trayCapacity) {
            score = kFatal;
        } else if (trayCount_[id] == 1) {
            score = kPair + (freeCount_[id] >= 2 ? kPairWithFreePartner : 0);
        } else {
            // With five tiles in the tray, a new picture with three free copies scores -300 + 400
            // = 100.
            score = kNewPerTrayTile * trayTiles;
            if (freeCount_[id] >= 3)
                score += kNewWithFreeTriple;
            else if (freeCount_[id] == 2)
                score += kNewWithFreePair;
        }
        for (int u = t.uncoverBegin; u < t.uncoverEnd; ++u) {
            score += kUncover;
            if (trayCount_[Slot(view.uncovered[static_cast<size_t>(u)])] > 0)
                score += kUncoverMatchingTray;
        }
        score += random.Value();
        if (best.tile < 0 || score > bestScore) {
            best.tile = t.tile;
            bestScore = score;
        }
    }
    best.stuck = best.tile < 0 || bestScore < kFatal / 2;
    return best;
}

bool GreedyChoice::HintFits(const BotView& view) {
    const int count = static_cast<int>(view.tray.size());
    const int have = static_cast<int>(
        std::count(view.tray.begin(), view.tray.end(), view.tray.empty() ? 0 : view.tray.front()));
    // Five tiles with two like the front one need one more: 5 + 1 = 6 fits a capacity of 7.
    const int incoming = count == 0 ? 3 : 3 - have;
    return count + incoming <= view.trayCapacity;
}

}  // namespace tessera
