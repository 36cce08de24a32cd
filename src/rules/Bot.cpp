#include "rules/Bot.h"

namespace tessera {

int Bot::ChooseTile(const LevelModel& level) {
    return Choose(level).tile;
}

GreedyChoice::Choice Bot::Choose(const LevelModel& level) {
    const BoardModel& board = level.Board();
    view_.Clear();
    view_.trayCapacity = level.Tray().Capacity();
    for (const TrayModel::Slot& s : level.Tray().Tiles()) view_.tray.push_back(s.id);
    for (int tile : board.BoardList()) {
        if (board.IsLock(tile)) continue;
        view_.AddFree(tile, board.Tile(tile).id);
        for (int under : board.Covers(tile))
            if (board.Tile(under).place == TilePlace::Board && board.CoverCount(under) == 1)
                view_.AddUncovered(board.Tile(under).id);
    }
    return choice_.Choose(view_, random_);
}

bool Bot::UseBooster(LevelModel& level, BoosterBudget& budget) {
    // view_ still shows the level as the choice that found it stuck saw it.
    if (budget.hints > 0 && GreedyChoice::HintFits(view_) && level.Hint()) {
        --budget.hints;
        return true;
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
        const GreedyChoice::Choice choice = Choose(level);
        if (choice.stuck && UseBooster(level, budget)) continue;
        const int tile = choice.tile;
        if (tile < 0 || level.PickTile(tile) != PickResult::Added) break;
        if (level.Result() == LevelResult::Lost && budget.continues > 0) {
            --budget.continues;
            level.Continue();
        }
    }
    return level.Result();
}

}  // namespace tessera
