#include "board/model/Bot.h"

#include <algorithm>

namespace tessera {
namespace {

// Weights of the greedy choice; only their order of magnitude matters.
constexpr double kTriple = 1e6;
constexpr double kFatal = -1e6;
constexpr double kPair = 1000;
constexpr double kPairWithFreePartner = 500;
constexpr double kNewWithFreeTriple = 400;
constexpr double kNewWithFreePair = 100;
constexpr double kNewPerTrayTile = -60;
constexpr double kUncover = 30;
constexpr double kUncoverMatchingTray = 40;

}  // namespace

int Bot::ChooseTile(const LevelModel& level) {
    double score = 0;
    return Choose(level, score);
}

int Bot::Choose(const LevelModel& level, double& bestScore) {
    const BoardModel& board = level.Board();
    const TrayModel& tray = level.Tray();
    size_t pictures = 1;
    for (const ModelTile& t : board.Tiles())
        pictures = std::max(pictures, static_cast<size_t>(std::max(0, t.id)) + 1);
    trayCount_.assign(pictures, 0);
    freeCount_.assign(pictures, 0);
    for (const TrayModel::Slot& s : tray.Tiles()) ++trayCount_[static_cast<size_t>(s.id)];
    free_.clear();
    for (int tile : board.BoardList()) {
        if (board.IsLock(tile)) continue;
        free_.push_back(tile);
        ++freeCount_[static_cast<size_t>(board.Tile(tile).id)];
    }

    int best = -1;
    bestScore = 0;
    for (int tile : free_) {
        const size_t id = static_cast<size_t>(board.Tile(tile).id);
        double score = 0;
        if (trayCount_[id] >= 2) {
            score = kTriple;
        } else if (tray.Count() + 1 >= tray.Capacity()) {
            score = kFatal;
        } else if (trayCount_[id] == 1) {
            score = kPair + (freeCount_[id] >= 2 ? kPairWithFreePartner : 0);
        } else {
            score = kNewPerTrayTile * tray.Count();
            if (freeCount_[id] >= 3)
                score += kNewWithFreeTriple;
            else if (freeCount_[id] == 2)
                score += kNewWithFreePair;
        }
        for (int under : board.Covers(tile)) {
            const ModelTile& u = board.Tile(under);
            if (u.place != TilePlace::Board || board.CoverCount(under) != 1) continue;
            score += kUncover;
            if (trayCount_[static_cast<size_t>(u.id)] > 0) score += kUncoverMatchingTray;
        }
        score += random_.Value();
        if (best < 0 || score > bestScore) {
            best = tile;
            bestScore = score;
        }
    }
    return best;
}

bool Bot::UseBooster(LevelModel& level, BoosterBudget& budget) {
    const TrayModel& tray = level.Tray();
    if (budget.hints > 0) {
        // The hint completes the leftmost picture; it only helps when its partners fit.
        int have = 0;
        if (tray.Count() > 0)
            for (const TrayModel::Slot& s : tray.Tiles()) have += s.id == tray.Tiles().front().id;
        const int incoming = tray.Count() == 0 ? 3 : 3 - have;
        if (tray.Count() + incoming <= tray.Capacity() && level.Hint()) {
            --budget.hints;
            return true;
        }
    }
    if (budget.refreshes > 0 && level.SwapTiles(random_)) {
        --budget.refreshes;
        return true;
    }
    if (budget.undos > 0 && level.Undo()) {
        --budget.undos;
        return true;
    }
    return false;
}

LevelResult Bot::Play(LevelModel& level, BoosterBudget budget) {
    while (level.Result() == LevelResult::Playing) {
        double score = 0;
        const int tile = Choose(level, score);
        const bool stuck = tile < 0 || score < kFatal / 2;
        if (stuck && UseBooster(level, budget)) continue;
        if (tile < 0 || level.PickTile(tile) != PickResult::Added) break;
        if (level.Result() == LevelResult::Lost && budget.continues > 0) {
            --budget.continues;
            level.Continue();
        }
    }
    return level.Result();
}

}  // namespace tessera
