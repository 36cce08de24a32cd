/*
 * Plays a level greedily: Play keeps picking the tile ChooseTile rates best until the level ends
 * or no pick is taken. The rating looks at the tray, the free tiles and what a pick uncovers, but
 * not at later moves. The count lists are members filled afresh for each choice.
 */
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

// Returns the index of the best free tile, or -1 when none is free.
int Bot::ChooseTile(const LevelModel& level) {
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
    double bestScore = 0;
    for (int tile : free_) {
        const size_t id = static_cast<size_t>(board.Tile(tile).id);
        double score = 0;
        // Tested before the tray's room, because a third equal picture clears the run even when it
        // takes the last slot.
        if (trayCount_[id] >= 2) {
            score = kTriple;
        } else if (tray.Count() + 1 >= tray.Capacity()) {
            score = kFatal;
        } else if (trayCount_[id] == 1) {
            // freeCount_ includes this tile, so two or more means that the third of the triple is
            // free as well.
            score = kPair + (freeCount_[id] >= 2 ? kPairWithFreePartner : 0);
        } else {
            // A new picture costs more the fuller the tray: with three tiles in it and three free
            // copies the score is -180 + 400 = 220.
            score = kNewPerTrayTile * tray.Count();
            if (freeCount_[id] >= 3)
                score += kNewWithFreeTriple;
            else if (freeCount_[id] == 2)
                score += kNewWithFreePair;
        }
        for (int under : board.Covers(tile)) {
            const ModelTile& u = board.Tile(under);
            // A count of one means this tile is the last one lying on it, so the pick sets it
            // free.
            if (u.place != TilePlace::Board || board.CoverCount(under) != 1) continue;
            score += kUncover;
            if (trayCount_[static_cast<size_t>(u.id)] > 0) score += kUncoverMatchingTray;
        }
        // Chooses at random among tiles that otherwise score the same.
        score += random_.Value();
        // The first tile is taken whatever its score, since scores can be negative.
        if (best < 0 || score > bestScore) {
            best = tile;
            bestScore = score;
        }
    }
    return best;
}

// Can return Playing when no tile is free or a pick is not accepted; the break keeps that from
// looping forever.
LevelResult Bot::Play(LevelModel& level) {
    while (level.Result() == LevelResult::Playing) {
        const int tile = ChooseTile(level);
        if (tile < 0 || level.PickTile(tile) != PickResult::Added) break;
    }
    return level.Result();
}

}  // namespace tessera
